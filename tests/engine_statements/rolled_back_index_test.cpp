// A rolled-back DELETE or UPDATE of many rows leaves every index of its table as the last
// commit left it: through each index the session reaches exactly the rows a scan of the
// table finds, in the same session and after the database is opened again, and the
// statements and commits that follow work on them. On a file (plain, encrypted, shared) and
// in MEMORY.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

using Ints = std::vector<std::int32_t>;

// A change of the rows of batch 2, rolled back.
struct RolledBackChange {
  const char* Name;
  std::int32_t Rows;  // of batch 2, the rows the change works on
  const char* Sql;    // '$' stands for the table
};

// What the session does after the rollback.
enum class Then { Nothing, InsertAndCommit, DeleteCommitted };

class RolledBackChanges : public ::testing::TestWithParam<StoreCase>, public StatementSession {
protected:
  RolledBackChanges() : StatementSession(GetParam().Store, GetParam().Password, GetParam().MultiUser) {}
  using StatementSession::Run;

  // The request with every '$' replaced by the test's table.
  std::string On(std::string sql) const { return OnTable(std::move(sql), t); }

  void Insert(std::int32_t batch, std::int32_t firstId, std::int32_t count) {
    for (std::int32_t id = firstId; id < firstId + count; ++id)
      Run(On("insert into $ values (" + std::to_string(id) + ", " + std::to_string(batch) + ", 'v" +
             std::to_string(id) + "')"));
  }

  // Through each index of t the ids a scan of the table finds; on a file, the ids expected.
  // (Rows of MEMORY take effect at once: a ROLLBACK there gives back no row.)
  void ExpectEveryIndexHolds(Ints expected, const char* when) {
    SCOPED_TRACE(when);
    std::sort(expected.begin(), expected.end());
    const Ints scanned = ExpectEveryIndexReachesScannedIds(session, t, 3);
    if (OnFile()) {
      EXPECT_EQ(scanned, expected) << "table scan";
    }
  }

  // t, with 100 rows of batch 1 and the change's rows of batch 2 committed: the change rolled
  // back, then what follows, each checked in the session and after reopening.
  void RollBackThen(const RolledBackChange& change, Then then) {
    constexpr std::int32_t kFirstOfBatch2 = 1000;
    constexpr std::int32_t kAddedFrom = 50000;
    constexpr std::int32_t kAdded = 50;
    Run(On("create index $_batch on $ (batch)"));
    Run(On("create index $_v on $ (v)"));
    Run("start transaction");
    Insert(1, 1, 100);
    Insert(2, kFirstOfBatch2, change.Rows);
    Run("commit");
    Ints expected;
    for (std::int32_t id = 1; id <= 100; ++id) expected.push_back(id);
    for (std::int32_t id = kFirstOfBatch2; id < kFirstOfBatch2 + change.Rows; ++id) expected.push_back(id);

    Run("start transaction");
    Run(On(change.Sql));
    Run("rollback");
    ExpectEveryIndexHolds(expected, "after the rollback");
    switch (then) {
      case Then::Nothing: break;
      case Then::InsertAndCommit:
        Run("start transaction");
        Insert(3, kAddedFrom, kAdded);
        Run("commit");
        for (std::int32_t id = kAddedFrom; id < kAddedFrom + kAdded; ++id) expected.push_back(id);
        break;
      case Then::DeleteCommitted:
        Run("start transaction");
        {
          const std::int64_t deleted = Run(On("delete from $ where batch = 2"));
          if (OnFile()) {
            EXPECT_EQ(deleted, change.Rows);
          }
        }
        Run("commit");
        ExpectQueries({{On("select count(*) from $ where batch = 2"), {{"0"}}}});
        expected.resize(100);
        break;
    }
    ExpectEveryIndexHolds(expected, "in the same session");
    Reopen();
    ExpectEveryIndexHolds(expected, "after reopening");
  }

  void Reopen() {
    session.SetConnected(false);
    session.SetConnected(true);
  }
};

TEST_P(RolledBackChanges, EveryIndexReachesExactlyTheCommittedRows) {
  const RolledBackChange changes[] = {
      {"range delete of 200 rows under one key", 200, "delete from $ where batch = 2"},
      {"range delete of 300 rows under one key", 300, "delete from $ where batch = 2"},
      {"range delete of 3000 rows under one key", 3000, "delete from $ where batch = 2"},
      {"delete through the primary key", 300, "delete from $ where id >= 1000"},
      {"update of the indexed text column", 300, "update $ set v = 'changed ' || v where batch = 2"},
      {"delete with an update", 300,
       "update $ set v = 'changed ' || v where batch = 2 and id < 1150; delete from $ where batch = 2 and id >= 1150"},
  };
  const std::pair<Then, const char*> followUps[] = {
      {Then::Nothing, "then nothing"},
      {Then::InsertAndCommit, "then more inserts committed"},
      {Then::DeleteCommitted, "then the same delete committed"},
  };
  for (const RolledBackChange& change : changes) {
    for (const auto& [then, thenName] : followUps) {
      SCOPED_TRACE(std::string(change.Name) + ", " + thenName);
      RunOnNewTable(*this, "create table $ (id integer primary key, batch integer, v varchar(30))",
                    [&] { RollBackThen(change, then); });
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, RolledBackChanges, ::testing::ValuesIn(kEveryStoreCase), StoreCaseName);

}  // namespace
}  // namespace ldb::statements_test
