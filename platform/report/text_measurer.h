#pragma once
// How wide a text prints, for clipping, narrowing, alignment and wrapping.
// The measurer in use is the one of the installed font files
// (font_file_measurer.h), the same for the program and its tests; a test may
// install another. The layer also has a deterministic measurer for tests
// that check placement arithmetic: every character takes half the font's
// size (a bold one a tenth more), the Thai vowel and tone marks written
// above or below a letter take none, and a line is 1.2 times the size high.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/report/page.h"
#include "platform/report/text_clusters.h"

namespace report {

// A cluster of a text (text_clusters.h) with the width it takes on the line.
struct MeasuredCluster {
  TextSpan span;
  double widthMm = 0;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual double WidthMm(const TPrintFont& font, std::string_view text) const = 0;
  virtual double LineHeightMm(const TPrintFont& font) const = 0;
  // The text's clusters in order with their widths; they add up to the
  // text's width. By default measured as the growth of the text's prefixes.
  virtual std::vector<MeasuredCluster> MeasureClusters(const TPrintFont& font,
                                                       std::string_view text) const;
};

class AverageGlyphMeasurer : public TextMeasurer {
 public:
  double WidthMm(const TPrintFont& font, std::string_view text) const override;
  double LineHeightMm(const TPrintFont& font) const override;
};

// The measurer in use; the font files' until another is installed.
const TextMeasurer& CurrentTextMeasurer();
// Installs a measurer; nullptr goes back to the font files' measurer.
void InstallTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);

}  // namespace report
