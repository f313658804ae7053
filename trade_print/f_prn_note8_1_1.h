#pragma once
// TfprnNOTE8_1_1: the credit note and tax invoice on Letter paper. Each line
// credits a line of an earlier VAT invoice (negative quantity, inv_ref the
// invoice's number) and prints with that invoice's number and date. The
// footer gives the value of the credited invoices (each one's line amounts
// counted once), the true value after the credit, the credit value, its VAT
// and grand total, and the grand total in words as a positive amount.
//
// It reads CreditNotePrintNo, CreditNotePrintKind and CreditNotePrintPaper,
// the office row of the note's own office; it prints the credit value, VAT
// and grand total the note's header stores, and the old and true values from
// the documents its lines credit, as the credit-note window shows them.

#include "platform/report/computed_text.h"
#include "common/credit_note_figures.h"
#include "trade_print/sales_report.h"

namespace trade_print {

class TfprnNOTE8_1_1 : public TSalesReport {
 public:
  explicit TfprnNOTE8_1_1(vcl::TComponent* owner);
  std::string ClassName() const override { return "TfprnNOTE8_1_1"; }

  const CreditNoteFigures& Figures() const { return figures_; }

  ado::TADOQuery* QueryRef = nullptr;  // the lines of a credited invoice

  report::TQRLabel* Title = nullptr;
  report::TQRLabel* OfficeName = nullptr;
  report::TQRLabel* OfficeAddress = nullptr;
  report::TQRLabel* OfficeContact = nullptr;
  report::TQRLabel* OfficeTaxId = nullptr;
  report::TQRLabel* AttentionName = nullptr;
  report::TQRLabel* CustomerAddress1 = nullptr;
  report::TQRLabel* CustomerAddress2 = nullptr;
  report::TQRLabel* DocumentNumber = nullptr;
  report::TQRLabel* LineReference = nullptr;
  report::TQRLabel* OldValue = nullptr;
  report::TQRLabel* TrueValue = nullptr;
  report::TQRLabel* CreditValue = nullptr;
  report::TQRLabel* PercentSign = nullptr;
  report::TQRLabel* Vat = nullptr;
  report::TQRLabel* GrandTotal = nullptr;
  report::TQRLabel* AmountInWords = nullptr;

 protected:
  void PrepareReport() override;
  void PrepareLine() override;

 private:
  void BuildPageHeader();
  void BuildDetail();
  void BuildPageFooter();
  void ComputeFigures();
  void ApplyPrintStyle();

  std::vector<report::TQRPrintable*> frames_;
  std::vector<report::TQRPrintable*> numberAndDateCaptions_;
  std::vector<report::TQRPrintable*> partyCaptions_;
  std::vector<report::TQRPrintable*> columnHeadings_;
  std::vector<report::TQRPrintable*> totalsCaptions_;
  std::vector<report::TQRPrintable*> signatureRules_;
  std::vector<report::TQRPrintable*> titleAndOffice_;
  report::TQRLabel* ReasonCaption = nullptr;
  CreditNoteFigures figures_;
};

}  // namespace trade_print
