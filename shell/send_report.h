#pragma once
// Tsend_report: the upload window. It lists the unfinished service jobs of
// the business database and uploads them to the host's table `send_report`,
// replacing the host's whole content in one transaction.

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"

class Tsend_report : public vcl::TForm {
 public:
  explicit Tsend_report(vcl::TComponent* owner);

  vcl::TDBGrid* DBGrid1;
  vcl::TProgressBar* ProgressBar1;
  vcl::TButton* Button1;  // list the jobs
  vcl::TButton* Button3;  // upload
  vcl::TButton* Button2;  // exit

  ado::TADOConnection* Database1;  // the business database
  ado::TADOQuery* Query1;          // the job list
  data::TDataSource* DataSource1;
  ldb::TLDBDatabase* LDBDatabase1;
  ldb::TLDBQuery* LDBQuery1;
  ado::TADOConnection* ADOConnection1;  // the host
  ado::TADOQuery* Query2;               // the upload statements

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void Button1Click();
  void DataSource1DataChange();
  void Button3Click();
  void Button2Click();

 private:
  void Upload();
};
