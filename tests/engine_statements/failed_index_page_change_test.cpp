// A DELETE that empties and underfills index leaves merges them into their neighbours, and the
// nodes above in turn; an INSERT of many rows among the keys splits leaves, and the nodes above
// in turn where the tree has three levels. Here the statement
// runs out of memory at every point a rising memory limit reaches, or has its n-th page read
// fail for each n in turn, with a page cache so small that the neighbours and parents a merge
// or split reads come from the file, so that it is cut short between any two of its reads.
// After each failure every index is a sound tree that reaches exactly the rows a scan of the
// table finds: in the transaction the failure left (where a failed INSERT's rows are gone
// again), after its rollback, and once the database is opened again; and the statement that met
// the failure reports it. For one- and two-column keys, unique and not, and a key of sixteen
// columns, on a file and in MEMORY.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "dbengine/storage/btree/btree_record_index.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/indexes/base_index_manager.h"
#include "dbengine/storage/pages/page_manager.h"
#include "dbengine/storage/tables/table_data.h"
#include "support/index_reach.h"
#include "support/failing_run.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test::failed_index_change {
namespace {

constexpr std::int32_t kRows = 320;
// The rows the DELETE of kChanges takes: all up to kLastEmptied, each fifth kept after it.
constexpr std::int32_t kFirstDeleted = 21;
constexpr std::int32_t kLastEmptied = 160;
constexpr std::int32_t kLastDeleted = 300;
// Each run gives the statement this much more memory than the one before: an eighth of a page.
constexpr std::int32_t kHeadroomStep = 512;
// Clean pages the cache keeps, a sweep of failing reads for each: fewer than a merge reads,
// more than a descent pins; and one, which a record page and the page-index leaf that counts
// its records cannot share, so that a change reads the one after it has read the other.
struct PageCache {
  std::int32_t cachedPages;
  // Reads the failure moves on by each run: with one page nearly every step of a change
  // reads, and a failure at every other read still meets each kind of it.
  std::int32_t step;
};
const std::vector<PageCache> kPageCaches = {{6, 1}, {1, 2}};

struct ChangedKey {
  const char* name;
  const char* create;  // '$' stands for the table
  std::int32_t levels;  // of its tree before the change
  // Whether the table has the wide columns, which stand for '@' in its statements.
  bool wide = false;
};

// The key of the widest case: sixteen text columns (text is indexed by its first twenty
// characters), so that a page holds about a dozen entries and the tree has three levels, whose
// inner nodes split and merge in turn after their children.
constexpr int kWideColumns = 16;

// The wide columns, each as `format` gives it with any '#' standing for its number, joined by
// commas.
std::string EachWideColumn(const std::string& format) {
  std::string list;
  for (int column = 1; column <= kWideColumns; ++column) {
    std::string item = format;
    if (const std::size_t at = item.find('#'); at != std::string::npos) item.replace(at, 1, std::to_string(column));
    list += (column > 1 ? ", " : "") + item;
  }
  return list;
}

// Wide keys, so that a leaf holds a few dozen entries and the tree has inner nodes.
const std::vector<ChangedKey> kChangedKeys = {
    {"OneColumnUnique", "create unique index $_k on $ (code)", 2},
    {"OneColumnRepeated", "create index $_k on $ (grp)", 1},
    {"TwoColumnsUnique", "create unique index $_k on $ (grp, code)", 2},
    {"TwoColumnsRepeated", "create index $_k on $ (grp, part)", 2},
    {"ThreeLevels", "create index $_k on $ (@)", 3, true},
};

// A statement that changes the index pages, '$' standing for the table.
struct Change {
  const char* sql;
  // Whether its failure takes back the rows it changed before (inserted rows are deleted
  // again; deleted rows stay deleted until the transaction ends).
  bool undoneOnFailure;
};

// A run of rows goes whole, then every row but each fifth: leaves of the keys that follow the
// id empty, the leaves of the others are left underfilled. Rows with codes each right after one
// held come among the keys and split their leaves.
const std::vector<Change> kChanges = {
    {"delete from $ where id >= 21 and id <= 300 and (id <= 160 or kept = 0)", false},
    {"insert into $ select id + 1000, grp, part + 100, kept, code || 'x'@ from $ where id <= 60", true},
};

// The primary key and the key of the case.
constexpr std::int32_t kIndexesOfTheTable = 2;

bool Deleted(std::int32_t id) {
  return id >= kFirstDeleted && id <= kLastDeleted && (id <= kLastEmptied || id % 5 != 0);
}

class FailedIndexPageChange : public ::testing::TestWithParam<std::tuple<Storage, ChangedKey>>,
                              private SmallPageCache,
                              public StatementSession {
protected:
  // Every database the test opens has the page cache of the first of kPageCaches.
  FailedIndexPageChange()
      : SmallPageCache(kPageCaches.front().cachedPages), StatementSession(std::get<0>(GetParam())) {}
  using StatementSession::Run;

  std::string On(const std::string& sql) const { return OnTable(sql, t); }
  // The statement with '@' standing for the wide columns as `wide` lists them where the case
  // has them, else for nothing.
  static std::string WithWideColumns(std::string sql, const std::string& wide) {
    if (const std::size_t at = sql.find('@'); at != std::string::npos)
      sql.replace(at, 1, std::get<1>(GetParam()).wide ? wide : "");
    return sql;
  }

  // The database opened again with a cache of `pages` clean pages.
  void ReopenWithCachedPages(std::int32_t pages) {
    TLDBPageManager::SetDefaultPageCacheLimit(pages);
    session.SetConnected(false);
    session.SetConnected(true);
  }

  void Insert(std::int32_t from, std::int32_t to) {
    Run("start transaction");
    for (std::int32_t id = from; id <= to; ++id) {
      const std::string wide = ", " + EachWideColumn("'" + std::to_string(100000 + id) + std::string(13, 'f') + "'");
      Run(On(WithWideColumns("insert into $ values (" + std::to_string(id) + ", " + std::to_string(id % 3) + ", " +
                                 std::to_string(id / 7) + ", " + (id % 5 == 0 ? "1" : "0") + ", '" +
                                 std::string(90, 'k') + std::to_string(100000 + id) + "'@)",
                             wide)));
    }
    Run("commit");
  }

  // The levels of the case's tree: the key path to its first entry leads through them all.
  std::int32_t LevelsOfTheChangedKey() {
    TableCursor cursor(session, t);
    const TLDBIndexDef* key = cursor->GetIndexDefs().FindIndexDef(On("$_k"));
    if (key == nullptr) return 0;
    auto& index = dynamic_cast<TLDBBTreeRecordIndex&>(cursor->TableData->IndexManager->GetIndex(key->ObjectID));
    TLDBKeyPath keyPath;
    index.GoFirst(session.SessionID, keyPath);
    return keyPath.Count;
  }

  // Each index keeps the rules of its tree and reaches the rows a scan finds, which hold
  // every row the DELETE does not take (and exactly the rows before the statement when
  // `whole`).
  // The rows a scan finds.
  std::size_t ExpectIndexesSound(const char* when, bool whole) {
    SCOPED_TRACE(when);
    {
      TableCursor cursor(session, t);
      const TLDBIndexDefs& indexes = cursor->GetIndexDefs();
      for (std::int32_t i = 0; i < indexes.GetCount(); ++i) {
        auto& index = dynamic_cast<TLDBBTreeRecordIndex&>(
            cursor->TableData->IndexManager->GetIndex(indexes.GetIndexDef(i).ObjectID));
        try {
          index.CheckIntegrity(session.SessionID);
        } catch (const ELDBException& error) {
          ADD_FAILURE() << indexes.GetIndexDef(i).Name << ": " << error.Message();
        }
      }
    }
    const std::vector<std::int32_t> scanned = ExpectEveryIndexReachesScannedIds(session, t, kIndexesOfTheTable);
    std::size_t kept = 0;
    for (std::int32_t id = 1; id <= kRows; ++id) kept += whole || !Deleted(id) ? 1 : 0;
    if (whole) {
      EXPECT_EQ(scanned.size(), kept);
    } else {
      EXPECT_GE(scanned.size(), kept);
    }
    return scanned.size();
  }

  // The failure moves on by `step` each run until the statement no longer reaches it; the runs
  // that failed.
  int SweepUntilUnreached(const FailingRun& failingRun, std::int32_t step) {
    int failures = 0;
    SweepFailurePoints(step, [&](std::int32_t point) {
      Run("start transaction");
      const FailingRunOutcome run = failingRun(point, [&] { Run(changeSql_); });
      if (!run.Reached) {
        Run("commit");
        ExpectIndexesSound("once the statement met no failure", false);
        return false;
      }
      failures += run.Failed ? 1 : 0;
      // A page a merge or split cannot read, however far up the tree, fails the statement: an
      // error passed over would leave the damage to the next reader.
      EXPECT_TRUE(run.Failed) << "the statement met its failure and went on";
      const std::size_t left =
          ExpectIndexesSound("in the transaction the failure left", run.Failed && change_.undoneOnFailure);
      // A DELETE that took rows before its failure cannot give them back: nothing but the
      // rollback may follow it.
      EXPECT_EQ(CodeOfRun(On("select count(*) from $")), left < static_cast<std::size_t>(kRows) ? kMustRollBack : 0);
      Run("rollback");
      // Rows of MEMORY take effect at once: a rollback there gives back no row.
      if (!OnFile()) {
        Run(On("delete from $ where id >= " + std::to_string(kFirstDeleted)));
        Insert(kFirstDeleted, kRows);
      }
      ExpectIndexesSound("after the rollback", true);
      if (OnFile()) {
        session.SetConnected(false);
        session.SetConnected(true);
        ExpectIndexesSound("opened again", true);
      }
      return true;
    });
    return failures;
  }

  // Runs the sweep over `change` on a new table with the case's key.
  void SweepOnNewTable(const Change& change, const FailingRun& failingRun, std::int32_t step) {
    change_ = change;
    changeSql_ = On(WithWideColumns(change.sql, ", " + EachWideColumn("w# || 'x'")));
    const std::string create =
        WithWideColumns("create table $ (id integer primary key, grp integer, part integer, kept integer, "
                        "code varchar(120)@)",
                        ", " + EachWideColumn("w# varchar(20)"));
    RunOnNewTable(*this, create, [&] {
      Run(On(WithWideColumns(std::get<1>(GetParam()).create, EachWideColumn("w#"))));
      Insert(1, kRows);
      EXPECT_EQ(LevelsOfTheChangedKey(), std::get<1>(GetParam()).levels);
      EXPECT_GT(SweepUntilUnreached(failingRun, step), 0);
    });
  }

  Change change_;
  std::string changeSql_;
};

TEST_P(FailedIndexPageChange, EveryIndexStaysWholeWhereverMemoryRunsOut) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.sql);
    SweepOnNewTable(change, MemoryRunningOut(), kHeadroomStep);
  }
}

TEST_P(FailedIndexPageChange, EveryIndexStaysWholeWhereverAPageReadFails) {
  if (!OnFile()) GTEST_SKIP() << "MEMORY reads no page";
  for (const PageCache& cache : kPageCaches) {
    SCOPED_TRACE(std::to_string(cache.cachedPages) + " cached pages");
    ReopenWithCachedPages(cache.cachedPages);
    for (const Change& change : kChanges) {
      SCOPED_TRACE(change.sql);
      SweepOnNewTable(change, PageReadsFailing(FailingReads::One), cache.step);
    }
  }
}

std::string ChangedKeyName(const ::testing::TestParamInfo<std::tuple<Storage, ChangedKey>>& info) {
  return std::string(std::get<0>(info.param) == Storage::File ? "File_" : "Memory_") + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(BothStores, FailedIndexPageChange,
                         ::testing::Combine(::testing::Values(Storage::File, Storage::Memory),
                                            ::testing::ValuesIn(kChangedKeys)),
                         ChangedKeyName);

}  // namespace
}  // namespace ldb::statements_test::failed_index_change
