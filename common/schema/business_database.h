#pragma once
// Puts the business schema and its installation rows into a database.

#include <string_view>

namespace ado {
class TADOConnection;
}

namespace schema {

// Creates every business table in the dialect of `databaseKind` ("2", "3" or
// "4", see ddl.h) on the connection. Raises what the database raises.
void CreateBusinessTables(ado::TADOConnection& connection, std::string_view databaseKind);

// Inserts InstallationRows() through parameters, giving every column of each
// row a value: the row's own, else empty text or zero.
void InsertInstallationRows(ado::TADOConnection& connection);

}  // namespace schema
