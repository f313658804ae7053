#pragma once
// How wide a text prints, for clipping, alignment and wrapping. The layer's
// own measurer is deterministic: every character takes half the font's size
// (a bold one a tenth more), the Thai vowel and tone marks written above or
// below a letter take none, and a line is 1.2 times the size high. The front
// end installs a measurer with the real metrics of the installed fonts.

#include <memory>
#include <string_view>

#include "platform/report/page.h"

namespace report {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual double WidthMm(const TPrintFont& font, std::string_view text) const = 0;
  virtual double LineHeightMm(const TPrintFont& font) const = 0;
};

class AverageGlyphMeasurer : public TextMeasurer {
 public:
  double WidthMm(const TPrintFont& font, std::string_view text) const override;
  double LineHeightMm(const TPrintFont& font) const override;
};

// A mark that sits on the letter before it and takes no width of its own.
bool IsCombiningMark(char32_t c);

// The measurer in use; the layer's own until another is installed.
const TextMeasurer& CurrentTextMeasurer();
// Installs a measurer; nullptr goes back to the layer's own.
void InstallTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);

}  // namespace report
