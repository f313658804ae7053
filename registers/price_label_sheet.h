#pragma once
// TPriceLabelSheet: a Letter sheet of 30 price labels (3 columns, 10 rows)
// for the product shown in the product register, every label the same: the
// product name, its barcode and its sale price of level 1 as "ราคา  " and the
// price with thousands separators and two decimals. The product name is also
// the sheet's title; eleven rules separate the rows.
//
// The code, name and price are read from the product register window
// (TRef_Part_Sql: DBEdit6, DBEdit7, DBEdit4) when the band prints, not from
// the database. A price that is not a number stops the sheet with the
// conversion error, and nothing prints.
//
// The bars of each symbol are drawn in the part of its box that the label's
// name above and texts below leave free, so no text is printed over bars.

#include <array>
#include <optional>
#include <string>

#include "registers/sheet_window.h"

namespace registers {

// The text a price label prints for a price.
std::string PriceLabelText(double price);

class TPriceLabelSheet : public TSheetWindow {
 public:
  static constexpr int kLabels = 30;

  report::TQRLabel* Title;
  std::array<report::TQRLabel*, kLabels> Names{};
  std::array<report::TQRBarcode*, kLabels> Symbols{};
  std::array<report::TQRLabel*, kLabels> Prices{};
  // Code 39 sheet only: the code in words under the bars.
  std::array<report::TQRLabel*, kLabels> Codes{};

  void QRBand1BeforePrint();

 protected:
  // Where a label's parts stand, in millimetres from the label's top left
  // corner (the column's left edge, the row's top).
  struct TLabelDesign {
    std::array<double, 3> columnLefts{};
    double firstRowTop = 0;
    double nameWidth = 0;
    double nameFontPixels = 0;
    report::TRectMm symbol;
    barcode::Symbology symbology = barcode::Symbology::Ean13;
    bool digitsUnderBars = false;
    report::TRectMm price;
    std::optional<report::TRectMm> code;
  };

  TPriceLabelSheet(vcl::TComponent* owner, std::string_view reportName, const TLabelDesign& design);
};

}  // namespace registers
