#include "platform/report/text_block.h"

#include "platform/text/utf8.h"

namespace report {

namespace {

// A tolerance for lengths summed from floating-point widths.
constexpr double kEpsilonMm = 1e-6;

// The text cut into characters as they print: a letter with the marks on it.
std::vector<std::string> Clusters(std::string_view text) {
  std::vector<std::string> clusters;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = text::DecodeUtf8(text, pos);
    if (IsCombiningMark(c) && !clusters.empty()) {
      clusters.back() += text.substr(start, pos - start);
    } else {
      clusters.emplace_back(text.substr(start, pos - start));
    }
  }
  return clusters;
}

std::vector<std::string_view> SplitParagraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  std::size_t start = 0;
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

  void Paragraph(std::string_view paragraph) {
    std::string line;
    std::size_t start = 0;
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

void PlaceLine(Page& page, const TextBlock& block, const std::string& line, double top,
               const TextMeasurer& measurer) {
  const auto clusters = Clusters(line);
  std::vector<double> ends;
  std::string prefix;
  for (const std::string& cluster : clusters) {
    prefix += cluster;
    ends.push_back(measurer.WidthMm(block.font, prefix));
  }
  const double total = ends.empty() ? 0 : ends.back();
  double origin = block.box.left;
  if (block.alignment == vcl::taRightJustify) origin = block.box.Right() - total;
  if (block.alignment == vcl::taCenter) origin = block.box.left + (block.box.width - total) / 2;

  PageText text{block.component, {}, block.box, 0, top, block.font, block.alignment, false};
  bool first = true;
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    const double start = origin + (i == 0 ? 0 : ends[i - 1]);
    const double end = origin + ends[i];
    if (start >= block.box.left - kEpsilonMm && end <= block.box.Right() + kEpsilonMm) {
      if (first) text.x = start;
      first = false;
      text.text += clusters[i];
    } else {
      text.clipped = true;
    }
  }
  if (!text.text.empty() || text.clipped) page.texts.push_back(std::move(text));
}

}  // namespace

std::vector<std::string> BlockLines(const TextBlock& block, std::string_view text,
                                    const TextMeasurer& measurer) {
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
    if (i > 0 && top + lineHeight > block.box.Bottom() + kEpsilonMm) break;
    if (!lines[i].empty()) PlaceLine(page, block, lines[i], top, measurer);
  }
}

}  // namespace report
