#pragma once
// Trep_product_detail: the received lines of the products, one row per line
// of goods received with its lot or serial number, and the quantity still on
// hand against that line: the line's own received quantity less everything
// sold, used in service and out on rent from its product's lot. A lot
// received in several lines gives a row per line, each less the lot's whole
// outgoing quantity; the printed total adds up the rows.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class Trep_product_detail : public reports::TradeReportForm {
 public:
  explicit Trep_product_detail(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // one product or all
  vcl::TRadioGroup* RadioGroup2;  // sort by name, code, group or lot
  vcl::TLabel* Label1;
  vcl::TEdit* Edit1;
  vcl::TButton* Button3;       // "ประมวลผล"
  vcl::TButton* SpeedButton8;  // "พิมพ์"
  vcl::TButton* Button1;       // CSV
  vcl::TButton* SpeedButton2;  // "เลิก"
  vcl::TDBGrid* DBGrid2;
  ado::TADOQuery* qStk_Post;  // the lot's quantities
  reports::TTradeReportLayout* QuickRep1;

  void RunLotList() { RunQuery(); }
  // What was sold, used in service and is out on rent from a product's lot.
  double LotOutgoing(const std::string& product, const std::string& lot);
  // The sum of the listed rows' quantities on hand.
  double ListedTotal() const { return listedTotal_; }

  void RadioGroup1Click();
  void Edit1KeyPress(char32_t& key);
  void SpeedButton8Click() { QuickRep1->Preview(); }
  void DBGrid2CellClick();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void FirstActivation() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;
  std::string ExportFileName() const override { return "รายการทะเบียนสินค้า.csv"; }

 private:
  double SumOf(const std::vector<std::string>& statement, const std::string& product, const std::string& lot);

  std::map<std::pair<std::string, std::string>, double> outgoing_;  // by product and lot, per run
  double listedTotal_ = 0;
};
