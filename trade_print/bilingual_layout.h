#pragma once
// TBilingualLayout: the Letter design of the first layout family whose
// captions carry an English caption under each Thai one. A page header with
// the logo, the Thai and English titles, the number as stored and the date,
// the office block, the party box (name, one address line with the
// telephone, party code), an information box (reference order, terms, due
// date, tax rate, the party's discount, salesperson) and the column
// captions; one row per line (quantity, unit, then the product name followed
// by the second attribute); a page footer with the payment block, the
// totals, the amount in Thai words beside the grand total, the remark line
// and three signature places (sender, collector, receiver).
//
// By kind and paper: the titles; the tax captions, header rate and VAT
// amount (not for kind 1); the signature places and the payment block. A
// document set keeps its titles (empty for kind 2).
//
// With counted lines (TPrnDO1) the first column is the count of lines
// printed so far, otherwise the product code (TPrnDO2).

#include <utility>
#include <vector>

#include "trade_print/first_family_layout.h"

namespace trade_print {

class TBilingualLayout : public TFirstFamilyLayout {
 public:
  TBilingualLayout(vcl::TComponent* owner, bool countedLines);

  report::TQRLabel* QRLabel1 = nullptr;   // Thai title
  report::TQRLabel* QRLabel27 = nullptr;  // English title
  report::TQRLabel* QRLabel20 = nullptr;  // office name
  report::TQRLabel* QRLabel21 = nullptr;  // office address
  report::TQRLabel* QRLabel22 = nullptr;  // office contact
  report::TQRLabel* QRLabel30 = nullptr;  // office tax id
  report::TQRLabel* QRLabel13 = nullptr;  // party address
  report::TQRLabel* QRLabel18 = nullptr;  // "อัตราภาษี"
  report::TQRLabel* QRLabel42 = nullptr;  // "TAX RATE"
  report::TQRDBText* QRDBText13 = nullptr;  // header tax rate
  report::TQRLabel* QRLabel65 = nullptr;  // product name and second attribute
  report::TQRLabel* QRLabel48 = nullptr;  // remark line
  report::TQRLabel* QRLabel29 = nullptr;  // tax caption
  report::TQRLabel* QRLabel56 = nullptr;  // subtotal
  report::TQRLabel* QRLabel55 = nullptr;  // document discount
  report::TQRLabel* QRLabel60 = nullptr;  // after discount
  report::TQRLabel* QRLabel54 = nullptr;  // VAT amount
  report::TQRLabel* QRLabel53 = nullptr;  // grand total
  report::TQRLabel* QRLabel23 = nullptr;  // amount in words
  // The signature places: Thai caption, English caption, line.
  report::TQRLabel* QRLabel24 = nullptr;  // sender
  report::TQRLabel* QRLabel46 = nullptr;
  report::TQRShape* QRShape15 = nullptr;
  report::TQRLabel* CollectorCaption = nullptr;
  report::TQRLabel* QRLabel45 = nullptr;
  report::TQRShape* QRShape11 = nullptr;
  report::TQRLabel* QRLabel25 = nullptr;  // receiver
  report::TQRLabel* QRLabel47 = nullptr;
  report::TQRShape* QRShape5 = nullptr;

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
  // A Thai caption over its English one, both added to `group`.
  std::pair<report::TQRLabel*, report::TQRLabel*> AddCaptionPair(report::TQRBand* band, const char* thaiName,
                                                                  const char* thai, const char* englishName,
                                                                  const char* english, double left, double top,
                                                                  double width,
                                                                  std::vector<report::TQRPrintable*>& group);

  bool countedLines_;
  std::vector<report::TQRPrintable*> frames_;
  std::vector<report::TQRPrintable*> numberAndDateCaptions_;
  std::vector<report::TQRPrintable*> boxCaptions_;
  std::vector<report::TQRPrintable*> totalCaptions_;
  std::vector<report::TQRPrintable*> paymentBlock_;
  std::vector<report::TQRPrintable*> titles_;
  std::vector<report::TQRPrintable*> officeLines_;
};

}  // namespace trade_print
