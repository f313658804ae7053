// CREATE INDEX on a file another program shares: the index holds the table as committed,
// whatever this program kept of it in its cache, and serves reads and later changes of both
// programs; the build waits for no other program's uncommitted change of the table (it is
// refused while one is open, and holds every row once it has been committed), and is refused
// inside a transaction, whose later commit would meet rows other programs committed since.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/other_program.h"
#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

// The rows as (qty, id), in the order of an index on qty: every qty is of one row alone.
using QtyOrder = std::vector<std::pair<std::int32_t, std::int32_t>>;

QtyOrder InQtyOrder(const std::map<std::int32_t, std::int32_t>& qtyOfId) {
  QtyOrder rows;
  for (const auto& [id, qty] : qtyOfId) rows.emplace_back(qty, id);
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The table's rows walked through its index on qty by a cursor of the session.
QtyOrder WalkedThroughIndex(TLDBLocalSession& session, const std::string& table, const std::string& index) {
  TableCursor cursor(session, table);
  cursor->SetIndexName(index);
  const std::vector<std::int32_t> qtys = cursor.Integers("qty");
  const std::vector<std::int32_t> ids = cursor.Integers("id");
  QtyOrder rows;
  for (std::size_t n = 0; n < qtys.size() && n < ids.size(); ++n) rows.emplace_back(qtys[n], ids[n]);
  return rows;
}

class SharedIndexBuild : public ::testing::Test {
protected:
  SharedIndexBuild() : file(Storage::File, "", true) {
    // Rows over many record pages; qty is id * 3, which no change below gives two rows.
    file.Run("create table " + file.t + " (id integer, qty integer, note varchar(60), primary key (id))");
    file.Run("start transaction");
    for (std::int32_t id = 1; id <= kRows; ++id) Insert(file, id, id * 3);
    file.Run("commit");
    // Opened once the table is there.
    other.emplace(file.session.DatabaseFileName);
  }

  template <class Program>
  void Insert(Program& program, std::int32_t id, std::int32_t qty) {
    program.Run("insert into " + file.t + " (id, qty, note) values (" + std::to_string(id) + ", " +
                std::to_string(qty) + ", '" + std::string(50, 'n') + "')");
    qtyOfId_[id] = qty;
  }

  QtyOrder Expected() const { return InQtyOrder(qtyOfId_); }
  std::string Index() const { return file.t + "_qty"; }
  std::string CreateIndex() const { return "create index " + Index() + " on " + file.t + " (qty)"; }

  static constexpr std::int32_t kRows = 1500;
  StatementSession file;
  std::optional<OtherProgram> other;
  std::map<std::int32_t, std::int32_t> qtyOfId_;
};

// This program has read every page of the table into its cache when the other program changes
// a row of many pages, deletes some and adds more: the build reads each page as committed.
TEST_F(SharedIndexBuild, TheIndexHoldsTheCommittedRowsAndServesBothPrograms) {
  EXPECT_EQ(file.Query("select count(*) from " + file.t + " where note <> ''"), (Rows{{std::to_string(kRows)}}));
  other->Run("update " + file.t + " set qty = qty + 1 where id >= 200 and id < 400");
  other->Run("delete from " + file.t + " where id >= 700 and id < 760");
  for (auto& [id, qty] : qtyOfId_)
    if (id >= 200 && id < 400) qty += 1;
  std::erase_if(qtyOfId_, [](const auto& row) { return row.first >= 700 && row.first < 760; });
  for (std::int32_t id = kRows + 1; id <= kRows + 50; ++id) Insert(*other, id, id * 3);

  file.Run(CreateIndex());
  EXPECT_EQ(WalkedThroughIndex(file.session, file.t, Index()), Expected()) << "this program";
  EXPECT_EQ(WalkedThroughIndex(other->session, file.t, Index()), Expected()) << "the other program";

  // The other program keeps the new index as it changes the table afterwards.
  Insert(*other, 5000, 1);
  other->Run("delete from " + file.t + " where id = 2");
  qtyOfId_.erase(2);
  EXPECT_EQ(WalkedThroughIndex(file.session, file.t, Index()), Expected()) << "after the other program's changes";
  EXPECT_EQ(file.Query("select id from " + file.t + " where qty = 1"), (Rows{{"5000"}}));
}

// A build beside another program's open transaction on the table would miss the rows that
// transaction commits afterwards: the build is refused until it has ended, having changed
// nothing, and then holds them.
TEST_F(SharedIndexBuild, AnotherProgramsOpenTransactionOnTheTableHoldsTheBuildOff) {
  other->Run("start transaction");
  Insert(*other, kRows + 1, 1);
  EXPECT_EQ(file.CodeOfRun(CreateIndex()), EngineError::TableOpenByOtherUser);
  other->Run("commit");
  // A refused build that had left its index behind would make this one fail (20022).
  EXPECT_EQ(file.CodeOfRun(CreateIndex()), test_support::kNoEngineError);
  EXPECT_EQ(WalkedThroughIndex(file.session, file.t, Index()), Expected());
}

TEST_F(SharedIndexBuild, ABuildInsideATransactionIsRefusedAndLeavesTheTransactionsRows) {
  file.Run("start transaction");
  Insert(file, kRows + 1, 1);
  EXPECT_EQ(file.CodeOfRun(CreateIndex()), EngineError::AddIndexInTransaction);
  file.Run("commit");
  EXPECT_EQ(file.Query("select id from " + file.t + " where qty = 1"), (Rows{{std::to_string(kRows + 1)}}));
  file.Run(CreateIndex());
  EXPECT_EQ(WalkedThroughIndex(other->session, file.t, Index()), Expected());
}

}  // namespace
}  // namespace ldb::statements_test
