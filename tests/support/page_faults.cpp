#include "tests/support/page_faults.h"

#include <algorithm>

#include "platform/report/text_block.h"
#include "platform/report/text_measurer.h"

namespace testsupport {

namespace {

// Where something shows on the paper.
struct Extent {
  double left, top, right, bottom;
  double share = 0;
};

// Texts side by side keep a space between them. Lines one under the other
// may share the blank top and bottom of their line height: the faces' line
// gap and the room kept for stacked marks, a quarter of the line at least.
constexpr double kSideSpaceMm = 0.8;
constexpr double kStackShare = 0.25;

// The letters of a line, their marks above and below included, stand from
// its top to a line's height below, whatever the height of the element's box
// (the printer draws marks whole), and as wide as it printed. `share` is how
// much of its top and bottom another line may cover.
Extent ExtentOf(const report::PageText& text) {
  const double height = report::CurrentTextMeasurer().LineHeightMm(text.font);
  return {text.x, text.y, text.x + text.width, text.y + height, height * kStackShare / 2};
}

Extent ExtentOf(const report::TRectMm& rect) { return {rect.left, rect.top, rect.Right(), rect.Bottom()}; }

bool RunInto(const Extent& a, const Extent& b) {
  const double share = a.share + b.share;
  return a.left < b.right + kSideSpaceMm && b.left < a.right + kSideSpaceMm && a.top < b.bottom - share &&
         b.top < a.bottom - share;
}

// A rule, or the edge of a frame, runs through the letters of the text: the
// line and the text's core (its line height less the shared top and bottom)
// cross.
bool RunsThrough(double x1, double y1, double x2, double y2, const Extent& text) {
  return std::min(x1, x2) < text.right && std::max(x1, x2) > text.left &&
         std::min(y1, y2) < text.bottom - text.share && std::max(y1, y2) > text.top + text.share;
}

bool RunsThrough(const report::PageLine& line, const Extent& text) {
  return RunsThrough(line.x1, line.y1, line.x2, line.y2, text);
}

bool EdgeRunsThrough(const report::PageBox& box, const Extent& text) {
  const report::TRectMm& r = box.rect;
  return RunsThrough(r.left, r.top, r.Right(), r.top, text) ||
         RunsThrough(r.left, r.Bottom(), r.Right(), r.Bottom(), text) ||
         RunsThrough(r.left, r.top, r.left, r.Bottom(), text) ||
         RunsThrough(r.Right(), r.top, r.Right(), r.Bottom(), text);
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
    if (text.narrowing < report::kReadableNarrowing - 1e-9 && !report::IsFigureOrCode(text.text)) {
      faults.push_back(Quoted(text) + " is squeezed to " + std::to_string(text.narrowing) + " of its width");
    }
    for (const report::PageLine& line : page.lines) {
      if (RunsThrough(line, extent)) {
        faults.push_back(Quoted(text) + " runs into the rule " + line.component);
      }
    }
    for (const report::PageBox& box : page.boxes) {
      if (EdgeRunsThrough(box, extent)) faults.push_back(Quoted(text) + " runs into the frame " + box.component);
    }
    for (const report::PageBars& bars : page.bars) {
      // A symbol's own text stands where the symbol puts it, guard bars beside.
      if (bars.component != text.component && RunInto(extent, ExtentOf(bars.rect))) {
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
