#pragma once
// Tview_report: the host view window. It lists the service jobs that the
// host's table `send_report` holds.

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/form.h"

class Tview_report : public vcl::TForm {
 public:
  explicit Tview_report(vcl::TComponent* owner);

  vcl::TDBGrid* DBGrid1;
  vcl::TButton* Button1;  // list the host's jobs
  vcl::TButton* Button2;  // print: enabled with rows, does nothing
  vcl::TButton* Button3;  // exit

  ldb::TLDBDatabase* LDBDatabase1;
  ldb::TLDBQuery* LDBQuery1;
  ado::TADOConnection* ADOConnection1;  // the host
  ado::TADOQuery* Query1;
  data::TDataSource* DataSource1;

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void Button1Click();
  void DataSource1DataChange();
  void Button3Click();
};
