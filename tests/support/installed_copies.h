#pragma once
// Business databases installed once in a test process and copied for each
// test that wants one: building the eighty-odd tables and their indexes anew
// for every test took most of a database test's time, and most of the
// PostgreSQL server's.
//   SQLite      a file installed once, copied to each test's new file;
//   PostgreSQL  installed schemas kept for reuse: one takes the place of a
//               test's empty schema, and goes back for the next test once its
//               rows are as a fresh installation leaves them, which holds only
//               when the test changed nothing but rows.
// Each test still starts from a database as a fresh installation leaves it.

#include <filesystem>
#include <string>

#include "platform/ado/ado_connection.h"

namespace testsupport::installed {

// An ODBC connection string of the SQLite file.
std::string SqliteConnectionString(const std::filesystem::path& file);
// `server`'s connection string with the schema as the one it reaches.
std::string SchemaConnectionString(const std::string& server, const std::string& schema);

// Makes `file`, which must not exist yet, an installed business database.
void CopyInstalledSqlite(const std::filesystem::path& file);

// Gives the empty schema `schema` every business table and the installation
// rows, through `admin`, a connection to `server` with no schema of its own.
void InstallSchema(ado::TADOConnection& admin, const std::string& server, const std::string& schema);
// Removes the schema `schema` that InstallSchema installed: keeps it for the
// next test, renamed, when its rows could be set back to the installation's,
// and drops it otherwise.
void RemoveInstalledSchema(ado::TADOConnection& admin, const std::string& schema);

}  // namespace testsupport::installed
