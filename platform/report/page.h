#pragma once
// The page model: what laying out a report produces. Each page holds its
// texts, lines, boxes, pictures and barcode bars at absolute positions in
// millimetres from the paper's top left corner. The front end draws these
// pages in its preview, on the printer and into a PDF; tests read them.
// Every item names the component that printed it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/units.h"
#include "platform/vcl/picture.h"
#include "platform/vcl/types.h"

namespace report {

// A font as it prints: an installed face and its size in points.
struct TPrintFont {
  std::string family;
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  vcl::TColor color = vcl::clBlack;
  bool operator==(const TPrintFont&) const = default;
};

// One line of text. `line` is the whole line the element laid out and `text`
// what shows of it: the characters that fit inside `clip`, the line being
// placed by its alignment first. It is drawn
// from `x`, with the top of the line at `y`, `width` wide: its measured width
// times `narrowing`, the horizontal scale a line wider than its box is printed
// with to fit (1: as the font draws it).
struct PageText {
  std::string component;
  std::string text;
  TRectMm clip;
  double x = 0;
  double y = 0;
  TPrintFont font;
  vcl::TAlignment alignment = vcl::taLeftJustify;
  bool clipped = false;  // some characters of the line did not fit
  double width = 0;
  double narrowing = 1;
  std::string line{};  // the whole line the text was cut from, for checks of what was lost
};

enum class TLineStyle { Solid, Dot };

struct PageLine {
  std::string component;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double penWidth = 0;
  TLineStyle style = TLineStyle::Solid;
  vcl::TColor color = vcl::clBlack;
};

// A rectangle outline, filled when `fill` holds a colour.
struct PageBox {
  std::string component;
  TRectMm rect;
  double penWidth = 0;
  TLineStyle style = TLineStyle::Solid;
  vcl::TColor color = vcl::clBlack;
  std::optional<vcl::TColor> fill;
};

// A picture drawn into `rect`, showing only what lies inside `clip`.
struct PageImage {
  std::string component;
  TRectMm clip;
  TRectMm rect;
  std::shared_ptr<const vcl::TBitmap> bitmap;
};

// The dark bars of a barcode symbol laid out in `rect`.
struct PageBar {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct PageBars {
  std::string component;
  TRectMm rect;
  std::vector<PageBar> bars;
};

// A barcode that could not be drawn: its symbology cannot carry the value.
struct PageMissingCode {
  std::string component;
  std::string value;
  std::string symbology;
};

struct Page {
  int number = 0;
  double width = 0;   // millimetres, as the paper is turned
  double height = 0;
  std::vector<PageText> texts;
  std::vector<PageLine> lines;
  std::vector<PageBox> boxes;
  std::vector<PageImage> images;
  std::vector<PageBars> bars;
  std::vector<PageMissingCode> missingCodes;

  // The first text line a component printed on this page, or nullptr.
  const PageText* FindText(std::string_view component) const;
  // Every text line of the component, top to bottom as printed.
  std::vector<const PageText*> TextsOf(std::string_view component) const;
  // Whether the component printed anything on this page.
  bool Printed(std::string_view component) const;
};

}  // namespace report
