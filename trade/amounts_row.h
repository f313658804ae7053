#pragma once
// The totals row under the line grid of the purchase window and the order
// import: "รวม" the total, "ส่วนลด" the discount in "บาท", "ภาษี" the VAT in
// "บาท", and "รวมทั้งสิ้น" the grand total in its panel.

#include "platform/vcl/containers.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

namespace trade {

struct AmountsRow {
  // The row across the foot of `page`.
  static AmountsRow Create(vcl::TForm& form, vcl::TWinControl* page);

  // The amounts, each as "##,###,##0.00".
  void Show(double total, double discount, double tax, double grandTotal) const;
  void Clear() const;
  // The discount and VAT amounts with their captions.
  void ShowDiscount(bool shown) const;
  void ShowVat(bool shown) const;

  vcl::TLabel* Label56 = nullptr;  // "รวม"
  vcl::TLabel* Label55 = nullptr;  // total
  vcl::TLabel* Label50 = nullptr;  // "ส่วนลด"
  vcl::TLabel* Label19 = nullptr;  // discount
  vcl::TLabel* Label44 = nullptr;
  vcl::TLabel* Label60 = nullptr;  // "ภาษี"
  vcl::TLabel* Label16 = nullptr;  // VAT
  vcl::TLabel* Label62 = nullptr;
  vcl::TLabel* Label61 = nullptr;  // "รวมทั้งสิ้น"
  vcl::TPanel* Panel3 = nullptr;   // grand total
};

}  // namespace trade
