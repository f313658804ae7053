#pragma once
// TrStock_Card: the stock card of one product over a period: the balance
// brought forward, every purchase, sale and service line of the product in
// the period in date order with its receipt or issue and the running
// balance, and the closing balance; the report of goods and raw materials of
// the period's tax month (previewed or printed) and the CSV file. Thai only.
//
// The card's rows are gathered in the table "stock" of the local engine's
// in-memory database, one table of that name per process, which sorts them
// by date; the window keeps the rows it read back, with their receipt, issue
// and running balance, for the grid, the printout and the CSV file, so that
// the balances do not depend on the order in which rows are looked at.

#include <string>
#include <vector>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/data/rowset_dataset.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "reports/stock_card_ledger.h"
#include "rental_print/reports/rental_report_layout.h"

class TrStock_Card : public vcl::TForm {
 public:
  explicit TrStock_Card(vcl::TComponent* owner);

  ado::TADOConnection* ADODatabase1;
  ado::TADOQuery* Query1;         // purchases, sales and service statements
  ado::TADOQuery* Query9;         // the settings row
  ldb::TLDBDatabase* Database1;   // "data_tranfer.ldb", alias "dp_p"
  ldb::TLDBQuery* Query_Temp;     // drop, create, insert on the table "stock"
  ldb::TLDBQuery* Query_Memory;   // the rows of "stock" in date order
  data::TRowsetDataSet* StockRows;  // those rows with receipt, issue and balance
  data::TDataSource* DataSource2;
  vcl::TLabel* Label1;
  vcl::TComboBox* ComboBox1;      // product code
  vcl::TLabel* Label2;
  vcl::TDateTimePicker* Picker1;
  vcl::TLabel* Label3;
  vcl::TDateTimePicker* Picker2;
  vcl::TLabel* Label7;            // opening balance
  vcl::TLabel* Label4;            // closing balance
  vcl::TButton* SpeedButton1;     // process
  vcl::TButton* SpeedButton4;     // preview
  vcl::TButton* SpeedButton3;     // print
  vcl::TButton* Button_CSV;
  vcl::TButton* SpeedButton2;     // close
  vcl::TDBGrid* DBGrid1;
  rental_reports::TRentalReportLayout* QuickRep1;

  double Opening() const { return ledger_.Opening(); }
  double Closing() const { return ledger_.Closing(); }

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void Picker1CloseUp();
  void SpeedButton1Click();
  void SpeedButton4Click();
  void SpeedButton3Click();
  void Button_CSVClick();
  void DataSource2DataChange();

 private:
  // Runs a statement without result on the local engine.
  void RunLocal(const std::vector<std::string>& statement);
  void InsertStockRow(const data::TDataSet& source, bool service);
  void ReadStockRows();
  // Runs a statement of Query1 with the product and the period keys bound.
  void Run(const std::vector<std::string>& statement, bool withEnd);
  // The statement of one side's lines or of the service lines, before the
  // period (`opening`) or in it.
  static std::vector<std::string> DocumentStatement(const char* header, const char* lines, bool opening);
  static std::vector<std::string> ServiceStatement(bool opening);
  void FillStockTable();
  void FillProductList();
  void BuildPrintout();
  void BeforePrintCard();

  std::string pack_;
  reports::StockCardLedger ledger_;
};
