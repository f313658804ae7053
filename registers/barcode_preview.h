#pragma once
// Shows a code as a barcode symbol in a window's image: the symbol drawn on
// white at the image's size. A code the symbology cannot carry (or an empty
// one) leaves the image empty.

#include <string_view>

#include "platform/barcode/symbol.h"
#include "platform/vcl/image.h"

namespace registers {

void ShowBarcode(vcl::TImage& image, std::string_view code, const barcode::BarcodeOptions& options);

}  // namespace registers
