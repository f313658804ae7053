// Joins whose ON clause holds more than the join's equality, mixed with WHERE conditions, on
// indexed and unindexed columns: an inner join returns the rows of the same conditions all
// written in WHERE, and every join the rows SQLite returns.

#include <gtest/gtest.h>

#include "engine_database.h"
#include "sqlite_database.h"

namespace ldb::differential {
namespace {

// jt is indexed on id, ju on g; h is indexed in neither. g holds nulls.
std::vector<Table> JoinTables() {
  const auto rows = [](std::int64_t count, std::int64_t groups) {
    std::vector<std::vector<Value>> made;
    for (std::int64_t id = 1; id <= count; ++id) {
      const Value g = id % 5 == 0 ? Value{} : Value{id % groups};
      made.push_back({id, g, (id * 37) % 100});
    }
    return made;
  };
  const char* columns = "id integer, g integer, h integer";
  return {{"jt", columns, columns, rows(14, 4)}, {"ju", columns, columns, rows(11, 3)}};
}

struct JoinCase {
  std::string Engine;
  std::string WhereForm{};  // the same question with every condition in WHERE; empty for outer joins
};

const JoinCase kJoinCases[] = {
    {"select a.id, b.id from jt a join jt b on a.g = b.g and a.id > 0 where a.id < 5 and a.g > 0",
     "select a.id, b.id from jt a, jt b where a.g = b.g and a.id > 0 and a.id < 5 and a.g > 0"},
    {"select a.id, b.id from jt a join jt b on a.g = b.g and b.id < 6",
     "select a.id, b.id from jt a, jt b where a.g = b.g and b.id < 6"},
    {"select a.id, b.id from jt a join jt b on a.g = b.g and a.h > 20 where b.id > 3",
     "select a.id, b.id from jt a, jt b where a.g = b.g and a.h > 20 and b.id > 3"},
    {"select a.id, b.h from jt a inner join jt b on a.id > 2 and a.g = b.g and b.h < 50 where b.id < 9 and a.h > 0",
     "select a.id, b.h from jt a, jt b where a.id > 2 and a.g = b.g and b.h < 50 and b.id < 9 and a.h > 0"},
    {"select a.id, b.id from jt a join jt b on a.g = b.g and (a.id > 1 and a.id < 8) where (b.id > 2 and b.id < 12)",
     "select a.id, b.id from jt a, jt b where a.g = b.g and a.id > 1 and a.id < 8 and b.id > 2 and b.id < 12"},
    {"select a.id, u.id from jt a join ju u on a.g = u.g and u.g > 0 and a.id >= 3 where a.id <= 10 and u.h < 90",
     "select a.id, u.id from jt a, ju u where a.g = u.g and u.g > 0 and a.id >= 3 and a.id <= 10 and u.h < 90"},
    {"select a.id, u.id, c.id from jt a join ju u on a.g = u.g and a.id > 1 join jt c on u.id = c.id and c.id < 9"
     " where a.id < 10 and u.g < 3",
     "select a.id, u.id, c.id from jt a, ju u, jt c where a.g = u.g and a.id > 1 and u.id = c.id and c.id < 9"
     " and a.id < 10 and u.g < 3"},
    {"select a.id, u.id from ju u join jt a on u.g = a.g and a.id between 2 and 7 where u.id in (1, 2, 4, 8)",
     "select a.id, u.id from ju u, jt a where u.g = a.g and a.id between 2 and 7 and u.id in (1, 2, 4, 8)"},
    // Outer joins keep the rows of their preserved side that the ON clause finds no partner for.
    {"select a.id, u.id from jt a left join ju u on a.g = u.g and u.id > 3 where a.id < 6"},
    {"select a.id, u.id from jt a left outer join ju u on a.g = u.g and u.h < 60 where a.id > 2 and a.h > 10"},
    {"select a.id, u.id from jt a right join ju u on a.g = u.g and a.id < 9 where u.id > 2"},
    {"select a.id, u.id from jt a full outer join ju u on a.g = u.g and u.id > 3 where a.id < 6 or u.id > 8"},
    {"select a.id, u.id from jt a left join ju u on a.g = u.g and a.id > 4 where a.h < 80"},
};

class JoinConditions : public ::testing::TestWithParam<Storage> {};

TEST_P(JoinConditions, OnConditionsGiveTheRowsOfTheirWhereFormAndOfSQLite) {
  const std::vector<Table> tables = JoinTables();
  SqliteDatabase sqlite(tables);
  EngineDatabase engine(GetParam(), tables);
  engine.Run("create index jt_id on jt (id)");
  engine.Run("create index ju_g on ju (g)");
  for (const JoinCase& c : kJoinCases) {
    SCOPED_TRACE(c.Engine);
    const Rows expected = Sorted(sqlite.Query(c.Engine));
    try {
      EXPECT_EQ(Sorted(engine.Query(c.Engine)), expected);
      if (!c.WhereForm.empty()) {
        EXPECT_EQ(Sorted(engine.Query(c.WhereForm)), expected);
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, JoinConditions, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::differential
