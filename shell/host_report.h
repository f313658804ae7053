#pragma once
// What the host windows share: the host's connection string, kept in the
// control database's table `provider_report` (row "2"), and the columns of
// the service job list they show.

#include <string>

namespace ldb {
class TLDBDatabase;
class TLDBQuery;
}  // namespace ldb
namespace vcl {
class TDBGrid;
}

namespace shell {

// Points the database component at the data folder's control database, as
// the start-up opens it (alias "control", its password, single user).
void SetUpControlDatabase(ldb::TLDBDatabase& database);

// `prov_name` of the host's row; raises what the local engine raises.
std::string ReadHostConnectionString(ldb::TLDBQuery& query);
// Replaces the host's connection string; raises what the local engine raises.
void WriteHostConnectionString(ldb::TLDBQuery& query, const std::string& connectionString);

// The columns of a list of service jobs (`serv_no`, `cust_name`, `process`,
// `fini_date`, `total`).
void AddServiceJobColumns(vcl::TDBGrid& grid);

}  // namespace shell
