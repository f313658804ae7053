/*
 * Holds the setup and SQL that the host windows share for the control database, and the columns of
 * their job list. The read and write functions take over the caller's query: they close it,
 * replace its SQL and bind the row number as a parameter.
 */
#include "shell/host_report.h"

#include "common/globals.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/data/field.h"
#include "platform/vcl/db_grid.h"
#include "shell/control_database_files.h"

namespace shell {

namespace {

constexpr const char* kHostProviderNo = "2";

}  // namespace

// TMAIN's constructor makes the same settings except the file name, so a change here usually
// belongs there too.
void SetUpControlDatabase(ldb::TLDBDatabase& database) {
  database.SetDatabaseName(kControlDatabaseName);
  database.SetPassword(kControlDatabasePassword);
  database.SetExclusive(false);
  database.SetMultiUser(false);
  database.SetMaxConnections(100);
  database.SetSessionName("Default");
  database.SetDatabaseFileName(AppPath + kControlDatabaseFile);
}

std::string ReadHostConnectionString(ldb::TLDBQuery& query) {
  query.SetDatabaseName(kControlDatabaseName);
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(" Select * from Provider_Report ");
  query.SQL().Add(" where prov_no = :pprov_no ");
  query.ParamByName("pprov_no").SetAsString(kHostProviderNo);
  query.Open();
  // The text is copied out before Close ends the result set it comes from.
  std::string connectionString = query.FieldByName("prov_name")->AsString();
  query.Close();
  return connectionString;
}

// This is a plain update: it changes a row that exists and inserts none.
void WriteHostConnectionString(ldb::TLDBQuery& query, const std::string& connectionString) {
  query.SetDatabaseName(kControlDatabaseName);
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(" update provider_report ");
  query.SQL().Add(" set ");
  query.SQL().Add(" prov_name = :pprov_name ");
  query.SQL().Add(" where prov_no = :pprov_no ");
  query.ParamByName("pprov_name").SetAsString(connectionString);
  query.ParamByName("pprov_no").SetAsString(kHostProviderNo);
  query.ExecSQL();
}

// The first argument of each column is a field name, so the list's query must deliver fields with
// these names.
void AddServiceJobColumns(vcl::TDBGrid& grid) {
  grid.AddColumn("serv_no", "รหัสการซ่อม", 100);
  grid.AddColumn("cust_name", "ชื่อลูกค้า", 220);
  grid.AddColumn("process", "สถานะ", 50);
  grid.AddColumn("fini_date", "วันซ่อมเสร็จ", 90);
  grid.AddColumn("total", "จำนวนเงิน", 90).SetAlignment(vcl::taRightJustify);
}

}  // namespace shell
