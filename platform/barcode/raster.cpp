/*
 * Paints a laid-out barcode as grey pixels. Rasterize starts from an all-white image and takes
 * darkness away from it for the bars and then for the text runs. Both end in FillRect: a bar is
 * one rectangle, a character one small rectangle per set dot of its glyph. Coordinates stay
 * fractional until FillRect shares them out over pixels.
 */
#include "platform/barcode/raster.h"

#include <algorithm>
#include <cmath>

#include "platform/barcode/glyphs.h"

namespace barcode {

namespace {

constexpr std::uint8_t kWhite = 255;
constexpr int kGlyphAdvance = kGlyphColumns + 1;  // a blank column between characters
constexpr int kLineRows = kGlyphRows + 1;         // a blank row shared above and below

// Darkens the pixels under the rectangle by the share of each pixel it covers.
void FillRect(GreyRaster& raster, double x, double y, double width, double height) {
  const double right = x + width;
  const double bottom = y + height;
  // The range is cut to the image, so parts of a bar outside it are skipped. For x = 1.25 and
  // width 1.5 the columns are 1 and 2, each covered by 0.75.
  const int firstColumn = std::max(0, static_cast<int>(std::floor(x)));
  const int lastColumn = std::min(raster.width, static_cast<int>(std::ceil(right)));
  const int firstRow = std::max(0, static_cast<int>(std::floor(y)));
  const int lastRow = std::min(raster.height, static_cast<int>(std::ceil(bottom)));
  for (int row = firstRow; row < lastRow; ++row) {
    const double coverY = std::min<double>(bottom, row + 1) - std::max<double>(y, row);
    for (int column = firstColumn; column < lastColumn; ++column) {
      const double coverX = std::min<double>(right, column + 1) - std::max<double>(x, column);
      const double cover = std::clamp(coverX * coverY, 0.0, 1.0);
      std::uint8_t& pixel =
          raster.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(raster.width) +
                        static_cast<std::size_t>(column)];
      // Shares add up where rectangles meet inside a pixel, and the floor of 0 keeps overlaps from
      // wrapping round to white. A cover of 0.75 turns 255 into 64.
      pixel = static_cast<std::uint8_t>(std::max(0.0, std::round(pixel - cover * kWhite)));
    }
  }
}

void DrawText(GreyRaster& raster, const TextRun& run) {
  if (run.text.empty() || run.width <= 0 || run.height <= 0) return;
  // The last character needs no blank column after it: 13 characters take 13 * 6 - 1 = 77 units.
  const int units = static_cast<int>(run.text.size()) * kGlyphAdvance - 1;
  const double dotHeight = run.height / kLineRows;
  const double dotWidth = std::min(dotHeight, run.width / units);
  const double left = run.x + (run.width - units * dotWidth) / 2;
  // The 7 glyph rows sit in 8 dot heights, which leaves half a dot above and half below.
  const double top = run.y + dotHeight / 2;
  for (std::size_t i = 0; i < run.text.size(); ++i) {
    const Glyph& glyph = GlyphOf(run.text[i]);
    for (int column = 0; column < kGlyphColumns; ++column) {
      for (int row = 0; row < kGlyphRows; ++row) {
        if (((glyph[static_cast<std::size_t>(column)] >> row) & 1) == 0) continue;
        const double unit = static_cast<double>(static_cast<int>(i) * kGlyphAdvance + column);
        FillRect(raster, left + unit * dotWidth, top + row * dotHeight, dotWidth, dotHeight);
      }
    }
  }
}

}  // namespace

GreyRaster Rasterize(const BarcodeDrawing& drawing) {
  GreyRaster raster;
  raster.width = std::max(0, static_cast<int>(std::lround(drawing.width)));
  raster.height = std::max(0, static_cast<int>(std::lround(drawing.height)));
  raster.pixels.assign(
      static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height), kWhite);
  for (const Bar& bar : drawing.bars) FillRect(raster, bar.x, bar.y, bar.width, bar.height);
  for (const TextRun& run : drawing.texts) DrawText(raster, run);
  return raster;
}

}  // namespace barcode
