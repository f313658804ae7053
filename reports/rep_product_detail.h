#pragma once
// Trep_product_detail: the received lines of the products, one row per line
// of goods received with its lot or serial number, and the quantity of that
// lot still on hand: everything received into the lot, less what was sold,
// used in service and is out on rent from it. Every row of a lot shows the
// lot's one balance, and the printed total counts each lot once, so a lot
// received in several lines is neither short nor counted twice.

#include <map>
#include <set>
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
  // The quantity on hand of a product's lot.
  double LotBalance(const std::string& product, const std::string& lot);
  // The sum of the balances of the lots listed, each lot once.
  double ListedLotsTotal() const { return listedLotsTotal_; }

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

  std::map<std::pair<std::string, std::string>, double> balances_;  // by product and lot, per run
  std::set<std::pair<std::string, std::string>> countedLots_;
  double listedLotsTotal_ = 0;
};
