// DROP INDEX on a file another program shares while that program walks the table through the
// index: the index's pages are not freed under the walk, to be read as freed or as another
// tree's. The drop waits for the other program to let go of the table, and is refused, having
// changed nothing, while it keeps the table open longer than an open waits; once it has let go,
// the drop goes through and both programs go on without the index.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/other_program.h"
#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

class SharedIndexDrop : public ::testing::Test {
protected:
  SharedIndexDrop() : file(Storage::File, "", true) {
    file.Run("create table " + file.t + " (id integer, qty integer, note varchar(60), primary key (id))");
    file.Run("create index " + Index() + " on " + file.t + " (qty)");
    file.Run("start transaction");
    for (std::int32_t id = 1; id <= kRows; ++id) Insert(id, kRows - id);
    file.Run("commit");
    other.emplace(file.session.DatabaseFileName);
  }

  void Insert(std::int32_t id, std::int32_t qty) {
    file.Run("insert into " + file.t + " (id, qty, note) values (" + std::to_string(id) + ", " +
             std::to_string(qty) + ", '" + std::string(50, 'n') + "')");
  }
  std::string Index() const { return file.t + "_qty"; }

  static constexpr std::int32_t kRows = 1500;
  StatementSession file;
  std::optional<OtherProgram> other;
};

// The other program has read part of the table through the index when this program drops it
// and fills the file with rows of its own: the walk goes on to give every row in qty order.
TEST_F(SharedIndexDrop, AWalkThroughTheIndexByAnotherProgramKeepsItsIndex) {
  std::vector<std::int32_t> walked;
  {
    TableCursor walk(other->session, file.t);
    walk->SetIndexName(Index());
    walk->CurrentRecordBuffer = walk.Buffer();
    walk->SetToBegin();
    const auto step = [&] {
      if (walk->GetRecord(grmNext) != grDone) return false;
      walked.push_back(walk.Integer("qty").value_or(-1));
      return true;
    };
    for (int n = 0; n < 100; ++n) ASSERT_TRUE(step());
    EXPECT_EQ(file.CodeOfRun("drop index " + file.t + "." + Index()), EngineError::TableOpenByOtherUser);
    file.Run("start transaction");
    for (std::int32_t id = kRows + 1; id <= 3 * kRows; ++id) Insert(id, -id);
    file.Run("commit");
    while (step()) {
    }
  }
  // The rows this program added have keys before the walk's place: it gives the rows it found.
  std::vector<std::int32_t> expected;
  for (std::int32_t qty = 0; qty < kRows; ++qty) expected.push_back(qty);
  EXPECT_EQ(walked, expected);
  // Let go of, the table loses the index, and both programs go on without it.
  file.Run("drop index " + file.t + "." + Index());
  other->Run("insert into " + file.t + " (id, qty) values (0, 5)");
  EXPECT_EQ(file.Query("select id from " + file.t + " where qty = 5 order by id"), (Rows{{"0"}, {std::to_string(kRows - 5)}}));
  EXPECT_EQ(file.Query("select count(*) from " + file.t), (Rows{{std::to_string(3 * kRows + 1)}}));
  EXPECT_EQ(file.CodeOfRun("create index " + Index() + " on " + file.t + " (qty)"), test_support::kNoEngineError);
}

TEST_F(SharedIndexDrop, ADropInsideATransactionIsRefusedAndLeavesTheTransactionsRows) {
  file.Run("start transaction");
  Insert(kRows + 1, -1);
  EXPECT_EQ(file.CodeOfRun("drop index " + file.t + "." + Index()), EngineError::DeleteIndexInTransaction);
  file.Run("commit");
  EXPECT_EQ(file.Query("select id from " + file.t + " where qty = -1"), (Rows{{std::to_string(kRows + 1)}}));
  file.Run("drop index " + file.t + "." + Index());
  other->Run("insert into " + file.t + " (id, qty) values (0, -1)");
  EXPECT_EQ(file.Query("select count(*) from " + file.t + " where qty = -1"), (Rows{{"2"}}));
}

}  // namespace
}  // namespace ldb::statements_test
