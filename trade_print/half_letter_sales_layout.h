#pragma once
// THalfLetterSalesLayout: the sales layouts on half-letter paper (8.5 x 5.5
// in). A page header with the office block beside the logo, the title, the
// number, date and reference at the top right, the party lines and the
// column headings between rules; a one-line detail band; a page footer with
// one line of totals, the amount in words and two signatures.
//
// The preparation runs the common steps (sales_report.h), then in this
// order, a later step overriding an earlier one: titles and signatures by
// kind and paper; the print style (line1); the document set (paper 0); the
// VAT figures by the office's VAT registration (HaveVat) rather than the
// kind; the discount, printed only when the header carries one (cust_disc
// or discount above 0) and never where VAT figures print; the office block;
// the customer line with the attention name; the totals, the amount in
// words; the dates (hide_date). Bottom margin 22 mm less PRN_TOP, never
// below 0.

#include <vector>

#include "platform/report/computed_text.h"
#include "trade_print/sales_report.h"

namespace trade_print {

class THalfLetterSalesLayout : public TSalesReport {
 public:
  // lineNumberColumn: the running line number instead of the product code.
  THalfLetterSalesLayout(vcl::TComponent* owner, bool lineNumberColumn);

  report::TQRLabel* OfficeName = nullptr;
  report::TQRLabel* OfficeAddress = nullptr;
  report::TQRLabel* OfficeContact = nullptr;
  report::TQRLabel* OfficeTaxId = nullptr;
  report::TQRLabel* Title = nullptr;
  report::TQRLabel* DocumentNumber = nullptr;
  report::TQRDBText* DocumentDate = nullptr;
  report::TQRLabel* Reference = nullptr;
  report::TQRLabel* CustomerNameCaption = nullptr;
  report::TQRLabel* CustomerTaxIdCaption = nullptr;
  report::TQRLabel* CustomerLine = nullptr;
  report::TQRDBText* DueDate = nullptr;
  report::TQRLabel* LineDescription = nullptr;
  report::TQRLabel* Total = nullptr;
  report::TQRLabel* DiscountCaption = nullptr;
  report::TQRLabel* Discount = nullptr;
  report::TQRLabel* TaxCaption = nullptr;
  report::TQRDBText* TaxRate = nullptr;
  report::TQRLabel* PercentSign = nullptr;
  report::TQRLabel* Vat = nullptr;
  report::TQRLabel* GrandTotal = nullptr;
  report::TQRLabel* AmountInWords = nullptr;
  report::TQRLabel* LeftSignature = nullptr;
  report::TQRLabel* RightSignature = nullptr;

 protected:
  void PrepareReport() override;
  void PrepareLine() override;

 private:
  void BuildPageHeader();
  void BuildDetail();
  void BuildPageFooter();

  void ApplyKindAndPaper();
  void ApplyPrintStyle();
  void ApplyDocumentSet();
  void ApplyVatFigures();
  void ApplyDiscount();
  void FillOfficeBlock(bool withLogo);
  void FillCustomerLine();
  void FillTotals();
  void ApplyDates();

  bool lineNumberColumn_;
  bool discountFlag_ = false;
  std::vector<report::TQRPrintable*> rules_;
  std::vector<report::TQRPrintable*> signatureRules_;
  std::vector<report::TQRPrintable*> numberAndDateCaptions_;
  std::vector<report::TQRPrintable*> partyCaptions_;
  std::vector<report::TQRPrintable*> columnHeadings_;
  std::vector<report::TQRPrintable*> totalsCaptions_;
  std::vector<report::TQRPrintable*> officeBlock_;
};

}  // namespace trade_print
