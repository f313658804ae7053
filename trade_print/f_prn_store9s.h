#pragma once
// TfPrnSTORE9s: a sale printed as a goods requisition on half-letter paper:
// quantities without prices, totals or words; the name of the person who
// draws the goods with the customer line; signatures of the officer and of
// that person. The delivery-note paper of a sale without VAT keeps the
// delivery-note title.

#include <vector>

#include "trade_print/sales_report.h"

namespace trade_print {

class TfPrnSTORE9s : public TSalesReport {
 public:
  explicit TfPrnSTORE9s(vcl::TComponent* owner);
  std::string ClassName() const override { return "TfPrnSTORE9s"; }

  report::TQRLabel* Title = nullptr;
  report::TQRLabel* NameCaption = nullptr;
  report::TQRLabel* OfficeName = nullptr;
  report::TQRLabel* OfficeAddress = nullptr;
  report::TQRLabel* OfficeContact = nullptr;
  report::TQRLabel* OfficeTaxId = nullptr;
  report::TQRLabel* DocumentNumber = nullptr;
  report::TQRDBText* DocumentDate = nullptr;
  report::TQRLabel* CustomerLine = nullptr;
  report::TQRLabel* LineDescription = nullptr;

 protected:
  void PrepareReport() override;
  void PrepareLine() override;

 private:
  std::vector<report::TQRPrintable*> rules_;
  std::vector<report::TQRPrintable*> captions_;
  std::vector<report::TQRPrintable*> signatures_;
  std::vector<report::TQRPrintable*> officeBlock_;
};

}  // namespace trade_print
