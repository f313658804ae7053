#pragma once
// TfSaleR: the sales documents of a period, by delivery date or by due date,
// with each document's salesperson, the salesperson's commission rate and the
// commission on the document; all salespersons or one, chosen by name from
// those the last processing of all found; sales and commission totals, a
// printout and the CSV file. Thai only.

#include <cstdint>

#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class TfSaleR : public reports::TradeReportForm {
 public:
  explicit TfSaleR(vcl::TComponent* owner);

  enum Scope { Everyone = 0, OneSalesperson = 1 };
  enum DateColumn { DeliveryDate = 0, DueDate = 1 };

  ado::TADOQuery* Query2;  // the salesperson names of the period
  vcl::TRadioGroup* RadioGroup1;  // all or one salesperson
  vcl::TComboBox* ComboBox1;      // the salesperson's name
  vcl::TRadioGroup* RadioGroup2;  // delivery or due date
  vcl::TButton* SpeedButton2;     // "&รายงาน"
  vcl::TLabel* Label3;            // sales total
  vcl::TLabel* Label4;            // commission total
  reports::TTradeReportLayout* qMak;

  bool SalesDataFound() const { return salesDataFound_; }

  void RadioGroup1Click();
  void RadioGroup2Click();
  void DBGrid1CellClick();
  void SpeedButton2Click();
  void LoadSalesPerformance();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void FirstActivation() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;
  void AfterRun() override;
  std::string ExportFileName() const override { return "รายการผลงานพนักงาน.csv"; }

 private:
  std::string DateColumnName() const { return RadioGroup2->ItemIndex() == DueDate ? "due_date" : "Inv_date"; }
  void FillSalespersonList();
  void BeforePrintCommission();

  bool salesDataFound_ = false;
  std::int64_t sales_ = 0;       // ten-thousandths
  std::int64_t commission_ = 0;  // ten-thousandths
};
