#pragma once
// Ttbuy_sale: the purchase lines and the sale lines of a period, of one
// office or all, in one list for the head office: totals and a CSV file of
// its own format (every value in double quotes followed by a semicolon). Thai
// only, no printout.

#include "reports/trade_report_form.h"

class Ttbuy_sale : public reports::TradeReportForm {
 public:
  explicit Ttbuy_sale(vcl::TComponent* owner);

  vcl::TLabel* LabelSum;
  vcl::TLabel* LabelTax;
  vcl::TLabel* LabelGrandTotal;

  void ExportButtonClick();
  // Writes the names, then the rows from the current one to the last; raises
  // on a file that cannot be written.
  static void WriteCsv(const std::string& fileName, data::TDataSet& dataSet);

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void FirstActivation() override { FillOfficeCombo("invoice"); }
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;

 private:
  double sum_ = 0;
  double tax_ = 0;
};
