// A query's memory, as the engine's memory manager counts it, on a database file and in
// MEMORY: rows past the working memory go to a temporary file, and the query gives the same
// rows in the same order as in memory (an ORDER BY or a GROUP BY with ties, nulls, descending
// and several keys; rows without an order in the order they were produced; DISTINCT's first
// row of each value); a sort, a grouping, a join or a DISTINCT then holds no more memory for
// more rows, and a query whose rows are let go of gives back all the memory it took.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/kept_room.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

// One block of held cells: a query over thousands of rows outgrows it into more sorted runs
// than their buffers may take at once, which are then merged into one.
constexpr std::int64_t kSmallWorkingMemory = 64 << 10;

class WorkingMemory : public StoreStatementFixture {
protected:
  WorkingMemory() {
    Run("create table " + t + " (id integer, name varchar(20), grp integer, amount float, primary key (id))");
    Run("create table " + u + " (grp integer, label varchar(20), primary key (grp))");
    for (int grp = 0; grp < 5; ++grp)
      Run("insert into " + u + " values (" + std::to_string(grp) + ", 'group " + std::to_string(grp) + "')");
  }
  ~WorkingMemory() override { EngineMemoryManager.SetWorkingMemoryLimit(0); }

  // Rows from..to: five groups, names that repeat in both cases of letters, nulls among the
  // names and the amounts.
  void AddRows(int from, int to) {
    Run("start transaction");
    for (int id = from; id <= to; ++id) {
      const std::string name = id % 7 == 0 ? "null" : "'" + std::string(id % 2 ? "n" : "N") + std::to_string(id % 13) + "'";
      const std::string amount = id % 11 == 0 ? "null" : std::to_string((id * 37) % 100) + ".5";
      Run("insert into " + t + " values (" + std::to_string(id) + ", " + name + ", " + std::to_string(id % 5) + ", " +
          amount + ")");
    }
    Run("commit");
  }

  // A table of id, qty (indexed) and grp, empty; its name.
  std::string CreateQtyTable() {
    const std::string table = u + "_q";
    Run("create table " + table + " (id integer, qty integer, grp integer, primary key (id))");
    Run("create index " + table + "_qty on " + table + " (qty)");
    return table;
  }
  // Rows 1..rows of a table of CreateQtyTable: qty spreads them over 0..999, grp over 0..9.
  void AddQtyRows(const std::string& table, std::int64_t rows) {
    Run("start transaction");
    processor.SetSQLText("insert into " + table + " values (:id, :qty, :grp)");
    for (std::int64_t id = 1; id <= rows; ++id) {
      processor.Params.Clear();
      for (const auto& [name, value] : {std::pair{"id", id}, std::pair{"qty", id * 7919 % 1000}, std::pair{"grp", id % 10}}) {
        TLDBSQLParam& param = processor.Params.AddParam();
        param.Name = name;
        param.SetAsLargeInt(value);
      }
      processor.ExecSQL();
    }
    processor.Params.Clear();
    Run("commit");
  }

  struct Measured {
    Rows Read;
    std::int64_t Peak = 0;  // the most the query held at once, over what was held before it
  };
  // Runs the query, reads its rows and lets go of them.
  Measured Measure(const std::string& sql) {
    const std::int64_t before = EngineMemoryManager.AllocatedBytes();
    EngineMemoryManager.ResetPeakAllocatedBytes();
    Measured measured;
    measured.Read = Query(sql);
    measured.Peak = EngineMemoryManager.PeakAllocatedBytes() - before;
    processor.ReleaseRows();
    return measured;
  }
};

TEST_P(WorkingMemory, AQueryPastTheWorkingMemoryGivesTheRowsItGivesInMemory) {
  AddRows(1, 16000);
  // Groupings of a few dozen groups hold their groups, not their rows, in memory whatever the
  // budget, or past a small one sort the rows instead; either way their memory is small.
  const std::vector<std::string> fewGroups{
      "select name, count(*), sum(id), max(id), min(name) from " + t + " group by name",
      "select grp, amount, count(*), sum(id), max(id), min(name) from " + t + " group by grp, amount"};
  std::vector<std::string> queries = fewGroups;
  for (const std::string order : {"grp", "name desc", "grp desc, amount", "amount desc, name, id desc", "name, grp"})
    queries.push_back("select id, name, grp, amount from " + t + " order by " + order);
  // Groups of nulls and of names in both cases of letters, a group per row.
  queries.push_back("select grp, id, count(*) from " + t + " group by grp, id having sum(amount) > 90");
  // A row limit keeps its order in an index of the result table, which the rows fill.
  queries.push_back("select top 12000 " + t + ".id, " + u + ".label from " + t + " inner join " + u + " on " + t +
                    ".grp = " + u + ".grp order by label desc");
  // Rows without an order come in the order they were produced (a join walked once makes
  // them as they are read instead; see the streamed join tests).
  queries.push_back("select id, name, amount * 2 from " + t + " where name <> 'n1'");
  // DISTINCT past the working memory finds the repeats by sorting, and keeps the first row of
  // each value where it came: nulls, names in both cases of letters, a filter, an order above
  // it, a join below it.
  queries.push_back("select distinct amount, name, id / 2 from " + t);
  queries.push_back("select distinct name, id / 3 from " + t + " where grp <> 2");
  queries.push_back("select distinct amount, id / 2 from " + t + " order by amount desc");
  queries.push_back("select distinct " + u + ".label, id / 2 from " + t + " inner join " + u + " on " + t +
                    ".grp = " + u + ".grp");
  for (const std::string& sql : queries) {
    SCOPED_TRACE(sql);
    EngineMemoryManager.SetWorkingMemoryLimit(0);
    const Measured inMemory = Measure(sql);
    EngineMemoryManager.SetWorkingMemoryLimit(kSmallWorkingMemory);
    const Measured spilled = Measure(sql);
    ASSERT_FALSE(inMemory.Read.empty());
    EXPECT_EQ(spilled.Read, inMemory.Read);
    if (std::find(fewGroups.begin(), fewGroups.end(), sql) == fewGroups.end()) {
      EXPECT_LT(spilled.Peak, inMemory.Peak / 2);
    } else {
      EXPECT_LT(inMemory.Peak, 4 * kSmallWorkingMemory);
      EXPECT_LT(spilled.Peak, 4 * kSmallWorkingMemory);
    }
  }
}

// Three times the rows of a query past the working memory take about the same memory (held
// in memory, they would take three times as much): a little more only while its sorted runs
// are merged.
TEST_P(WorkingMemory, AQueryPastTheWorkingMemoryHoldsNoMoreMemoryForMoreRows) {
  EngineMemoryManager.SetWorkingMemoryLimit(kSmallWorkingMemory);
  const std::vector<std::string> queries{
      "select id, name from " + t + " order by amount desc, name, id desc",
      "select id, count(*) from " + t + " group by id",
      "select " + t + ".id, " + u + ".label from " + t + " inner join " + u + " on " + t + ".grp = " + u + ".grp",
      "select distinct id, name from " + t};
  AddRows(1, 8000);
  std::vector<std::int64_t> fewRowsPeak;
  for (const std::string& sql : queries) fewRowsPeak.push_back(Measure(sql).Peak);
  AddRows(8001, 24000);
  for (std::size_t i = 0; i < queries.size(); ++i) {
    SCOPED_TRACE(queries[i]);
    const Measured many = Measure(queries[i]);
    ASSERT_EQ(many.Read.size(), 24000u);
    EXPECT_LT(many.Peak, fewRowsPeak[i] + fewRowsPeak[i] / 2);
  }
}

// A grouping holds its groups, not its rows: twenty times the rows into the same groups take
// about the same memory.
TEST_P(WorkingMemory, AGroupingHoldsItsGroupsNotItsRows) {
  const std::vector<std::string> queries{
      "select grp, count(*), sum(amount), min(name), max(id) from " + t + " group by grp",
      "select name, grp, count(distinct grp), avg(amount) from " + t + " group by name, grp"};
  // Measured after a run of its own, so that what the statement before held is let go of first.
  const auto measureAgain = [&](const std::string& sql) {
    Measure(sql);
    return Measure(sql);
  };
  AddRows(1, 10000);
  std::vector<Measured> few;
  for (const std::string& sql : queries) few.push_back(measureAgain(sql));
  // Rows 10,001 to 200,000: copies of the first 10,000 under new ids.
  for (int copy = 1; copy < 20; ++copy)
    Run("insert into " + t + " select id + " + std::to_string(copy * 10000) + ", name, grp, amount from " + t +
        " where id <= 10000");
  for (std::size_t i = 0; i < queries.size(); ++i) {
    SCOPED_TRACE(queries[i]);
    const Measured many = measureAgain(queries[i]);
    ASSERT_EQ(many.Read.size(), few[i].Read.size());
    EXPECT_LT(many.Peak, few[i].Peak + few[i].Peak / 4);
  }
}

// Each group's DISTINCT values start in a small set that grows: thousands of groups of a few
// rows each hold, with two DISTINCT aggregates, about what their values take beyond what they
// hold without, and stay within the working memory as groups (sets that each started at a whole
// block of cells took the groups past it after a few hundred, and the grouping fell back to
// sorting every row).
TEST_P(WorkingMemory, ManyGroupsWithDistinctAggregatesHoldTheirValuesNotABlockEach) {
  constexpr int kRows = 20000;
  constexpr std::int64_t kWorkingMemory = 16 << 20;
  constexpr std::int64_t kBytesPerValue = 128;  // a held cell and a node of the set's order
  AddRows(1, kRows);
  // u, made again with the group keys (a GROUP BY takes columns only).
  Run("drop table " + u);
  Run("create table " + u + " (id integer, by10 integer, by4 integer, by2 integer, amount float, grp integer)");
  Run("insert into " + u + " select id, id / 10, id / 4, id / 2, amount, grp from " + t);
  EngineMemoryManager.SetWorkingMemoryLimit(kWorkingMemory);
  struct Case {
    std::string Key;
    std::size_t Groups;
  };
  for (const Case& c : {Case{"by10", 2001}, Case{"by4", 5001}, Case{"by2", 10001}}) {
    SCOPED_TRACE(c.Key);
    const auto sql = [&](const std::string& aggregates) {
      return "select " + c.Key + ", " + aggregates + " from " + u + " group by " + c.Key;
    };
    Measure(sql("count(amount)"));
    const Measured plain = Measure(sql("count(amount), sum(grp)"));
    const Measured distinct = Measure(sql("count(distinct amount), sum(distinct grp)"));
    ASSERT_EQ(distinct.Read.size(), c.Groups);
    EXPECT_LT(distinct.Peak, kWorkingMemory);
    EXPECT_LT(distinct.Peak - plain.Peak, 2 * kRows * kBytesPerValue);
  }
}

// DISTINCT with a small working memory over rows of long texts, more than it holds, sorts them
// in runs of many rows (a run per row, each merged again and again, took minutes) and gives the
// rows it gives in memory.
TEST_P(WorkingMemory, DistinctWithASmallWorkingMemoryGivesTheRowsItGivesInMemory) {
  AddRows(1, 20000);
  const std::string sql = "select distinct name || ' of a row longer than a cell', id / 2 from " + t;
  EngineMemoryManager.SetWorkingMemoryLimit(0);
  const Rows inMemory = Query(sql);
  EngineMemoryManager.SetWorkingMemoryLimit(256 << 10);
  const Rows small = Query(sql);
  ASSERT_EQ(inMemory.size(), 20000u);
  EXPECT_EQ(small, inMemory);
}

// The conditions of a DELETE of a tenth of the rows of AddQtyRows: through the index on qty, and
// by a walk over every row.
const std::vector<std::string> kTenthOfTheRows{"qty >= 100 and qty < 200", "grp = 3"};

// A DELETE of a tenth of the rows takes them out in batches of a bounded number of rows, fewer
// under a small working memory, the rows and the index entries it holds counted by the engine,
// the commit's journal included: five times the rows take about the same memory, a little more
// on a file for the pages changed, which the commit lists, with the default working memory as
// with a small one (held whole, they took five times as much; marks of every row an index
// search finds, a bit for each place of a row, and a list of the pages a batch changed beside
// the cache's took half as much again). Every row the condition accepts
// goes and no other, and the count goes back to where it was once the DELETE is committed, by
// its transaction or alone: the commit's page lists, journal buffers and the undo of a MEMORY
// table's rows are counted, and what a large commit took of them does not stay. Alone, what
// undoes its rows holds no more memory for more rows either (an entry held for each took eight
// bytes a row).
TEST_P(WorkingMemory, ADeleteHoldsItsBatchNotTheTable) {
  enum class Commit { OfATransaction, OfTheStatement };
  // Each case on a table of its own, dropped at its end: a DELETE of the rows each case left
  // took a fifth of the test's time.
  const auto deleteATenthOf = [&](std::int64_t rows, const std::string& condition, Commit commit) {
    const std::string table = CreateQtyTable();
    AddQtyRows(table, rows);
    const std::int64_t before = EngineMemoryManager.AllocatedBytes();
    EngineMemoryManager.ResetPeakAllocatedBytes();
    // Alone, its own commit ends what it kept to undo its rows; a transaction's commit also
    // closes the table a DELETE keeps for the next one.
    if (commit == Commit::OfATransaction) Run("start transaction");
    EXPECT_EQ(Run("delete from " + table + " where " + condition), rows / 10);
    if (commit == Commit::OfATransaction) Run("commit");
    // What the commit took, its page lists, journal and undo among them, goes back with it; of a
    // statement's own commit, a list the next one fills again may keep its room.
    EXPECT_LE(EngineMemoryManager.AllocatedBytes(),
              before + (commit == Commit::OfTheStatement ? static_cast<std::int64_t>(kMostKeptRoomBytes) : 0));
    const std::int64_t peak = EngineMemoryManager.PeakAllocatedBytes() - before;
    EXPECT_EQ(Query("select count(*) from " + table + " where " + condition), (Rows{{"0"}}));
    EXPECT_EQ(Query("select count(*) from " + table), (Rows{{std::to_string(rows - rows / 10)}}));
    processor.ReleaseRows();
    Run("drop table " + table);
    return peak;
  };
  struct Case {
    std::int64_t WorkingMemory;  // 0: the default
    std::int64_t FewRows;        // a tenth of them is more than a batch
  };
  for (const Case& c : {Case{kSmallWorkingMemory, 20000}, Case{0, 50000}}) {
    EngineMemoryManager.SetWorkingMemoryLimit(c.WorkingMemory);
    for (const std::string& condition : kTenthOfTheRows) {
      SCOPED_TRACE(condition + " with a working memory limit of " + std::to_string(c.WorkingMemory));
      const std::int64_t fewRowsPeak = deleteATenthOf(c.FewRows, condition, Commit::OfATransaction);
      const std::int64_t peak = deleteATenthOf(5 * c.FewRows, condition, Commit::OfATransaction);
      EXPECT_GT(fewRowsPeak, 0);
      EXPECT_LT(peak, fewRowsPeak + fewRowsPeak / 4);
      const std::int64_t fewRowsAlonePeak = deleteATenthOf(c.FewRows, condition, Commit::OfTheStatement);
      const std::int64_t alonePeak = deleteATenthOf(5 * c.FewRows, condition, Commit::OfTheStatement);
      EXPECT_GT(fewRowsAlonePeak, 0);
      EXPECT_LT(alonePeak, fewRowsAlonePeak + fewRowsAlonePeak / 4);
    }
  }
}

// A DELETE in batches of a few dozen rows takes every row its condition accepts and no other,
// the search going on after each batch from where it stopped, in the order of the index it
// scans or of the table: through a range of an index and an "=" of another, with a condition
// the index leaves for the rows, through the primary key, and by a walk over every row.
TEST_P(WorkingMemory, ADeleteInSmallBatchesTakesEveryRowItsConditionAccepts) {
  constexpr std::int64_t kRows = 20000;
  // Batches of 64 rows.
  EngineMemoryManager.SetWorkingMemoryLimit(64 * 4 * static_cast<std::int64_t>(sizeof(RecordID)));
  const std::string table = CreateQtyTable();
  Run("create index " + table + "_grp on " + table + " (grp)");
  AddQtyRows(table, kRows);
  std::int64_t left = kRows;
  for (const std::string condition : {"qty >= 100 and qty < 200", "grp = 7", "qty >= 300 and qty < 500 and grp = 3",
                                      "id > 15000 and id <= 17000", "id + 0 > 18000"}) {
    SCOPED_TRACE(condition);
    const Rows accepted = Query("select count(*) from " + table + " where " + condition);
    ASSERT_EQ(accepted.size(), 1u);
    const std::int64_t deleted = std::stoll(accepted[0][0]);
    ASSERT_GT(deleted, 64);
    EXPECT_EQ(Run("delete from " + table + " where " + condition), deleted);
    left -= deleted;
    EXPECT_EQ(Query("select count(*) from " + table + " where " + condition), (Rows{{"0"}}));
    EXPECT_EQ(Query("select count(*) from " + table), (Rows{{std::to_string(left)}}));
    // The index finds the rows left, as the table holds them.
    EXPECT_EQ(Query("select count(*) from " + table + " where qty >= 0"), (Rows{{std::to_string(left)}}));
  }
  processor.ReleaseRows();
  Run("drop table " + table);
}

// A DELETE in batches inside a transaction is taken back whole by its rollback: through an
// index, by a walk over every row, and of every row.
TEST_P(WorkingMemory, ADeleteInBatchesIsTakenBackWhole) {
  if (!OnFile()) GTEST_SKIP() << "a rollback leaves the rows of a MEMORY table as they are";
  EngineMemoryManager.SetWorkingMemoryLimit(kSmallWorkingMemory);
  const std::string table = CreateQtyTable();
  AddQtyRows(table, 50000);
  struct Case {
    std::string Where;
    std::int64_t Deleted;
  };
  for (const Case& c : {Case{" where " + kTenthOfTheRows[0], 5000}, Case{" where " + kTenthOfTheRows[1], 5000},
                        Case{"", 50000}}) {
    SCOPED_TRACE(c.Where);
    Run("start transaction");
    EXPECT_EQ(Run("delete from " + table + c.Where), c.Deleted);
    Run("rollback");
    EXPECT_EQ(Query("select count(*) from " + table + c.Where), (Rows{{std::to_string(c.Deleted)}}));
    EXPECT_EQ(Query("select count(*) from " + table), (Rows{{"50000"}}));
    processor.ReleaseRows();
  }
  Run("drop table " + table);
}

// A DELETE whose condition fails on a row many batches into the table, or an UPDATE whose new
// values do, outside a transaction, leaves every row where and as it was, with its index
// entries: by a walk over every row, and through the index, whose order meets the rows of qty
// 190 after those of every lower qty. What undoes tens of thousands of rows outgrows the memory
// a MEMORY table's undo holds, and is read back from where it went.
TEST_P(WorkingMemory, AChangeThatFailsAfterManyBatchesChangesNothing) {
  EngineMemoryManager.SetWorkingMemoryLimit(kSmallWorkingMemory);
  const std::string table = CreateQtyTable();
  AddQtyRows(table, 50000);
  const std::string sums = "select sum(qty), sum(grp), sum(id * qty) from " + table;
  const Rows before = Query(sums);
  const std::string tenth = " where qty >= 100 and qty < 200";
  for (const std::string& change : {"delete from " + table + " where 1 / (id - 45000) = 0",
                                    "delete from " + table + tenth + " and 1 / (qty - 190) = 0",
                                    "update " + table + " set qty = qty + 1000, grp = 1 / (id - 45000)",
                                    "update " + table + " set qty = qty + 1000 + 1 / (qty - 190)" + tenth}) {
    SCOPED_TRACE(change);
    EXPECT_EQ(CodeOfRun(change), static_cast<int>(EngineError::DivisionFailed));
    EXPECT_EQ(Query("select count(*) from " + table), (Rows{{"50000"}}));
    EXPECT_EQ(Query("select count(*) from " + table + " where qty >= 100 and qty < 200"), (Rows{{"5000"}}));
    EXPECT_EQ(Query("select count(*) from " + table + " where qty >= 1000"), (Rows{{"0"}}));
    EXPECT_EQ(Query(sums), before);
  }
  processor.ReleaseRows();
  Run("drop table " + table);
}

TEST_P(WorkingMemory, RowsLetGoOfGiveBackAllTheirMemory) {
  AddRows(1, 2000);
  for (const std::int64_t limit : {std::int64_t{0}, kSmallWorkingMemory}) {
    EngineMemoryManager.SetWorkingMemoryLimit(limit);
    for (const std::string& sql : {"select id, name from " + t + " order by amount, name",
                                  "select grp, count(*) from " + t + " group by grp",
                                  "select " + t + ".id, " + u + ".label from " + t + " inner join " + u + " on " + t +
                                      ".grp = " + u + ".grp"}) {
      SCOPED_TRACE(sql + " with a working memory limit of " + std::to_string(limit));
      const std::int64_t before = EngineMemoryManager.AllocatedBytes();
      EXPECT_FALSE(Query(sql).empty());
      EXPECT_GT(EngineMemoryManager.AllocatedBytes(), before);
      processor.ReleaseRows();
      EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, WorkingMemory, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
