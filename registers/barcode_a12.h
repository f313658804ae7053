#pragma once
// Tbarcode_a12: the A12 sheet of medicine labels (160 x 220 mm): twelve
// labels in two columns of six, each with the shop name, the product's usage
// type, its name, one level of its directions and its frequency of use, from
// the usage texts (table `how`) the product points to. It prints the product
// LabelProductCode in the positions LabelPositionFlags marks (positions 1, 2,
// 4, 5, ... 16, 17 of the sticker grid), the directions of LabelUsageLevel,
// with the margins LabelTopMargin and LabelLeftMargin. A product without
// usage texts prints labels with the shop name only.

#include <array>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "registers/sheet_window.h"

class Tbarcode_a12 : public registers::TSheetWindow {
 public:
  static constexpr int kLabels = 12;

  explicit Tbarcode_a12(vcl::TComponent* owner);

  report::TQuickRep* quickrep1;
  report::TQRBand* QRBand1;
  std::array<report::TQRLabel*, kLabels> ShopNames{};
  std::array<report::TQRLabel*, kLabels> UsageTypes{};
  std::array<report::TQRLabel*, kLabels> ProductNames{};
  std::array<report::TQRLabel*, kLabels> Directions{};
  std::array<report::TQRLabel*, kLabels> Frequencies{};

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;  // the product joined with its usage texts
  ado::TADOQuery* Query2;  // a product's name

  void quickrep1BeforePrint();
  void QRBand1BeforePrint();
  // The name of the product with the code; "" when there is none.
  std::string FindProductName(const std::string& code);

  // The sticker-grid position (from 1) of label `label` (from 0).
  static int GridPosition(int label) { return (label / 2) * 3 + label % 2 + 1; }
};
