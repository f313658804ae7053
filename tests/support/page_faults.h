#pragma once
// What a printout must never do on a page, found on the laid-out page: a
// text running into another text (of another element, or of the same one
// printed for another row), into a rule, a barcode or a picture, and a text that lost its beginning (a cut text keeps its start
// and loses its end). Texts side by side must keep a little space; lines of
// text one under the other may touch.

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
