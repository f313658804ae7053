/*
 * Turns a value into the dark and light modules of a barcode. Encode checks the value by the rules
 * of its symbology and completes it where needed, has zint encode the result, and unpacks zint's
 * bits into one bool per module. A Code 128 without check character is made by cutting it out of
 * the finished pattern. Values that break a rule end in Refuse, which throws, so the steps after a
 * check can rely on it.
 */
#include "platform/barcode/symbol.h"

#include <zint.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/barcode/barcode_error.h"
#include "platform/barcode/check_characters.h"

namespace barcode {

namespace {

constexpr std::size_t kEan13Length = 13;
// A Code 128 symbol ends with its 11-module check character and the 13-module stop.
constexpr std::size_t kCode128CheckModules = 11;
constexpr std::size_t kCode128StopModules = 13;

struct ZintDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

[[noreturn]] void Refuse(Symbology symbology, std::string_view value, const std::string& why) {
  throw EBarcodeError(std::string(SymbologyName(symbology)) + " cannot carry '" + std::string(value) +
                      "': " + why);
}

std::string Ean13Value(std::string_view value) {
  std::string completed = CompleteEan13(value);
  if (!std::all_of(completed.begin(), completed.end(),
                   [](char c) { return c >= '0' && c <= '9'; })) {
    // Digits are tested before the length, so a value with a letter in it is told about the letter
    // even when its length is wrong too.
    Refuse(Symbology::Ean13, value, "it takes digits only");
  }
  if (completed.size() != kEan13Length) Refuse(Symbology::Ean13, value, "it needs 12 or 13 digits");
  return completed;
}

void CheckCode128(std::string_view value) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
  // the cast.
  const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (!std::all_of(value.begin(), value.end(), isAscii)) {
    Refuse(Symbology::Code128, value, "it takes ASCII characters only");
  }
}

std::string Code39Value(std::string_view value, bool checkCharacter) {
  // The check character is computed even when it is not wanted, because an empty result is what
  // reveals a character outside the Code 39 set.
  const std::optional<char> check = Code39CheckCharacter(value);
  if (!check) {
    Refuse(Symbology::Code39, value,
           "it takes digits, capital letters, space and - . $ / + % only");
  }
  std::string carried(value);
  if (checkCharacter) carried += *check;
  return carried;
}

int ZintSymbologyOf(Symbology symbology) {
  switch (symbology) {
    case Symbology::Ean13: return BARCODE_EANX;
    case Symbology::Code128: return BARCODE_CODE128;
    case Symbology::Code39: return BARCODE_CODE39;
  }
  return BARCODE_CODE128;
}

std::vector<bool> BarPattern(Symbology symbology, const std::string& carried) {
  std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
  if (!symbol) throw EBarcodeError("Cannot create a barcode symbol");
  symbol->symbology = ZintSymbologyOf(symbology);
  symbol->input_mode = DATA_MODE;
  const int result =
      ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(carried.data()),
                      static_cast<int>(carried.size()));
  // Results below ZINT_ERROR are warnings and still leave a pattern to read. Refuse copies the
  // message before the symbol is freed.
  if (result >= ZINT_ERROR) Refuse(symbology, carried, symbol->errtxt);
  std::vector<bool> modules(static_cast<std::size_t>(symbol->width));
  for (std::size_t i = 0; i < modules.size(); ++i) {
    // Row 0 carries the whole pattern, eight modules to a byte with the lowest bit first: module
    // 10 is bit 2 of byte 1.
    modules[i] = ((symbol->encoded_data[0][i / 8] >> (i % 8)) & 1) != 0;
  }
  return modules;
}

void DropCode128CheckCharacter(std::vector<bool>& modules) {
  // With one data character the 46 modules are start 11, data 11, check 11 and stop 13; modules 22
  // to 32 go and 35 remain. The pattern must be a complete Code 128.
  const auto stop = modules.end() - static_cast<std::ptrdiff_t>(kCode128StopModules);
  modules.erase(stop - static_cast<std::ptrdiff_t>(kCode128CheckModules), stop);
}

}  // namespace

const char* SymbologyName(Symbology symbology) {
  switch (symbology) {
    case Symbology::Ean13: return "EAN-13";
    case Symbology::Code128: return "Code 128";
    case Symbology::Code39: return "Code 39";
  }
  return "barcode";
}

Symbol Encode(std::string_view value, const BarcodeOptions& options) {
  if (value.empty()) Refuse(options.symbology, value, "the value is empty");
  Symbol symbol;
  symbol.symbology = options.symbology;
  std::string text;
  switch (options.symbology) {
    case Symbology::Ean13:
      symbol.value = Ean13Value(value);
      text = symbol.value;
      break;
    case Symbology::Code128:
      CheckCode128(value);
      symbol.value = value;
      text = value;
      break;
    case Symbology::Code39:
      symbol.value = Code39Value(value, options.checkCharacter);
      text = "*" + std::string(value) + "*";
      break;
  }
  // The completed value is encoded, not the caller's, so added check characters reach the bars.
  symbol.modules = BarPattern(options.symbology, symbol.value);
  if (options.symbology == Symbology::Code128 && !options.checkCharacter) {
    DropCode128CheckCharacter(symbol.modules);
  }
  if (options.showText) symbol.text = std::move(text);
  return symbol;
}

}  // namespace barcode
