#pragma once
// Turns the connection strings the system stores into ODBC connection strings.
//
// The stored strings are ADO strings of the OLE DB provider for ODBC
// ("Provider=MSDASQL.1;Persist Security Info=False;Data Source=NAME", or with
// the ODBC string inside "Extended Properties=\"DRIVER=...;...\"") or plain
// ODBC strings ("DRIVER=SQLite3;Database=/path/file.s3db;", "DSN=NAME").

#include <string>
#include <string_view>

namespace ado {

// A string without a Provider keyword is an ODBC string and is returned as is,
// but for the PostgreSQL driver's logs (below).
// An MSDASQL string becomes the ODBC string it stands for: Data Source -> DSN,
// User ID -> UID, Password -> PWD, Initial Catalog -> DATABASE, the contents of
// Extended Properties inline, OLE DB-only settings dropped, anything else passed
// to the driver. When a keyword occurs twice the first one counts, as in ODBC.
// Any other provider raises EADOError: only ODBC data sources can be reached.
// A string naming the PostgreSQL driver gets its logs turned off (CommLog=0,
// Debug=0) unless it sets them itself: the driver's installation turns its
// communication log on, which leaves a file in /tmp for every connection.
std::string OdbcConnectionString(std::string_view connectionString);

// Whether the string is an ADO string naming a provider (and so not an ODBC string).
bool NamesProvider(std::string_view connectionString);

// The value the ODBC string that `connectionString` stands for gives
// `keyword` (in any case), its braces taken off ("Server", "Database"); empty
// when the string gives none or cannot be read.
std::string OdbcAttribute(std::string_view connectionString, std::string_view keyword);

// The kind of database server an ODBC driver reaches, told by its registered
// name ("PostgreSQL Unicode", "SQLite3", "FreeTDS", "MariaDB Unicode") or by
// the path of its library (psqlodbcw.so, libsqlite3odbc.so, libtdsodbc.so,
// libmaodbc.so), in any case and with or without braces.
enum class DriverFamily { PostgreSql, Sqlite, SqlServer, MariaDb, Other };
DriverFamily FamilyOfDriver(std::string_view driver);

// The ODBC string with `keyword` given `value`: in place of the value it
// gives (its first occurrence, the one that counts; in any case), else added
// at the end. The value is braced where it needs to be.
std::string WithOdbcAttribute(std::string_view odbcConnectionString, std::string_view keyword,
                              std::string_view value);

// How long a statement on an SQLite file waits for another station's lock, in
// milliseconds, when the connection string sets no Timeout of its own. The
// driver's own default (100 s) stalls a save for minutes behind another
// station; the driver may wait twice this before it gives up.
inline constexpr int kSqliteLockWaitMs = 3000;

// An ODBC string naming an SQLite driver that gives no Timeout gets
// kSqliteLockWaitMs; any other string is returned as is.
std::string WithSqliteLockWait(std::string_view odbcConnectionString);

// How long a request to a database server may go unanswered, in seconds,
// before the connection is taken for lost, unless the site sets its own
// (SetServerAnswerWait, ado_connection.h). Long enough for a slow report
// query on a loaded server, short enough that a clerk is not left waiting
// on a dead link.
inline constexpr int kDefaultServerAnswerWaitSeconds = 20;

// TCP keepalive probes that find a peer gone within about `seconds`: they
// begin after half of it and give up after `count` unanswered probes in the
// other half. A live machine answers them however idle its program is.
struct KeepaliveProbes {
  int idle;
  int interval;
  int count;
};
KeepaliveProbes KeepaliveProbesWithin(int seconds);

// An ODBC string naming the PostgreSQL driver that passes the client library
// no options of its own ("pqopt") gets keepalive probes
// (KeepaliveProbesWithin) and a TCP user timeout that end a connection whose
// server or network stops answering within about `seconds`; any other string is returned as is. (Opening a
// connection is bounded by the ODBC login timeout, for every driver.)
std::string WithServerAnswerWait(std::string_view odbcConnectionString, int seconds);

}  // namespace ado
