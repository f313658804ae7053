#include "tests/support/business_database.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "tests/support/installed_copies.h"

namespace testsupport {

// The process id, a counter and a random part (against a reused process id
// finding the leftovers of a crashed run).
std::string UniqueTestName(const std::string& prefix) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  std::ostringstream name;
  name << prefix << getpid() << '_' << counter++ << '_' << std::hex << salt;
  return name.str();
}

namespace {

// Databases made here and not yet removed, so that installing one by its
// connection string can take the quick way.
std::vector<BusinessDatabase*>& LiveDatabases() {
  static std::vector<BusinessDatabase*> live;
  return live;
}

class SQLiteDatabase : public BusinessDatabase {
 public:
  SQLiteDatabase()
      : folder_(NewTestFolder("veltorent_")),
        file_(folder_ / "business.s3db"),
        connectionString_(installed::SqliteConnectionString(file_)) {}
  ~SQLiteDatabase() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& ConnectionString() const override { return connectionString_; }
  bool InstallByCopy() override {
    // A file a connection has made already may be open still.
    if (std::filesystem::exists(file_)) return false;
    installed::CopyInstalledSqlite(file_);
    return true;
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::string connectionString_;
};

// The connection that makes and drops the tests' schemas, one for the process
// for as long as it runs: a connection for each test would start a server
// process for each. It is never closed here, so that a child this process
// forks cannot end the parent's session when it exits.
ado::TADOConnection& ServerAdmin(const std::string& server) {
  static ado::TADOConnection* admin = nullptr;
  static pid_t owner = 0;
  if (admin == nullptr || owner != getpid()) {
    admin = new ado::TADOConnection;
    admin->SetLoginPrompt(false);
    admin->SetConnectionString(server);
    owner = getpid();
  }
  return *admin;
}

class PostgreSQLDatabase : public BusinessDatabase {
 public:
  explicit PostgreSQLDatabase(const std::string& server)
      : server_(server),
        admin_(ServerAdmin(server)),
        schema_(UniqueTestName("t_")),
        connectionString_(installed::SchemaConnectionString(server, schema_)) {
    admin_.Execute("create schema " + schema_);
  }
  ~PostgreSQLDatabase() override {
    try {
      if (installed_)
        installed::RemoveInstalledSchema(admin_, schema_);
      else
        admin_.Execute("drop schema " + schema_ + " cascade");
    } catch (const std::exception& e) {
      ADD_FAILURE() << "Could not drop the test schema " << schema_ << ": " << e.what();
    }
  }
  const std::string& ConnectionString() const override { return connectionString_; }
  bool InstallByCopy() override {
    installed::InstallSchema(admin_, server_, schema_);
    installed_ = true;
    return true;
  }

 private:
  std::string server_;
  ado::TADOConnection& admin_;
  std::string schema_;
  std::string connectionString_;
  bool installed_ = false;
};

}  // namespace

BusinessDatabase::BusinessDatabase() { LiveDatabases().push_back(this); }

BusinessDatabase::~BusinessDatabase() { std::erase(LiveDatabases(), this); }

BusinessDatabase* FindBusinessDatabase(const std::string& connectionString) {
  for (BusinessDatabase* database : LiveDatabases()) {
    if (database->ConnectionString() == connectionString) return database;
  }
  return nullptr;
}

std::filesystem::path NewTestFolder(const std::string& prefix) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / UniqueTestName(prefix);
  std::filesystem::create_directories(folder);
  return folder;
}

std::unique_ptr<BusinessDatabase> CreateBusinessDatabase(const std::string& kind,
                                                         std::string& unavailableReason) {
  if (kind == kSQLiteKind) return std::make_unique<SQLiteDatabase>();
  if (kind == kPostgreSQLKind) {
    const char* server = std::getenv("VELTORENT_TEST_PG");
    if (server == nullptr || *server == '\0') {
      unavailableReason =
          "VELTORENT_TEST_PG is not set: run the tests under scripts/with-postgres.sh "
          "to include PostgreSQL";
      return nullptr;
    }
    return std::make_unique<PostgreSQLDatabase>(server);
  }
  throw std::invalid_argument("unknown database kind \"" + kind + "\"");
}

std::vector<std::string> BusinessDatabaseKinds() { return {kSQLiteKind, kPostgreSQLKind}; }

std::string BusinessDatabaseKindName(const ::testing::TestParamInfo<std::string>& info) {
  return info.param == kPostgreSQLKind ? "PostgreSQL" : "SQLite";
}

BusinessDatabaseTest::BusinessDatabaseTest() = default;

BusinessDatabaseTest::~BusinessDatabaseTest() = default;

void BusinessDatabaseTest::SetUp() {
  std::string reason;
  database_ = CreateBusinessDatabase(GetParam(), reason);
  if (!database_) GTEST_SKIP() << reason;
}

void BusinessDatabaseTest::Execute(const std::string& sql) const {
  if (!IsPostgreSQL()) {
    ado::TADOConnection connection;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
    connection.Execute(sql);
    return;
  }
  if (!statements_) {
    statements_ = std::make_unique<ado::TADOConnection>();
    statements_->SetLoginPrompt(false);
    statements_->SetConnectionString(ConnectionString());
  }
  statements_->Execute(sql);
}

}  // namespace testsupport
