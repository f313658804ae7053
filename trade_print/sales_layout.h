#pragma once
// TSalesLayout: the Letter sales layouts (delivery note, tax invoice, receipt
// and document set of a saved sale). A page header with the title, the office
// block, the party box and the column headings; one detail band per line in
// auto order; a page footer with the totals, the amount in words, the payment
// block and four signatures. Header and footer print on every page, the first
// and last included, and an empty document still prints both.
//
// The preparation runs the common steps (sales_report.h), then applies the
// switches in a fixed order, a later step overriding an earlier one: titles,
// statement, signatures and payment box by kind and paper; the print style
// (line1); the document set (paper 0); the office block; the customer's
// address; the totals and the amount in words; the dates (hide_date).

#include <vector>

#include "platform/report/computed_text.h"
#include "trade_print/sales_report.h"

namespace trade_print {

// What tells the Letter sales layouts apart.
struct TSalesLayoutStyle {
  bool lineNumberColumn = false;  // running line number instead of the product code
  bool largeType = false;         // party, detail and totals values in 14 pt
  bool customerTaxId = true;      // the customer's tax id and attention name
  bool fullTaxTitles = false;     // kind 2 always gets the full tax-invoice titles
  double oneRowDetail = 20;       // detail band heights, px
  double threeRowDetail = 64;
};

class TSalesLayout : public TSalesReport {
 public:
  TSalesLayout(vcl::TComponent* owner, const TSalesLayoutStyle& style);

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
  void FillOfficeBlock();
  void FillCustomer();
  void FillTotals();
  void ApplyDates();

  TSalesLayoutStyle style_;
  // Groups the switches show and hide.
  std::vector<report::TQRPrintable*> frames_;
  std::vector<report::TQRPrintable*> numberAndDateCaptions_;
  std::vector<report::TQRPrintable*> partyCaptions_;
  std::vector<report::TQRPrintable*> columnHeadings_;
  std::vector<report::TQRPrintable*> totalsCaptions_;
  std::vector<report::TQRPrintable*> titles_;
  std::vector<report::TQRPrintable*> officeBlock_;
  std::vector<report::TQRPrintable*> signatureRules_;
  std::vector<report::TQRPrintable*> paymentBox_;

 public:
  // Elements the steps write, named as they print.
  report::TQRLabel* Title = nullptr;
  report::TQRLabel* SubTitle = nullptr;
  report::TQRLabel* OfficeName = nullptr;
  report::TQRLabel* OfficeAddress = nullptr;
  report::TQRLabel* OfficeContact = nullptr;
  report::TQRLabel* OfficeTaxId = nullptr;
  report::TQRLabel* AttentionName = nullptr;
  report::TQRDBText* CustomerTaxId = nullptr;
  report::TQRLabel* CustomerTaxIdCaption = nullptr;
  report::TQRLabel* CustomerAddress1 = nullptr;
  report::TQRLabel* CustomerAddress2 = nullptr;
  report::TQRLabel* DocumentNumber = nullptr;
  report::TQRDBText* DocumentDate = nullptr;
  report::TQRDBText* DueDate = nullptr;
  report::TQRDBText* LineCode = nullptr;
  report::TQRSysData* LineNumber = nullptr;
  report::TQRDBText* LineAttrib = nullptr;
  report::TQRDBText* LineAttrib2 = nullptr;
  report::TQRLabel* Statement = nullptr;
  report::TQRLabel* PaymentCaption = nullptr;
  report::TQRLabel* ChequeNote = nullptr;
  report::TQRLabel* CashChoice = nullptr;
  report::TQRLabel* CardChoice = nullptr;
  report::TQRLabel* ChequeChoice = nullptr;
  report::TQRLabel* Total = nullptr;
  report::TQRLabel* Discount = nullptr;
  report::TQRLabel* AfterDiscount = nullptr;
  report::TQRLabel* TaxCaption = nullptr;
  report::TQRDBText* TaxRate = nullptr;
  report::TQRLabel* PercentSign = nullptr;
  report::TQRLabel* Vat = nullptr;
  report::TQRLabel* GrandTotal = nullptr;
  report::TQRLabel* AmountInWords = nullptr;
  report::TQRLabel* ReceiverSignature = nullptr;
  report::TQRLabel* DelivererSignature = nullptr;
  report::TQRLabel* CollectorSignature = nullptr;
  report::TQRLabel* ManagerSignature = nullptr;
  report::TQRShape* ReceiverSignatureLine = nullptr;
  report::TQRShape* DelivererSignatureLine = nullptr;
  report::TQRShape* CollectorSignatureLine = nullptr;
  report::TQRShape* ManagerSignatureLine = nullptr;
};

}  // namespace trade_print
