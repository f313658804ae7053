#pragma once
// Encoding a value as a barcode symbol: the checks and completions of the
// component options are ours (check_characters.h); the encoder (libzint) gives
// the bar pattern.

#include <string>
#include <string_view>
#include <vector>

namespace barcode {

enum class Symbology { Ean13, Code128, Code39 };

struct BarcodeOptions {
  Symbology symbology = Symbology::Ean13;
  // Code 128 and Code 39: whether the symbol carries its check character.
  // Code 128 readers expect it; a symbol without it is drawn when asked for,
  // but most scanners refuse it. An EAN-13 always carries its check digit, as
  // CompleteEan13 makes it, so the option does not apply there.
  bool checkCharacter = true;
  // The human-readable text under the bars: the 13 digits of an EAN-13, the
  // value of a Code 128, the value of a Code 39 between its start and stop
  // asterisks (check character not shown).
  bool showText = true;
};

struct Symbol {
  Symbology symbology = Symbology::Ean13;
  std::string value;          // what the bars carry, check characters included
  std::vector<bool> modules;  // dark (true) and light modules, left to right, no quiet zones
  std::string text;           // the human-readable text; empty when not shown
};

// The name people know the symbology by ("Code 128").
const char* SymbologyName(Symbology symbology);

// Encodes `value` by the options. EAN-13 takes a value that CompleteEan13
// turns into 13 digits (12 digits, or 13 characters whose first 12 are
// digits); Code 128 takes ASCII; Code 39 its digits, capital letters, space
// and - . $ / + %. Anything else, and an empty value, raises EBarcodeError.
Symbol Encode(std::string_view value, const BarcodeOptions& options);

}  // namespace barcode
