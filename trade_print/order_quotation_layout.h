#pragma once
// TOrderQuotationLayout: the purchase order (TPrnORD3) and the sales
// quotation (TPrnQUO3) of the first layout family, on the Letter design of
// the sales documents, Thai only. The document comes from its own tables,
// its office row is that of the document's office, and its totals add VAT
// for the even kinds (6 and 8) and take the document discount off for the
// odd ones (5 and 7).
//
// By kind: the title, the tax caption ("ภาษี [VAT]" with VAT, empty
// without), the reference caption "อ้างถึง", the remark line and the first
// signature of the layout; no sub-title and no payment block; the header
// tax rate and its "%" only with VAT; only the first signature and the
// manager's ("ผู้จัดการ") print. Under a line's product name: the lot and
// the second attribute when the second is set, the lot alone when only it
// is set.
//
// A print is always previewed, and the report frees itself when the preview
// closes; a print made from the preview does not end it.

#include "trade_print/first_letter_layout.h"

namespace trade_print {

struct TOrderQuotationStyle {
  TDocumentTables tables;
  const char* title;
  const char* remark;
  const char* signature;
};

class TOrderQuotationLayout : public TFirstLetterLayout {
 public:
  TOrderQuotationLayout(vcl::TComponent* owner, TOrderQuotationStyle style);

 protected:
  TDocumentTables DocumentTables() const override { return style_.tables; }
  TradeDocumentTotals StoredTotals() const override;
  bool ReleasedAfterPreview() const override { return true; }
  bool ReleasedAfterPrint() const override { return false; }
  void ApplyKindAndPaper() override;
  bool PrintsVatAmount() const override { return CarriesVat(); }
  void PrepareLine() override;

 private:

  TOrderQuotationStyle style_;
};

}  // namespace trade_print
