/*
 * Checks what Encode makes of a value: the dark and light modules, the value carried and the text
 * to show. The options choose the symbology, whether a check character is added and whether the
 * text is shown. Modules are compared as strings of 1 and 0, against known guard and stop patterns
 * or against Zint's own result. Values a symbology cannot hold must end in an EBarcodeError.
 */
#include "platform/barcode/symbol.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <string>

#include "platform/barcode/barcode_error.h"

namespace {

using barcode::BarcodeOptions;
using barcode::Symbology;

std::string Pattern(const std::vector<bool>& modules) {
  std::string pattern;
  for (const bool dark : modules) pattern += dark ? '1' : '0';
  return pattern;
}

// The encoder's own Code 39 with its check option, to hold our check character against.
std::string ZintCode39WithCheck(const std::string& value) {
  // The symbol is freed by ZBarcode_Delete on return, so the modules are copied out before that.
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  symbol->symbology = BARCODE_CODE39;
  symbol->option_2 = 1;
  // Zint's warning codes lie below ZINT_ERROR, so a mere warning is accepted.
  EXPECT_LT(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(value.data()),
                            static_cast<int>(value.size())),
            ZINT_ERROR);
  std::vector<bool> modules(static_cast<std::size_t>(symbol->width));
  for (std::size_t i = 0; i < modules.size(); ++i) {
    // Zint packs a row eight modules to a byte, lowest bit first: module 10 is bit 2 of byte 1.
    modules[i] = ((symbol->encoded_data[0][i / 8] >> (i % 8)) & 1) != 0;
  }
  return Pattern(modules);
}

// Twelve digits, a wrong thirteenth and the right one must all lead to the same symbol. Its 95
// modules are 3 + 42 + 5 + 42 + 3, which puts the middle guard at 45 and the end guard at 92.
TEST(EncodeEan13, DrawsTheCompletedCodeWithItsGuards) {
  for (const char* code : {"590123412345", "5901234123450", "5901234123457"}) {
    const auto symbol = barcode::Encode(code, {Symbology::Ean13, true, true});
    EXPECT_EQ(symbol.value, "5901234123457") << code;
    EXPECT_EQ(symbol.text, "5901234123457") << code;
    const std::string pattern = Pattern(symbol.modules);
    ASSERT_EQ(pattern.size(), 95u) << code;
    EXPECT_EQ(pattern.substr(0, 3), "101");
    EXPECT_EQ(pattern.substr(45, 5), "01010");
    EXPECT_EQ(pattern.substr(92, 3), "101");
  }
}

TEST(EncodeEan13, HidesTheDigitsWhenAsked) {
  EXPECT_EQ(barcode::Encode("590123412345", {Symbology::Ean13, true, false}).text, "");
}

TEST(EncodeCode128, CarriesTheValueAndItsCheckCharacter) {
  const auto symbol = barcode::Encode("12345678", {Symbology::Code128, true, true});
  EXPECT_EQ(symbol.value, "12345678");
  EXPECT_EQ(symbol.text, "12345678");
  // Start C, four digit pairs, check, stop.
  EXPECT_EQ(symbol.modules.size(), 11u + 4 * 11 + 11 + 13);
}

TEST(EncodeCode128, WithoutCheckCharacterDropsOnlyThatCharacter) {
  const std::string with =
      Pattern(barcode::Encode("AB12cd", {Symbology::Code128, true, true}).modules);
  const std::string without =
      Pattern(barcode::Encode("AB12cd", {Symbology::Code128, false, true}).modules);
  ASSERT_EQ(without.size(), with.size() - 11);
  // Cutting 13 modules from one and 24 from the other, the stop plus the 11-module check
  // character, leaves the start and the data, which must be the same in both.
  EXPECT_EQ(without.substr(0, without.size() - 13), with.substr(0, with.size() - 24));
  EXPECT_EQ(without.substr(without.size() - 13), "1100011101011") << "the stop pattern stays";
}

// Compares the complete module pattern, so the check character has to agree with Zint's in both
// value and place. The asterisks are the start and stop characters and appear in the text, whereas
// the check character does not.
TEST(EncodeCode39, CheckCharacterMatchesTheEncoderOwn) {
  for (const std::string value : {"CODE39", "RNTN4000001", "C-001", "A $/+%.Z"}) {
    const auto symbol = barcode::Encode(value, {Symbology::Code39, true, true});
    EXPECT_EQ(Pattern(symbol.modules), ZintCode39WithCheck(value)) << value;
    EXPECT_EQ(symbol.text, "*" + value + "*") << "the check character is not shown";
  }
}

TEST(EncodeCode39, WithoutCheckCharacterIsOneCharacterShorter) {
  const auto with = barcode::Encode("CODE39", {Symbology::Code39, true, false});
  const auto without = barcode::Encode("CODE39", {Symbology::Code39, false, false});
  // The check character becomes part of the value, as in CODE39W, though not of the text; callers
  // that need the bare input cannot take it from there.
  EXPECT_EQ(with.value, "CODE39W");
  EXPECT_EQ(without.value, "CODE39");
  EXPECT_EQ(with.modules.size(), without.modules.size() + 13) << "12 modules and a gap";
  EXPECT_EQ(without.text, "");
}

// These are the 43 characters that have a check value: 10 digits, 26 letters and 7 others, the
// blank among them.
TEST(EncodeCode39, TakesEveryCharacterOfItsSet) {
  EXPECT_NO_THROW(barcode::Encode("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%",
                                  {Symbology::Code39, true, true}));
}

struct Refused {
  const char* name;
  Symbology symbology;
  std::string value;
};

class RefusedValues : public testing::TestWithParam<Refused> {};

// FAIL returns from the test without throwing, so the catch below cannot swallow it. An exception
// of another type is not caught here and fails the test too.
TEST_P(RefusedValues, RaiseAClearError) {
  try {
    barcode::Encode(GetParam().value, {GetParam().symbology, true, true});
    FAIL() << "encoded '" << GetParam().value << "'";
  } catch (const barcode::EBarcodeError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot carry"), std::string::npos) << e.what();
  }
}

// Encode is stricter than CompleteEan13, which leaves 11 characters alone, keeps a fourteenth and
// computes a digit even for letters. Such codes pass through completion and must still be refused
// here.
INSTANTIATE_TEST_SUITE_P(Barcode, RefusedValues,
                         testing::Values(Refused{"Ean13TooShort", Symbology::Ean13, "12345"},
                                         Refused{"Ean13Eleven", Symbology::Ean13, "12345678901"},
                                         Refused{"Ean13Fourteen", Symbology::Ean13,
                                                 "59012341234567"},
                                         Refused{"Ean13Letter", Symbology::Ean13, "59012341234A"},
                                         Refused{"Ean13Empty", Symbology::Ean13, ""},
                                         Refused{"Code128Empty", Symbology::Code128, ""},
                                         Refused{"Code128Thai", Symbology::Code128, "รหัส01"},
                                         Refused{"Code39Lowercase", Symbology::Code39, "abc"},
                                         Refused{"Code39Asterisk", Symbology::Code39, "A*B"},
                                         Refused{"Code39Empty", Symbology::Code39, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
