#pragma once
// Trbuy_sale_name: the sale lines of one continuous window of time, from a
// start date and time to an end date and time, of one office or all, of one
// salesperson (by code or by the start of the name) or all; sum, header
// discounts, tax and grand total; two printouts, each with one line per
// document line or one footer per document; the CSV file.

#include "reports/discount_totals.h"
#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class Trbuy_sale_name : public reports::TradeReportForm {
 public:
  explicit Trbuy_sale_name(vcl::TComponent* owner);

  enum Salesperson { ByCode = 0, ByName = 1, Everyone = 2 };

  ado::TADOQuery* Query2;  // the header discounts
  vcl::TLabel* LabelTime1;
  vcl::TEdit* EditTime1;  // start time
  vcl::TLabel* LabelTime2;
  vcl::TEdit* EditTime2;  // end time
  vcl::TRadioGroup* RadioGroup1;  // salesperson: code, name, all
  vcl::TLabel* LabelSearch;
  vcl::TEdit* Edit1;  // the code or the start of the name
  vcl::TButton* ReportButton1;
  vcl::TButton* SummaryButton1;
  vcl::TButton* ReportButton2;
  vcl::TButton* SummaryButton2;
  vcl::TLabel* LabelSum;
  vcl::TLabel* LabelDiscount;
  vcl::TLabel* LabelAfterDiscount;
  vcl::TLabel* LabelTax;
  vcl::TLabel* LabelGrandTotal;
  reports::TTradeReportLayout* QuickRep1;  // portrait, with the window's totals
  reports::TTradeReportLayout* QuickRep2;  // landscape, with times and customers

  void RadioGroup1Click();
  void DBGrid1CellClick();
  void EntryKeyPress(char32_t& key);
  void ReportButtonClick(reports::TTradeReportLayout& layout, const char* variant);

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void FirstActivation() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;
  std::string ExportFileName() const override;

 private:
  Salesperson Choice() const { return static_cast<Salesperson>(RadioGroup1->ItemIndex()); }
  std::string PeriodKeyCondition(std::string_view lead) const;
  void AddSalespersonCondition(std::vector<std::string>& statement) const;
  std::vector<std::string> DiscountStatement() const;
  void SetEnglishCaptions();
  void BuildPrintouts();
  void BeforePrintList(reports::TTradeReportLayout& layout);

  std::string printVariant_ = "1";
  reports::DiscountTotals totals_;
  std::vector<report::TQRLabel*> summaryTexts_;  // sum, discount, after, tax, grand total of QuickRep1
};
