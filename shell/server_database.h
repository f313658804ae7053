#pragma once
// The business database on a server (database kind "4", PostgreSQL): the
// set-up step that gives an empty server database the business tables, with
// either the rows a new database comes with or a shop's SQLite business
// database copied in (sqlite_to_server.h).
//
// The server database is named by the `provider` row of kind "4" in the data
// folder's control database, as the program itself finds it. A database that
// holds any business table already is refused, naming those tables, and left
// as it is; otherwise everything is written in one transaction, so a failure
// leaves the database as empty as it was.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ado {
class TADOConnection;
}

namespace shell {

// The database kind the set-up step writes to.
inline constexpr const char* kServerKind = "4";

// The server database holds business tables already; nothing was written.
class ServerHoldsBusinessTables : public std::runtime_error {
 public:
  explicit ServerHoldsBusinessTables(std::vector<std::string> tables);
  const std::vector<std::string>& Tables() const { return tables_; }

 private:
  std::vector<std::string> tables_;
};

// The business tables the connected server database holds, in creation order.
std::vector<std::string> BusinessTablesOnServer(ado::TADOConnection& server);

// Raises ServerHoldsBusinessTables when the server database holds any.
void RefuseServerWithBusinessTables(ado::TADOConnection& server);

// How many times the site's server answer wait the server lets a session
// sit idle in a transaction before it ends the session. A live station's save
// runs its statements one after another and keeps no transaction open while
// a box is read: only a station cut off in the middle of a save leaves one,
// holding what it wrote (the counter row) against every other station.
inline constexpr int kIdleTransactionWaits = 3;

// Sets the connected server database, for every session opened from now
// on, whoever opens it: a transaction left idle longer than
// kIdleTransactionWaits times `answerWaitSeconds` ends its session, and the
// session of a station that vanished from the network (no reply to the
// server's keepalive probes) ends within about `answerWaitSeconds`
// (ado::KeepaliveProbesWithin). Only the database's owner may set them.
void LimitServerSessions(ado::TADOConnection& server, int answerWaitSeconds);

// Creates the business tables and the installation rows in one transaction.
// Raises ServerHoldsBusinessTables before writing, or what the server raises
// (the transaction rolled back).
void CreateServerBusinessDatabase(ado::TADOConnection& server);

// The connection string of the control database's `provider` row of `kind`;
// raises std::runtime_error when it has none.
std::string ProviderConnectionString(const std::filesystem::path& controlDatabase, const std::string& kind);

// Replaces the connection string of the control database's `provider` row
// of `kind`, which must exist; raises what the local engine raises.
void ReplaceProviderConnectionString(const std::filesystem::path& controlDatabase, const std::string& kind,
                                     const std::string& connectionString);

// The data folder (with its trailing separator) that app_path.txt of the
// working directory names; raises std::runtime_error, telling where to run
// the command, when there is no app_path.txt.
std::string DataFolderOfWorkingDirectory(const std::filesystem::path& workingDirectory);

class StationLock;
// The data folder's station lock, taken exclusively: no program runs on the
// folder meanwhile, however idle, and none starts. Raises SqliteFileInUse
// (sqlite_to_server.h), naming the processes, while a program holds it.
StationLock LockOutEveryProgram(const std::string& dataFolder);

// The program's "--new-server-database" command, run in the working
// directory that holds app_path.txt. It refuses a server database that holds
// business tables, then limits the server's sessions (LimitServerSessions)
// by the data folder's server answer wait. Without `sqliteFile` it creates the
// business tables and installation rows and prints the administrator's
// login; with it, it copies that SQLite business database into the server
// database, printing a line per table as it goes, compares both, and then
// switches the data folder's database kind to "4", holding the data folder's
// station lock exclusively throughout (refused while a program holds it,
// station_lock.h). Prints what it did on `out`, or why it did nothing on
// `err`, the cause first.
// Returns the exit code: 0 done, 1 refused or failed.
int NewServerDatabaseCommand(const std::filesystem::path& workingDirectory,
                             const std::optional<std::filesystem::path>& sqliteFile, std::ostream& out,
                             std::ostream& err);

}  // namespace shell
