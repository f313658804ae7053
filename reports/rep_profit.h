#pragma once
// Trep_profit: the sale lines of a period with, for each, the sales amount
// after the line discount, the cost amount at the line's cost price and the
// margin between them, before VAT; all products or a given name, all lots or
// those that begin with a given text; by document or by product; the total
// margin, a printed list and the CSV file. Thai only.

#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class Trep_profit : public reports::TradeReportForm {
 public:
  explicit Trep_profit(vcl::TComponent* owner);

  enum Filter { All = 0, Given = 1 };

  vcl::TRadioGroup* RadioGroup1;  // product: all or given name
  vcl::TEdit* Edit1;
  vcl::TRadioGroup* RadioGroup2;  // lot: all or given beginning
  vcl::TEdit* Edit2;
  vcl::TRadioGroup* RadioGroup3;  // sort: document or product
  vcl::TButton* ReportButton;
  vcl::TLabel* Label8;  // total margin
  reports::TTradeReportLayout* QuickRep1;

  void RadioGroup1Click();
  void RadioGroup2Click();
  void Edit1KeyPress(char32_t& key);
  void DBGrid1CellClick();
  void ReportButtonClick();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void FirstActivation() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;
  std::string ExportFileName() const override { return "รายการกำไร-ขาดทุน.csv"; }

 private:
  void CalculateMargin();

  double sales_ = 0;
  double cost_ = 0;
};
