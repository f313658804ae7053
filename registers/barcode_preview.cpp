/*
 * Encodes a code, lays it out at the image's size and copies the grey raster into a bitmap for the
 * image.
 */
#include "registers/barcode_preview.h"

#include "platform/barcode/barcode_error.h"
#include "platform/barcode/drawing.h"
#include "platform/barcode/raster.h"

namespace registers {

void ShowBarcode(vcl::TImage& image, std::string_view code, const barcode::BarcodeOptions& options) {
  barcode::Symbol symbol;
  try {
    symbol = barcode::Encode(code, options);
  } catch (const barcode::EBarcodeError&) {
    // Clearing here keeps the symbol of an earlier code from being taken for this one.
    image.Picture().Clear();
    return;
  }
  const barcode::GreyRaster raster =
      barcode::Rasterize(barcode::Layout(symbol, image.Width(), image.Height()));
  vcl::TBitmap bitmap;
  bitmap.width = raster.width;
  bitmap.height = raster.height;
  bitmap.pixels.reserve(raster.pixels.size());
  for (std::uint8_t grey : raster.pixels) bitmap.pixels.push_back({grey, grey, grey});
  image.Picture().Assign(std::move(bitmap));
}

}  // namespace registers
