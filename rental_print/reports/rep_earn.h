#pragma once
// Trep_earn: the deposits of the lines rented in the period, lines without
// a deposit included, and their total.

#include "rental_print/reports/rental_report_form.h"

class Trep_earn : public rental_reports::RentalReportForm {
 public:
  explicit Trep_earn(vcl::TComponent* owner);

  vcl::TLabel* EarnTotalLabel;
  report::TQRLabel* QREarnTotal;

 protected:
  std::vector<std::string> Statement() override;
  void ClearTotals() override { earn_.Clear(); }
  void AddRowToTotals() override { earn_.Add(Number("EARN")); }
  void ShowTotals() override;

 private:
  MoneyTotal earn_;
};
