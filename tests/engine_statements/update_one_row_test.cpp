// One row changed by its primary key, a column at a time: read back through its key and
// through every index it holds what the UPDATE set, or, refused or rolled back, what it held;
// an index loses the old key of a column that changed and keeps the key of one that did not.
// A column of no index, an indexed column, the unique column to a free key and to a taken one,
// a row grown beyond its page, an indexed column set to null and back from it, a memo, the
// primary key itself, a value set to what it was; committed, rolled back and alone. On a
// database file, a shared one and in MEMORY.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int32_t kOneRowTableRows = 200;
constexpr std::int32_t kOneRowChangedId = 23;
constexpr const char* kColumns = "id, code, qty, price, note, memo";
enum Column { kId, kCode, kQty, kPrice, kNote, kMemo };

const std::string kGrownNote(900, 'g');

struct OneRowChange {
  const char* Name;
  std::string Before;  // committed ahead of the change; '$' stands for the table
  std::string Set;     // the change's SET list
  Column Changed;
  std::string After;   // the changed column as read back; empty: the change is refused
};

const std::vector<OneRowChange>& OneRowChanges() {
  static const std::vector<OneRowChange> cases = {
      {"a column of no index", "", "price = 7.25", kPrice, "7.25"},
      {"an indexed column", "", "qty = 99", kQty, "99"},
      {"an indexed column to what it holds", "", "qty = 3", kQty, "3"},
      {"the unique column to a free key", "", "code = 'z1'", kCode, "z1"},
      {"the unique column to a taken key", "", "code = 'c24'", kCode, ""},
      {"a row grown beyond its page", "", "note = '" + kGrownNote + "'", kNote, kGrownNote},
      {"an indexed column to null", "", "qty = null", kQty, "null"},
      {"an indexed column back from null", "update $ set qty = null where id = 23", "qty = 4", kQty, "4"},
      {"a memo", "", "memo = 'another memo'", kMemo, "another memo"},
      {"the primary key", "", "id = 500", kId, "500"},
  };
  return cases;
}

class UpdateOneRow : public ::testing::TestWithParam<StoreCase>, public StatementSession {
protected:
  UpdateOneRow() : StatementSession(GetParam().Store, GetParam().Password, GetParam().MultiUser) {}
  using StatementSession::Run;

  std::string On(const std::string& sql) const { return OnTable(sql, t); }

  // Rows of 40-character notes fill their pages, so that the grown row leaves its own.
  void Fill() {
    Run(On("create unique index $_code on $ (code)"));
    Run(On("create index $_qty on $ (qty)"));
    Run("start transaction");
    for (std::int32_t id = 1; id <= kOneRowTableRows; ++id) {
      const std::string n = std::to_string(id);
      Run(On("insert into $ values (" + n + ", 'c" + n + "', " + std::to_string(id % 5) + ", " + n + ".5, '" +
             std::string(40, static_cast<char>('a' + id % 26)) + "', 'memo " + n + "')"));
    }
    Run("commit");
  }

  Rows RowWhere(const std::string& condition) {
    return Query(On(std::string("select ") + kColumns + " from $ where " + condition));
  }

  // Through the qty index the rows a scan finds with that qty.
  void ExpectQtyIndexAgreesWithScan(const std::string& qty) {
    SCOPED_TRACE("qty " + qty);
    if (qty == "null") return;
    EXPECT_EQ(Query(On("select id from $ where qty = " + qty + " order by id")),
              Query(On("select id from $ where qty + 0 = " + qty + " order by id")));
  }

  void ExpectRowHolds(const std::vector<std::string>& before, const std::vector<std::string>& expected) {
    const std::string& id = expected[kId];
    EXPECT_EQ(RowWhere("id = " + id), Rows{expected}) << "by its key";
    EXPECT_EQ(RowWhere("code = '" + expected[kCode] + "'"), Rows{expected}) << "through the unique index";
    if (before[kId] != id) {
      EXPECT_TRUE(RowWhere("id = " + before[kId]).empty()) << "by its old key";
    }
    if (before[kCode] != expected[kCode]) {
      EXPECT_TRUE(RowWhere("code = '" + before[kCode] + "'").empty()) << "by its old unique key";
    }
    EXPECT_EQ(Query(On("select id from $ where qty is null")),
              expected[kQty] == "null" ? Rows{{id}} : Rows{}) << "through the qty index, null";
    ExpectQtyIndexAgreesWithScan(before[kQty]);
    ExpectQtyIndexAgreesWithScan(expected[kQty]);
    EXPECT_EQ(ExpectEveryIndexReachesScannedIds(session, t, 3).size(), static_cast<std::size_t>(kOneRowTableRows));
  }
};

TEST_P(UpdateOneRow, TheRowAndEveryIndexHoldWhatTheChangeLeft) {
  for (const OneRowChange& c : OneRowChanges()) {
    for (const auto& [end, endName] : kChangeEnds) {
      SCOPED_TRACE(std::string(c.Name) + endName);
      RunOnNewTable(*this,
                    "create table $ (id integer primary key, code varchar(10), qty integer, price float,"
                    " note varchar(1000), memo memo)",
                    [&] {
                      Fill();
                      if (!c.Before.empty()) Run(On(c.Before));
                      const Rows before = RowWhere("id = " + std::to_string(kOneRowChangedId));
                      ASSERT_EQ(before.size(), 1u);
                      const std::string change = On("update $ set " + c.Set + " where id = " + std::to_string(kOneRowChangedId));
                      std::vector<std::string> expected = before[0];
                      if (c.After.empty()) {
                        if (end != ChangeEnd::Alone) Run("start transaction");
                        EXPECT_NE(CodeOfRun(change), 0) << "refused";
                        if (end != ChangeEnd::Alone) Run(end == ChangeEnd::Commit ? "commit" : "rollback");
                      } else {
                        const EndedChange ended = RunAndEnd(*this, change, end);
                        EXPECT_EQ(ended.Rows, 1);
                        if (!ended.Undone) expected[c.Changed] = c.After;
                      }
                      ExpectRowHolds(before[0], expected);
                    });
    }
  }
}

TEST_P(UpdateOneRow, ARowTakenBackAfterALaterOneIsRefusedHoldsWhatItHeld) {
  // Inside a transaction the first row takes a free code, the second the same one: the
  // statement is refused, and its first row is edited back to what it held.
  RunOnNewTable(*this,
                "create table $ (id integer primary key, code varchar(10), qty integer, price float,"
                " note varchar(1000), memo memo)",
                [&] {
                  Fill();
                  const Rows before = RowWhere("id = " + std::to_string(kOneRowChangedId));
                  ASSERT_EQ(before.size(), 1u);
                  const std::string next = std::to_string(kOneRowChangedId + 1);
                  Run("start transaction");
                  EXPECT_NE(CodeOfRun(On("update $ set code = 'z1', qty = 4 where id in (" +
                                         std::to_string(kOneRowChangedId) + ", " + next + ")")),
                            0);
                  ExpectRowHolds(before[0], before[0]);
                  Run("commit");
                  ExpectRowHolds(before[0], before[0]);
                });
}

INSTANTIATE_TEST_SUITE_P(Stores, UpdateOneRow,
                         ::testing::Values(StoreCase{Storage::File, "", false, "File"},
                                           StoreCase{Storage::File, "", true, "SharedFile"},
                                           StoreCase{Storage::Memory, "", false, "Memory"}),
                         StoreCaseName);

}  // namespace
}  // namespace ldb::statements_test
