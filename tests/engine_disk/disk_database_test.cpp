// Database files made, filled, closed and opened again through the disk storage.

#include <gtest/gtest.h>

#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/engine_error.h"

namespace ldb::disk_test {
namespace {

// The name becomes the test name suffix. An empty password makes a file without encryption.
struct FileCase {
  const char* name;
  const char* password;
};

class StockFileTest : public DiskDatabaseTest, public ::testing::WithParamInterface<FileCase> {};

// Enough rows for several record pages and a split of the index.
constexpr std::int32_t kRows = 700;

TEST_P(StockFileTest, RowsWrittenComeBackInIndexOrderAfterReopen) {
  const std::string path = PathOf("stock.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{GetParam().password});
  {
    DiskConnection connection(path, GetParam().password);
    connection.Create("stock", *MakeFields({{"id", aftInteger}, {"code", aftString, 12}}),
                      *MakeIndexes({MakeIndex("by_code", {"code"})}));
    TestCursor& cursor = connection.Open("stock");
    for (std::int32_t id = 1; id <= kRows; ++id) {
      cursor.Append();
      cursor.SetInteger("id", id);
      // Codes fall as ids rise: id 1 gets c1699 and id 700 gets c1000. All have four digits, so
      // text order equals number order and the index order is the exact reverse of the insert
      // order.
      cursor.SetText("code", "c" + std::to_string(kRows - id + 1000));
      cursor.PostRecord(true);
      ASSERT_EQ(cursor.LastResult, crDone) << id;
    }
  }
  // The first connection went out of scope with the block above, so these rows come from the file
  // and not from its buffers.
  DiskConnection reopened(path, GetParam().password);
  TestCursor& cursor = reopened.Open("stock");
  EXPECT_EQ(cursor.GetRecordCount(), kRows);
  // No index is set yet, so the rows come in the order they were inserted.
  const std::vector<std::int32_t> physical = cursor.IntegersForward("id");
  ASSERT_EQ(physical.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(physical.front(), 1);
  EXPECT_EQ(physical.back(), kRows);
  cursor.SetIndexName("by_code");
  const std::vector<std::int32_t> byCode = cursor.IntegersForward("id");
  ASSERT_EQ(byCode.size(), static_cast<std::size_t>(kRows));
  // The lowest code, c1000, belongs to the last id inserted.
  EXPECT_EQ(byCode.front(), kRows);
  EXPECT_EQ(byCode.back(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, StockFileTest,
                         ::testing::Values(FileCase{"Plain", ""}, FileCase{"Encrypted", "mowt7283"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiskDatabaseTest, WrongPasswordIsRefusedAndLeavesTheFileClosed) {
  const std::string path = PathOf("secret.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{"right"});
  TLDBDiskDatabaseData database;
  database.DatabaseFileName = path;
  database.PasswordInfo.Password = "wrong";
  DiskSession session(database);
  // The open must fail with this exact error, and neither the database nor the session may count
  // as open afterwards.
  EXPECT_EQ(NativeErrorOf([&] { session.SetConnected(true); }), EngineError::IncorrectPassword);
  EXPECT_FALSE(database.IsOpen());
  EXPECT_FALSE(session.IsConnected());
  // The same two objects are used again, so the failed attempt must not leave a state that blocks
  // a later connect.
  database.PasswordInfo.Password = "right";
  session.SetConnected(true);
  std::vector<std::string> names;
  session.GetTablesList(names);
  // A newly created file has no tables. Listing them shows that the second connect gives a usable
  // session.
  EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace ldb::disk_test
