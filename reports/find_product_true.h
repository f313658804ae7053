#pragma once
// Tfind_product_true: the products that occur in received lines, each with
// its balance (everything received, less everything sold and used in
// service), and below them the received lines of the current product with
// their lot or serial numbers and each lot's received, sold and remaining
// quantities. Two printouts (the products; the lots of the current product)
// and a CSV file of the products.

#include <string>
#include <vector>

#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class Tfind_product_true : public reports::TradeReportForm {
 public:
  explicit Tfind_product_true(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // search by
  vcl::TRadioGroup* RadioGroup2;  // sort by name or code
  vcl::TLabel* Label1;
  vcl::TEdit* Edit1;
  vcl::TDBGrid* DBGrid2;  // products
  vcl::TLabel* LabelLots;
  ado::TADOQuery* Query2;  // the received lines of the current product
  data::TDataSource* DataSource2;
  ado::TADOQuery* qStk_Post;
  vcl::TButton* SpeedButton8;  // "รายงาน 1"
  vcl::TButton* SpeedButton1;  // "รายงาน 2 "
  vcl::TButton* Button1;       // CSV
  vcl::TButton* SpeedButton2;  // "เลิก"
  reports::TTradeReportLayout* QuickRep1;
  reports::TTradeReportLayout* QuickRep2;

  void RunSearch() { RunQuery(); }
  // Everything received of the current product, less everything sold and
  // used in service.
  double ReceivedBalance(const std::string& product);
  // The received lines of the current product, collapsed when they carry
  // no lot.
  void LoadLots();
  // The remaining quantities of the lots listed, each lot once.
  double LotsRemaining();

  void RadioGroup1Click();
  void Edit1KeyPress(char32_t& key);
  void DBGrid2CellClick();
  void SpeedButton8Click();
  void SpeedButton1Click();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void FirstActivation() override;
  void AfterRun() override;
  std::string ExportFileName() const override { return "รายการทะเบียนสินค้าเฉพาะที่มีการนำเข้า.csv"; }

 private:
  struct Product {
    std::string code;
    std::string name;
    std::string unit;
  };

  void LoadLots(const std::string& product);
  double SumOf(const std::vector<std::string>& statement, const std::string& product);
  double LotSum(const char* table, const std::string& product, const std::string& lot);
  void LotQuantities();
  void BeforePrintLotLine();

  Product lotsProduct_;  // the product whose lots are listed
};
