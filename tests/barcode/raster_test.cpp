/*
 * Checks how a drawing becomes a grey pixel image, where 0 is black and 255 is white. Some tests
 * build a BarcodeDrawing by hand to control exact edges; others run the whole chain of Encode,
 * Layout and Rasterize. Results are judged by single pixels or by the total ink, which should
 * equal the area of the bars.
 */
#include "platform/barcode/raster.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using barcode::BarcodeDrawing;
using barcode::Symbology;

// Sums darkness in units of one full pixel: black adds 1, white 0, and a grey of 128 about 0.5.
// The rows run from fromRow up to but not including toRow.
double Ink(const barcode::GreyRaster& r, int fromRow, int toRow) {
  double ink = 0;
  for (int y = fromRow; y < toRow; ++y) {
    for (int x = 0; x < r.width; ++x) ink += (255 - r.At(x, y)) / 255.0;
  }
  return ink;
}

// The sides are rounded to the nearest pixel, not cut off: 120.4 becomes 120 but 39.6 becomes 40.
TEST(Rasterize, TakesTheBoxSizeInWholePixels) {
  BarcodeDrawing d;
  d.width = 120.4;
  d.height = 39.6;
  const auto r = barcode::Rasterize(d);
  EXPECT_EQ(r.width, 120);
  EXPECT_EQ(r.height, 40);
  EXPECT_EQ(r.pixels.size(), 120u * 40u);
  EXPECT_EQ(Ink(r, 0, r.height), 0) << "white background";
}

struct Coverage {
  const char* name;
  double x, width;
  int left, right;  // expected grey of pixels 0 and 1
};

class EdgeCoverage : public testing::TestWithParam<Coverage> {};

TEST_P(EdgeCoverage, PartlyCoveredPixelsTurnGrey) {
  BarcodeDrawing d;
  d.width = 2;
  d.height = 1;
  d.bars.push_back({GetParam().x, 0, GetParam().width, 1});
  const auto r = barcode::Rasterize(d);
  EXPECT_NEAR(r.At(0, 0), GetParam().left, 1);
  EXPECT_NEAR(r.At(1, 0), GetParam().right, 1);
}

// Grey follows the covered share of a pixel. A bar from 1.25 to 1.75 covers half of pixel 1,
// giving 128, and one from 1.5 to 4.5 also covers half of it, since the part beyond the width of 2
// is dropped.
INSTANTIATE_TEST_SUITE_P(Barcode, EdgeCoverage,
                         testing::Values(Coverage{"WholePixel", 0, 1, 0, 255},
                                         Coverage{"StraddlingHalves", 0.5, 1, 128, 128},
                                         Coverage{"QuarterInside", 1.25, 0.5, 255, 128},
                                         Coverage{"PastTheEdgeIsClipped", 1.5, 3, 255, 128}),
                         [](const auto& info) { return std::string(info.param.name); });

// One pixel per module: each bar's middle is black, each gap white.
TEST(Rasterize, PaintsEveryModuleOfASymbol) {
  const auto symbol = barcode::Encode("12345678", {Symbology::Code128, true, false});
  // The 20 extra pixels are the two quiet zones of 10 modules, so a module is exactly one pixel
  // wide and module i lands on pixel 10 + i.
  const int width = static_cast<int>(symbol.modules.size()) + 20;
  const auto r = barcode::Rasterize(barcode::Layout(symbol, width, 30));
  for (std::size_t i = 0; i < symbol.modules.size(); ++i) {
    EXPECT_EQ(r.At(10 + static_cast<int>(i), 15), symbol.modules[i] ? 0 : 255) << "module " << i;
  }
  for (int x = 0; x < 10; ++x) EXPECT_EQ(r.At(x, 15), 255) << "quiet zone";
}

TEST(Rasterize, InkMatchesTheBarArea) {
  const auto symbol = barcode::Encode("590123412345", {Symbology::Ean13, true, false});
  const auto d = barcode::Layout(symbol, 157.3, 61.7);  // modules fall between pixels
  double area = 0;
  for (const auto& bar : d.bars) area += bar.width * bar.height;
  const auto r = barcode::Rasterize(d);
  // A module is 157.3 / 113, about 1.39 pixels, so many edges give grey pixels. The one per cent
  // leaves room for rounding greys and box sides to whole numbers.
  EXPECT_NEAR(Ink(r, 0, r.height), area, area * 0.01);
}

TEST(Rasterize, TextIsPaintedUnderTheBarsOnlyWhenShown) {
  for (const bool shown : {true, false}) {
    const auto symbol = barcode::Encode("C-001", {Symbology::Code39, true, shown});
    const auto r = barcode::Rasterize(barcode::Layout(symbol, 240, 80));
    // Ink in the bottom quarter where the bars leave the paper white.
    int textPixels = 0;
    for (int y = 60; y < 80; ++y) {
      for (int x = 0; x < r.width; ++x) {
        // Row 10 lies within the bars, so a column that is white there holds no bar, and dark
        // pixels lower down in it can only come from text.
        if (r.At(x, 10) == 255 && r.At(x, y) < 128) ++textPixels;
      }
    }
    if (shown) {
      EXPECT_GT(textPixels, 50) << "the characters leave ink";
    } else {
      EXPECT_EQ(textPixels, 0);
    }
  }
}

// Ten wide letters at a height of 16 do not fit a width of 20. Columns 10 to 29 may hold ink and
// the rest must stay white; the ink total at the end shows that the text was squeezed, not left
// out.
TEST(Rasterize, TooLongTextIsNarrowedIntoItsLine) {
  BarcodeDrawing d;
  d.width = 40;
  d.height = 16;
  d.texts.push_back({"MMMMMMMMMM", 10, 0, 20, 16});
  const auto r = barcode::Rasterize(d);
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      if (x < 10 || x >= 30) {
        EXPECT_EQ(r.At(x, y), 255) << x << "," << y;
      }
    }
  }
  EXPECT_GT(Ink(r, 0, r.height), 20);
}

}  // namespace
