// Database files through the local session and cursor: an encrypted file created, filled
// and opened again single- and multi-user, a wrong password, record locks between sessions
// and between a change under its write lock and another process, a writer killed in the middle of a transaction, and another process changing a table
// between a session's reads or committing a record after an edit here read it; a row deleted
// as read in a file one process holds alone, while nothing changed it since and after changes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/disk/disk_database_data.h"
#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/tables/table_data.h"
#include "support/table_cursor.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/child_end.h"
#include "tests/support/engine_error.h"

namespace ldb::session_test {
namespace {

using Ints = std::vector<std::int32_t>;

constexpr const char* kPassword = "ร้านเช่า-2026";
constexpr const char* kTable = "RENTED";
constexpr std::int32_t kRentedNote = 3;  // cursor field number of NOTE
constexpr std::int32_t kRentedPageSize = 8192;
constexpr std::int32_t kPagesPerExtent = 16;
constexpr std::int32_t kConnections = 20;

std::string ReadNote(TableCursor& cursor) {
  TLDBStream* stream = cursor->OpenBlob(kRentedNote, bomRead, false, false);
  std::string text(static_cast<std::size_t>(stream->GetSize()), '\0');
  stream->SetPosition(0);
  if (!text.empty()) stream->Read(text.data(), static_cast<std::int32_t>(text.size()));
  cursor->CloseBlob(kRentedNote);
  return text;
}

// Another process the test drives step by step over two pipes: it waits for the test's word
// before each step (Await) and gives each step's result back as one byte (Answer), which the
// test reads (Reply). Made before this process opens the file, it has file objects and locks
// of its own.
class StepwiseProcess {
public:
  // In the child, runs `steps` and ends with the code they give (4 when they throw); in the
  // test, keeps the pipes' ends of its side.
  explicit StepwiseProcess(const std::function<int(StepwiseProcess&)>& steps) {
    if (::pipe(words_) != 0 || ::pipe(answers_) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == -1) throw std::runtime_error("no fork");
    if (pid_ == 0) {
      ::close(words_[1]);
      ::close(answers_[0]);
      int code = 4;
      try {
        code = steps(*this);
      } catch (...) {
      }
      testsupport::EndChild(code);
    }
    // The child's ends go, so that a child that ended early ends the answers too.
    ::close(words_[0]);
    ::close(answers_[1]);
  }
  StepwiseProcess(const StepwiseProcess&) = delete;
  StepwiseProcess& operator=(const StepwiseProcess&) = delete;

  bool Await() {
    char word = 0;
    return ::read(words_[0], &word, 1) == 1;
  }
  bool Answer(std::int32_t result) {
    const char byte = static_cast<char>(result);
    return ::write(answers_[1], &byte, 1) == 1;
  }

  void Tell() {
    const char word = 'x';
    EXPECT_EQ(::write(words_[1], &word, 1), 1);
  }
  std::int32_t Reply() {
    char result = -1;
    EXPECT_EQ(::read(answers_[0], &result, 1), 1);
    return static_cast<std::int32_t>(result);
  }
  // Lets the child end and expects it to end with 0.
  void ExpectEndedWell() {
    ::close(words_[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid_, &status, 0), pid_);
    ::close(answers_[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }

private:
  int words_[2] = {-1, -1};
  int answers_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// A new encrypted file with one table: QTY is indexed, QTY_COPY holds the same values without
// an index, NOTE is a BLOB. The file is walked for broken rules of its own when the test ends.
class LocalSessionFiles : public ::testing::Test {
protected:
  LocalSessionFiles()
      : directory(std::filesystem::temp_directory_path() / GenerateUniqueName("disksess")),
        fileName((directory / "data_velto.ldb").string()) {
    std::filesystem::create_directories(directory);
    TLDBLocalSession creator;
    Describe(creator, kPassword, false);
    creator.PageSize = kRentedPageSize;
    creator.PageCountInExtent = kPagesPerExtent;
    creator.MaxConnections = kConnections;
    creator.CreateDatabase();
    EXPECT_FALSE(creator.IsConnected());

    TLDBLocalSession writer;
    Describe(writer, kPassword, false);
    writer.SetConnected(true);
    CreateTable(writer, kTable,
                *MakeFields({{"ID", aftInteger}, {"QTY", aftInteger}, {"QTY_COPY", aftInteger},
                             {"NOTE", aftMemo}}),
                *MakeIndex("BY_QTY", "QTY"));
    TableCursor cursor(writer, kTable);
    const struct {
      std::int32_t Id;
      std::int32_t Qty;
    } rows[] = {{1, 5}, {2, 12}, {3, 12}, {4, 0}, {5, 7}};
    for (const auto& row : rows) {
      cursor->InitRecord(cursor.Buffer(), true);
      cursor.Set("ID", Int(row.Id));
      cursor.Set("QTY", Int(row.Qty));
      cursor.Set("QTY_COPY", Int(row.Qty));
      const std::string note = NoteOf(row.Id);
      TLDBStream* stream = cursor->OpenBlob(kRentedNote, bomWrite, false, true);
      stream->Write(note.data(), static_cast<std::int32_t>(note.size()));
      cursor->PostRecord(true);
      EXPECT_EQ(cursor->LastResult, crDone);
    }
  }
  ~LocalSessionFiles() override {
    test_support::ExpectClosedFileSound(fileName, kPassword);
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }

  void Describe(TLDBLocalSession& session, const std::string& password, bool multiUser) const {
    session.DatabaseName = "velto";
    session.DatabaseFileName = fileName;
    session.Password.Password = password;
    session.MultiUser = multiUser;
  }

  // Opens the file as one of the programs that share it.
  void ConnectMultiUser(TLDBLocalSession& session) const {
    Describe(session, kPassword, true);
    session.SetConnected(true);
  }

  // Long enough to need more than one BLOB page.
  static std::string NoteOf(std::int32_t id) {
    std::string note = "ชุดไทย #" + std::to_string(id) + " ";
    while (note.size() < 9000) note += "มัดจำ 500 บาท; ";
    return note;
  }

  const std::filesystem::path directory;
  const std::string fileName;
};

TEST_F(LocalSessionFiles, AReopenedFileGivesBackItsRowsBlobsAndSettings) {
  for (const bool multiUser : {false, true}) {
    SCOPED_TRACE(multiUser ? "multi-user" : "single-user");
    TLDBLocalSession session;
    Describe(session, kPassword, multiUser);
    session.SetConnected(true);
    EXPECT_EQ(session.MultiUser, multiUser);
    EXPECT_FALSE(session.NotClosedCleanly);
    // What the file fixes comes back into the session.
    EXPECT_EQ(session.Password.Password, kPassword);
    EXPECT_EQ(session.Password.Cipher, TLDBPassword().Cipher);
    EXPECT_EQ(session.PageSize, kRentedPageSize);
    EXPECT_EQ(session.PageCountInExtent, kPagesPerExtent);
    EXPECT_EQ(session.MaxConnections, kConnections);
    // Lenient page reading is the open file's setting, shared by its sessions.
    EXPECT_FALSE(session.GetSkipPageChecks());
    session.SetSkipPageChecks(true);
    TLDBLocalSession second;
    Describe(second, kPassword, multiUser);
    EXPECT_FALSE(second.GetSkipPageChecks());
    second.SetConnected(true);
    EXPECT_TRUE(second.GetSkipPageChecks());
    session.SetSkipPageChecks(false);

    TableCursor cursor(session, kTable);
    EXPECT_EQ(cursor.Integers("ID"), (Ints{1, 2, 3, 4, 5}));
    for (std::int32_t id = 1; id <= 5; ++id) {
      ASSERT_TRUE(cursor.MoveTo("ID", id));
      EXPECT_EQ(ReadNote(cursor), NoteOf(id));
    }
  }
}

TEST_F(LocalSessionFiles, FiltersAndLocateFindTheSameRowsWithAndWithoutTheIndex) {
  TLDBLocalSession session;
  ConnectMultiUser(session);
  TableCursor cursor(session, kTable);
  struct Case {
    const char* Indexed;
    const char* Plain;
    Ints Ids;
  };
  for (const Case& c : {Case{"QTY = 12", "QTY_COPY = 12", {2, 3}},
                        Case{"QTY >= 5 AND QTY < 12", "QTY_COPY >= 5 AND QTY_COPY < 12", {1, 5}},
                        Case{"QTY > 100", "QTY_COPY > 100", {}}}) {
    SCOPED_TRACE(c.Indexed);
    cursor->SetFilter(c.Indexed, false, true);
    EXPECT_EQ(cursor.Integers("ID"), c.Ids);
    cursor->SetFilter(c.Plain, false, true);
    EXPECT_EQ(cursor.Integers("ID"), c.Ids);
  }
  cursor->CancelFilter();
  for (const auto& [value, id] : {std::pair{12, 2}, std::pair{7, 5}, std::pair{13, 0}}) {
    SCOPED_TRACE(value);
    for (const char* field : {"QTY", "QTY_COPY"}) {
      const bool found = cursor->Locate({field}, {Int(value)}, false, false);
      EXPECT_EQ(found ? cursor.Integer("ID").value_or(-1) : 0, id) << field;
    }
  }
}

TEST_F(LocalSessionFiles, AWrongPasswordIsRefusedAndLeavesTheSessionDisconnected) {
  for (const char* password : {"ร้านเช่า-2025", ""}) {
    SCOPED_TRACE(password);
    TLDBLocalSession session;
    Describe(session, password, false);
    EXPECT_EQ(CodeOf([&] { session.SetConnected(true); }), EngineError::IncorrectPassword);
    EXPECT_FALSE(session.IsConnected());
    EXPECT_EQ(session.DatabaseData, nullptr);
  }
  // The refused opening left nothing behind that blocks the right password.
  TLDBLocalSession session;
  Describe(session, kPassword, false);
  session.SetConnected(true);
  TableCursor cursor(session, kTable);
  EXPECT_EQ(cursor.Integers("ID").size(), 5u);
}

TEST_F(LocalSessionFiles, AMultiUserRecordInEditIsRefusedToAnotherSessionUntilReleased) {
  TLDBLocalSession first;
  TLDBLocalSession second;
  for (TLDBLocalSession* session : {&first, &second}) {
    Describe(*session, kPassword, true);
    session->SetConnected(true);
  }
  TableCursor editor(first, kTable);
  TableCursor other(second, kTable);
  ASSERT_TRUE(editor.MoveTo("ID", 2));
  editor->EditRecord();
  ASSERT_EQ(editor->LastResult, crDone);

  ASSERT_TRUE(other.MoveTo("ID", 2));
  other->EditRecord();
  EXPECT_EQ(other->LastResult, crRecordLockFailed);
  ASSERT_TRUE(other.MoveTo("ID", 3));
  other->EditRecord();
  EXPECT_EQ(other->LastResult, crDone);
  other->CancelRecord(false);

  editor->CancelRecord(false);
  ASSERT_TRUE(other.MoveTo("ID", 2));
  other->EditRecord();
  EXPECT_EQ(other->LastResult, crDone);
  other->CancelRecord(false);
}

// A change under the table's write lock (a statement's) takes no table lock for its edits,
// which the write lock covers, but still each record's lock: a record another process holds in
// edit is refused to it while the others are changed, and that process's post goes through
// once the change lets the write lock go.
TEST_F(LocalSessionFiles, AChangeUnderTheWriteLockLeavesARecordAnotherProcessEdits) {
  constexpr std::int32_t kChangedQty = 40;
  constexpr std::int32_t kOthersQty = 50;
  StepwiseProcess other([&](StepwiseProcess& test) {
    TLDBLocalSession session;
    ConnectMultiUser(session);
    TableCursor cursor(session, kTable);
    // The record is taken in edit at once, and posted at the first word from the test.
    if (!cursor.MoveTo("ID", 2)) return 2;
    cursor->EditRecord();
    if (!test.Answer(cursor->LastResult) || !test.Await()) return 3;
    cursor.Set("QTY", Int(kOthersQty));
    cursor->PostRecord(false);
    return test.Answer(cursor->LastResult) ? 0 : 3;
  });
  EXPECT_EQ(other.Reply(), crDone) << "the other process's edit";
  TLDBLocalSession session;
  ConnectMultiUser(session);
  TableCursor change(session, kTable);
  ASSERT_TRUE(change->TakeWriteLockForChange(TLDBLockWait{100, std::chrono::milliseconds(40)}));
  ASSERT_TRUE(change.MoveTo("ID", 2));
  change->EditRecord();
  EXPECT_EQ(change->LastResult, crRecordLockFailed);
  ASSERT_TRUE(change.MoveTo("ID", 3));
  EXPECT_EQ(change.Update({{"QTY", Int(kChangedQty)}}), crDone);
  change->GiveBackWriteLockForChange();

  other.Tell();
  EXPECT_EQ(other.Reply(), crDone) << "the other process's post";
  other.ExpectEndedWell();
  for (const auto& [id, qty] : {std::pair{2, kOthersQty}, std::pair{3, kChangedQty}}) {
    ASSERT_TRUE(change.MoveTo("ID", id));
    EXPECT_EQ(change.Integer("QTY"), qty) << id;
  }
}

// Under the write lock of a change, its edit still holds the record's lock until the post:
// another process's edit reads the record again without waiting for that write lock, and would
// go on from the record as committed before the change, to post over it once the change is
// committed. Asked while the change edits the record, it is refused, and the change stays.
TEST_F(LocalSessionFiles, AnEditAskedWhileAChangeEditsTheRecordIsRefused) {
  constexpr std::int32_t kChangedQty = 40;
  StepwiseProcess other([&](StepwiseProcess& test) {
    TLDBLocalSession session;
    ConnectMultiUser(session);
    TableCursor cursor(session, kTable);
    if (!cursor.MoveTo("ID", 2) || !test.Answer(crDone) || !test.Await()) return 2;
    cursor->EditRecord();
    return test.Answer(cursor->LastResult) ? 0 : 3;
  });
  EXPECT_EQ(other.Reply(), crDone) << "the other process's read";
  TLDBLocalSession session;
  ConnectMultiUser(session);
  TableCursor change(session, kTable);
  ASSERT_TRUE(change->TakeWriteLockForChange(TLDBLockWait{100, std::chrono::milliseconds(40)}));
  change->BeginImplicitTransaction();
  ASSERT_TRUE(change.MoveTo("ID", 2));
  change->EditRecord();
  ASSERT_EQ(change->LastResult, crDone);
  other.Tell();
  EXPECT_EQ(other.Reply(), crRecordLockFailed) << "the other process's edit, while this change edits the record";
  other.ExpectEndedWell();
  change.Set("QTY", Int(kChangedQty));
  change->PostRecord(false);
  EXPECT_EQ(change->LastResult, crDone);
  change->CommitImplicitTransaction();
  change->GiveBackWriteLockForChange();
  ASSERT_TRUE(change.MoveTo("ID", 2));
  EXPECT_EQ(change.Integer("QTY"), kChangedQty);
}

// Disconnecting under an open cursor, with a BLOB stream open and (multi-user) a record in
// edit, closes the cursor: destroying it afterwards touches nothing of the storage, whether
// the file closes with the session or stays open for another one.
TEST_F(LocalSessionFiles, DisconnectingUnderAnOpenCursorClosesItFirst) {
  const struct Case {
    bool MultiUser;
    bool AnotherSessionStays;
  } cases[] = {{false, false}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.MultiUser ? "multi-user" : "single-user") +
                 (c.AnotherSessionStays ? ", file kept open" : ", file closed"));
    TLDBLocalSession other;
    Describe(other, kPassword, c.MultiUser);
    if (c.AnotherSessionStays) other.SetConnected(true);
    {
      TLDBLocalSession session;
      Describe(session, kPassword, c.MultiUser);
      session.SetConnected(true);
      TableCursor cursor(session, kTable);
      ASSERT_TRUE(cursor.MoveTo("ID", 2));
      ASSERT_NE(cursor->OpenBlob(kRentedNote, bomRead, false, false), nullptr);
      if (c.MultiUser) {
        cursor->EditRecord();
        ASSERT_EQ(cursor->LastResult, crDone);
      }
      TLDBTableData* table = cursor->TableData;
      session.SetConnected(false);
      EXPECT_FALSE(session.IsConnected());
      EXPECT_EQ(cursor->TableData, nullptr);
      EXPECT_TRUE(cursor->BlobStreams.empty());
      if (c.AnotherSessionStays) {
        EXPECT_TRUE(table->Cursors.empty());
      }
    }
    // The rows are whole, and the record the closed cursor had in edit is free again.
    if (!c.AnotherSessionStays) other.SetConnected(true);
    TableCursor reader(other, kTable);
    EXPECT_EQ(reader.Integers("ID"), (Ints{1, 2, 3, 4, 5}));
    ASSERT_TRUE(reader.MoveTo("ID", 2));
    EXPECT_EQ(ReadNote(reader), NoteOf(2));
    EXPECT_EQ(reader.Update({{"QTY", Int(13)}}), crDone);
    EXPECT_EQ(reader.Integer("QTY"), 13);
  }
}

// A writer of a multi-user session, in a transaction with an uncommitted row, is killed -9
// at the moment the test chooses.
TEST_F(LocalSessionFiles, AWriterKilledInATransactionLosesItsRowAndMarksTheFileOnlyInsideAWrite) {
  struct Case {
    const char* Moment;
    bool InsideABatchOfWrites;
  };
  for (const Case& c : {Case{"between writes", false}, Case{"while the file is written", true}}) {
    SCOPED_TRACE(c.Moment);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
      ::close(ready[0]);
      TLDBLocalSession session;
      ConnectMultiUser(session);
      session.StartTransaction();
      TableCursor cursor(session, kTable);
      cursor.Insert({{"ID", Int(6)}, {"QTY", Int(1)}, {"QTY_COPY", Int(1)}});
      const auto signalAndWait = [&] {
        const char mark = 'x';
        (void)!::write(ready[1], &mark, 1);
        for (;;) ::pause();
      };
      if (c.InsideABatchOfWrites)
        static_cast<TLDBDiskDatabaseData*>(session.DatabaseData)
            ->DiskPageManager()
            .File()
            .RunBatchWrite(signalAndWait);
      signalAndWait();
    }
    ::close(ready[1]);
    char mark = 0;
    ASSERT_EQ(::read(ready[0], &mark, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));

    TLDBLocalSession session;
    ConnectMultiUser(session);
    EXPECT_EQ(session.NotClosedCleanly, c.InsideABatchOfWrites);
    TableCursor cursor(session, kTable);
    EXPECT_EQ(cursor.Integers("ID"), (Ints{1, 2, 3, 4, 5}));
  }
}

// Another process on the file changes the table between two reads of a multi-user session,
// which had the table open before: the session sees what that process committed and nothing
// it took back, with the record count and the file's rows agreeing.
TEST_F(LocalSessionFiles, AMultiUserSessionSeesWhatAnotherProcessCommittedBetweenItsReads) {
  for (const bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "commit" : "rollback");
    int go[2];
    int done[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(done), 0);
    // Forked before this process opens the file, so that the other has file objects and
    // locks of its own.
    const pid_t other = ::fork();
    ASSERT_NE(other, -1);
    if (other == 0) {
      char mark = 0;
      if (::read(go[0], &mark, 1) != 1) testsupport::EndChild(2);
      int result = 1;
      {
        TLDBLocalSession session;
        ConnectMultiUser(session);
        session.StartTransaction();
        {
          TableCursor cursor(session, kTable);
          result = cursor.Insert({{"ID", Int(6)}, {"QTY", Int(1)}, {"QTY_COPY", Int(1)}}) == crDone ? 0 : 1;
        }
        if (commit)
          session.Commit(true);
        else
          session.Rollback();
        session.SetConnected(false);
      }
      (void)!::write(done[1], &mark, 1);
      testsupport::EndChild(result);
    }
    TLDBLocalSession session;
    ConnectMultiUser(session);
    {
      TableCursor cursor(session, kTable);
      EXPECT_EQ(cursor.Integers("ID"), (Ints{1, 2, 3, 4, 5}));
    }
    const char mark = 'x';
    ASSERT_EQ(::write(go[1], &mark, 1), 1);
    char back = 0;
    ASSERT_EQ(::read(done[0], &back, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int fd : {go[0], go[1], done[0], done[1]}) ::close(fd);

    const Ints before = commit ? Ints{1, 2, 3, 4, 5, 6} : Ints{1, 2, 3, 4, 5};
    {
      TableCursor cursor(session, kTable);
      EXPECT_EQ(cursor.Integers("ID"), before);
      EXPECT_EQ(cursor->GetRecordCount(), static_cast<std::int64_t>(before.size()));
      EXPECT_EQ(cursor.Insert({{"ID", Int(7)}, {"QTY", Int(2)}, {"QTY_COPY", Int(2)}}), crDone);
    }
    session.SetConnected(false);
    TLDBLocalSession reader;
    Describe(reader, kPassword, false);
    reader.SetConnected(true);
    TableCursor cursor(reader, kTable);
    Ints after = before;
    after.push_back(7);
    EXPECT_EQ(cursor.Integers("ID"), after);
    EXPECT_EQ(cursor->GetRecordCount(), static_cast<std::int64_t>(after.size()));
    // The next round starts from the fixture's rows.
    ASSERT_TRUE(cursor.MoveTo("ID", 7));
    EXPECT_EQ(cursor.Delete(), crDone);
    if (commit) {
      ASSERT_TRUE(cursor.MoveTo("ID", 6));
      EXPECT_EQ(cursor.Delete(), crDone);
    }
  }
}

// A record another process's post changed, before that process committed: an edit here reads
// the committed version under its record lock, which the other's post gave back already. The
// other process commits before this edit posts, and the post is refused as changed by another
// user: the other's committed value stays, and the index still reaches every row, whether the
// changed field is indexed (QTY) or not (QTY_COPY). The refused post let the edit's locks go:
// the user's cancel that follows lets nothing go again, and the record can be edited anew.
TEST_F(LocalSessionFiles, AnEditPostedAfterAnotherProcessCommittedTheRecordIsRefused) {
  constexpr std::int32_t kCommittedQty = 40;
  constexpr std::int32_t kEditedQty = 50;
  for (const char* field : {"QTY", "QTY_COPY"}) {
    SCOPED_TRACE(field);
    StepwiseProcess editor([&](StepwiseProcess& test) {
      if (!test.Await()) return 2;
      TLDBLocalSession session;
      ConnectMultiUser(session);
      TableCursor cursor(session, kTable);
      if (!cursor.MoveTo("ID", 2)) return 2;
      const std::vector<std::uint8_t> asRead(cursor.Buffer(), cursor.Buffer() + cursor->RecordBufferSize);
      cursor->OldRecordBuffer = asRead.data();
      cursor->EditRecord();
      if (!test.Answer(cursor->LastResult) || !test.Await()) return 3;
      cursor.Set(field, Int(kEditedQty));
      cursor->PostRecord(false);
      if (!test.Answer(cursor->LastResult)) return 3;
      // The user cancels the refused edit, and takes the record in edit again as now stored.
      bool cancelled = true;
      try {
        cursor->CancelRecord(false);
      } catch (const ELDBException&) {
        cancelled = false;
      }
      if (!test.Answer(cancelled) || !cursor.MoveTo("ID", 2)) return 3;
      cursor->EditRecord();
      const std::int32_t editedAgain = cursor->LastResult;
      if (editedAgain == crDone) cursor->CancelRecord(false);
      return test.Answer(editedAgain) ? 0 : 3;
    });
    TLDBLocalSession session;
    ConnectMultiUser(session);
    TableCursor writer(session, kTable);
    ASSERT_TRUE(writer.MoveTo("ID", 2));
    // The commit waits until the other process holds the record in edit.
    writer->BeginImplicitTransaction();
    ASSERT_EQ(writer.Update({{field, Int(kCommittedQty)}}), crDone);
    editor.Tell();
    EXPECT_EQ(editor.Reply(), crDone) << "the other process's edit";
    writer->CommitImplicitTransaction();
    editor.Tell();
    EXPECT_EQ(editor.Reply(), crChangedByOtherUser) << "the other process's post";
    EXPECT_EQ(editor.Reply(), 1) << "the cancel after the refused post raised";
    EXPECT_EQ(editor.Reply(), crDone) << "the edit taken again after the cancel";
    editor.ExpectEndedWell();

    TableCursor reader(session, kTable);
    ASSERT_TRUE(reader.MoveTo("ID", 2));
    EXPECT_EQ(reader.Integer(field), kCommittedQty);
    // Every row once, read in the index's order, with the keys it holds.
    reader->SetIndexName("BY_QTY");
    Ints byIndex = reader.Integers("ID");
    reader->SetIndexName("");
    std::sort(byIndex.begin(), byIndex.end());
    EXPECT_EQ(byIndex, (Ints{1, 2, 3, 4, 5}));
    // The next round starts from the fixture's rows.
    EXPECT_EQ(reader.Update({{field, Int(12)}}), crDone);
  }
}

TEST_F(LocalSessionFiles, ADeleteOfARowAsReadInAFileHeldAloneTakesItForTheStoredRowUntilAChange) {
  TLDBLocalSession session;
  Describe(session, kPassword, false);
  session.SetConnected(true);
  TLDBLocalSession second;
  Describe(second, kPassword, false);
  second.SetConnected(true);
  TableCursor deleter(session, kTable);
  TableCursor sameSession(session, kTable);
  TableCursor otherSession(second, kTable);
  constexpr std::int32_t kChangedQty = 40;
  struct Case {
    const char* What;
    std::int32_t Id;
    std::function<void()> Between;
    std::int32_t Result;
  };
  const auto change = [](TableCursor& cursor, std::int32_t id) {
    ASSERT_TRUE(cursor.MoveTo("ID", id));
    ASSERT_EQ(cursor.Update({{"QTY", Int(kChangedQty)}}), crDone);
  };
  const Case cases[] = {
      {"nothing between", 1, [] {}, crDone},
      {"the session's other cursor changed it", 2, [&] { change(sameSession, 2); }, crDeletedChangedByOtherUser},
      {"another session committed a change", 3, [&] { change(otherSession, 3); }, crDeletedChangedByOtherUser},
      {"another session deleted it", 4,
       [&] {
         ASSERT_TRUE(otherSession.MoveTo("ID", 4));
         ASSERT_EQ(otherSession.Delete(), crDone);
       },
       crDeleteNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const TLDBLocalCursor::ReadMark mark = deleter->MarkRead();
    ASSERT_TRUE(deleter.MoveTo("ID", c.Id));
    c.Between();
    deleter->CurrentRecordBuffer = deleter.Buffer();
    deleter->DeleteRecordAsRead(mark);
    EXPECT_EQ(deleter->LastResult, c.Result);
  }
  // A row refused stays with the keys of its change: the index holds each row left once.
  TableCursor reader(session, kTable);
  reader->SetIndexName("BY_QTY");
  EXPECT_EQ(reader.Integers("ID"), (Ints{5, 2, 3}));
  for (const std::int32_t id : {2, 3}) {
    ASSERT_TRUE(reader.MoveTo("ID", id));
    EXPECT_EQ(reader.Integer("QTY"), kChangedQty);
  }
}

}  // namespace
}  // namespace ldb::session_test
