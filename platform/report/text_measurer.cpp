#include "platform/report/text_measurer.h"

#include "platform/text/utf8.h"

namespace report {

namespace {

constexpr double kAverageGlyphEm = 0.5;
constexpr double kBoldWidening = 1.1;
constexpr double kLineHeightEm = 1.2;

std::shared_ptr<const TextMeasurer>& Installed() {
  static std::shared_ptr<const TextMeasurer> measurer;
  return measurer;
}

}  // namespace

bool IsCombiningMark(char32_t c) {
  const bool thaiAbove = c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
  const bool general = c >= 0x0300 && c <= 0x036F;
  return thaiAbove || general;
}

double AverageGlyphMeasurer::WidthMm(const TPrintFont& font, std::string_view text) const {
  std::size_t glyphs = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (!IsCombiningMark(text::DecodeUtf8(text, pos))) ++glyphs;
  }
  const double em = PointsToMm(font.size) * kAverageGlyphEm * (font.bold ? kBoldWidening : 1.0);
  return static_cast<double>(glyphs) * em;
}

double AverageGlyphMeasurer::LineHeightMm(const TPrintFont& font) const {
  return PointsToMm(font.size) * kLineHeightEm;
}

const TextMeasurer& CurrentTextMeasurer() {
  static const AverageGlyphMeasurer own;
  const auto& installed = Installed();
  return installed ? *installed : own;
}

void InstallTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
  Installed() = std::move(measurer);
}

}  // namespace report
