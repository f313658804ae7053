/*
 * Supplies text widths and line heights to the layout from one process-wide measurer, which can be
 * replaced at run time. Cluster widths are derived from the widths of whole prefixes, so a
 * measurer need only implement the two pure methods.
 */
#include "platform/report/text_measurer.h"

#include "platform/report/font_file_measurer.h"
#include "platform/text/utf8.h"

namespace report {

namespace {

constexpr double kAverageGlyphEm = 0.5;
constexpr double kBoldWidening = 1.1;
constexpr double kLineHeightEm = 1.2;

// Held inside a function so that it exists at first use, even from another file's static
// initialiser.
std::shared_ptr<const TextMeasurer>& InstalledMeasurer() {
  static std::shared_ptr<const TextMeasurer> measurer;
  return measurer;
}

}  // namespace

std::vector<MeasuredCluster> TextMeasurer::MeasureClusters(const TPrintFont& font,
                                                           std::string_view text) const {
  std::vector<MeasuredCluster> measured;
  double before = 0;
  for (const TextSpan& span : PrintClusters(text)) {
    const double after = WidthMm(font, text.substr(0, span.end));
    // Prefixes of 2, 5 and 9 mm give clusters of 2, 3 and 4 mm; the differences add up to the full
    // width even where neighbouring letters change each other's spacing.
    measured.push_back({span, after - before});
    before = after;
  }
  return measured;
}

double AverageGlyphMeasurer::WidthMm(const TPrintFont& font, std::string_view text) const {
  std::size_t glyphs = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (!IsCombiningMark(text::DecodeUtf8(text, pos))) ++glyphs;
  }
  // At 10 points the size is 3.53 mm, so a glyph takes 1.76 mm, or 1.94 mm in bold.
  const double em = PointsToMm(font.size) * kAverageGlyphEm * (font.bold ? kBoldWidening : 1.0);
  return static_cast<double>(glyphs) * em;
}

double AverageGlyphMeasurer::LineHeightMm(const TPrintFont& font) const {
  return PointsToMm(font.size) * kLineHeightEm;
}

const TextMeasurer& CurrentTextMeasurer() {
  static const FontFileMeasurer fontFiles;
  const auto& installed = InstalledMeasurer();
  return installed ? *installed : fontFiles;
}

void InstallTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
  InstalledMeasurer() = std::move(measurer);
}

}  // namespace report
