#pragma once
// TFirstLetterLayout: the Letter design of the first layout family. A page
// header with the logo, the Thai and English titles, the office block, the
// party box (party code, name, two address lines and reference on the left;
// date, number, salesperson, term and due date on the right) and the column
// captions; one detail band per line with the lot and second attribute on
// two rows under the product name; a page footer with the remark line, the
// payment block, the totals column, the amount in Thai words beside the grand
// total, and four signature places. Header and footer print on every page.
//
// With numbered lines (TPrnDO9) the first column is the running line number
// ("ลำดับที่") instead of the product code, the footer adds the quantity
// printed so far ("รวมจำนวน"), and the payment choices sit closer together.
//
// The steps by kind and paper, print style and document set are those of
// the sales documents (kinds 1 and 2); TOrderQuotationLayout gives its own.

#include <vector>

#include "platform/report/computed_text.h"
#include "trade_print/first_family_layout.h"

namespace trade_print {

class TFirstLetterLayout : public TFirstFamilyLayout {
 public:
  TFirstLetterLayout(vcl::TComponent* owner, bool numberedLines);

  report::TQRLabel* QRLabel1 = nullptr;   // Thai title
  report::TQRLabel* QRLabel27 = nullptr;  // English title
  report::TQRLabel* QRLabel20 = nullptr;  // office name
  report::TQRLabel* QRLabel21 = nullptr;  // office address
  report::TQRLabel* QRLabel22 = nullptr;  // office contact
  report::TQRLabel* QRLabel30 = nullptr;  // office tax id
  report::TQRLabel* QRLabel14 = nullptr;  // reference caption
  report::TQRLabel* QRLabel13 = nullptr;  // party address, line 1
  report::TQRLabel* QRLabel18 = nullptr;  // party address, line 2
  report::TQRLabel* QRLabel57 = nullptr;  // number with hyphens
  report::TQRLabel* QRLabel40 = nullptr;  // first attribute row
  report::TQRLabel* QRLabel41 = nullptr;  // second attribute row
  report::TQRLabel* QRLabel48 = nullptr;  // remark line
  report::TQRLabel* QRLabel56 = nullptr;  // subtotal
  report::TQRLabel* QRLabel55 = nullptr;  // document discount
  report::TQRLabel* QRLabel59 = nullptr;  // after discount
  report::TQRLabel* QRLabel29 = nullptr;  // tax caption
  report::TQRDBText* QRDBText13 = nullptr;  // header tax rate
  report::TQRLabel* QRLabel26 = nullptr;  // its "%"
  report::TQRLabel* QRLabel54 = nullptr;  // VAT amount
  report::TQRLabel* QRLabel53 = nullptr;  // grand total
  report::TQRLabel* QRLabel23 = nullptr;  // amount in words
  report::TQRExpr* QRExpr1 = nullptr;     // quantity printed so far (numbered lines)
  report::TQRLabel* QRLabel25 = nullptr;  // signature captions, left to right
  report::TQRLabel* QRLabel44 = nullptr;
  report::TQRLabel* QRLabel24 = nullptr;
  report::TQRLabel* QRLabel58 = nullptr;
  report::TQRShape* QRShape5 = nullptr;   // their lines
  report::TQRShape* QRShape11 = nullptr;
  report::TQRShape* QRShape15 = nullptr;
  report::TQRShape* QRShape2 = nullptr;

 protected:
  void ApplyKindAndPaper() override;
  void ApplyPrintStyle(const std::string& line1) override;
  void ApplyDocumentSet() override;
  void FillOfficeBlock(bool withLogo) override;
  void FillDocumentHeader() override;
  void FillTotals() override;
  void PrepareLine() override;
  // Whether the VAT amount prints: kinds 2, 4 and 0.
  virtual bool PrintsVatAmount() const;

  std::vector<report::TQRPrintable*> paymentBlock_;

 private:
  void BuildPageHeader();
  void BuildDetail();
  void BuildPageFooter();

  bool numberedLines_;
  std::vector<report::TQRPrintable*> frames_;
  std::vector<report::TQRPrintable*> fieldCaptions_;
  std::vector<report::TQRPrintable*> columnCaptions_;
  std::vector<report::TQRPrintable*> totalCaptions_;
  std::vector<report::TQRPrintable*> signatureLines_;
  std::vector<report::TQRPrintable*> titles_;
  std::vector<report::TQRPrintable*> officeLines_;
};

}  // namespace trade_print
