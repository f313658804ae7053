// A program that opens a single-user file while its owner has it open gets the file read-only;
// while the owner commits, such a reader sees only committed states of the file, notices each
// new commit, and never takes the sound file for a damaged one.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/child_end.h"

namespace ldb::disk_test {
namespace {

constexpr std::int32_t kFirstRows = 100;
constexpr std::int32_t kRowsPerCommit = 20;
constexpr std::int32_t kCommits = 60;
constexpr int kRoundsToSeeTheFirstCommit = 5000;

// The ids of a committed state: the first rows, then whole commits of the owner.
bool IsCommittedState(const std::vector<std::int32_t>& ids) {
  const auto count = static_cast<std::int32_t>(ids.size());
  return count >= kFirstRows && (count - kFirstRows) % kRowsPerCommit == 0 && ids == IdsFromTo(1, count);
}

TEST_F(DiskDatabaseTest, AReaderOfASingleUserFileSeesOnlyTheCommitsOfItsOwner) {
  struct Case {
    std::string password;
    // A cache of a few pages makes the reader read most pages from the file again in every
    // round, as it does with a file much larger than its cache; a cache that holds the file
    // keeps the pages the owner did not change from one commit to the next.
    std::int32_t cachedPages;
  };
  for (const Case& test : {Case{"", 4}, Case{"pw", 4}, Case{"", 0}, Case{"pw", 0}}) {
    const std::string& password = test.password;
    SCOPED_TRACE("password '" + password + "', cache of " + std::to_string(test.cachedPages) + " pages");
    const std::string path = PathOf("owned" + password + std::to_string(test.cachedPages) + ".ldb");
    MakeItemsFile(path, password, kFirstRows);
    int opened[2];
    int go[2];
    int noticed[2];
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(noticed), 0);
    const pid_t owner = ::fork();
    if (owner == 0) {
      ::close(noticed[1]);  // the reader's end alone: when it closes, a wait for it ends
      bool done = false;
      try {
        DiskConnection connection(path, password);
        TestCursor& cursor = connection.Open("items");
        char signal = 'o';
        (void)::write(opened[1], &signal, 1);
        (void)::read(go[0], &signal, 1);
        for (std::int32_t commit = 0; commit < kCommits; ++commit) {
          const std::int32_t first = kFirstRows + commit * kRowsPerCommit + 1;
          connection.session.StartTransaction();
          InsertItems(cursor, first, first + kRowsPerCommit - 1);
          connection.session.Commit(true);
          // However fast the commits go, the reader has seen one of them while they go on.
          if (commit == 0) (void)::read(noticed[0], &signal, 1);
        }
        done = true;
      } catch (...) {
      }
      testsupport::EndChild(done ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(::read(opened[0], &signal, 1), 1);
    {
      TLDBPageManager::SetDefaultPageCacheLimit(test.cachedPages);
      struct CacheLimitReset {
        ~CacheLimitReset() { TLDBPageManager::SetDefaultPageCacheLimit(0); }
      } cacheLimitReset;
      DiskConnection reader(path, password);
      EXPECT_TRUE(reader.session.ReadOnly);
      ASSERT_EQ(::write(go[1], &signal, 1), 1);
      std::size_t seen = 0;
      int rounds = 0;
      int statesSeen = 0;
      bool ownerDone = false;
      int ownerStatus = 0;
      while (!ownerDone) {
        ownerDone = ::waitpid(owner, &ownerStatus, WNOHANG) == owner;
        SCOPED_TRACE("read round " + std::to_string(++rounds));
        try {
          const auto [natural, byCode] = ReadItemIds(reader);
          reader.cursors.clear();
          // Two reads, each of a committed state; the owner may commit between them.
          EXPECT_TRUE(IsCommittedState(natural)) << natural.size() << " rows";
          EXPECT_TRUE(IsCommittedState(byCode)) << byCode.size() << " rows through the index";
          EXPECT_GE(byCode.size(), natural.size());
          EXPECT_GE(natural.size(), seen);
          if (natural.size() != seen) ++statesSeen;
          const auto firstRows = static_cast<std::size_t>(kFirstRows);
          if (seen <= firstRows && natural.size() > firstRows) {
            EXPECT_EQ(::write(noticed[1], &signal, 1), 1);
          }
          seen = natural.size();
          // The owner waits for the reader after its first commit: a reader that never sees it
          // would otherwise read for ever.
          if (seen <= firstRows && rounds >= kRoundsToSeeTheFirstCommit) {
            ADD_FAILURE() << "the reader never saw the owner's first commit";
          }
        } catch (const ELDBException& error) {
          ADD_FAILURE() << error.what();
        }
        if (::testing::Test::HasFailure()) break;
      }
      ::close(noticed[1]);  // an owner still waiting for the reader goes on
      if (!ownerDone) ::waitpid(owner, &ownerStatus, 0);
      EXPECT_TRUE(WIFEXITED(ownerStatus) && WEXITSTATUS(ownerStatus) == 0) << "the owner's commits";
      // Once the owner is gone, the reader that stayed open sees its last commit.
      const auto [natural, byCode] = ReadItemIds(reader);
      EXPECT_EQ(natural, IdsFromTo(1, kFirstRows + kCommits * kRowsPerCommit));
      EXPECT_EQ(byCode, natural);
      // The reader noticed the owner's commits while they went on.
      EXPECT_GT(statesSeen, 1) << rounds << " rounds";
    }
    for (const int end : {opened[0], opened[1], go[0], go[1], noticed[0]}) ::close(end);
  }
}


// An owner inside its commit is alive and will finish it: a program opening the file then is
// told to try again, not that the file was left in the middle of a commit.
TEST_F(DiskDatabaseTest, AnOpenerWhileTheOwnerIsInsideACommitIsToldTheFileIsBeingWritten) {
  const std::string path = PathOf("committing.ldb");
  MakeItemsFile(path, "", kFirstRows);
  int held[2];
  int goOn[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(goOn), 0);
  const pid_t owner = ::fork();
  if (owner == 0) {
    ::close(goOn[1]);  // the test's end alone: when it closes, the wait for it ends
    bool done = false;
    try {
      DiskConnection connection(path, "");
      TestCursor& cursor = connection.Open("items");
      connection.session.StartTransaction();
      InsertItems(cursor, kFirstRows + 1, kFirstRows + 200);
      bool stopped = false;
      // Held at the first page write of the journaled batch.
      SetPageWriteObserver([&](std::int32_t pageNo) {
        if (pageNo == kJournalAppend || stopped || !TLDBRollbackJournal::LeftOver(path)) return;
        stopped = true;
        char signal = 'h';
        (void)::write(held[1], &signal, 1);
        (void)::read(goOn[0], &signal, 1);
      });
      connection.session.Commit(true);
      done = stopped;
    } catch (...) {
    }
    testsupport::EndChild(done ? 0 : 1);
  }
  ::close(held[1]);
  ::close(goOn[0]);
  // However the test leaves, the owner goes on and is waited for.
  struct OwnerRelease {
    int end;
    pid_t owner;
    int status = -1;
    void Release() {
      if (end < 0) return;
      ::close(end);
      end = -1;
      ::waitpid(owner, &status, 0);
    }
    ~OwnerRelease() { Release(); }
  } release{goOn[1], owner};
  char signal = 0;
  ASSERT_EQ(::read(held[0], &signal, 1), 1);
  ::close(held[0]);
  EXPECT_EQ(NativeErrorOf([&] { DiskConnection opener(path, ""); }), 30509);
  release.Release();
  EXPECT_TRUE(WIFEXITED(release.status) && WEXITSTATUS(release.status) == 0);
  // Once the commit is done the file opens with its rows.
  DiskConnection reader(path, "");
  EXPECT_EQ(ReadItemIds(reader).second, IdsFromTo(1, kFirstRows + 200));
}

// The owner syncs its commit's journal before it takes the database lock: a reader reads the
// committed rows meanwhile. An owner killed right then leaves a journal no one is writing, which
// the reader reports as a commit left in the middle; the next writer's open undoes it, and the
// file holds its committed rows.
TEST_F(DiskDatabaseTest, AnOwnerKilledAfterItsJournalsSyncLeavesTheCommittedRows) {
  const std::string path = PathOf("journaled.ldb");
  MakeItemsFile(path, "", kFirstRows);
  int ready[2];
  int order[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(order), 0);
  const pid_t owner = ::fork();
  if (owner == 0) {
    ::close(order[1]);  // the test's end alone: when it closes, the wait for it ends
    DiskConnection connection(path, "");
    TestCursor& cursor = connection.Open("items");
    char signal = 'o';
    (void)::write(ready[1], &signal, 1);
    (void)::read(order[0], &signal, 1);
    connection.session.StartTransaction();
    InsertItems(cursor, kFirstRows + 1, kFirstRows + 200);
    const std::string journal = TLDBRollbackJournal::PathFor(path);
    bool committing = false;
    SetFileWriteObserver([&](const FileWrite& write) {
      if (!committing || write.What != FileWrite::Kind::Sync || write.Path != journal) return;
      committing = false;
      char synced = 'j';
      (void)::write(ready[1], &synced, 1);
      (void)::read(order[0], &synced, 1);
      testsupport::EndChild(0);  // killed before the database lock, its journal synced
    });
    committing = true;
    connection.session.Commit(true);
    testsupport::EndChild(1);
  }
  ::close(ready[1]);
  ::close(order[0]);
  char signal = 0;
  ASSERT_EQ(::read(ready[0], &signal, 1), 1);
  {
    DiskConnection reader(path, "");
    EXPECT_TRUE(reader.session.ReadOnly);
    ASSERT_EQ(::write(order[1], &signal, 1), 1);
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    EXPECT_NO_THROW(EXPECT_EQ(ReadItemIds(reader).first, IdsFromTo(1, kFirstRows)));
    reader.cursors.clear();
    ASSERT_EQ(::write(order[1], &signal, 1), 1);
    int status = -1;
    ::waitpid(owner, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the owner was not stopped at its journal's sync";
    EXPECT_TRUE(TLDBRollbackJournal::LeftOver(path));
    EXPECT_EQ(NativeErrorOf([&] { ReadItemIds(reader); }), 30507);
  }
  for (const int end : {ready[0], order[1]}) ::close(end);
  DiskConnection writer(path, "");
  EXPECT_FALSE(writer.session.ReadOnly);
  const auto [natural, byCode] = ReadItemIds(writer);
  EXPECT_EQ(natural, IdsFromTo(1, kFirstRows));
  EXPECT_EQ(byCode, natural);
  EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path));
}

}  // namespace
}  // namespace ldb::disk_test
