#pragma once
// Painting a barcode drawing into a greyscale image for a window: one byte per
// pixel, 0 black to 255 white. Edges that fall inside a pixel are painted in
// the grey of the part they cover, so narrow modules keep their proportions.

#include <cstdint>
#include <vector>

#include "platform/barcode/drawing.h"

namespace barcode {

struct GreyRaster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // rows from the top, each from the left

  std::uint8_t At(int x, int y) const {
    return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x));
  }
};

// The drawing on white, one pixel per unit of its box (the box's size rounded
// to whole pixels). The texts are set in a 5 x 7 dot font filling their line,
// narrowed where the line is too short for them.
GreyRaster Rasterize(const BarcodeDrawing& drawing);

}  // namespace barcode
