/*
 * Gives an empty server database the business tables and holds the control database access that
 * the server commands share. NewServerDatabaseCommand leads through it: the data folder, the
 * connection string from the control database, the check for business tables, the session limits,
 * and then either new tables or the copy of an SQLite file. The helpers refuse by throwing, and
 * the command turns what they throw into text on `err` and exit code 1. Both functions on the
 * control database use one alias and disconnect when their query is done.
 */
#include "shell/server_database.h"

#include <ostream>

#include "common/schema/business_database.h"
#include "common/schema/business_schema.h"
#include "common/schema/installation_rows.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/ado/ado_connection.h"
#include "common/connection_target.h"
#include "platform/ado/ado_query.h"
#include "platform/ado/connection_string.h"
#include "platform/text/ascii_case.h"
#include "shell/control_database_files.h"
#include "shell/settings_file.h"
#include "shell/shell_constants.h"
#include "shell/sqlite_to_server.h"
#include "shell/station_lock.h"
#include "shell/file_holders.h"
#include "shell/server_wait.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// The control database's alias while a command reads or writes it.
constexpr const char* kControlAlias = "control_server_setup";

// Names "a" and "b" give "a, b"; an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The server database a connection string names, without its password.
std::string ServerNamed(const std::string& connectionString) {
  // A string that names a data source instead of a server is shown by that name. Server db1, port
  // 5432 and database shop give "the server db1:5432, database shop"; parts that are empty are
  // left out with their punctuation.
  const ConnectionTarget target(connectionString);
  return "the server " + (target.server.empty() ? target.dataSource : target.server) +
         (target.port.empty() ? "" : ":" + target.port) +
         (target.database.empty() ? "" : ", database " + target.database);
}

}  // namespace

StationLock LockOutEveryProgram(const std::string& dataFolder) {
  try {
    return StationLock(dataFolder, StationLock::Mode::Exclusive);
  } catch (const StationLockBusy&) {
    // The first process brings the opening parenthesis, the message below the closing one: 12 and
    // 40 give " (process 12, 40)". The list is made after the lock was refused, so it can come out
    // empty, and the message then names no process.
    std::string ids;
    for (pid_t pid : OtherProcessesHoldingFile(StationLock::FileOf(dataFolder)))
      ids += (ids.empty() ? " (process " : ", ") + std::to_string(pid);
    throw SqliteFileInUse("The program is running on the data folder " + dataFolder +
                          (ids.empty() ? std::string() : ids + ")") +
                          ": close it on every station and try again");
  }
}

// The base class is initialised before the member, so Joined reads the names before they are moved
// into `tables_`.
ServerHoldsBusinessTables::ServerHoldsBusinessTables(std::vector<std::string> tables)
    : std::runtime_error("The server database holds business tables already: " + Joined(tables)),
      tables_(std::move(tables)) {}

// The names on the server are collected first, because they are gone through again for each
// business table. The outer loop over the schema's list gives the result its creation order, and
// the break enters a table once even if two names on the server differ only in case. Tables that
// are no business tables are ignored.
std::vector<std::string> BusinessTablesOnServer(ado::TADOConnection& server) {
  ado::TADOQuery query;
  query.SetConnection(&server);
  query.SQL().Add("select table_name from information_schema.tables where table_schema = current_schema()");
  query.Open();
  std::vector<std::string> present;
  for (query.First(); !query.Eof(); query.Next()) present.push_back(query.Fields()[0]->AsString());
  std::vector<std::string> tables;
  for (const schema::Table& table : schema::BusinessTables()) {
    for (const std::string& name : present) {
      if (text::SameText(name, table.name)) {
        tables.emplace_back(table.name);
        break;
      }
    }
  }
  return tables;
}

void RefuseServerWithBusinessTables(ado::TADOConnection& server) {
  std::vector<std::string> tables = BusinessTablesOnServer(server);
  if (!tables.empty()) throw ServerHoldsBusinessTables(std::move(tables));
}

// Reads the name of the connected database from the server and stores four settings on it with
// "alter database". PostgreSQL applies such settings to sessions that start later, so this
// connection keeps the ones it began with.
void LimitServerSessions(ado::TADOConnection& server, int answerWaitSeconds) {
  ado::TADOQuery name;
  name.SetConnection(&server);
  name.SQL().Add("select current_database()");
  name.Open();
  // The name is an identifier inside the statement, where a parameter cannot stand, so it is
  // quoted and each quote in it doubled: shop"a becomes "shop""a".
  std::string quoted = "\"";
  for (const char c : name.Fields()[0]->AsString()) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  quoted += '"';
  name.Close();
  const ado::KeepaliveProbes probes = ado::KeepaliveProbesWithin(answerWaitSeconds);
  // The idle timeout is in milliseconds: a wait of 10 seconds gives 3 * 10 * 1000 = 30000. The
  // longest wait the wait file allows, 600 seconds, gives 1800000, well within an int.
  const std::pair<const char*, int> settings[] = {
      {"idle_in_transaction_session_timeout", kIdleTransactionWaits * answerWaitSeconds * 1000},
      {"tcp_keepalives_idle", probes.idle},
      {"tcp_keepalives_interval", probes.interval},
      {"tcp_keepalives_count", probes.count},
  };
  for (const auto& [setting, value] : settings)
    server.Execute("alter database " + quoted + " set " + setting + " = " + std::to_string(value));
}

// The check stands before BeginTrans, so a refusal has no transaction to undo. PostgreSQL rolls
// back created tables together with inserted rows, so a failure halfway leaves neither.
void CreateServerBusinessDatabase(ado::TADOConnection& server) {
  RefuseServerWithBusinessTables(server);
  server.BeginTrans();
  try {
    schema::CreateBusinessTables(server, kServerKind);
    schema::InsertInstallationRows(server);
    server.CommitTrans();
  } catch (...) {
    // The failure may have ended the transaction already, or come from the commit itself, so the
    // rollback depends on one being open. The bare throw passes the first error on with its own
    // type.
    if (server.InTransaction()) server.RollbackTrans();
    throw;
  }
}

std::string ProviderConnectionString(const fs::path& controlDatabase, const std::string& kind) {
  // The engine makes a new file of a name that does not exist.
  if (!fs::is_regular_file(controlDatabase))
    throw std::runtime_error("No control database at " + controlDatabase.string());
  ldb::TLDBDatabase database;
  database.SetDatabaseName(kControlAlias);
  database.SetDatabaseFileName(controlDatabase.string());
  database.SetPassword(kControlDatabasePassword);
  // This function only looks the row up; ReplaceProviderConnectionString opens the file for
  // writing.
  database.SetReadOnly(true);
  ldb::TLDBQuery query;
  query.SetDatabaseName(kControlAlias);
  query.SetReadOnly(true);
  query.SQL().Add(" select * from provider ");
  query.Open();
  const bool found = query.Locate("prov_no", kind, {data::loCaseInsensitive});
  // The text is copied out before the query closes. `found` is kept apart from it, so that a row
  // with an empty string is not taken for a missing one.
  std::string connectionString = found ? query.FieldByName("prov_name")->AsString() : std::string();
  query.Close();
  // Disconnected before the missing row is reported, so the alias is released on that way out too.
  database.SetConnected(false);
  if (!found)
    throw std::runtime_error("The control database " + controlDatabase.string() + " names no database of kind " +
                             kind);
  return connectionString;
}

// Does not tell whether the update found a row; DatabaseServerCommand has read the row with
// ProviderConnectionString before it calls this. The values go in as parameters, so quotes or
// semicolons in a connection string cannot break the statement.
void ReplaceProviderConnectionString(const fs::path& controlDatabase, const std::string& kind,
                                     const std::string& connectionString) {
  ldb::TLDBDatabase database;
  database.SetDatabaseName(kControlAlias);
  database.SetDatabaseFileName(controlDatabase.string());
  database.SetPassword(kControlDatabasePassword);
  ldb::TLDBQuery query;
  query.SetDatabaseName(kControlAlias);
  query.SQL().Add(" update provider set prov_name = :prov_name where prov_no = :prov_no ");
  query.ParamByName("prov_name").SetAsString(connectionString);
  query.ParamByName("prov_no").SetAsString(kind);
  query.ExecSQL();
  database.SetConnected(false);
}

std::string DataFolderOfWorkingDirectory(const fs::path& workingDirectory) {
  const fs::path appPathFile = workingDirectory / kAppPathFile;
  if (!fs::is_regular_file(appPathFile))
    throw std::runtime_error("No " + appPathFile.string() +
                             ": run this in the working folder, the one the program starts in");
  // Callers append file names directly to this value, so app_path.txt has to give the folder with
  // its trailing separator.
  return ReadSettingsValue(appPathFile.string());
}

int NewServerDatabaseCommand(const fs::path& workingDirectory, const std::optional<fs::path>& sqliteFile,
                             std::ostream& out, std::ostream& err) {
  // Declared outside the try block so that the last handler can name the server; it is still empty
  // when the failure came before the row was read.
  std::string connectionString;
  try {
    const std::string dataFolder = DataFolderOfWorkingDirectory(workingDirectory);
    connectionString = ProviderConnectionString(dataFolder + kControlDatabaseFile, kServerKind);
    ado::TADOConnection server;
    server.SetLoginPrompt(false);
    server.SetConnectionString(connectionString);
    // Comes before the session limits, so that a database already in use keeps its settings.
    // CreateServerBusinessDatabase repeats the check for callers of its own.
    RefuseServerWithBusinessTables(server);
    LimitServerSessions(server, ServerAnswerWaitOf(dataFolder + kServerWaitFile));
    if (!sqliteFile) {
      CreateServerBusinessDatabase(server);
      out << "Business tables made on " << ServerNamed(connectionString) << ",\n"
          << "with the rows a new database comes with.\n"
          << "Administrator login: user name \"" << schema::kAdministratorUserName << "\", password \""
          << schema::kAdministratorPassword << "\" (staff number " << schema::kAdministratorStaffNo << ").\n"
          << "The program uses it once the data folder's database kind is 4:\n"
          << "  printf 4 > " << dataFolder << kDatabaseKindFile << "\n";
      return 0;
    }
    // A relative path is taken from the working directory; an absolute one replaces it, as the
    // path operator / does.
    const fs::path source = fs::absolute(workingDirectory / *sqliteFile);
    const std::string kindFile = dataFolder + kDatabaseKindFile;
    // Held until the command returns, so it covers both the copy and the switch of the kind file.
    // The branch above returns without it: it does not write to the data folder.
    const StationLock noProgramRuns = LockOutEveryProgram(dataFolder);
    out << "Copying " << source.string() << " to " << ServerNamed(connectionString) << ", table by table:\n"
        << std::flush;
    // Flushed after each table, so that progress shows during a long copy.
    const auto tableCopied = [&](const CopiedTable& table) {
      out << "  " << table.name << ": " << table.rows << " rows\n" << std::flush;
    };
    // Filled when the kind file cannot be written. The exception is caught inside the callback, so
    // it does not reach CopySqliteToServer as a failure of the copy; it is reported further down.
    std::string kindNotSwitched;
    const std::vector<CopiedTable> copied = CopySqliteToServer(source, server, tableCopied, [&] {
      try {
        WriteSettingsValue(kindFile, kServerKind);
      } catch (const std::exception& e) {
        kindNotSwitched = e.what();
      }
    });
    long rows = 0;
    for (const CopiedTable& table : copied) rows += table.rows;
    out << "Copied " << copied.size() << " tables, " << rows
        << " rows; each table's row count and the sums of its number columns are the same on both sides.\n"
        << "The SQLite file is left as it was.\n";
    // The copy stands and just the kind file is left to write, so the user is told how to finish
    // by hand; the exit code is still 1.
    if (!kindNotSwitched.empty()) {
      err << "The database kind was not switched (" << kindNotSwitched << "): with the program closed, write 4 "
          << "into " << kindFile << "\n";
      return 1;
    }
    out << kindFile << " now says 4: the program works on the server, with the users and passwords\n"
        << "of the SQLite database. (printf 3 > " << kindFile << " goes back to the SQLite file,\n"
        << "without what is saved on the server from now on.)\n";
    return 0;
  } catch (const ServerHoldsBusinessTables& e) {
    // This handler has to stand before the one for std::exception, from which
    // ServerHoldsBusinessTables derives; the other way round it would not be reached.
    err << "Nothing was written: the server database holds business tables already, and they are left as they "
           "are: "
        << Joined(e.Tables()) << "\n";
  } catch (const std::exception& e) {
    // The cause first; what it means for the server after it.
    err << e.what() << "\nNothing was written to the server database"
        << (connectionString.empty() ? std::string() : " (" + ServerNamed(connectionString) + ")") << ".\n";
  }
  return 1;
}

}  // namespace shell
