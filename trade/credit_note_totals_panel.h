#pragma once
// The totals panel of the credit-note window, under its line grid: the old
// value "มูลค่าเดิม" of the credited lines, their true value
// "มูลค่าที่ถูกต้อง", the credit "มูลค่าลดหนี้", its VAT "ภาษี" and the grand
// total "รวมสุทธิ" in its own panel, each as "##,###,##0.00" in a read-only box.

#include "common/credit_note_figures.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

namespace trade {

struct CreditNoteTotalsPanel {
  // The panel at the foot of `page`.
  static CreditNoteTotalsPanel Create(vcl::TForm& form, vcl::TWinControl* page);

  void Show(const CreditNoteFigures& figures) const;
  void ApplyEnglishCaptions() const;

  vcl::TPanel* Panel12 = nullptr;
  vcl::TLabel* Label50 = nullptr;
  vcl::TEdit* Edit1 = nullptr;  // old value
  vcl::TLabel* Label1 = nullptr;
  vcl::TEdit* Edit17 = nullptr;  // true value
  vcl::TLabel* Label53 = nullptr;
  vcl::TEdit* Edit16 = nullptr;  // credit value
  vcl::TLabel* Label60 = nullptr;
  vcl::TEdit* Edit18 = nullptr;  // VAT
  vcl::TLabel* Label11 = nullptr;
  vcl::TPanel* Panel3 = nullptr;  // grand total
};

}  // namespace trade
