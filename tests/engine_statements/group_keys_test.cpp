// GROUP BY makes its groups as the rows come, in a table of groups, and sorts the rows that come
// after the groups outgrew the working memory, merged with the groups made. Every way gives the
// same rows in the same order, on a database file and in MEMORY: keys with nulls, texts in three
// cases of letters (a NOCASE index on the column included), numbers of two types meeting in one
// column, several keys, every aggregate, DISTINCT ones among them, HAVING, an ORDER BY above, and
// more groups than a small working memory holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int64_t kGroupedRows = 3000;

class GroupKeys : public StoreStatementFixture {
protected:
  GroupKeys() {
    Run("create table " + t + " (id integer, n integer, name varchar(20), f float, primary key (id))");
    Run("create index " + t + "_name on " + t + " (name nocase)");
    Run("start transaction");
    const char* cases[] = {"'abc'", "'ABC'", "'Abc'", "'abd'", "'b'", "null"};
    for (std::int64_t id = 1; id <= kGroupedRows; ++id) {
      const std::string n = id % 5 == 0 ? "null" : std::to_string(id % 7);
      // Halves from 0 to 3.5: 0 to 3 meet the integers of n.
      const std::string f = id % 6 == 0 ? "null" : std::to_string(id % 8 / 2) + (id % 2 ? ".5" : ".0");
      Run("insert into " + t + " values (" + std::to_string(id) + ", " + n + ", " + cases[(id * 7) % 6] + ", " + f +
          ")");
    }
    Run("commit");
  }
  ~GroupKeys() override { EngineMemoryManager.SetWorkingMemoryLimit(0); }

  // The rows with the working memory for the groups; with room for a few groups, whose keys
  // the rows after them both meet and miss; and with none, which sorts the rows after the first.
  struct EveryWay {
    Rows Grouped;
    Rows FewGroups;
    Rows Sorted;
  };
  EveryWay RunEveryWay(const std::string& sql) {
    EngineMemoryManager.SetWorkingMemoryLimit(0);
    EveryWay rows;
    rows.Grouped = Query(sql);
    EngineMemoryManager.SetWorkingMemoryLimit(kFewGroupsMemory);
    rows.FewGroups = Query(sql);
    EngineMemoryManager.SetWorkingMemoryLimit(1);
    rows.Sorted = Query(sql);
    EngineMemoryManager.SetWorkingMemoryLimit(0);
    return rows;
  }
  // A working memory whose share for the groups holds a few of them.
  static constexpr std::int64_t kFewGroupsMemory = 8192;
};

TEST_P(GroupKeys, GroupsMadeAsRowsComeGiveTheRowsOfSortedGroups) {
  const std::string all = "count(*), count(f), count(distinct f), sum(id), sum(distinct n), avg(f), min(name), max(name)";
  struct Case {
    std::string Sql;
    std::size_t Groups;
  };
  const std::vector<Case> cases{
      // Nulls: one group, before every number.
      {"select n, " + all + " from " + t + " group by n", 8},
      // Texts in three cases of letters and nulls; the NOCASE index does not join them.
      {"select name, " + all + " from " + t + " group by name", 6},
      {"select name, n, count(*), max(id) from " + t + " group by name, n", 48},
      // An integer and a floating-point column meeting in one: 0 to 6, the halves 0.5 to 3.5, null.
      {"select v, count(*), sum(w) from (select n as v, id as w from " + t + " union all select f, id from " + t +
           ") x group by v",
       12},
      // Columns outside aggregates read the group's last row; HAVING over aggregates not selected.
      {"select n, n * 2, count(*) from " + t + " group by n having sum(id) > 640000 and max(name) = 'b'", 0},
      {"select name from " + t + " group by name having count(distinct n) > 6", 0},
      {"select name, count(*) as c from " + t + " group by name order by c desc, name", 6},
      // More groups than a small working memory holds.
      {"select id, count(*), sum(f), min(name) from " + t + " group by id", kGroupedRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    const EveryWay rows = RunEveryWay(c.Sql);
    if (c.Groups > 0) {
      EXPECT_EQ(rows.Grouped.size(), c.Groups);
    }
    EXPECT_EQ(rows.Grouped, rows.FewGroups);
    EXPECT_EQ(rows.Grouped, rows.Sorted);
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, GroupKeys, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
