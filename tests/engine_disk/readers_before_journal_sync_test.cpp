// A commit keeps its readers out only while the file changes: once the file holds the commit
// and its journal's header is zeroed, the readers go on, while the writer still syncs the
// emptied journal before its commit returns. Of a file shared by several programs the commit's
// table locks go first; of a file its owner holds, the database lock its readers share.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/child_end.h"

namespace ldb::disk_test {
namespace {

constexpr std::int32_t kRowsCommittedFirst = 10;
// How long the writer, at its emptied journal's sync, waits for the reader's look: only a
// reader kept out until the commit returns fails to answer, so the wait is far beyond what a
// look at eleven rows takes on a loaded machine under the address checker (over 5 s seen).
constexpr int kReaderAnswerMs = 120000;

// Whether `write` zeroes the journal's header: the commit is then in the file.
bool ZeroesJournalHeader(const FileWrite& write, const std::string& journal) {
  return write.What == FileWrite::Kind::Write && write.Path == journal && write.Offset == 0 && write.Count > 0 &&
         std::all_of(write.Bytes, write.Bytes + write.Count, [](std::uint8_t byte) { return byte == 0; });
}

// The writer's process: commits one row, and at the sync of the journal that commit emptied asks
// the reader to read and waits for its answer. Exits 0 when the reader answered in time, 3 when
// it did not, 1 on an error.
[[noreturn]] void CommitAskingTheReaderAtTheJournalSync(const std::string& path, bool multiUser, int opened,
                                                        int go, int ask, int answer) {
  int code = 1;
  try {
    DiskConnection connection(path, "", multiUser);
    TestCursor& cursor = connection.Open("items");
    char signal = 'o';
    (void)::write(opened, &signal, 1);
    (void)::read(go, &signal, 1);
    const std::string journal = TLDBRollbackJournal::PathFor(path);
    bool zeroed = false;
    bool asked = false;
    bool answered = false;
    SetFileWriteObserver([&](const FileWrite& write) {
      if (ZeroesJournalHeader(write, journal)) zeroed = true;
      if (!zeroed || asked || write.What != FileWrite::Kind::Sync || write.Path != journal) return;
      asked = true;
      char question = 'r';
      (void)::write(ask, &question, 1);
      struct pollfd reply{answer, POLLIN, 0};
      answered = ::poll(&reply, 1, kReaderAnswerMs) == 1;
    });
    connection.session.StartTransaction();
    if (multiUser && !connection.LockForTransaction(cursor)) throw std::runtime_error("transaction lock refused");
    InsertItems(cursor, kRowsCommittedFirst + 1, kRowsCommittedFirst + 1);
    connection.session.Commit(false);
    SetFileWriteObserver({});
    code = asked && answered ? 0 : 3;
  } catch (...) {
  }
  testsupport::EndChild(code);
}

TEST_F(DiskDatabaseTest, ReadersReadACommitWhileItsEmptiedJournalIsSynced) {
  for (const bool multiUser : {true, false}) {
    SCOPED_TRACE(multiUser ? "file shared by several programs" : "file held by its owner");
    const std::string path = PathOf(multiUser ? "shared.ldb" : "owned.ldb");
    MakeItemsFile(path, "", kRowsCommittedFirst);
    int opened[2];
    int go[2];
    int ask[2];
    int answer[2];
    for (int* pipe : {opened, go, ask, answer}) ASSERT_EQ(::pipe(pipe), 0);
    const pid_t writer = ::fork();
    if (writer == 0) CommitAskingTheReaderAtTheJournalSync(path, multiUser, opened[1], go[0], ask[1], answer[0]);
    char signal = 0;
    ASSERT_EQ(::read(opened[0], &signal, 1), 1);
    {
      // Opened after the owner, a reader of an owned file reads it read-only.
      DiskConnection reader(path, "", multiUser);
      EXPECT_EQ(reader.session.ReadOnly, !multiUser);
      ASSERT_EQ(::write(go[1], &signal, 1), 1);
      ASSERT_EQ(::read(ask[0], &signal, 1), 1);
      const std::vector<std::int32_t> ids = ReadItemIds(reader).first;
      EXPECT_EQ(ids, IdsFromTo(1, kRowsCommittedFirst + 1)) << "the reader did not find the commit in the file";
      ASSERT_EQ(::write(answer[1], &signal, 1), 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the reader was kept out through the emptied journal's sync";
    for (int* pipe : {opened, go, ask, answer}) {
      ::close(pipe[0]);
      ::close(pipe[1]);
    }
    DiskConnection reopened(path, "", multiUser);
    EXPECT_EQ(ReadItemIds(reopened).first, IdsFromTo(1, kRowsCommittedFirst + 1));
  }
}

}  // namespace
}  // namespace ldb::disk_test
