// Table and record locks of a database file shared between processes: a refused lock gives
// its result code, changes nothing and leaves no lock behind; granted locks are released in
// the reverse order.

#include <gtest/gtest.h>

#include <chrono>

#include "dbengine/sql/session/local_session.h"
#include "support/shared_file_storage.h"
#include "support/table_cursor.h"

namespace ldb::session_test {
namespace {

using Log = std::vector<std::string>;

class LocalCursorLocks : public ::testing::Test {
protected:
  LocalCursorLocks() : factory(rules) {
    session.DatabaseName = "velto";
    session.DatabaseFileName = "/shop/locks.ldb";
    session.SetConnected(true);
    CreateTable(session, "STOCK", *MakeFields({{"ID", aftInteger}, {"QTY", aftInteger}}));
    cursor = std::make_unique<TableCursor>(session, "STOCK");
    EXPECT_EQ(cursor->Insert({{"ID", Int(1)}, {"QTY", Int(10)}}), crDone);
    EXPECT_TRUE(cursor->MoveTo("ID", 1));
    rules.Log.clear();
  }

  std::int32_t StoredQty() {
    TableCursor reader(session, "STOCK");
    return reader.MoveTo("ID", 1) ? reader.Integer("QTY").value_or(-1) : -1;
  }

  LockRules rules;
  FileFactoryScope factory;
  TLDBLocalSession session;
  std::unique_ptr<TableCursor> cursor;
};

TEST_F(LocalCursorLocks, RefusedLocksGiveTheirResultCodesAndChangeNothing) {
  struct Case {
    const char* What;
    bool RefuseTable;
    bool RefuseRecord;
    std::function<std::int32_t()> Operation;
    std::int32_t Result;
    Log Locks;  // what was taken and given back
  };
  const Case cases[] = {
      {"edit, table", true, false, [&] { return cursor->Update({{"QTY", Int(5)}}); },
       crTableLockFailed, {}},
      {"edit, record", false, true, [&] { return cursor->Update({{"QTY", Int(5)}}); },
       crRecordLockFailed, {"table+2", "table-2"}},
      {"delete, table", true, false, [&] { return cursor->Delete(); }, crTableLockFailed, {}},
      {"delete, record", false, true, [&] { return cursor->Delete(); }, crRecordLockFailed,
       {"table+4", "table-4"}},
      {"post, table", true, false,
       [&] {
         (*cursor)->PostRecord(false);
         return (*cursor)->LastResult;
       },
       crTableLockFailed, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    rules.RefuseTable = c.RefuseTable;
    rules.RefuseRecord = c.RefuseRecord;
    rules.Log.clear();
    EXPECT_EQ(c.Operation(), c.Result);
    EXPECT_EQ(rules.Log, c.Locks);
    rules.RefuseTable = rules.RefuseRecord = false;
    EXPECT_EQ(StoredQty(), 10);
    ASSERT_TRUE(cursor->MoveTo("ID", 1));
  }
}

TEST_F(LocalCursorLocks, AnEditHoldsItsLocksUntilThePostAndReleasesThemInReverse) {
  EXPECT_EQ(cursor->Update({{"QTY", Int(5)}}), crDone);
  EXPECT_EQ(rules.Log, (Log{"table+2", "record+", "table+4", "record-", "table-2", "table-4"}));
  EXPECT_EQ(StoredQty(), 5);
}

// A change of many rows holds the table's write lock throughout: its edits, posts and
// deletions take no table lock of their own, and one refused still gives its result and
// changes nothing. Afterwards an edit takes its own again.
TEST_F(LocalCursorLocks, UnderTheWriteLockOfAChangeRowsTakeNoTableLockOfTheirOwn) {
  struct Case {
    const char* What;
    bool RefuseRecord;
    std::function<std::int32_t()> Operation;
    std::int32_t Result;
    Log Locks;
    std::int32_t StoredQty;
  };
  const Case cases[] = {
      {"update", false, [&] { return cursor->Update({{"QTY", Int(5)}}); }, crDone,
       {"table+4", "record+", "record-", "table-4"}, 5},
      {"update, record refused", true, [&] { return cursor->Update({{"QTY", Int(6)}}); }, crRecordLockFailed,
       {"table+4", "table-4"}, 5},
      {"delete, record refused", true, [&] { return cursor->Delete(); }, crRecordLockFailed,
       {"table+4", "table-4"}, 5},
      {"delete", false, [&] { return cursor->Delete(); }, crDone, {"table+4", "record+", "record-", "table-4"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_TRUE((*cursor)->TakeWriteLockForChange(TLDBLockWait{1, std::chrono::milliseconds(1)}));
    rules.RefuseRecord = c.RefuseRecord;
    EXPECT_EQ(c.Operation(), c.Result);
    rules.RefuseRecord = false;
    (*cursor)->GiveBackWriteLockForChange();
    EXPECT_EQ(rules.Log, c.Locks);
    EXPECT_EQ(StoredQty(), c.StoredQty);
    rules.Log.clear();
    if (c.StoredQty >= 0) ASSERT_TRUE(cursor->MoveTo("ID", 1));
  }
  ASSERT_EQ(cursor->Insert({{"ID", Int(2)}, {"QTY", Int(3)}}), crDone);
  ASSERT_TRUE(cursor->MoveTo("ID", 2));
  rules.Log.clear();
  EXPECT_EQ(cursor->Update({{"QTY", Int(4)}}), crDone);
  EXPECT_EQ(rules.Log, (Log{"table+2", "record+", "table+4", "record-", "table-2", "table-4"}));
}

TEST_F(LocalCursorLocks, InATransactionEveryTableLockIsOfTheTransactionType) {
  session.StartTransaction();
  EXPECT_EQ(cursor->Update({{"QTY", Int(6)}}), crDone);
  EXPECT_EQ(cursor->Delete(), crDone);
  // Table locks taken in a transaction stay until it ends.
  EXPECT_EQ(rules.Log, (Log{"table+3", "record+", "table+3", "record-", "table+3", "record+",
                            "record-"}));
  session.Commit(false);
}

TEST_F(LocalCursorLocks, CancellingAnEditReleasesItsLocks) {
  (*cursor)->EditRecord();
  ASSERT_EQ((*cursor)->LastResult, crDone);
  (*cursor)->CancelRecord(false);
  EXPECT_EQ(rules.Log, (Log{"table+2", "record+", "record-", "table-2"}));
}

// A post refused because another user changed the record lets the edit's locks go. The user
// then cancels the edit, which finds nothing left to let go: letting the edit's table lock go
// a second time would be refused (20202), and the record lock could by then be another
// cursor's of the same session.
TEST_F(LocalCursorLocks, ACancelAfterAPostRefusedForAnotherUsersChangeLetsNothingGoTwice) {
  std::vector<std::uint8_t> asRead((*cursor)->CurrentRecordBuffer,
                                   (*cursor)->CurrentRecordBuffer + (*cursor)->RecordBufferSize);
  (*cursor)->OldRecordBuffer = asRead.data();
  (*cursor)->EditRecord();
  ASSERT_EQ((*cursor)->LastResult, crDone);
  {
    TableCursor otherUser(session, "STOCK");
    ASSERT_TRUE(otherUser.MoveTo("ID", 1));
    ASSERT_EQ(otherUser.Update({{"QTY", Int(7)}}), crDone);
  }
  rules.Log.clear();
  cursor->Set("QTY", Int(5));
  (*cursor)->PostRecord(false);
  EXPECT_EQ((*cursor)->LastResult, crChangedByOtherUser);
  EXPECT_NO_THROW((*cursor)->CancelRecord(false));
  EXPECT_EQ(rules.Log, (Log{"table+4", "record-", "table-2", "table-4"}));
  EXPECT_EQ(StoredQty(), 7);
}

TEST_F(LocalCursorLocks, AnEditFindsWhatAnotherProcessChanged) {
  // The buffer no longer shows the stored record, as when another process changed it.
  cursor->Set("QTY", Int(77));
  (*cursor)->EditRecord();
  EXPECT_EQ((*cursor)->LastResult, crChangedByOtherUser);
  EXPECT_EQ(cursor->Integer("QTY"), 77);
  EXPECT_EQ(rules.Log, (Log{"table+2", "record+", "record-", "table-2"}));
  ASSERT_TRUE(cursor->MoveTo("ID", 1));
  ASSERT_EQ(cursor->Delete(), crDone);
  rules.Log.clear();
  (*cursor)->EditRecord();
  EXPECT_EQ((*cursor)->LastResult, crNotFound);
}

TEST_F(LocalCursorLocks, ABlobIsOpenedUnderAShortTableLockOrNotAtAll) {
  CreateTable(session, "NOTES", *MakeFields({{"ID", aftInteger}, {"NOTE", aftMemo}}));
  TableCursor notes(session, "NOTES");
  ASSERT_EQ(notes.Insert({{"ID", Int(1)}}), crDone);
  ASSERT_TRUE(notes.MoveTo("ID", 1));
  rules.Log.clear();
  EXPECT_NE(notes->OpenBlob(1, bomRead, false, false), nullptr);
  EXPECT_EQ(rules.Log, (Log{"table+1", "table-1"}));
  notes->CloseBlob(1);

  rules.RefuseTable = true;
  EXPECT_EQ(notes->OpenBlob(1, bomRead, false, false), nullptr);
  EXPECT_TRUE(notes->BlobStreams.empty());
}

}  // namespace
}  // namespace ldb::session_test
