// Maintenance killed part-way: a restructure, a repair and a shrink whose process dies at any
// moment leave a database that opens under its name with its table whole, as it was before
// or as the finished work made it; and a repair copies with the page size of its file.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_table.h"
#include "dbengine/storage/file/file_step_observer.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/integrity/file_integrity_walk.h"
#include "platform/data/field.h"
#include "support/database_folder.h"
#include "tests/support/child_end.h"

namespace ldb::components_test {
namespace {

constexpr int kRows = 12000;  // more than one batch of a copy's commits
constexpr int kKilled = 42;

// The sum of the quantities 1 to `rows`.
constexpr long long SumUpTo(int rows) { return static_cast<long long>(rows) * (rows + 1) / 2; }

// Runs `work` in a forked child; the child's exit code (kKilled when it was stopped where
// the test wanted it, 0 when the work finished, 3 when it failed).
int ExitCodeOfChild(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      work();
    } catch (...) {
      testsupport::EndChild(3);
    }
    testsupport::EndChild(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class KilledMaintenance : public DatabaseFolder {
 protected:
  KilledMaintenance() : file(PathOf("data_velto.ldb")) {}

  // goods: `rows` rows (code, qty), committed in one transaction; a file of `pageSize`.
  void CreateGoods(int rows = kRows, std::int32_t pageSize = 4096, const std::string& extraColumn = "") {
    TLDBDatabase creator;
    Describe(creator, "setup", file, "pw");
    creator.SetPageSize(pageSize);
    creator.CreateDatabase();
    Run("setup", "create table goods (code varchar(10), qty integer" + extraColumn + ")");
    creator.Open();
    creator.StartTransaction();
    TLDBTable goods;
    goods.SetDatabaseName("setup");
    goods.SetTableName("goods");
    goods.Open();
    for (int i = 1; i <= rows; ++i) {
      goods.Append();
      goods.FieldByName("code")->SetAsString("G" + std::to_string(i));
      goods.FieldByName("qty")->SetAsInteger(i);
      goods.Post();
    }
    goods.Close();
    creator.Commit(true);
    creator.Close();
  }

  // The rows of goods as a fresh open of the file finds them: their count, the sum of a
  // column and whether the column is there.
  struct Goods {
    int rows = 0;
    long long sum = 0;
  };
  Goods ReadGoods(const std::string& column) {
    TLDBDatabase reader;
    Describe(reader, "reader", file, "pw");
    reader.SetSilentMode(true);
    TLDBTable goods;
    goods.SetDatabaseName("reader");
    goods.SetTableName("goods");
    goods.Open();
    Goods read;
    data::TField* field = goods.FindField(column);
    for (; !goods.Eof(); goods.Next()) {
      ++read.rows;
      if (field != nullptr) read.sum += field->AsInteger();
    }
    goods.Close();
    reader.Close();
    if (field == nullptr) read.sum = -1;
    return read;
  }
  static constexpr long long kQtySum = SumUpTo(kRows);

  // The restructure that renames qty to amount and adds price.
  static void Restructure(TLDBTable& goods, int stopAt) {
    goods.BeforeRestructure = goods.AfterRestructure = [](TLDBTable&) {};
    goods.OnRestructureProgress = [stopAt](data::TDataSet&, int percent, bool&) {
      if (percent >= stopAt) testsupport::EndChild(kKilled);
    };
    goods.LoadAdvancedDefs();
    goods.TargetAdvFieldDefs.Find("qty")->Name = "amount";
    TLDBAdvFieldDef& added = goods.TargetAdvFieldDefs.Add();
    added.Name = "price";
    added.DataType = aftFloat;
    std::string log;
    if (!goods.RestructureTable(log)) throw std::runtime_error(log);
  }

  // The tables of the file as an open for writing lists them: a multi-user open leaves
  // scratch tables to the next restructure of their table, a single-user one removes them.
  std::vector<std::string> TablesOpenedFor(bool multiUser) {
    TLDBDatabase database;
    Describe(database, "lister", file, "pw");
    database.SetMultiUser(multiUser);
    std::vector<std::string> names;
    database.GetTableNames(names);
    database.Close();
    return names;
  }

  const std::string file;
};

TEST_F(KilledMaintenance, ARestructureKilledPartWayLeavesTheWholeOldTableUnderItsName) {
  // The pages each killed copy took stay marked in use.
  AllowLostSpace();
  CreateGoods();
  for (const int stopAt : {10, 50, 90}) {
    SCOPED_TRACE(stopAt);
    EXPECT_EQ(ExitCodeOfChild([&] {
                TLDBDatabase database;
                Describe(database, "shop", file, "pw");
                TLDBTable goods;
                goods.SetDatabaseName("shop");
                goods.SetTableName("goods");
                Restructure(goods, stopAt);
              }),
              kKilled);
    const Goods after = ReadGoods("qty");
    EXPECT_EQ(after.rows, kRows);
    EXPECT_EQ(after.sum, kQtySum);
    // The pages the killed copy took stay marked in use: lost space, no damage.
    EXPECT_EQ(WalkFileIntegrity(file, TLDBPassword{"pw"}).Damage, std::vector<std::string>{});
  }
  // Finished, the new table has every row under the name.
  {
    TLDBDatabase database;
    Describe(database, "shop", file, "pw");
    TLDBTable goods;
    goods.SetDatabaseName("shop");
    goods.SetTableName("goods");
    Restructure(goods, 1000);
    database.Close();
  }
  const Goods after = ReadGoods("amount");
  EXPECT_EQ(after.rows, kRows);
  EXPECT_EQ(after.sum, kQtySum);
  EXPECT_EQ(WalkFileIntegrity(file, TLDBPassword{"pw"}).Damage, std::vector<std::string>{});
}

// The copy a killed restructure was filling stays listed, marked as scratch: the next
// restructure of its table drops it before making its own, and the next writer that has the
// file to itself drops it too. A user's table named like a copy is never taken for one.
TEST_F(KilledMaintenance, TheScratchCopyOfAKilledRestructureIsRemovedByTheNextRestructureOrOpen) {
  // The pages each killed copy took stay marked in use after the copy is dropped.
  AllowLostSpace();
  CreateGoods();
  {
    TLDBDatabase database;
    Describe(database, "shop", file, "pw");
    Run("shop", "create table NEW_goods_1 (a integer); insert into NEW_goods_1 values (7)");
    database.Close();
  }
  const std::vector<std::string> userTables{"goods", "NEW_goods_1"};
  struct KilledRestructure {
    const char* path;
    std::function<void()> run;
  };
  const KilledRestructure cases[] = {
      {"table component, killed at half its progress",
       [&] {
         TLDBDatabase database;
         Describe(database, "shop", file, "pw");
         database.SetMultiUser(true);
         TLDBTable goods;
         goods.SetDatabaseName("shop");
         goods.SetTableName("goods");
         Restructure(goods, 50);
       }},
      {"ALTER TABLE, killed after a number of page writes",
       [&] {
         TLDBDatabase database;
         Describe(database, "shop", file, "pw");
         database.SetMultiUser(true);
         database.Open();
         int writes = 0;
         SetPageWriteObserver([&writes](std::int32_t) {
           if (++writes == 60) testsupport::EndChild(kKilled);
         });
         Run("shop", "alter table goods add (price float)");
       }},
  };
  for (const KilledRestructure& killed : cases) {
    SCOPED_TRACE(killed.path);
    for (int kill = 0; kill < 2; ++kill) EXPECT_EQ(ExitCodeOfChild(killed.run), kKilled);
    const std::vector<std::string> shared = TablesOpenedFor(true);
    ASSERT_EQ(shared.size(), 3u) << "the second restructure dropped the first one's copy";
    EXPECT_EQ(std::vector<std::string>(shared.begin(), shared.begin() + 2), userTables);
    EXPECT_EQ(TablesOpenedFor(false), userTables);
    const Goods after = ReadGoods("qty");
    EXPECT_EQ(after.rows, kRows);
    EXPECT_EQ(after.sum, kQtySum);
  }
  {
    TLDBDatabase database;
    Describe(database, "shop", file, "pw");
    TLDBQuery kept;
    kept.SetDatabaseName("shop");
    kept.SQL().Add("select a from NEW_goods_1");
    kept.Open();
    ASSERT_FALSE(kept.Eof());
    EXPECT_EQ(kept.FieldByName("a")->AsInteger(), 7);
    kept.Close();
    database.Close();
  }
}

TEST_F(KilledMaintenance, ARepairKilledAtAnyPointLeavesAnOpenableFileWithItsRows) {
  CreateGoods();
  const auto repairInChild = [&](const std::function<void(TLDBDatabase&)>& prepare) {
    return ExitCodeOfChild([&] {
      TLDBDatabase database;
      Describe(database, "shop", file, "pw");
      database.SetSilentMode(true);
      prepare(database);
      database.RepairDatabase();
    });
  };
  for (const int stopAt : {10, 50, 90}) {
    SCOPED_TRACE(stopAt);
    EXPECT_EQ(repairInChild([stopAt](TLDBDatabase& database) {
                database.OnRepairProgress = [stopAt](TLDBDatabase&, int percent, bool&) {
                  if (percent >= stopAt) testsupport::EndChild(kKilled);
                };
              }),
              kKilled);
    const Goods after = ReadGoods("qty");
    EXPECT_EQ(after.rows, kRows);
    EXPECT_EQ(after.sum, kQtySum);
    // The pages the killed copy took stay marked in use: lost space, no damage.
    EXPECT_EQ(WalkFileIntegrity(file, TLDBPassword{"pw"}).Damage, std::vector<std::string>{});
  }
  // Killed after each step that puts the repaired copy in the file's place.
  for (const std::string_view step : {"replace: backup made", "replace: replacement in place"}) {
    SCOPED_TRACE(step);
    EXPECT_EQ(repairInChild([step](TLDBDatabase&) {
                SetFileStepObserver([step](std::string_view reached) {
                  if (reached == step) testsupport::EndChild(kKilled);
                });
              }),
              kKilled);
    const Goods after = ReadGoods("qty");
    EXPECT_EQ(after.rows, kRows);
    EXPECT_EQ(after.sum, kQtySum);
    EXPECT_TRUE(std::filesystem::exists(file + ".bak"));
  }
}

TEST_F(KilledMaintenance, AShrinkKilledBetweenItsStepsLeavesAnOpenableFileWithItsRows) {
  CreateGoods();
  for (const std::string_view step : {"shrink: header written", "shrink: file cut"}) {
    SCOPED_TRACE(step);
    // A dropped table leaves free pages at the end of the file for the shrink to cut.
    {
      TLDBDatabase database;
      Describe(database, "filler", file, "pw");
      Run("filler", "create table spare (a varchar(200))");
      database.Open();
      database.StartTransaction();
      TLDBTable spare;
      spare.SetDatabaseName("filler");
      spare.SetTableName("spare");
      spare.Open();
      for (int i = 0; i < 2000; ++i) {
        spare.Append();
        spare.FieldByName("a")->SetAsString(std::string(200, 's'));
        spare.Post();
      }
      spare.Close();
      database.Commit(true);
      Run("filler", "drop table spare");
      database.Close();
    }
    EXPECT_EQ(ExitCodeOfChild([&] {
                SetFileStepObserver([step](std::string_view reached) {
                  if (reached == step) testsupport::EndChild(kKilled);
                });
                TLDBDatabase database;
                Describe(database, "shrinking", file, "pw");
                database.ShrinkFile();
              }),
              kKilled);
    const Goods after = ReadGoods("qty");
    EXPECT_EQ(after.rows, kRows);
    EXPECT_EQ(after.sum, kQtySum);
    // The pages the killed copy took stay marked in use: lost space, no damage.
    EXPECT_EQ(WalkFileIntegrity(file, TLDBPassword{"pw"}).Damage, std::vector<std::string>{});
  }
}

// A file of large pages holds records a page of the default size cannot: its repair, as the
// order import starts it after the question at open, keeps them.
TEST_F(KilledMaintenance, ARepairKeepsThePageSizeOfItsFile) {
  // Records of a fixed 4 KB each: a few hundred make the point.
  constexpr int kWideRows = 300;
  CreateGoods(kWideRows, 16384, ", note varchar(4000)");
  TLDBDatabase database;
  Describe(database, "shop", file, "pw");
  Run("shop", "update goods set note = '" + std::string(4000, 'n') + "' where qty <= 3");
  database.Close();
  database.SetSilentMode(true);
  EXPECT_EQ(database.RepairDatabase(), "");
  database.Open();
  EXPECT_EQ(database.PageSize(), 16384);
  database.Close();
  const Goods after = ReadGoods("qty");
  EXPECT_EQ(after.rows, kWideRows);
  EXPECT_EQ(after.sum, SumUpTo(kWideRows));
}

}  // namespace
}  // namespace ldb::components_test
