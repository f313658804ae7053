#pragma once
// TrPro: the purchase lines or the sale lines of a period, read from a
// MySQL-compatible server, one row per document line with the product, the
// document, its date, the quantity and the amount; the quantity, amount with
// VAT and VAT totals; a filter on a value clicked in the grid; and three
// printouts: the lines, the lines grouped by product, and the products only.
//
// The server is named by ServerReportHost, ServerReportPort,
// ServerReportDatabaseName, ServerReportUserName and ServerReportPassword,
// and reached through its ODBC driver.

#include <cstdint>
#include <string>

#include "common/money.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class TrPro : public vcl::TForm {
 public:
  explicit TrPro(vcl::TComponent* owner);

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;
  data::TDataSource* DataSource1;
  vcl::TRadioGroup* group1;  // purchases or sales
  vcl::TLabel* Label1;
  vcl::TDateTimePicker* Picker1;
  vcl::TLabel* Label2;
  vcl::TDateTimePicker* Picker2;
  vcl::TRadioGroup* RadioGroup3;  // sort: date, code, name
  vcl::TRadioGroup* RadioGroup2;  // filter on or off
  vcl::TGroupBox* GroupBox1;
  vcl::TLabel* Label11;  // the filter's column
  vcl::TEdit* Edit1;     // the filter's value
  vcl::TButton* SpeedButton1;  // "ประมวลผล"
  vcl::TButton* SpeedButton4;  // " รายงาน 1"
  vcl::TButton* SpeedButton3;  // "รายงาน 2"
  vcl::TButton* SpeedButton5;  // "สรุป"
  vcl::TButton* SpeedButton2;  // "เลิก"
  vcl::TDBGrid* DBGrid4;
  vcl::TPanel* Panel3;
  vcl::TLabel* Label13;  // quantity
  vcl::TLabel* Label5;   // VAT
  vcl::TLabel* Label15;  // amount with VAT
  reports::TTradeReportLayout* QrPro1;
  reports::TTradeReportLayout* QrPro2;

  bool Purchases() const { return group1->ItemIndex() == 0; }
  // The ODBC connection string of the server the settings name.
  static std::string ServerConnectionString();

  void FormCreate();
  void FormShow();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void SpeedButton1Click();
  void RunQuery();
  void SumTotals();
  void group1Click();
  void RadioGroup3Click();
  void RadioGroup2Click() { ApplyFilterChoice(false); }
  void RadioGroup2Exit() { ApplyFilterChoice(true); }
  void DBGrid4CellClick(const vcl::TColumn& column);
  void Picker1CloseUp();
  void SpeedButton4Click();
  void SpeedButton3Click() { PreviewReport2(true); }
  void SpeedButton5Click() { PreviewReport2(false); }

 private:
  void ConnectToServer();
  std::string KindText() const;
  std::string PeriodText() const;
  void ApplyFilterChoice(bool leaving);
  void EnableGroupedReports(bool enabled);
  void PreviewReport2(bool withLines);
  void SetSummaryTotals(reports::TTradeReportLayout& report);
  bool RowPassesFilter();

  bool processed_ = false;
  std::string filterField_;  // the grid column clicked last; empty: none
  std::string filterValue_;
  std::int64_t quantity_ = 0;  // ten-thousandths
  // Each line's amount as its column prints it and its VAT to the satang.
  MoneyTotal amount_;
  MoneyTotal vat_;
};
