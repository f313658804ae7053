// ALTER TABLE on a file another program shares rebuilds the table from the table as committed
// and keeps every change the other program commits: the rebuild holds the table alone from
// before it reads the rows until the rebuilt table has its name, so that a change the other
// program tries meanwhile waits for it, instead of landing in the old table after its rows were
// copied (and is refused only when the rebuild outlasts its wait).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/file/table_lock_type.h"
#include "support/other_program.h"
#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

// Runs `work` once, as the file `path` first grows: as a rebuild copies the rows, once they
// fill more pages than the file had free.
class AtFirstGrowth {
public:
  AtFirstGrowth(const std::string& path, std::function<void()> work) : path_(path), work_(std::move(work)) {
    SetFileWriteObserver([this](const FileWrite& write) {
      if (done_ || write.Path != path_ || write.What != FileWrite::Kind::Resize) return;
      done_ = true;
      work_();
    });
  }
  ~AtFirstGrowth() { SetFileWriteObserver({}); }
  AtFirstGrowth(const AtFirstGrowth&) = delete;
  AtFirstGrowth& operator=(const AtFirstGrowth&) = delete;

  bool Ran() const { return done_; }

private:
  std::string path_;
  std::function<void()> work_;
  bool done_ = false;
};

class SharedRestructure : public ::testing::Test {
protected:
  SharedRestructure() : file(Storage::File, "", true) {
    file.Run("create table " + file.t + " (id integer, qty integer, note varchar(60), primary key (id))");
    file.Run("start transaction");
    for (std::int32_t id = 1; id <= kRows; ++id) Insert(file, id);
    file.Run("commit");
    other.emplace(file.session.DatabaseFileName);
  }

  template <class Program>
  void Insert(Program& program, std::int32_t id) {
    program.Run("insert into " + file.t + " (id, qty, note) values (" + std::to_string(id) + ", " +
                std::to_string(id * 3) + ", '" + std::string(50, 'n') + "')");
  }
  std::string Count() { return file.Query("select count(*) from " + file.t)[0][0]; }

  static constexpr std::int32_t kRows = 1500;
  StatementSession file;
  std::optional<OtherProgram> other;
};

// The other program changes a row the rebuild has copied already, while the rebuild goes on
// copying the rest: were the old table read outside the rebuild's hold, the change would land
// in it after the copy and go with it. It waits for the rebuild instead and changes the rebuilt
// table. Its open waits for the table without the table list, which the rebuild's last step
// takes: the rebuild ends well before the other program's wait would run out, rather than
// waiting for it to run out and the change to be refused.
TEST_F(SharedRestructure, AChangeAnotherProgramMakesWhileTheRowsAreCopiedIsKept) {
  std::future<int> update;
  std::chrono::steady_clock::time_point updateBegan;
  {
    AtFirstGrowth updateMidway(file.session.DatabaseFileName, [&] {
      updateBegan = std::chrono::steady_clock::now();
      update = std::async(std::launch::async, [&] {
        return test_support::CodeOf([&] { other->Run("update " + file.t + " set qty = -1 where id = 1"); });
      });
    });
    file.Run("alter table " + file.t + " add (extra integer)");
    ASSERT_TRUE(updateMidway.Ran());
    const auto rebuildAfterTheUpdateBegan = std::chrono::steady_clock::now() - updateBegan;
    EXPECT_LT(rebuildAfterTheUpdateBegan, kTableOpenWait.Delay * kTableOpenWait.Tries)
        << "the rebuild waited for the other program's wait to run out";
    update.wait();
  }
  EXPECT_EQ(update.get(), test_support::kNoEngineError);
  EXPECT_EQ(file.Query("select qty from " + file.t + " where id = 1"), (Rows{{"-1"}}));
  EXPECT_EQ(Count(), std::to_string(kRows));
  // Both programs go on with the rebuilt table.
  Insert(*other, kRows + 1);
  other->Run("update " + file.t + " set extra = 7 where id = 1");
  EXPECT_EQ(file.Query("select extra from " + file.t + " where id = 1"), (Rows{{"7"}}));
  EXPECT_EQ(Count(), std::to_string(kRows + 1));
}

}  // namespace
}  // namespace ldb::statements_test
