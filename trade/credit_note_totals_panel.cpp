/*
 * Builds the credit note's totals panel and fills it with figures. Create must come first, since
 * the other methods use the control pointers it sets; a copy of the struct refers to the same
 * controls.
 */
#include "trade/credit_note_totals_panel.h"

#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"

namespace trade {

namespace {

// Groups thousands and keeps two decimals, so 1234.5 shows as 1,234.50 and 0 as 0.00.
constexpr char kNoteTotalMask[] = "##,###,##0.00";

}  // namespace

CreditNoteTotalsPanel CreditNoteTotalsPanel::Create(vcl::TForm& form, vcl::TWinControl* page) {
  CreditNoteTotalsPanel panel;
  // Placed first because it is the parent of the controls that follow, whose positions are counted
  // from its corner.
  panel.Panel12 = vcl::Place<vcl::TPanel>(form, page, "Panel12", 270, 518, 728, 76);
  const auto amount = [&form, &panel](const char* name, int left, int top) {
    vcl::TEdit* edit = vcl::NewField(form, panel.Panel12, name, left, top, 110);
    edit->SetReadOnly(true);
    return edit;
  };
  panel.Label50 = vcl::NewLabel(form, panel.Panel12, "Label50", "มูลค่าเดิม", 6, 10, 80);
  panel.Edit1 = amount("Edit1", 88, 6);
  panel.Label1 = vcl::NewLabel(form, panel.Panel12, "Label1", "มูลค่าที่ถูกต้อง", 206, 10, 90);
  panel.Edit17 = amount("Edit17", 298, 6);
  panel.Label53 = vcl::NewLabel(form, panel.Panel12, "Label53", "มูลค่าลดหนี้", 6, 42, 80);
  panel.Edit16 = amount("Edit16", 88, 38);
  panel.Label60 = vcl::NewLabel(form, panel.Panel12, "Label60", "ภาษี", 206, 42, 90);
  panel.Edit18 = amount("Edit18", 298, 38);
  panel.Label11 = vcl::NewLabel(form, panel.Panel12, "Label11", "รวมสุทธิ", 420, 26, 60);
  // The grand total is the caption of this panel, not the text of an edit box, so Show sets it
  // with SetCaption.
  panel.Panel3 = vcl::Place<vcl::TPanel>(form, panel.Panel12, "Panel3", 484, 18, 230, 32);
  return panel;
}

void CreditNoteTotalsPanel::Show(const CreditNoteFigures& figures) const {
  // The tax caption is made visible whatever the VAT amount, 0 included.
  Label60->Show();
  Edit1->SetText(text::FormatFloat(kNoteTotalMask, figures.oldValue));
  Edit16->SetText(text::FormatFloat(kNoteTotalMask, figures.creditValue));
  Edit17->SetText(text::FormatFloat(kNoteTotalMask, figures.trueValue));
  Edit18->SetText(text::FormatFloat(kNoteTotalMask, figures.vat));
  Panel3->SetCaption(text::FormatFloat(kNoteTotalMask, figures.grandTotal));
}

// Replaces the Thai captions that Create gave; nothing here turns them back.
void CreditNoteTotalsPanel::ApplyEnglishCaptions() const {
  Label50->SetCaption("Old Total");
  Label1->SetCaption("True Total");
  Label53->SetCaption("Credit Total");
  Label60->SetCaption("Tax");
  Label11->SetCaption("Grand Total");
}

}  // namespace trade
