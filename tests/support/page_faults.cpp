#include "tests/support/page_faults.h"

#include <algorithm>

namespace testsupport {

namespace {

// Where something shows on the paper.
struct Extent {
  double left, top, right, bottom;
};

// Texts side by side keep a space between them; the boxes of lines one
// under the other may meet, their ascents and descents being mostly blank.
constexpr double kSideSpaceMm = 0.8;
constexpr double kStackGapMm = 0.3;

Extent ExtentOf(const report::PageText& text) {
  return {text.x, text.clip.top, text.x + text.width, text.clip.Bottom()};
}

Extent ExtentOf(const report::TRectMm& rect) { return {rect.left, rect.top, rect.Right(), rect.Bottom()}; }

bool RunInto(const Extent& a, const Extent& b) {
  return a.left < b.right + kSideSpaceMm && b.left < a.right + kSideSpaceMm && a.top < b.bottom - kStackGapMm &&
         b.top < a.bottom - kStackGapMm;
}

// A rule runs through the text: it crosses the text's line well inside its
// height, where the letters stand.
bool RunsThrough(const report::PageLine& line, const Extent& text) {
  const bool across = std::min(line.y1, line.y2) > text.top + kStackGapMm &&
                      std::max(line.y1, line.y2) < text.bottom - kStackGapMm;
  const bool along = std::min(line.x1, line.x2) < text.right && std::max(line.x1, line.x2) > text.left;
  return across && along;
}

std::string Quoted(const report::PageText& text) { return text.component + " \"" + text.text + "\""; }

}  // namespace

std::vector<std::string> PageFaults(const report::Page& page) {
  std::vector<std::string> faults;
  for (const report::PageText& text : page.texts) {
    const Extent extent = ExtentOf(text);
    if (text.text.empty() || text.line.compare(0, text.text.size(), text.text) != 0) {
      faults.push_back(Quoted(text) + " lost the beginning of \"" + text.line + "\"");
    }
    for (const report::PageLine& line : page.lines) {
      if (RunsThrough(line, extent)) {
        faults.push_back(Quoted(text) + " runs into the rule " + line.component);
      }
    }
    for (const report::PageBars& bars : page.bars) {
      if (RunInto(extent, ExtentOf(bars.rect))) {
        faults.push_back(Quoted(text) + " runs into the barcode " + bars.component);
      }
    }
    for (const report::PageImage& image : page.images) {
      if (RunInto(extent, ExtentOf(image.rect))) faults.push_back(Quoted(text) + " runs into the picture " + image.component);
    }
  }
  for (std::size_t i = 0; i < page.texts.size(); ++i) {
    for (std::size_t j = i + 1; j < page.texts.size(); ++j) {
      const report::PageText& a = page.texts[i];
      const report::PageText& b = page.texts[j];
      if (RunInto(ExtentOf(a), ExtentOf(b))) {
        faults.push_back(Quoted(a) + " runs into " + Quoted(b));
      }
    }
  }
  return faults;
}

std::vector<std::string> PagesFaults(const std::vector<report::Page>& pages) {
  std::vector<std::string> faults;
  for (const report::Page& page : pages) {
    for (const std::string& fault : PageFaults(page)) faults.push_back("page " + std::to_string(page.number) + ": " + fault);
  }
  return faults;
}

}  // namespace testsupport
