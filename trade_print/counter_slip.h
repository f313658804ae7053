#pragma once
// TCounterSlip: the narrow counter receipts (about 56 mm, 212 px wide) of a
// sale, marked as not being a tax invoice. They print the header's stored
// amounts rather than computing totals. A title band once at the start and a
// summary band once at the end; the printer's own paper.
//
// The summary ends with the cash received and the change given when the
// counter sale recorded them (SlipCashReceived, SlipChange); when it did
// not, those lines are left out rather than printed as 0.00.

#include <vector>

#include "trade_print/sales_report.h"

namespace trade_print {

class TCounterSlip : public TSalesReport {
 public:
  explicit TCounterSlip(vcl::TComponent* owner);

  report::TQRLabel* OfficeName = nullptr;
  report::TQRLabel* OfficeAddress = nullptr;  // wraps, in kOfficeAddressRows rows
  report::TQRLabel* CashReceived = nullptr;
  report::TQRLabel* Change = nullptr;

 protected:
  static constexpr double kSlipWidth = 212;
  // The office address wraps onto a second row of its own; what would need a
  // third is cut at its end. Everything under it stands one row lower.
  static constexpr double kOfficeAddressRows = 2;

  // The common preparation: captions, document, margins, logo (line4 "1")
  // and the office address line; then the slip's own figures.
  void PrepareReport() override;
  virtual void FillSlip() = 0;

  // A summary row: the caption right-aligned beside its figure.
  struct TAmountRow {
    report::TQRLabel* caption;
    report::TQRLabel* figure;
  };
  TAmountRow AddAmountRow(std::string_view name, std::string thai, std::string english, double top);
  // The cash and change rows from `top`, then a rule and the closing line.
  void AddPaymentAndClosing(double top);
  static std::string Amount(double value);

 private:
  std::vector<report::TQRPrintable*> paymentRows_;
};

}  // namespace trade_print
