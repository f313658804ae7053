// The engine-against-SQLite benchmark's SQLite connection runs with the settings that make it
// comparable with the engine: read back from the connection itself, as SQLite reports them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/engine_vs_sqlite/sqlite_database.h"

namespace {

struct ExpectedSetting {
  const char* Pragma;
  const char* Value;  // as the pragma reads back
};

struct AccessCase {
  const char* Name;
  bench::FileAccess Access;
  const char* LockingMode;
};

class SqliteSettingsTest : public ::testing::TestWithParam<AccessCase> {
protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("bench-settings-" + std::to_string(::getpid()) + "-" + GetParam().Name);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_P(SqliteSettingsTest, ConnectionReportsTheSettingsOfTheComparison) {
  bench::SqliteDatabase database(folder_, GetParam().Access);
  const ExpectedSetting expected[] = {
      {"cache_size", "-65536"},  // 64 MB, the engine's page cache
      {"locking_mode", GetParam().LockingMode},
      {"secure_delete", "0"},
      {"journal_mode", "delete"},
      {"synchronous", "2"},  // full
  };
  for (const ExpectedSetting& setting : expected)
    EXPECT_EQ(database.PragmaValue(setting.Pragma), setting.Value) << setting.Pragma;
}

INSTANTIATE_TEST_SUITE_P(FileAccess, SqliteSettingsTest,
                         ::testing::Values(AccessCase{"Exclusive", bench::FileAccess::Exclusive, "exclusive"},
                                           AccessCase{"Shared", bench::FileAccess::Shared, "normal"}),
                         [](const ::testing::TestParamInfo<AccessCase>& info) { return info.param.Name; });

// Reading a setting leaves no statement open: a change made in autocommit after it is committed
// and seen by another connection to the file.
TEST(SqliteSettingsReadTest, ChangesAfterReadingASettingCommit) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench-settings-" + std::to_string(::getpid()) + "-read");
  std::filesystem::create_directories(folder);
  {
    bench::SqliteDatabase writer(folder, bench::FileAccess::Shared);
    writer.Execute("create table t (n integer)");
    for (const char* pragma : {"cache_size", "journal_mode", "secure_delete", "synchronous", "user_version"}) {
      writer.PragmaValue(pragma);
      writer.Execute("insert into t (n) values (1)");
    }
    bench::SqliteDatabase reader(folder, bench::FileAccess::Shared);
    EXPECT_EQ(reader.Query("select n from t").Rows, 5);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
