// A transaction that has used memory up to the engine's memory limit is still rolled back whole:
// by ROLLBACK and by the session's disconnect, with the limit a little above the memory in use,
// at it and below it, and with the database's page cache at its default and tiny. Its inserts,
// updates and deletes are all undone (MEMORY keeps them, whole), and every index reaches exactly
// the rows a scan finds; on a plain, an encrypted and a shared file (each walked for its tree
// rules when the test closes it) and in MEMORY.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/storage/pages/page_manager.h"
#include "support/index_reach.h"
#include "support/memory_limit.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int32_t kRowsCommitted = 1200;
constexpr std::int32_t kIndexesRolledBack = 3;

struct TransactionCase {
  const char* Name;
  std::vector<std::string> Changes;
};

const std::vector<TransactionCase> kTransactions{
    {"inserts", {"insert into $ select id + 100000, grp, code || 'n' from $ where id <= 900"}},
    {"updates", {"update $ set grp = grp + 10, code = code || 'u' where id > 100 and id <= 1000"}},
    {"deletes", {"delete from $ where id > 200 and id <= 1100"}},
    {"all three",
     {"insert into $ select id + 100000, grp, code || 'n' from $ where id <= 400",
      "update $ set grp = 7, code = " + LongCode("u") + " || id where id > 400 and id <= 800",
      "delete from $ where id > 800 and id <= 1200 or id > 100200"}},
};

// The memory limit against the memory in use when the transaction ends: a little above it, at it,
// and below it, where every allocation would be refused.
constexpr std::int32_t kHeadrooms[]{4096, 0, -(1 << 20)};

// The clean pages the database keeps: the default, and so few that the rollback reads pages
// back from the file.
constexpr std::int32_t kCachedPages[]{0, 8};

// How the transaction ends.
enum class Ending { Rollback, Disconnect };

class RollbackAtMemoryLimit : public ::testing::TestWithParam<StoreCase>, public StatementSession {
protected:
  RollbackAtMemoryLimit() : StatementSession(GetParam().Store, GetParam().Password, GetParam().MultiUser) {}
  using StatementSession::Run;
  ~RollbackAtMemoryLimit() override { TLDBPageManager::SetDefaultPageCacheLimit(0); }

  std::string On(std::string sql) const { return OnTable(std::move(sql), t); }

  void Fill() {
    Run(On("create index $_grp on $ (grp)"));
    Run(On("create unique index $_code on $ (code)"));
    InsertLongCodeRows(*this, t, 1, kRowsCommitted);
  }

  // The database opened again with a cache of `pages` clean pages, the default for 0.
  void ReopenWithCachedPages(std::int32_t pages) {
    TLDBPageManager::SetDefaultPageCacheLimit(pages);
    session.SetConnected(false);
    session.SetConnected(true);
  }

  // Ends the transaction with the memory limit `headroom` bytes above the memory in use.
  void EndAtTheLimit(Ending ending, std::int32_t headroom) {
    const MemoryLimitForOneStatement limit(headroom);
    if (ending == Ending::Rollback)
      Run("rollback");
    else
      session.SetConnected(false);
  }
};

TEST_P(RollbackAtMemoryLimit, UndoesEveryChangeWhole) {
  for (const std::int32_t cachedPages : kCachedPages) {
    for (const Ending ending : {Ending::Rollback, Ending::Disconnect}) {
      for (const std::int32_t headroom : kHeadrooms) {
        for (const TransactionCase& transaction : kTransactions) {
          SCOPED_TRACE(std::string(transaction.Name) + (ending == Ending::Rollback ? ", rollback" : ", disconnect") +
                       ", headroom " + std::to_string(headroom) + ", cached pages " + std::to_string(cachedPages));
          RunOnNewTable(*this, "create table $ (id integer primary key, grp integer, code varchar(80))", [&] {
            Fill();
            ReopenWithCachedPages(cachedPages);
            const std::string all = On("select id, grp, code from $ order by id");
            const Rows before = Query(all);
            processor.ReleaseRows();
            Run("start transaction");
            for (const std::string& change : transaction.Changes) Run(On(change));
            const Rows changed = Query(all);
            processor.ReleaseRows();
            try {
              EndAtTheLimit(ending, headroom);
            } catch (const ELDBException& e) {
              ADD_FAILURE() << "the transaction's end was refused: " << e.what();
              if (session.InTransaction) Run("rollback");
            }
            if (!session.IsConnected()) session.SetConnected(true);
            EXPECT_FALSE(session.InTransaction);
            // Rows of MEMORY take effect at once: its tables keep the changes, whole.
            const Rows& expected = OnFile() ? before : changed;
            EXPECT_EQ(Query(all), expected);
            processor.ReleaseRows();
            EXPECT_EQ(ExpectEveryIndexReachesScannedIds(session, t, kIndexesRolledBack).size(), expected.size());
          });
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStore, RollbackAtMemoryLimit, ::testing::ValuesIn(kEveryStoreCase), StoreCaseName);

}  // namespace
}  // namespace ldb::statements_test
