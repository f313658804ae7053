#pragma once
// Laying a text into an element's box: the one rule for every text a report
// prints. A text takes one line unless the element wraps; a wrapping element
// breaks its text at blanks (and inside a word too long for a line) and at
// line breaks. A line wider than its box is narrowed or cut by the element's
// TTextFit. A line that fits is placed by the alignment; one that is still
// too wide starts at the box's left edge whatever the alignment, so that it
// keeps its beginning and is cut at its end. Only the whole characters
// (text_clusters.h) that lie inside the box print; a line that loses any is
// marked clipped. A line break in the text always starts a new
// line.

#include <string>
#include <string_view>
#include <vector>

#include "platform/report/page.h"
#include "platform/report/text_measurer.h"

namespace report {

// What a line wider than its box does.
enum TTextFit {
  // A figure or a code (IsFigureOrCode) is narrowed until it fits, so that
  // it never loses a digit; any other text is narrowed down to the narrowest
  // that still reads well and then cut at its end.
  tfNarrowFigures,
  // Narrowed until it fits whole, however long (an amount in words).
  tfNarrow,
  // Cut at its end, never narrowed.
  tfClip,
};

// The narrowest a line of words is printed: narrower, Thai letters and their
// marks run together, so the rest of the line is cut instead.
inline constexpr double kReadableNarrowing = 0.7;

// Whether the text is a figure (digits, possibly with a sign, separators,
// a percent sign, brackets, or the slashes and colons of dates and times) or
// a code (one word of Latin letters, digits and dashes, slashes or dots,
// with a digit in it: a product, serial or document number).
bool IsFigureOrCode(std::string_view text);

struct TextBlock {
  std::string component;
  TRectMm box;
  TPrintFont font;
  vcl::TAlignment alignment = vcl::taLeftJustify;
  bool wordWrap = false;
  TTextFit fit = tfNarrowFigures;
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
