// A one-row change whose keys go into several indexes, one index after another: when one index
// fails, the indexes before it give their steps back, and that can fail in turn. Here the change
// runs out of memory at every point a rising limit reaches, or has two page reads in a row fail
// at a point that moves on read by read, with a page cache so small that a give-back reads the
// pages of its index again. After each failure the statement reports an error; the transaction
// either goes on with the table exactly as before the statement, or takes nothing but its
// ROLLBACK; and every index then holds one entry for each row a scan of the table finds, in the
// session and once a file is opened again. Inside a transaction and alone, on a file and in
// MEMORY (where the rows a rolled back transaction changed stay, with their keys).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/storage/btree/btree_record_index.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/indexes/base_index_manager.h"
#include "dbengine/storage/tables/table_data.h"
#include "support/failing_run.h"
#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test::failed_key_give_back {
namespace {

constexpr std::int32_t kRows = 400;
// The primary key and two text keys, each stored as a prefix, so that a DELETE takes both out
// of their trees at once rather than holding them.
constexpr std::int32_t kIndexes = 3;
// Clean pages the cache of a file keeps: each index read after another reads its pages anew.
constexpr std::int32_t kCachedPages = 1;
constexpr std::int32_t kHeadroomStep = 256;

struct OneRowChange {
  const char* name;
  const char* sql;  // '$' stands for the table
};

// Each takes, gives or moves the row's key in every index.
const std::vector<OneRowChange> kChanges = {
    {"insert", "insert into $ values (1000, 'code-new-000000000000000000', 'name-new-00000000000000000')"},
    {"delete", "delete from $ where id = 170"},
    {"update", "update $ set id = 1170, code = code || 'x', name = 'a' || name where id = 170"},
};

class FailedKeyGiveBack : public StoreStatementFixture {
public:
  std::string On(const std::string& sql) const { return OnTable(sql, table_); }

  // Every row's values, sorted.
  Rows StoredRows() {
    Rows rows = Query(On("select id, code, name" + std::string(withNote_ ? ", note" : "") + " from $"));
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // Each index holds one entry for each row a scan finds, and reaches every such row: a cursor
  // on an index passes over a key left for a row that is gone, which stays in the tree all the
  // same.
  void ExpectOneEntryPerRow() {
    const std::size_t rows = ExpectEveryIndexReachesScannedIds(session, table_, kIndexes).size();
    TableCursor cursor(session, table_);
    const TLDBIndexDefs& indexes = cursor->GetIndexDefs();
    for (std::int32_t i = 0; i < indexes.GetCount(); ++i) {
      auto& index = dynamic_cast<TLDBBTreeRecordIndex&>(
          cursor->TableData->IndexManager->GetIndex(indexes.GetIndexDef(i).ObjectID));
      std::size_t entries = 0;
      TLDBKeyPath keyPath;
      for (bool at = index.GoFirst(session.SessionID, keyPath); at; at = index.GoNext(session.SessionID, keyPath))
        ++entries;
      EXPECT_EQ(entries, rows) << "entries of " << indexes.GetIndexDef(i).Name;
    }
  }

  // The indexes hold the rows a scan finds, which are `expected` when it is given; for a file
  // again once it is opened anew.
  void ExpectIndexesReachTheRows(const char* when, const Rows* expected) {
    SCOPED_TRACE(when);
    if (expected != nullptr) {
      EXPECT_EQ(StoredRows(), *expected);
    }
    ExpectOneEntryPerRow();
    if (!OnFile() || session.InTransaction) return;
    session.SetConnected(false);
    session.SetConnected(true);
    if (expected != nullptr) {
      EXPECT_EQ(StoredRows(), *expected);
    }
    ExpectOneEntryPerRow();
  }

  // The change with its failure moved on by `step` each run until it no longer meets it; the
  // runs that left the transaction to be rolled back.
  int Sweep(const std::string& sql, bool inTransaction, const FailingRun& failingRun, std::int32_t step) {
    int mustRollBack = 0;
    const auto checkFailedRun = [&](const FailingRunOutcome& run) {
      // A failed read the statement reports is the first it met, not one its clean-up met after
      // it. (A record that cannot be stored is reported as refused, whatever the reason.)
      if (run.Reported.starts_with("Cannot read page")) {
        EXPECT_TRUE(run.Reported.starts_with(run.FirstRaised + " -"))
            << run.Reported << ", first raised: " << run.FirstRaised;
      }
      if (!inTransaction) {
        ExpectIndexesReachTheRows("after the failed change alone", &filled_);
      } else if (const int next = CodeOfRun(On("select count(*) from $")); next == 0) {
        ExpectIndexesReachTheRows("in the transaction that goes on", &filled_);
        Run("commit");
        ExpectIndexesReachTheRows("after its commit", &filled_);
      } else {
        ++mustRollBack;
        ExpectOnlyTheRollbackLeft(*this, next);
        // Rows of MEMORY take effect at once: what the change left stays, and its indexes
        // must reach it.
        ExpectIndexesReachTheRows("after the rollback", OnFile() ? &filled_ : nullptr);
      }
    };
    SweepStatementFailure(*this, sql, inTransaction, failingRun, step, checkFailedRun, [&] { Refill(); });
    return mustRollBack;
  }

  void Fill() {
    Run("start transaction");
    for (std::int32_t id = 1; id <= kRows; ++id) {
      const std::string n = std::to_string(100000 + id);
      Run(On("insert into $ values (" + std::to_string(id) + ", 'code-" + n + "-000000000000', 'name-" + n +
             "-00000000000'" + (withNote_ ? ", 'note of " + n + "'" : std::string()) + ")"));
    }
    Run("commit");
  }

  // The table as Fill left it, after a change that went through or stayed in MEMORY.
  void Refill() {
    if (StoredRows() == filled_) return;
    Run(On("delete from $"));
    Fill();
  }

  // The table the changes work on, filled; the second table of the session, which has a memo
  // column `note` as well, when `withNote`.
  void MakeTable(bool withNote) {
    withNote_ = withNote;
    table_ = withNote ? u : t;
    Run(On("create table $ (id integer primary key, code varchar(60), name varchar(60)" +
           std::string(withNote ? ", note memo" : "") + ")"));
    Run(On("create unique index $_code on $ (code)"));
    Run(On("create index $_name on $ (name)"));
    Fill();
    filled_ = StoredRows();
    ASSERT_EQ(filled_.size(), static_cast<std::size_t>(kRows));
  }

  void SetUp() override {
    if (OnFile()) {
      smallPageCache_.emplace(kCachedPages);
      session.SetConnected(false);
      session.SetConnected(true);
    }
  }

  std::optional<SmallPageCache> smallPageCache_;
  std::string table_;
  bool withNote_ = false;
  Rows filled_;
};

// Some runs of failing reads fail a give-back as well, which leaves the change to the rollback.
const std::vector<SweptFailure> kFailures = {
    {"memory runs out", MemoryRunningOut(), kHeadroomStep, false, false},
    // Two reads in a row fail, so that the give-back of the first failure meets the second.
    {"pages unreadable", PageReadsFailing(FailingReads::Two), 1, true, true},
};

TEST_P(FailedKeyGiveBack, InATransaction) {
  MakeTable(false);
  for (const SweptFailure& failure : kFailures) {
    if (failure.fileOnly && !OnFile()) continue;
    for (const OneRowChange& change : kChanges) {
      SCOPED_TRACE(std::string(failure.name) + ", " + change.name);
      const int mustRollBack = Sweep(On(change.sql), true, failure.run, failure.step);
      if (failure.leavesRollback) {
        EXPECT_GT(mustRollBack, 0);
      }
    }
  }
}

// The failing reads are swept inside a transaction only: alone, the second of them falls on the
// rollback of the statement's own transaction rather than on a give-back.
TEST_P(FailedKeyGiveBack, Alone) {
  MakeTable(false);
  for (const SweptFailure& failure : kFailures) {
    if (failure.leavesRollback || (failure.fileOnly && !OnFile())) continue;
    for (const OneRowChange& change : kChanges) {
      SCOPED_TRACE(std::string(failure.name) + ", " + change.name);
      EXPECT_EQ(Sweep(On(change.sql), false, failure.run, failure.step), 0);
    }
  }
}

// An edit that replaces a memo value as well as the keys: a file frees the pages of the replaced
// value as it writes the new one, so an edit that fails there, in its value or in its keys, is
// left to the rollback, which brings the value back; in MEMORY the replaced value stays until the
// edit is posted, and the edit is put back whole.
TEST_P(FailedKeyGiveBack, AnEditThatReplacesAMemoValue) {
  MakeTable(true);
  const std::string edit = "update $ set id = 1170, code = code || 'x', name = 'a' || name, note = 'another note' "
                           "where id = 170";
  for (const SweptFailure& failure : kFailures) {
    if (failure.fileOnly && !OnFile()) continue;
    SCOPED_TRACE(failure.name);
    const int mustRollBack = Sweep(On(edit), true, failure.run, failure.step);
    if (OnFile()) {
      EXPECT_GT(mustRollBack, 0);
    } else {
      EXPECT_EQ(mustRollBack, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, FailedKeyGiveBack, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test::failed_key_give_back
