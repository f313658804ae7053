/*
 * Builds the row of totals at the foot of a page and fills it with formatted amounts. Create
 * places the controls at fixed positions and returns plain pointers to them, so the other methods
 * need a row that came from Create and a form that still exists. Show and Clear change captions
 * only, while ShowDiscount and ShowVat change visibility only, so a hidden amount still receives
 * its text.
 */
#include "trade/amounts_row.h"

#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"
#include "trade/instock_messages.h"

namespace trade {

AmountsRow AmountsRow::Create(vcl::TForm& form, vcl::TWinControl* page) {
  AmountsRow row;
  // Amounts are right-aligned so that their decimals line up with the right edge, next to the
  // unit.
  const auto amount = [&form, page](const char* name, int left, int width) {
    vcl::TLabel* label = vcl::NewLabel(form, page, name, "", left, 530, width);
    label->SetAlignment(vcl::taRightJustify);
    return label;
  };
  row.Label56 = vcl::NewLabel(form, page, "Label56", "รวม", 300, 530, 40);
  row.Label55 = amount("Label55", 340, 100);
  row.Label50 = vcl::NewLabel(form, page, "Label50", "ส่วนลด", 450, 530, 50);
  row.Label19 = amount("Label19", 500, 90);
  row.Label44 = vcl::NewLabel(form, page, "Label44", "บาท", 592, 530, 30);
  row.Label60 = vcl::NewLabel(form, page, "Label60", "ภาษี", 630, 530, 40);
  row.Label16 = amount("Label16", 670, 90);
  row.Label62 = vcl::NewLabel(form, page, "Label62", "บาท", 762, 530, 30);
  row.Label61 = vcl::NewLabel(form, page, "Label61", "รวมทั้งสิ้น", 800, 530, 70);
  row.Panel3 = vcl::Place<vcl::TPanel>(form, page, "Panel3", 870, 522, 128, 32);
  return row;
}

void AmountsRow::Show(double total, double discount, double tax, double grandTotal) const {
  Label55->SetCaption(text::FormatFloat(kAmountMask, total));
  Label19->SetCaption(text::FormatFloat(kAmountMask, discount));
  Label16->SetCaption(text::FormatFloat(kAmountMask, tax));
  Panel3->SetCaption(text::FormatFloat(kAmountMask, grandTotal));
}

void AmountsRow::Clear() const {
  for (vcl::TLabel* amount : {Label55, Label19, Label16}) amount->SetCaption("");
}

// The caption, amount and unit switch together; the controls to the right keep their places.
void AmountsRow::ShowDiscount(bool shown) const {
  for (vcl::TLabel* label : {Label50, Label19, Label44}) label->SetVisible(shown);
}

void AmountsRow::ShowVat(bool shown) const {
  for (vcl::TLabel* label : {Label60, Label16, Label62}) label->SetVisible(shown);
}

}  // namespace trade
