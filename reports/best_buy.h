#pragma once
// TBest_Buy: the products ranked by the quantity or the amount of their lines
// in a period, either the best-selling (sale lines, BestSellerMode BestSelling) or the
// most-bought (received lines, BestSellerMode MostBought), over every office. The menu
// sets the mode before it creates the window, which keeps it for its lifetime.
//
// Each row also carries the product's all-time quantity and amount of that
// kind of line, which only the CSV file shows.

#include <cstdint>
#include <string>
#include <vector>

#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class TBest_Buy : public reports::TradeReportForm {
 public:
  explicit TBest_Buy(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // ranking: quantity or amount
  vcl::TButton* SpeedButton3;     // "ประมวลผล"
  vcl::TButton* SpeedButton2;     // "รายงาน"
  vcl::TButton* Button_CSV;
  vcl::TButton* SpeedButton1;  // "เลิก"
  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  ado::TADOQuery* query_msum_pro_qty;  // the product's all-time totals
  reports::TTradeReportLayout* QuickRep1;

  bool BestSelling() const { return bestSelling_; }
  // The sum of the amounts of the last run.
  double PeriodTotal() const { return periodTotal_; }

  void SpeedButton2Click();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void ClearTotals() override { periodTotal_ = 0; }
  void AddRowToTotals() override { periodTotal_ += Number("st"); }
  void ShowTotals() override;
  std::string ExportFileName() const override;

 private:
  void SetEnglishCaptions();
  void AllTimeTotals();
  void BeforePrintRanking();

  const bool bestSelling_;
  double periodTotal_ = 0;
};
