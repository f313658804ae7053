// A write guard's check on every change of one database, however its
// connection string spells it: a change it refuses leaves nothing behind,
// whether run alone, by a query or in a transaction; changes of other
// databases, and changes after the guard is gone, are not checked. On SQLite the check runs while the file's write lock is held.

#include "platform/ado/write_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_error.h"
#include "platform/ado/ado_query.h"
#include "platform/ado/connection_string.h"
#include "tests/support/business_database.h"
#include "tests/support/table_rows.h"

namespace ado {
namespace {

class WriteGuardTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    Execute("create table stock (pro_no varchar(10), qty integer)");
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
  }

  // Rows of the table as another connection sees them.
  std::string Rows() const {
    TADOConnection other;
    other.SetConnectionString(ConnectionString());
    return testsupport::QueryText(other, "select count(*) from stock");
  }
  // A guard on the test database whose check counts its calls and refuses while `refuse` is set.
  void Guard() {
    guard.emplace(ConnectionString(), [this] {
      ++checks;
      if (refuse) throw std::runtime_error("moved away");
    });
  }

  TADOConnection connection;
  std::optional<WriteGuard> guard;
  bool refuse = false;
  int checks = 0;
};

TEST_P(WriteGuardTest, ARefusedChangeLeavesNothingHoweverItIsRun) {
  Guard();
  refuse = true;
  EXPECT_THROW(
      {
        try {
          connection.Execute("insert into stock values ('ALONE', 1)");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "moved away");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_FALSE(connection.InTransaction());

  TADOQuery insert;
  insert.SetConnection(&connection);
  insert.SQL().Add("insert into stock values (:pro_no, 1)");
  insert.ParamByName("pro_no").SetAsString("QUERY");
  EXPECT_THROW(insert.ExecSQL(), std::runtime_error);
  EXPECT_FALSE(connection.InTransaction());

  // A refused commit fails as a commit fails: the transaction is left to the caller's rollback.
  connection.BeginTrans();
  connection.Execute("insert into stock values ('TRANS', 1)");
  insert.ExecSQL();
  EXPECT_THROW(connection.CommitTrans(), std::runtime_error);
  EXPECT_TRUE(connection.InTransaction());
  connection.RollbackTrans();

  EXPECT_EQ(Rows(), "0");
  // The statements inside the transaction were not checked one by one; the commit was.
  EXPECT_EQ(checks, 3);
}

TEST_P(WriteGuardTest, ChangesThatPassAndChangesOfOtherDatabasesOrAfterTheGuardAreWritten) {
  Guard();
  connection.Execute("insert into stock values ('PASSED', 1)");
  EXPECT_EQ(checks, 1);
  {
    const std::string otherDatabase = OdbcAttribute(ConnectionString(), "Database") + "_other";
    WriteGuard other(WithOdbcAttribute(ConnectionString(), "Database", otherDatabase),
                     [] { throw std::runtime_error("other database"); });
    connection.Execute("insert into stock values ('OTHER', 1)");
  }
  guard.reset();
  refuse = true;
  connection.Execute("insert into stock values ('AFTER', 1)");
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(Rows(), "3");
}

// Statements that begin or end a transaction themselves change nothing: they
// run as they are (a transaction made for them could not hold them), while
// changes stay checked.
TEST_P(WriteGuardTest, AStatementThatBeginsOrEndsATransactionIsNoChange) {
  Guard();
  refuse = true;
  connection.Execute("BEGIN");
  EXPECT_EQ(testsupport::QueryText(connection, "select count(*) from stock"), "0");
  connection.Execute("ROLLBACK");
  EXPECT_EQ(checks, 0);
  EXPECT_THROW(connection.Execute("insert into stock values ('CHANGE', 1)"), std::runtime_error);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(Rows(), "0");
}

// The test database's connection string spelt otherwise: its attributes in
// reverse order, keywords in lower case, and an attribute that chooses no
// database.
std::string Respelt(const std::string& connectionString) {
  std::vector<std::string> attributes;
  for (size_t start = 0; start < connectionString.size();) {
    const size_t end = std::min(connectionString.find(';', start), connectionString.size());
    std::string attribute = connectionString.substr(start, end - start);
    const size_t equals = attribute.find('=');
    std::transform(attribute.begin(), attribute.begin() + static_cast<std::ptrdiff_t>(equals), attribute.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!attribute.empty()) attributes.push_back(attribute);
    start = end + 1;
  }
  std::string respelt = "UnusedAttribute=1;";
  for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) respelt += *it + ";";
  return respelt;
}

TEST_P(WriteGuardTest, AConnectionThatSpellsTheGuardedDatabaseOtherwiseIsChecked) {
  Guard();
  refuse = true;
  TADOConnection respelt;
  respelt.SetLoginPrompt(false);
  respelt.SetConnectionString(Respelt(ConnectionString()));
  ASSERT_NE(respelt.ConnectionString(), ConnectionString());
  EXPECT_THROW(respelt.Execute("insert into stock values ('RESPELT', 1)"), std::runtime_error);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(Rows(), "0");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(WriteGuardTest);

struct SpellingCase {
  const char* label;
  const char* guarded;
  const char* connection;  // "{dir}" stands for the test's folder
  bool sameDatabase;
};

// Connection strings that name the guarded database in another spelling are
// each caught by its check; strings that name another database are not.
TEST(WriteGuardSpellings, EverySpellingOfTheGuardedDatabaseIsCheckedAndNoOtherDatabase) {
  constexpr const char* kShop = "Driver={PostgreSQL Unicode};Server=shop-server;Port=5432;Database=veltorent;";
  constexpr const char* kLocal = "Driver=PostgreSQL Unicode;Server=localhost;Port=5432;Database=veltorent;";
  constexpr const char* kFile = "Driver=SQLite3;Database={dir}/shop.s3db;";
  constexpr const char* kSqlServer = "Driver=FreeTDS;Server=shop-server;Port=1433;Database=veltorent;";
  const SpellingCase cases[] = {
      {"keywords reordered and in other case", kShop,
       "database=veltorent;PORT=5432;server=shop-server;DRIVER={PostgreSQL Unicode};", true},
      {"attributes that choose no database", kShop,
       "Driver={PostgreSQL Unicode};Uid=clerk;Server=shop-server;Pwd={a;b};Port=5432;Database=veltorent;"
       "CommLog=0;Debug=0;",
       true},
      {"blanks and the server's name in capitals with its root dot", kShop,
       " Driver = {PostgreSQL Unicode} ; Server = SHOP-SERVER. ; Port = 5432 ; Database = veltorent ", true},
      {"the driver's library instead of its name", kShop,
       "Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so;Server=shop-server;Port=5432;Database=veltorent;", true},
      {"the driver's other character set", kShop,
       "Driver={PostgreSQL ANSI};Server=shop-server;Port=5432;Database=veltorent;", true},
      {"the usual port left out", kShop, "Driver={PostgreSQL Unicode};Server=shop-server;Database=veltorent;", true},
      {"the port with a leading zero", kShop,
       "Driver={PostgreSQL Unicode};Server=shop-server;Port=05432;Database=veltorent;", true},
      {"Servername for Server", kShop,
       "Driver={PostgreSQL Unicode};Servername=shop-server;Port=5432;Database=veltorent;", true},
      {"an ADO string of the ODBC provider", kShop,
       "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DRIVER={PostgreSQL Unicode};"
       "SERVER=shop-server;PORT=5432;DATABASE=veltorent;UID=pos;PWD=x\"",
       true},
      {"the ODBC data source naming it", kShop, "DSN=shop;Uid=clerk;", true},
      {"the ADO data source naming it", kShop, "Provider=MSDASQL.1;Data Source=shop;User ID=clerk", true},
      {"the address of the loopback server", kLocal,
       "Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=5432;Database=veltorent;", true},
      {"the IPv6 loopback address", kLocal, "Driver=PostgreSQL Unicode;Server=[::1];Database=veltorent;", true},
      {"no server, the local socket", kLocal, "Driver=PostgreSQL Unicode;Database=veltorent;", true},
      {"the file through another path", kFile, "DRIVER={sqlite3};Database={dir}/sub/..//./shop.s3db;Timeout=3000;",
       true},
      {"the file through a link", kFile, "Driver=SQLite3;Database={dir}/link.s3db;", true},
      {"SQL Server's database in other case", kSqlServer,
       "Driver=/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so;Server=Shop-Server;Database=VeltoRENT;", true},

      {"another database of the server", kShop,
       "Driver={PostgreSQL Unicode};Server=shop-server;Port=5432;Database=veltorent_old;", false},
      {"PostgreSQL's database in other case", kShop,
       "Driver={PostgreSQL Unicode};Server=shop-server;Port=5432;Database=VeltoRENT;", false},
      {"another port", kShop, "Driver={PostgreSQL Unicode};Server=shop-server;Port=5433;Database=veltorent;", false},
      {"another server", kShop, "Driver={PostgreSQL Unicode};Server=office;Port=5432;Database=veltorent;", false},
      {"another loopback address than the local server's", kLocal,
       "Driver=PostgreSQL Unicode;Server=127.0.0.2;Port=5432;Database=veltorent;", false},
      {"another kind of server", kShop, "Driver={MariaDB Unicode};Server=shop-server;Port=5432;Database=veltorent;",
       false},
      {"another ODBC data source", kShop, "DSN=office;", false},
      {"another file", kFile, "Driver=SQLite3;Database={dir}/sub/shop.s3db;", false},
      {"a file of the same name on a server", kFile,
       "Driver={PostgreSQL Unicode};Server=localhost;Database={dir}/shop.s3db;", false},
  };
  const std::filesystem::path folder = testsupport::NewTestFolder("veltorent_ado_spelling_");
  std::filesystem::create_directory(folder / "sub");
  std::ofstream(folder / "shop.s3db").put('\0');
  std::filesystem::create_symlink(folder / "shop.s3db", folder / "link.s3db");
  // The data sources "shop" and "office", as odbc.ini defines them.
  std::ofstream(folder / "odbc.ini") << "[shop]\nDriver=PostgreSQL Unicode\nServername=shop-server\nPort=5432\n"
                                        "Database=veltorent\n\n[office]\nDriver=PostgreSQL Unicode\n"
                                        "Servername=office\nDatabase=veltorent\n";
  const char* previousIni = std::getenv("ODBCINI");
  const std::string previous = previousIni == nullptr ? "" : previousIni;
  ::setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
  const auto inFolder = [&](std::string text) {
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, folder.string());
    return text;
  };
  for (const SpellingCase& c : cases) {
    SCOPED_TRACE(c.label);
    const WriteGuard guard(inFolder(c.guarded), [] {});
    EXPECT_EQ(WriteGuard::CheckFor(inFolder(c.connection)) != nullptr, c.sameDatabase);
  }
  if (previousIni == nullptr)
    ::unsetenv("ODBCINI");
  else
    ::setenv("ODBCINI", previous.c_str(), 1);
  std::filesystem::remove_all(folder);
}

// Another station on the same SQLite file cannot write between the check and
// the commit: the check sees the file as the commit will leave it.
TEST(SqliteWriteGuard, TheCheckRunsWhileTheChangeHoldsTheWriteLock) {
  const std::filesystem::path folder = testsupport::NewTestFolder("veltorent_ado_guard_");
  const std::string file = "DRIVER=SQLite3;Database=" + (folder / "shop.s3db").string() + ";";
  TADOConnection station;
  station.SetConnectionString(file);
  station.Execute("create table stock (pro_no varchar(10), qty integer)");
  TADOConnection other;
  other.SetConnectionString(file + "Timeout=200;");
  bool otherWrote = true;
  {
    WriteGuard guard(file, [&] {
      try {
        other.Execute("insert into stock values ('OTHER', 1)");
      } catch (const EADOError&) {
        otherWrote = false;
      }
    });
    station.Execute("insert into stock values ('MINE', 1)");
  }
  EXPECT_FALSE(otherWrote);
  other.Close();
  station.Close();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ado
