#pragma once
// HistoryReportForm: the purchase or sale history of a period: the
// stock-moving lines (goods in on purchases, goods out on sales) of all
// products or of one (Trep_history_pro), or of all product groups or of one
// (Trep_history_group), of one office or all, sorted by document, quantity or
// amount; the quantity and amount totals, a printed history list and the CSV
// file. Thai only.

#include <cstdint>

#include "common/money.h"
#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

namespace reports {

class HistoryReportForm : public TradeReportForm {
 public:
  enum Side { Purchases = 0, Sales = 1 };
  enum Sort { ByDocument = 0, ByQuantity = 1, ByAmount = 2 };

  vcl::TRadioGroup* group1;        // purchases or sales
  vcl::TRadioGroup* RadioGroup2;   // all, or one product / group
  vcl::TRadioGroup* RadioGroup3;   // sort
  vcl::TLabel* LabelFilter;
  vcl::TEdit* Edit1;               // the product name or the group
  vcl::TButton* ReportButton;
  vcl::TLabel* LabelQuantity;
  vcl::TLabel* LabelAmount;
  vcl::TLabel* LabelTax;           // never shown
  TTradeReportLayout* QuickRep1;
  report::TQRLabel* QRTitle2;
  report::TQRLabel* QRAmount;

  // The product or group the statement filters on with the second choice.
  const std::string& Picked() const { return picked_; }

  void group1Click();
  void RadioGroup2Click();
  void DBGrid1CellClick();
  void Edit1KeyPress(char32_t& key);
  void ReportButtonClick();

 protected:
  HistoryReportForm(vcl::TComponent* owner, bool byGroup);

  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void FirstActivation() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;
  void AfterRun() override;
  std::string ExportFileName() const override;

 private:
  bool Narrowed() const { return RadioGroup2->ItemIndex() == 1; }
  const TradeSide& SideTables() const { return side_ == Purchases ? kPurchases : kSales; }
  std::string Title() const;
  void ShowTitle();

  bool byGroup_;
  Side side_ = Purchases;  // as group1 chooses
  std::string picked_;
  std::int64_t quantity_ = 0;  // ten-thousandths
  MoneyTotal amount_;  // each line as its column prints it
};

}  // namespace reports
