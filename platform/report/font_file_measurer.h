#pragma once
// FontFileMeasurer: widths and heights of printed text taken from the font
// files that print it. Fontconfig finds the file of a face, as the front end
// finds it when it draws the page; HarfBuzz shapes the text with it, so Thai
// vowels and tone marks sit on their letters and the widths are those of the
// glyphs printed. Faces are opened once and kept.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/report/text_measurer.h"

namespace report {

class FontFileMeasurer : public TextMeasurer {
 public:
  FontFileMeasurer();
  ~FontFileMeasurer() override;
  FontFileMeasurer(const FontFileMeasurer&) = delete;
  FontFileMeasurer& operator=(const FontFileMeasurer&) = delete;

  double WidthMm(const TPrintFont& font, std::string_view text) const override;
  // The face's ascent, descent and line gap: the distance from one line to
  // the next.
  double LineHeightMm(const TPrintFont& font) const override;
  // The face's ascent: how far below the top of a line its baseline lies.
  double AscentMm(const TPrintFont& font) const;
  std::vector<MeasuredCluster> MeasureClusters(const TPrintFont& font,
                                               std::string_view text) const override;

  // The family of the file that prints the font: the face asked for when it
  // is installed, another one when it is not.
  std::string InstalledFamily(const TPrintFont& font) const;

 private:
  struct Face;
  const Face& FaceOf(const TPrintFont& font) const;
  // The advance of each glyph of the shaped text with the byte it starts at.
  template <class Visit>
  void Shape(const TPrintFont& font, std::string_view text, Visit&& visit) const;

  mutable std::mutex mutex_;
  mutable std::map<std::string, std::unique_ptr<Face>> faces_;
};

}  // namespace report
