#pragma once
// A fresh, empty business database for each test, of each kind the system
// runs on:
//   kind "3" SQLite      a new file in a temporary folder of its own;
//   kind "4" PostgreSQL  the server named by the ODBC connection string in
//                        VELTORENT_TEST_PG (scripts/with-postgres.sh starts
//                        one), isolated in a schema of its own.
// Names are unique across the test processes that run side by side, and the
// database is removed when the test ends. A database that is to hold every
// business table gets them as a copy of ones the process installed once
// (installed_copies.h), through OpenInstalledBusinessDatabase.
//
// Typical use:
//   class RentWindowTest : public testsupport::BusinessDatabaseTest {};
//   TEST_P(RentWindowTest, SavesALine) {
//     Execute("create table ...");
//     ... ConnectionString(), and DatabaseKind() to pick dialect-specific SQL ...
//   }
//   VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentWindowTest);
// which runs each test as .../SQLite and .../PostgreSQL. A fixture that has
// its own SetUp calls BusinessDatabaseTest::SetUp() first and returns when
// IsSkipped() (no PostgreSQL server configured).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ado {
class TADOConnection;
}

namespace testsupport {

// One empty database; removed when the object dies.
class BusinessDatabase {
 public:
  BusinessDatabase();
  virtual ~BusinessDatabase();
  BusinessDatabase(const BusinessDatabase&) = delete;
  BusinessDatabase& operator=(const BusinessDatabase&) = delete;
  // The ODBC connection string of this database.
  virtual const std::string& ConnectionString() const = 0;
  // Gives the database, still as it was made, every business table and the
  // installation rows as a copy of ones installed before; false, changing
  // nothing, when a connection may have made something in it already.
  virtual bool InstallByCopy() = 0;
};

// The database CreateBusinessDatabase made with this connection string, while
// it lives; nullptr for any other connection string.
BusinessDatabase* FindBusinessDatabase(const std::string& connectionString);

// Kind codes as the settings file gives them.
inline constexpr char kSQLiteKind[] = "3";
inline constexpr char kPostgreSQLKind[] = "4";

// Creates a database of the kind. Returns nullptr and sets `unavailableReason`
// when the kind cannot be had here (PostgreSQL without VELTORENT_TEST_PG);
// raises std::invalid_argument for a kind that is not "3" or "4".
std::unique_ptr<BusinessDatabase> CreateBusinessDatabase(const std::string& kind,
                                                         std::string& unavailableReason);

// A name no other test, in this process or another, uses, beginning with
// `prefix`: a folder's or a schema's.
std::string UniqueTestName(const std::string& prefix);

// A new empty folder under the temporary folder, named by `prefix` and a
// part no other test, in this process or another, uses; the caller removes it.
std::filesystem::path NewTestFolder(const std::string& prefix);

// The kinds tests run against, and the name each test instance carries.
std::vector<std::string> BusinessDatabaseKinds();
std::string BusinessDatabaseKindName(const ::testing::TestParamInfo<std::string>& info);

// Fixture parameterised over the kind code. The database goes when the
// fixture does, after the members of a derived fixture (its connections and
// queries) are gone, so nothing holds the database open while it is removed.
class BusinessDatabaseTest : public ::testing::TestWithParam<std::string> {
 protected:
  BusinessDatabaseTest();
  ~BusinessDatabaseTest() override;
  void SetUp() override;

  // "3" (SQLite) or "4" (PostgreSQL).
  const std::string& DatabaseKind() const { return GetParam(); }
  bool IsPostgreSQL() const { return DatabaseKind() == kPostgreSQLKind; }
  const std::string& ConnectionString() const { return database_->ConnectionString(); }
  // Runs one statement on the test database through a connection of its own,
  // none of the test's others. On PostgreSQL the statements of a test share
  // that connection: the server starts a process for each connection, which
  // costs more than most statements.
  void Execute(const std::string& sql) const;

 private:
  std::unique_ptr<BusinessDatabase> database_;
  // Declared after the database, so that it closes before the database goes.
  mutable std::unique_ptr<ado::TADOConnection> statements_;
};

}  // namespace testsupport

#define VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(Suite)                         \
  INSTANTIATE_TEST_SUITE_P(Databases, Suite,                                        \
                           ::testing::ValuesIn(::testsupport::BusinessDatabaseKinds()), \
                           ::testsupport::BusinessDatabaseKindName)
