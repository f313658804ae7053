#pragma once
// Tt_product_count: for every product and lot, the quantities received and
// sold, one row per kind digit of the document numbers, with the lot's
// received, sold and remaining quantities; the rows are kept in the table
// "stock" of the local engine's in-memory database, and a printed register
// lists them.

#include <cstdint>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class Tt_product_count : public reports::TradeReportForm {
 public:
  explicit Tt_product_count(vcl::TComponent* owner);

  ldb::TLDBDatabase* Database11;  // "data_tranfer.ldb", alias "dp_p"
  ldb::TLDBQuery* Query_Add;      // drop, create, insert on the table "stock"
  ldb::TLDBQuery* Query_Memory;   // the rows of "stock"
  data::TDataSource* DataSource2;
  vcl::TDBGrid* DBGrid2;
  vcl::TRadioGroup* RadioGroup2;  // sort: by name or by code
  vcl::TButton* SpeedButton8;     // print
  reports::TTradeReportLayout* QuickRep1;

  void Button3Click() { BuildStockSummary(); }
  void SpeedButton8Click() { QuickRep1->Preview(); }
  // The grouped rows, then the table "stock" built from them.
  void BuildStockSummary();
  // The received and sold quantities of a product's lot over every line.
  void SumLotMoves(const std::string& product, const std::string& lot, double& received, double& sold);

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery&) override {}
  void AfterRun() override;

 private:
  void RunLocal(const std::vector<std::string>& statement);
};
