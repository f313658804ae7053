// Unique keys refused wherever the new key lies among the stored ones: above them all (rows
// numbered one after another), among them, below them, after the highest was removed or
// rolled back, in a descending or case-insensitive index.

#include <gtest/gtest.h>

#include <string>

#include "support/query_database.h"

namespace ldb::statements_test {
namespace {

class UniqueKey : public QueryDatabase {
protected:
  UniqueKey() {
    Create("k", "id integer primary key, code varchar(10)");
    Run("create unique index k_code on k (code desc nocase)");
  }
  bool Inserts(int id, const std::string& code) {
    return CodeOfRun("insert into k values (" + std::to_string(id) + ", '" + code + "')") == 0;
  }
};

TEST_P(UniqueKey, ATakenKeyIsRefusedWhereverItLies) {
  struct Step {
    std::string Sql;  // a change made before the insert, or empty
    int Id;
    std::string Code;
    bool Taken;
    bool UndoneOnlyOnFile = false;  // the in-memory store keeps no undo of a rollback
  };
  const Step steps[] = {
      {"", 1, "a", true},
      {"", 2, "b", true},
      {"", 3, "c", true},
      {"", 3, "d", false},   // the highest key again
      {"", 2, "e", false},   // a key among the others
      {"", 0, "f", true},    // below them all
      {"", 0, "g", false},
      {"", 4, "C", false},   // the index ignores case, and orders descending
      {"", 4, "0", true},
      {"delete from k where id = 4", 4, "0", true},  // the highest removed: its key is free
      {"start transaction", 5, "h", true},
      {"rollback", 5, "h", true, true},  // rolled back: free again
      {"", 5, "i", false},
      {"", 6, "H", false},
      {"", 6, "z", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Sql + " / " + std::to_string(step.Id) + " " + step.Code);
    if (!step.Sql.empty()) Run(step.Sql);
    const bool undone = !step.UndoneOnlyOnFile || GetParam() == Storage::File;
    EXPECT_EQ(Inserts(step.Id, step.Code), step.Taken && undone);
  }
  EXPECT_EQ(Query("select id, code from k order by id"),
            (Rows{{"0", "f"}, {"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "0"}, {"5", "h"}, {"6", "z"}}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, UniqueKey, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
