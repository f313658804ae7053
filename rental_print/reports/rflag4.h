#pragma once
// TRflag4: lines still out whose due date is before the chosen date, with
// the days each is overdue counted to today.

#include "rental_print/reports/rental_report_form.h"

class TRflag4 : public rental_reports::RentalReportForm {
 public:
  explicit TRflag4(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // sort
  vcl::TLabel* QuantityTotalLabel;
  report::TQRLabel* QRQuantityTotal;

  void RadioGroup1Click();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters() override;
  void FirstActivation() override;
  void ClearTotals() override { quantity_.Clear(); }
  void AddRowToTotals() override { quantity_.Add(Number("QTY")); }
  void ShowTotals() override;

 private:
  rental_reports::QuantityTotal quantity_;
};
