// A writer process stopped after any single step of a transaction that grows the file (its
// length, and of a shared file the free-space pages and the header written at each allocation)
// and of the rollback that frees those pages and cuts the file again, or of the commit that
// keeps them: the file opens with the rows committed before, or with the commit's whole, and
// takes new rows.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/storage/file/file_step_observer.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/child_end.h"

namespace ldb::disk_test {
namespace {

constexpr std::int32_t kRowsBefore = 150;
// Enough rows, some with BLOBs of several pages, for the file to grow twice and be cut.
constexpr std::int32_t kRowsAdded = 50;
constexpr int kWriterFinished = 2;

// Runs the transaction in a child that ends itself after its `stopAfter`th step; true when it
// was stopped, false when it ran to its end.
bool StoppedWriter(const std::string& path, const std::string& password, bool multiUser, bool commit, int stopAfter) {
  const pid_t writer = ::fork();
  if (writer == 0) {
    int steps = 0;
    const auto step = [&] {
      if (++steps == stopAfter) testsupport::EndChild(0);
    };
    try {
      DiskConnection connection(path, password, multiUser);
      TestCursor& cursor = connection.Open("items");
      SetPageWriteObserver([&](std::int32_t pageNo) {
        if (pageNo != kJournalAppend) step();
      });
      SetFileStepObserver([&](std::string_view) { step(); });
      connection.session.StartTransaction();
      InsertItems(cursor, kRowsBefore + 1, kRowsBefore + kRowsAdded);
      if (commit)
        connection.session.Commit(true);
      else
        connection.session.Rollback();
    } catch (...) {
      testsupport::EndChild(1);
    }
    testsupport::EndChild(kWriterFinished);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kWriterFinished)
      << "the writer ended with " << WEXITSTATUS(status);
  return WEXITSTATUS(status) == 0;
}

TEST_F(DiskDatabaseTest, AWriterStoppedAfterAnyStepOfGrowingOrCuttingTheFileLeavesTheCommittedRows) {
  // Pages the stopped writer took for its transaction may stay marked in use.
  test_support::LostSpaceAllowed stoppedWriters;
  // A file another process may share writes its free-space pages and counters at once; one
  // that nobody shares keeps them until the commit.
  const std::vector<std::pair<std::string, bool>> cases = {{"", false}, {"pw", false}, {"", true}};
  for (const auto& [password, multiUser] : cases) {
    const std::string original = PathOf("original" + password + ".ldb");
    if (!std::filesystem::exists(original)) MakeItemsFile(original, password, kRowsBefore);
    for (const bool commit : {false, true}) {
      int steps = 0;
      for (int stopAfter = 1; !HasFailure(); ++stopAfter) {
        SCOPED_TRACE("password '" + password + (multiUser ? "', multi-user" : "', single-user") +
                     (commit ? ", commit" : ", rollback") + ", stopped after step " + std::to_string(stopAfter));
        const std::string path = PathOf("items.ldb");
        std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
        const bool stopped = StoppedWriter(path, password, multiUser, commit, stopAfter);
        std::vector<std::vector<std::int32_t>> candidates{IdsFromTo(1, kRowsBefore)};
        if (commit) candidates.push_back(IdsFromTo(1, kRowsBefore + kRowsAdded));
        ExpectOneOfAndTakesRows(path, password, candidates);
        if (!stopped) break;
        steps = stopAfter;
      }
      if (HasFailure()) return;
      // The transaction grows the file by several steps and the rollback cuts it back.
      EXPECT_GT(steps, 20);
    }
  }
}

}  // namespace
}  // namespace ldb::disk_test
