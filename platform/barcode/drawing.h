#pragma once
// A symbol laid out in a box: the bars and the human-readable text, in the
// box's own units (millimetres on a report page, pixels in a window's image),
// from its top-left corner. The report layer turns it into page items; the
// window layer paints it with Rasterize.
//
// The box holds the quiet zones, so a symbol drawn edge to edge with its
// neighbours still scans: 11 modules left and 7 right of an EAN-13 (the first
// digit stands in the left one), 10 on each side of Code 128 and Code 39. The
// bars fill the box's width. With text, the text takes a band at the bottom,
// at most a quarter of the height; the guard bars of an EAN-13 reach half-way
// into it, and without text they stand 5 modules below the other bars.

#include <string>
#include <vector>

#include "platform/barcode/symbol.h"

namespace barcode {

struct Bar {
  double x = 0, y = 0, width = 0, height = 0;
};

// A text to be drawn centred in the box [x, x + width] from top y; `height` is
// the height of its line (the font's size in the box's units).
struct TextRun {
  std::string text;
  double x = 0, y = 0, width = 0, height = 0;
};

struct BarcodeDrawing {
  double width = 0, height = 0;
  std::vector<Bar> bars;
  std::vector<TextRun> texts;
};

// Lays `symbol` out in a box of `width` x `height`. A box without area holds
// nothing.
BarcodeDrawing Layout(const Symbol& symbol, double width, double height);

}  // namespace barcode
