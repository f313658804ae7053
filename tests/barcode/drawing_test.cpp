/*
 * Checks the geometry that Layout makes of an encoded symbol: bars and text boxes placed inside a
 * box of given width and height. Each test first calls Encode, whose modules and text are the
 * input to Layout, then compares positions with what the module count predicts. The quiet zones
 * take part in that count, so a module's width is the box width divided by the symbol's modules
 * plus both margins.
 */
#include "platform/barcode/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using barcode::BarcodeDrawing;
using barcode::Symbology;

constexpr double kTolerance = 1e-9;

// Looks at all the bars instead of taking the last, so the result does not depend on their order;
// a drawing without bars gives 0.
double BarsRight(const BarcodeDrawing& d) {
  double right = 0;
  for (const auto& bar : d.bars) right = std::max(right, bar.x + bar.width);
  return right;
}

struct BoxCase {
  const char* name;
  Symbology symbology;
  const char* value;
  // Quiet zones are counted in modules, not in units of the box.
  int quietLeft;
  int quietRight;
};

class BarsFillTheBox : public testing::TestWithParam<BoxCase> {};

TEST_P(BarsFillTheBox, BetweenTheQuietZones) {
  const BoxCase& c = GetParam();
  const auto symbol = barcode::Encode(c.value, {c.symbology, true, true});
  const double width = 29.9;
  const auto d = barcode::Layout(symbol, width, 15.1);
  // For the EAN-13 case this is 29.9 / (11 + 95 + 7), about 0.265 units a module.
  const double module =
      width /
      static_cast<double>(c.quietLeft + static_cast<int>(symbol.modules.size()) + c.quietRight);

  // Must stop the test here when there are no bars, because front() on an empty vector is
  // undefined.
  ASSERT_FALSE(d.bars.empty());
  EXPECT_NEAR(d.bars.front().x, c.quietLeft * module, kTolerance);
  EXPECT_NEAR(BarsRight(d), width - c.quietRight * module, kTolerance);
  double dark = 0;
  for (const auto& bar : d.bars) {
    dark += bar.width;
    EXPECT_GE(bar.y, 0.0);
    EXPECT_LE(bar.y + bar.height, 15.1 + kTolerance);
  }
  const auto darkModules = std::count(symbol.modules.begin(), symbol.modules.end(), true);
  // The tolerance is wider than kTolerance because rounding errors add up over the summed bar
  // widths.
  EXPECT_NEAR(dark, static_cast<double>(darkModules) * module, 1e-6)
      << "every dark module drawn once";
}

INSTANTIATE_TEST_SUITE_P(Barcode, BarsFillTheBox,
                         testing::Values(BoxCase{"Ean13", Symbology::Ean13, "590123412345", 11, 7},
                                         BoxCase{"Code128", Symbology::Code128, "12345678", 10, 10},
                                         BoxCase{"Code39", Symbology::Code39, "RNTN4000001", 10,
                                                 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// With 11 + 95 + 7 = 113 modules in a width of 113, positions can be read as module numbers. The
// left half starts after the 3-module guard, and the right half after 3 + 42 + 5 = 50; each half
// is 6 digits of 7 modules, so 42 wide.
TEST(LayoutEan13, DigitsStandUnderTheirHalvesAndGuardsReachIntoThem) {
  const auto symbol = barcode::Encode("590123412345", {Symbology::Ean13, true, true});
  const double width = 113;  // one unit per module with the quiet zones
  const auto d = barcode::Layout(symbol, width, 80);

  ASSERT_EQ(d.texts.size(), 3u);
  EXPECT_EQ(d.texts[0].text, "5");
  EXPECT_EQ(d.texts[1].text, "901234");
  EXPECT_EQ(d.texts[2].text, "123457");
  EXPECT_LE(d.texts[0].x + d.texts[0].width, 11.0) << "first digit left of the start guard";
  EXPECT_NEAR(d.texts[1].x, 11 + 3, kTolerance);
  EXPECT_NEAR(d.texts[1].width, 42, kTolerance);
  EXPECT_NEAR(d.texts[2].x, 11 + 50, kTolerance);
  EXPECT_NEAR(d.texts[2].width, 42, kTolerance);

  const double textTop = d.texts[1].y;
  EXPECT_NEAR(textTop + d.texts[1].height, 80, kTolerance) << "text at the bottom";
  int guards = 0;
  for (const auto& bar : d.bars) {
    // Sorts bars into guards and data bars by whether they reach below the top of the digits. A
    // bar that ends exactly at that line falls into the other branch and fails there, so a gap
    // above the digits is required.
    if (bar.height > textTop) {
      ++guards;
    } else {
      EXPECT_LT(bar.height, textTop) << "a data bar must end above the digits";
    }
  }
  // The start, middle and end guards have two bars each.
  EXPECT_EQ(guards, 6);
}

TEST(LayoutEan13, WithoutDigitsGuardsStillStandLonger) {
  const auto symbol = barcode::Encode("590123412345", {Symbology::Ean13, true, false});
  const auto d = barcode::Layout(symbol, 113, 80);
  EXPECT_TRUE(d.texts.empty());
  const auto full =
      std::count_if(d.bars.begin(), d.bars.end(), [](const auto& bar) { return bar.height == 80; });
  EXPECT_EQ(full, 6);
  // Twelve drawn digits of two bars each plus the six guard bars; the first of the thirteen digits
  // has no bars of its own.
  EXPECT_EQ(d.bars.size(), 30u);
}

// The text box must share both edges with the bars, which puts text centred in it under their
// middle. Once the text is hidden, the bars get the full height of 60 back.
TEST(LayoutText, Code39TextIsCentredUnderTheBarsAndBarsMakeRoom) {
  const auto shown = barcode::Encode("C-001", {Symbology::Code39, true, true});
  const auto d = barcode::Layout(shown, 200, 60);
  ASSERT_EQ(d.texts.size(), 1u);
  EXPECT_EQ(d.texts[0].text, "*C-001*");
  EXPECT_NEAR(d.texts[0].x, d.bars.front().x, kTolerance);
  EXPECT_NEAR(d.texts[0].x + d.texts[0].width, BarsRight(d), kTolerance);
  for (const auto& bar : d.bars) EXPECT_LT(bar.height, d.texts[0].y);

  const auto hidden = barcode::Encode("C-001", {Symbology::Code39, true, false});
  for (const auto& bar : barcode::Layout(hidden, 200, 60).bars) EXPECT_EQ(bar.height, 60);
}

struct TextBox {
  double width, height;
};

class TextLine : public testing::TestWithParam<TextBox> {};

// The limit has to hold for flat and for narrow boxes: a height of 20 allows 5 for the text, a
// height of 200 allows 50. The bars must keep some height even in the flattest box.
TEST_P(TextLine, NeverTakesMoreThanAQuarterOfTheHeight) {
  const auto symbol = barcode::Encode("12345678", {Symbology::Code128, true, true});
  const auto d = barcode::Layout(symbol, GetParam().width, GetParam().height);
  ASSERT_EQ(d.texts.size(), 1u);
  EXPECT_LE(d.texts[0].height, GetParam().height / 4 + kTolerance);
  EXPECT_GT(d.bars.front().height, 0);
}

INSTANTIATE_TEST_SUITE_P(Barcode, TextLine,
                         testing::Values(TextBox{31.8, 13.2}, TextBox{500, 20}, TextBox{20, 200},
                                         TextBox{72.8, 8.7}));

// A zero or negative side must give an empty drawing, not bars of zero or negative size.
TEST(Layout, BoxWithoutAreaHoldsNothing) {
  const auto symbol = barcode::Encode("12345678", {Symbology::Code128, true, true});
  for (const auto& [w, h] : {std::pair{0.0, 10.0}, std::pair{10.0, 0.0}, std::pair{-5.0, 10.0}}) {
    const auto d = barcode::Layout(symbol, w, h);
    EXPECT_TRUE(d.bars.empty());
    EXPECT_TRUE(d.texts.empty());
  }
}

}  // namespace
