// A shop's SQLite business database moved to PostgreSQL: the reports' data
// set (two years of sales, purchases, services and rentals in Thai, with
// lots and amounts) arrives on the server table by table and row by row as
// it was, and the SQLite file is only read.

#include "shell/sqlite_to_server.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "common/schema/business_schema.h"
#include "tests/reports/product_list_data.h"
#include "tests/support/business_rows.h"
#include "tests/support/table_rows.h"

namespace reports_test {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file an SQLite connection string names.
fs::path DatabaseFile(const std::string& connectionString) {
  const std::string key = "Database=";
  const size_t start = connectionString.find(key) + key.size();
  return connectionString.substr(start, connectionString.find(';', start) - start);
}

class SqliteToServerTest : public ProductListTest {
 protected:
  void SetUp() override {
    ProductListTest::SetUp();
    if (IsSkipped()) return;
    std::string unavailable;
    server_ = testsupport::CreateBusinessDatabase(testsupport::kPostgreSQLKind, unavailable);
    if (!server_) GTEST_SKIP() << unavailable;
    Execute("update que set que_inv_v = 'INVV2000005', que_ord_v = 'ORDV4000003'");
    serverConnection.SetLoginPrompt(false);
    serverConnection.SetConnectionString(server_->ConnectionString());
    sqliteConnection.SetLoginPrompt(false);
    sqliteConnection.SetConnectionString(ConnectionString());
  }
  void TearDown() override {
    serverConnection.Close();
    sqliteConnection.Close();
    ProductListTest::TearDown();
  }

  ado::TADOConnection serverConnection;
  ado::TADOConnection sqliteConnection;

 private:
  std::unique_ptr<testsupport::BusinessDatabase> server_;
};

TEST_P(SqliteToServerTest, EveryTableArrivesRowByRowAsItWasAndTheSqliteFileIsOnlyRead) {
  const fs::path file = DatabaseFile(ConnectionString());
  const std::string before = FileBytes(file);
  const std::vector<shell::CopiedTable> copied = shell::CopySqliteToServer(file, serverConnection);

  ASSERT_EQ(copied.size(), schema::BusinessTables().size());
  int filled = 0;
  for (size_t i = 0; i < copied.size(); ++i) {
    const schema::Table& table = schema::BusinessTables()[i];
    SCOPED_TRACE(std::string(table.name));
    EXPECT_EQ(copied[i].name, table.name);
    const std::vector<std::string> rows = testsupport::SortedRows(sqliteConnection, table);
    EXPECT_EQ(copied[i].rows, static_cast<long>(rows.size()));
    EXPECT_EQ(testsupport::SortedRows(serverConnection, table), rows);
    if (!rows.empty()) ++filled;
  }
  // The data set fills the documents, parties, products, rentals and settings.
  EXPECT_GE(filled, 15);
  EXPECT_EQ(testsupport::QueryText(serverConnection, "select que_inv_v from que"), "INVV2000005");
  EXPECT_EQ(testsupport::QueryText(serverConnection, "select sum_total from invoice where inv_no = 'INVV2000001'"),
            testsupport::QueryText(sqliteConnection, "select sum_total from invoice where inv_no = 'INVV2000001'"));
  sqliteConnection.Close();
  EXPECT_EQ(FileBytes(file), before);
}

INSTANTIATE_TEST_SUITE_P(Databases, SqliteToServerTest, ::testing::Values(std::string(testsupport::kSQLiteKind)),
                         testsupport::BusinessDatabaseKindName);

}  // namespace
}  // namespace reports_test
