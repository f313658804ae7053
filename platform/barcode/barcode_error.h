#pragma once
// The one error of the barcode layer: a value the symbology cannot carry (a
// letter in an EAN-13, a wrong length, a character outside Code 39), or a
// failure of the encoder. The message names the symbology and the value.

#include <stdexcept>
#include <string>

namespace barcode {

class EBarcodeError : public std::runtime_error {
 public:
  explicit EBarcodeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace barcode
