#pragma once
// What a printout must never do on a page, found on the laid-out page: a
// text running into another text (of another element, or of the same one
// printed for another row), into a rule, the edge of a frame, a barcode or a
// picture, a text that lost its beginning (a cut text keeps its start and
// loses its end), and words squeezed narrower than they read (a figure or a
// code may be narrowed further: it must not lose a digit). A text takes the room its letters print in: as wide as
// it printed, and a line's height of its font (measured as the layout
// measured it) from its top. Texts side by side must keep a little space;
// lines one under the other may share the blank top and bottom of a line.

#include <string>
#include <vector>

#include "platform/report/page.h"

namespace testsupport {

// One sentence per fault on the page, naming the elements and their texts;
// empty when the page is clean.
std::vector<std::string> PageFaults(const report::Page& page);

// The faults of every page, each sentence led by its page number.
std::vector<std::string> PagesFaults(const std::vector<report::Page>& pages);

}  // namespace testsupport
