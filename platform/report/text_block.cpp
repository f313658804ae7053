/*
 * Breaks a text into lines and puts them on the page inside a box. BlockLines makes the lines,
 * LinesHeightMm tells the height they need and PlaceLines places them from the top of the box.
 * Wrapping depends on the block's font and box width, so lines should be placed with the block and
 * measurer they were made with. A line still too wide is narrowed, and what does not fit after
 * that is cut by whole printed characters.
 */
#include "platform/report/text_block.h"

#include <algorithm>

namespace report {

namespace {

// A tolerance for lengths summed from floating-point widths.
constexpr double kEpsilonMm = 1e-6;

// The text cut into characters as they print.
std::vector<std::string> Clusters(std::string_view text) {
  std::vector<std::string> clusters;
  for (const TextSpan& span : PrintClusters(text)) {
    clusters.emplace_back(text.substr(span.begin, span.end - span.begin));
  }
  return clusters;
}

std::vector<std::string_view> SplitParagraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  std::size_t start = 0;
  // Runs one step past the end so that the last paragraph is stored too. An empty text gives one
  // empty paragraph, and "a\r\nb\n" gives "a", "b" and an empty one.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      std::string_view paragraph = text.substr(start, i - start);
      if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
      paragraphs.push_back(paragraph);
      start = i + 1;
    }
  }
  return paragraphs;
}

class Wrapper {
 public:
  Wrapper(const TextBlock& block, const TextMeasurer& measurer) : block_(block), measurer_(measurer) {}

  // Fills each line greedily: a word joins the current line while the joined text fits, otherwise
  // it starts the next one.
  void Paragraph(std::string_view paragraph) {
    std::string line;
    std::size_t start = 0;
    // With <= an empty paragraph still makes one pass, and the push after the loop keeps it as a
    // blank line.
    while (start <= paragraph.size()) {
      auto end = paragraph.find(' ', start);
      if (end == std::string_view::npos) end = paragraph.size();
      const std::string_view word = paragraph.substr(start, end - start);
      const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (line.empty() || Fits(joined)) {
        line = joined;
      } else {
        lines_.push_back(line);
        line = std::string(word);
      }
      // Only a single word can be too wide here, since joined text was measured before it was
      // accepted. The remainder becomes the current line, so the next word can follow it.
      if (!Fits(line)) line = BreakLongWord(line);
      start = end + 1;
    }
    lines_.push_back(line);
  }

  std::vector<std::string> Lines() && { return std::move(lines_); }

 private:
  bool Fits(const std::string& text) const {
    return measurer_.WidthMm(block_.font, text) <= block_.box.width + kEpsilonMm;
  }

  // Sends the whole lines of a word too long for one line and keeps the rest.
  std::string BreakLongWord(const std::string& word) {
    std::string line;
    for (const std::string& cluster : Clusters(word)) {
      // The check for an empty line lets a character wider than the box have a line of its own.
      // With room for 10 equal characters, a word of 24 sends two lines of 10 and returns the last
      // 4.
      if (!line.empty() && !Fits(line + cluster)) {
        lines_.push_back(line);
        line.clear();
      }
      line += cluster;
    }
    return line;
  }

  const TextBlock& block_;
  const TextMeasurer& measurer_;
  std::vector<std::string> lines_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsFigure(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c) && std::string_view(" ,.+-%()/:").find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool IsCode(std::string_view text) {
  for (const char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!IsDigit(c) && !letter && std::string_view("-/._").find(c) == std::string_view::npos) return false;
  }
  return true;
}

// The horizontal scale the line prints with in its box.
double Narrowing(const TextBlock& block, std::string_view line, double width) {
  // A box without width must leave here, as the division below would give a scale of zero or less.
  if (width <= block.box.width + kEpsilonMm || block.fit == tfClip || block.box.width <= 0) return 1;
  const double fitting = block.box.width / width;
  if (block.fit == tfNarrow || IsFigureOrCode(line)) return fitting;
  return std::max(fitting, kReadableNarrowing);
}

// Where the line starts: by its alignment when it fits, else at the box's
// left edge, so that whatever the alignment a cut line keeps its beginning.
double LineOrigin(const TextBlock& block, double width) {
  if (width > block.box.width + kEpsilonMm) return block.box.left;
  // A 30 mm line in a 40 mm box at 10 starts at 20 when right-justified and at 15 when centred.
  if (block.alignment == vcl::taRightJustify) return block.box.Right() - width;
  if (block.alignment == vcl::taCenter) return block.box.left + (block.box.width - width) / 2;
  return block.box.left;
}

// Measures the characters first, since scale and origin depend on the whole line's width, then
// walks them from the origin and keeps those lying wholly inside the box.
void PlaceLine(Page& page, const TextBlock& block, const std::string& line, double top,
               const TextMeasurer& measurer) {
  const auto clusters = measurer.MeasureClusters(block.font, line);
  double natural = 0;
  for (const MeasuredCluster& cluster : clusters) natural += cluster.widthMm;
  const double narrowing = Narrowing(block, line, natural);
  const double origin = LineOrigin(block, natural * narrowing);

  PageText text{block.component, {}, block.box, 0, top, block.font, block.alignment, false};
  text.narrowing = narrowing;
  text.line = line;
  bool first = true;
  double end = origin;
  for (const MeasuredCluster& cluster : clusters) {
    const double start = end;
    end = start + cluster.widthMm * narrowing;
    // Each position builds on the previous end, so once a character passes the right edge the
    // later ones fail too and the kept text is an unbroken beginning of the line.
    if (start >= block.box.left - kEpsilonMm && end <= block.box.Right() + kEpsilonMm) {
      if (first) text.x = start;
      first = false;
      text.text += line.substr(cluster.span.begin, cluster.span.end - cluster.span.begin);
      text.width = end - text.x;
    } else {
      text.clipped = true;
    }
  }
  // A line with no character that fits is still recorded as clipped, with its full wording in
  // text.line.
  if (!text.text.empty() || text.clipped) page.texts.push_back(std::move(text));
}

}  // namespace

// The digit is required because both helpers accept pure punctuation. "1,250.00" is a figure and
// "AB-12" a code; "Room 12" is neither, as figures allow no letters and codes no spaces.
bool IsFigureOrCode(std::string_view text) {
  const bool hasDigit = std::any_of(text.begin(), text.end(), IsDigit);
  return hasDigit && (IsFigure(text) || IsCode(text));
}

std::vector<std::string> BlockLines(const TextBlock& block, std::string_view text,
                                    const TextMeasurer& measurer) {
  // Without wrapping only line breaks in the text count, so lines may be wider than the box and
  // are left to PlaceLine.
  if (!block.wordWrap) {
    const auto paragraphs = SplitParagraphs(text);
    return {paragraphs.begin(), paragraphs.end()};
  }
  Wrapper wrapper(block, measurer);
  for (std::string_view paragraph : SplitParagraphs(text)) wrapper.Paragraph(paragraph);
  return std::move(wrapper).Lines();
}

double LinesHeightMm(const TextBlock& block, std::size_t lineCount, const TextMeasurer& measurer) {
  return static_cast<double>(lineCount) * measurer.LineHeightMm(block.font);
}

void PlaceLines(Page& page, const TextBlock& block, const std::vector<std::string>& lines,
                const TextMeasurer& measurer) {
  const double lineHeight = measurer.LineHeightMm(block.font);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double top = block.box.top + static_cast<double>(i) * lineHeight;
    // The first line is placed even in a box lower than one line; later ones must fit whole. With
    // 5 mm lines in a 12 mm box the third would end at 15, so two are placed.
    if (i > 0 && top + lineHeight > block.box.Bottom() + kEpsilonMm) break;
    // An empty line places nothing but still takes up its height, because top is worked out from
    // the index.
    if (!lines[i].empty()) PlaceLine(page, block, lines[i], top, measurer);
  }
}

}  // namespace report
