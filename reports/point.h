#pragma once
// TPoint: the printed list of the products whose quantity on hand (opening
// quantity plus goods received, less goods sold) has fallen below their
// reorder point. The list holds every product; the printout leaves out the
// lines of those at or above it.

#include <string>
#include <vector>

#include "reports/stock_sums.h"
#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class TPoint : public reports::TradeReportForm {
 public:
  explicit TPoint(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // sort: by code or by name
  vcl::TButton* SpeedButton1;     // "&รายงาน"
  vcl::TButton* SpeedButton2;     // "เ&ลิก"
  reports::TTradeReportLayout* QPoint;

  reports::StockSums open1;  // goods received per product
  reports::StockSums open2;  // goods sold per product

  void OpenStockSums();
  void SpeedButton1Click();
  double OnHand() const;
  // A product is listed while its quantity on hand is below its reorder point.
  bool BelowReorderPoint() const;

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery&) override {}

 private:
  void SetEnglishCaptions();
  void BeforePrintPoint();
};
