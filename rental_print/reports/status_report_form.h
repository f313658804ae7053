#pragma once
// StatusReportForm: the lines of one status whose date (rental start or
// return) falls in the period, by name or by voucher number, with the total
// quantity and, for lines still out, the total rent. TRflag1, TRflag2 and
// TRflag3 are its members.

#include <string>
#include <vector>

#include "rental_print/reports/rental_report_form.h"

namespace rental_reports {

struct StatusReportDesign {
  const char* caption;
  const char* startCaption;
  const char* dateColumn;  // the date-text column the period applies to
  const char* status;      // F_END of the lines listed
  std::vector<GridColumn> grid;
  const char* title;
  std::vector<ReportColumn> printed;
  bool withAmount;         // the rent total besides the quantity
};

class StatusReportForm : public RentalReportForm {
 public:
  vcl::TRadioGroup* RadioGroup1;  // sort
  vcl::TLabel* QuantityTotalLabel;
  vcl::TLabel* AmountTotalLabel = nullptr;
  report::TQRLabel* QRQuantityTotal;
  report::TQRLabel* QRAmountTotal = nullptr;

  void RadioGroup1Click();

 protected:
  StatusReportForm(vcl::TComponent* owner, const StatusReportDesign& design);

  std::vector<std::string> Statement() override;
  void FirstActivation() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;

 private:
  std::string dateColumn_;
  std::string status_;
  QuantityTotal quantity_;
  MoneyTotal amount_;
};

}  // namespace rental_reports
