#pragma once
// Texport_product: the product register as a list, one row per product with
// its quantity on hand: the opening quantity plus goods received, less goods
// sold, service use and goods out on rent, over every office and lot. The
// user searches by name, part of a name, code, part of a code, group or all
// products, sorts by name, code or group, prints the list and exports it.
//
// The four sums are read once when the window opens, so scrolling costs no
// statements; lines entered elsewhere show only in a window opened later.

#include <string>
#include <vector>

#include "reports/stock_sums.h"
#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class Texport_product : public reports::TradeReportForm {
 public:
  explicit Texport_product(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // search by
  vcl::TRadioGroup* RadioGroup2;  // sort by
  vcl::TLabel* Label1;            // prompt of the entry
  vcl::TEdit* Edit1;
  vcl::TButton* Button3;       // "ประมวลผล"
  vcl::TButton* SpeedButton8;  // "พิมพ์"
  vcl::TButton* Button1;       // CSV
  vcl::TButton* SpeedButton2;  // "เลิก"
  vcl::TDBGrid* DBGrid2;
  reports::TTradeReportLayout* QuickRep1;

  // Goods received, sold, used in service and out on rent, per product.
  reports::StockSums open1;
  reports::StockSums open2;
  reports::StockSums open3;
  reports::StockSums open4;

  void OpenStockSums();
  void RunProductList() { RunQuery(); }
  // The quantity on hand of the current product row.
  double OnHand() const;

  void RadioGroup1Click();
  void Edit1KeyPress(char32_t& key);
  void SpeedButton8Click() { QuickRep1->Preview(); }
  void Button1Click();
  void DBGrid2CellClick(const vcl::TColumn& column);
  void DBGrid2DblClick();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void FirstActivation() override;
};
