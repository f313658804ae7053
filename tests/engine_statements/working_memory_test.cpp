// A query's memory, as the engine's memory manager counts it, on a database file and in
// MEMORY: rows past the working memory go to a temporary file, and the query gives the same
// rows in the same order as in memory (an ORDER BY or a GROUP BY with ties, nulls, descending
// and several keys; rows without an order in the order they were produced; DISTINCT's first
// row of each value); a sort, a grouping, a join or a DISTINCT then holds no more memory for
// more rows, and a query whose rows are let go of gives back all the memory it took.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
  std::vector<std::string> queries;
  for (const std::string order : {"grp", "name desc", "grp desc, amount", "amount desc, name, id desc", "name, grp"})
    queries.push_back("select id, name, grp, amount from " + t + " order by " + order);
  // Groups of nulls and of names in both cases of letters.
  for (const std::string keys : {"name", "grp, amount"})
    queries.push_back("select " + keys + ", count(*), sum(id), max(id), min(name) from " + t + " group by " + keys);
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
    EXPECT_LT(spilled.Peak, inMemory.Peak / 2);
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
