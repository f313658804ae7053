#include "tests/support/business_database.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/ado/ado_connection.h"

namespace testsupport {

namespace {

// A name no other test, in this process or another, is using: the process
// id, a counter and a random part (against a reused process id finding the
// leftovers of a crashed run).
std::string UniqueName(const std::string& prefix) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  std::ostringstream name;
  name << prefix << getpid() << '_' << counter++ << '_' << std::hex << salt;
  return name.str();
}

class SQLiteDatabase : public BusinessDatabase {
 public:
  SQLiteDatabase() : folder_(NewTestFolder("veltorent_")) {
    connectionString_ = "DRIVER=SQLite3;Database=" + (folder_ / "business.s3db").string() + ";";
  }
  ~SQLiteDatabase() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& ConnectionString() const override { return connectionString_; }

 private:
  std::filesystem::path folder_;
  std::string connectionString_;
};

class PostgreSQLDatabase : public BusinessDatabase {
 public:
  explicit PostgreSQLDatabase(const std::string& server)
      : schema_(UniqueName("t_")) {
    admin_.SetLoginPrompt(false);
    admin_.SetConnectionString(server);
    admin_.Execute("create schema " + schema_);
    const bool endsWithSeparator = !server.empty() && server.back() == ';';
    connectionString_ = server + (endsWithSeparator ? "" : ";") +
                        "ConnSettings=set search_path to " + schema_;
  }
  ~PostgreSQLDatabase() override {
    try {
      admin_.Execute("drop schema " + schema_ + " cascade");
    } catch (const std::exception& e) {
      ADD_FAILURE() << "Could not drop the test schema " << schema_ << ": " << e.what();
    }
  }
  const std::string& ConnectionString() const override { return connectionString_; }

 private:
  ado::TADOConnection admin_;
  std::string schema_;
  std::string connectionString_;
};

}  // namespace

std::filesystem::path NewTestFolder(const std::string& prefix) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / UniqueName(prefix);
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

void BusinessDatabaseTest::SetUp() {
  std::string reason;
  database_ = CreateBusinessDatabase(GetParam(), reason);
  if (!database_) GTEST_SKIP() << reason;
}

void BusinessDatabaseTest::Execute(const std::string& sql) const {
  ado::TADOConnection connection;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(ConnectionString());
  connection.Execute(sql);
}

}  // namespace testsupport
