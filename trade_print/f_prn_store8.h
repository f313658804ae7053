#pragma once
// TfPrnSTORE8: a sale printed as a goods requisition on Letter paper:
// quantities without prices, totals or words, signed by the officer and the
// person who draws the goods. The title follows the language only, not the
// kind or the paper.

#include <vector>

#include "trade_print/sales_report.h"

namespace trade_print {

class TfPrnSTORE8 : public TSalesReport {
 public:
  explicit TfPrnSTORE8(vcl::TComponent* owner);
  std::string ClassName() const override { return "TfPrnSTORE8"; }

  report::TQRLabel* Title = nullptr;
  report::TQRLabel* OfficeName = nullptr;
  report::TQRLabel* OfficeAddress = nullptr;
  report::TQRLabel* OfficeContact = nullptr;
  report::TQRLabel* OfficeTaxId = nullptr;
  report::TQRLabel* CustomerAddress1 = nullptr;
  report::TQRLabel* CustomerAddress2 = nullptr;
  report::TQRLabel* DocumentNumber = nullptr;
  report::TQRDBText* DocumentDate = nullptr;
  report::TQRDBText* LineAttrib = nullptr;
  report::TQRDBText* LineAttrib2 = nullptr;

 protected:
  void PrepareReport() override;
  void PrepareLine() override;

 private:
  std::vector<report::TQRPrintable*> frames_;
  std::vector<report::TQRPrintable*> captions_;
  std::vector<report::TQRPrintable*> signatureRules_;
  std::vector<report::TQRPrintable*> titleAndOffice_;
};

}  // namespace trade_print
