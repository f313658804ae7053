#pragma once
// TFirstHalfLetterLayout: the half-letter design (8.5 x 5.5 in) of the first
// layout family, Thai captions. A page header with the office block beside
// the logo, the title, number and date at the top right, and between rules
// the party (name and one address line; term and due date) and the column
// captions; one row per line, the product name followed by the second
// attribute; a page footer with one row of totals, the amount in Thai words
// and two signatures.
//
// By kind and paper: the title, the party caption ("ผู้ขาย" for kinds 3
// and 4), the tax caption and the first signature. The VAT amount, the
// header rate and its caption print for kinds 2 and 4 only; the discount
// prints when the header carries the party's discount or a document
// discount (0.00 on a document with VAT, which takes no discount); their
// captions never print on a pre-printed form or a document set. The net
// amount ("ราคาสุทธิ") never prints.
//
// With numbered lines (TPrnDO4s) the first column is the running line
// number, otherwise the product code (TPrnDO9s).

#include <vector>

#include "trade_print/first_family_layout.h"

namespace trade_print {

class TFirstHalfLetterLayout : public TFirstFamilyLayout {
 public:
  TFirstHalfLetterLayout(vcl::TComponent* owner, bool numberedLines);

  report::TQRLabel* QRLabel1 = nullptr;   // title
  report::TQRLabel* QRLabel20 = nullptr;  // office name
  report::TQRLabel* QRLabel21 = nullptr;  // office address
  report::TQRLabel* QRLabel18 = nullptr;  // office contact
  report::TQRLabel* QRLabel30 = nullptr;  // office tax id
  report::TQRLabel* QRLabel57 = nullptr;  // number with hyphens
  report::TQRLabel* QRLabel4 = nullptr;   // party caption
  report::TQRLabel* QRLabel13 = nullptr;  // party address
  report::TQRLabel* QRLabel17 = nullptr;  // product name and second attribute
  report::TQRLabel* QRLabel31 = nullptr;  // discount caption
  report::TQRLabel* QRLabel14 = nullptr;  // net amount caption
  report::TQRLabel* QRLabel29 = nullptr;  // tax caption
  report::TQRDBText* QRDBText13 = nullptr;  // header tax rate
  report::TQRLabel* QRLabel26 = nullptr;  // its "%"
  report::TQRLabel* QRLabel56 = nullptr;  // subtotal
  report::TQRLabel* QRLabel55 = nullptr;  // document discount
  report::TQRLabel* QRLabel34 = nullptr;  // net amount
  report::TQRLabel* QRLabel54 = nullptr;  // VAT amount
  report::TQRLabel* QRLabel53 = nullptr;  // grand total
  report::TQRLabel* QRLabel22 = nullptr;  // amount in words
  report::TQRLabel* QRLabel24 = nullptr;  // first signature
  report::TQRLabel* QRLabel25 = nullptr;  // second signature

 protected:
  void ApplyKindAndPaper() override;
  void ApplyPrintStyle(const std::string& line1) override;
  void ApplyDocumentSet() override;
  void FillOfficeBlock(bool withLogo) override;
  void FillDocumentHeader() override;
  void FillTotals() override;
  void PrepareLine() override;

 private:
  void BuildPageHeader();
  void BuildDetail();
  void BuildPageFooter();
  // Captions print on blank paper only, and not on a document set.
  bool CaptionsPrint() const;

  bool numberedLines_;
  std::vector<report::TQRPrintable*> rules_;
  std::vector<report::TQRPrintable*> signatureLines_;
  std::vector<report::TQRPrintable*> fieldCaptions_;
  std::vector<report::TQRPrintable*> columnCaptions_;
  std::vector<report::TQRPrintable*> totalCaptions_;
  std::vector<report::TQRPrintable*> officeLines_;
};

}  // namespace trade_print
