#pragma once
// Laying a text into an element's box: the one rule for every text a report
// prints. A text takes one line and is cut where it leaves the box, unless
// the element wraps; a wrapping element breaks its text at blanks (and inside
// a word too long for a line) and at line breaks. Each line is placed by the
// alignment, and only the whole characters - a letter with its vowel and tone
// marks - that lie inside the box print. A line break in the text always
// starts a new line.

#include <string>
#include <string_view>
#include <vector>

#include "platform/report/page.h"
#include "platform/report/text_measurer.h"

namespace report {

struct TextBlock {
  std::string component;
  TRectMm box;
  TPrintFont font;
  vcl::TAlignment alignment = vcl::taLeftJustify;
  bool wordWrap = false;
};

// The lines of a text in the block.
std::vector<std::string> BlockLines(const TextBlock& block, std::string_view text,
                                    const TextMeasurer& measurer);

// The height `lineCount` lines take.
double LinesHeightMm(const TextBlock& block, std::size_t lineCount, const TextMeasurer& measurer);

// Puts the lines on the page from the top of the box: the first line always,
// each further one while it ends inside the box. Empty lines print nothing.
void PlaceLines(Page& page, const TextBlock& block, const std::vector<std::string>& lines,
                const TextMeasurer& measurer);

}  // namespace report
