// Choosing the storage of a session, connecting, creating and transactions.

#include "dbengine/sql/session/local_session.h"

#include <gtest/gtest.h>

#include "dbengine/storage/tables/open_database_datas.h"
#include "dbengine/storage/tables/table_data.h"
#include "support/memory_session.h"
#include "support/shared_file_storage.h"
#include "tests/engine_access/fixture/memory_database_data.h"
#include "tests/support/engine_error.h"

namespace ldb::session_test {
namespace {

// The disk storage's answer to a path where no database file is.
constexpr EngineError kNoSuchFile = EngineError::CannotOpenFile;

TEST(LocalSessionStorage, TheAliasChoosesTheSharedStoreOrAFileByPath) {
  // The in-memory store is reached once before any session names it, as the MemorySession fixture
  // also does. The call returns a reference to the same object each time, which the address check
  // further down relies on.
  MemoryDatabaseData();
  struct Case {
    const char* Alias;
    const char* FileName;
    EngineError Code;
  };
  // Only the alias "MEMORY" as written leads to the store; any other is a file, here one
  // that does not exist.
  for (const Case& c :
       {Case{"MEMORY", "ignored.ldb", test_support::kNoEngineError}, Case{"memory", "ignored.ldb", kNoSuchFile},
        Case{"control", "/data/data_control.ldb", kNoSuchFile},
        Case{"TEMP", "", EngineError::SharedDatabaseStoreNotOpen}}) {
    SCOPED_TRACE(c.Alias);
    TLDBLocalSession session;
    session.DatabaseName = c.Alias;
    session.DatabaseFileName = c.FileName;
    // A refused connect is seen as the code of the error it throws. The check on IsConnected that
    // follows makes sure a session whose connect threw does not count as connected.
    EXPECT_EQ(CodeOf([&] { session.SetConnected(true); }), c.Code);
    EXPECT_EQ(session.IsConnected(), c.Code == 0);
    if (c.Code == 0) {
      // The session must hold the process's own store object, not a copy of it. The file name
      // "ignored.ldb" plays no part once the alias has led to the store.
      EXPECT_EQ(session.DatabaseData, &MemoryDatabaseData());
      EXPECT_EQ(session.SessionID, 0);
    } else {
      EXPECT_EQ(session.DatabaseData, nullptr);
    }
  }
}

// The in-memory store lives on after the disconnect; the cursor open on one of its tables
// is closed by it and no longer counted by the table.
TEST_F(MemorySession, DisconnectingClosesTheCursorsOpenOnTheStore) {
  CreateTable(session, table, *MakeFields({{"ID", aftInteger}, {"NOTE", aftMemo}}));
  TableCursor cursor(session, table);
  ASSERT_EQ(cursor.Insert({{"ID", Int(1)}}), crDone);
  // Field numbers start at 0, so 1 is NOTE. The open stream gives the check on BlobStreams after
  // the disconnect something to find; without it the list would be empty from the start.
  ASSERT_NE(cursor->OpenBlob(1, bomRead, false, false), nullptr);
  // The pointer is taken now because the disconnect sets the cursor's own TableData to null. It
  // stays usable afterwards because the table belongs to the store, which outlives the session's
  // connection.
  TLDBTableData* tableData = cursor->TableData;
  session.SetConnected(false);
  EXPECT_EQ(cursor->TableData, nullptr);
  EXPECT_TRUE(cursor->BlobStreams.empty());
  EXPECT_TRUE(tableData->Cursors.empty());
  // The fixture's destructor drops the table through this same session, so the session is
  // connected again before the test ends.
  session.SetConnected(true);
}

TEST(LocalSessionStorage, TheInMemoryStoreOutlivesItsLastSession) {
  // The store is shared by all sessions of the process, so a generated name keeps this table apart
  // from those of other tests.
  const std::string table = GenerateUniqueName("KEEP");
  {
    TLDBLocalSession first;
    first.DatabaseName = "MEMORY";
    MemoryDatabaseData();
    first.SetConnected(true);
    CreateTable(first, table, *MakeFields({{"ID", aftInteger}}));
    TableCursor cursor(first, table);
    ASSERT_EQ(cursor.Insert({{"ID", Int(7)}}), crDone);
    // The cursor is still open here and is destroyed only at the end of the block, so its
    // destructor runs on a cursor that the disconnect has already closed.
    first.SetConnected(false);
    EXPECT_FALSE(first.IsConnected());
  }
  // By now the first session is not only disconnected but destroyed, and the store must still be
  // listed under its alias.
  EXPECT_NE(OpenDatabaseDatas().Find("MEMORY"), nullptr);
  TLDBLocalSession later;
  later.DatabaseName = "MEMORY";
  later.SetConnected(true);
  {
    // The cursor has a block of its own so that it is gone before the table is dropped below.
    TableCursor cursor(later, table);
    EXPECT_EQ(cursor.Integers("ID"), std::vector<std::int32_t>{7});
  }
  // This test does not use the fixture, so it has to drop its table itself, or the table would
  // stay in the store for the rest of the process.
  TLDBLocalCursor dropper;
  dropper.Session = &later;
  dropper.TableName = table;
  dropper.DeleteTable();
}

TEST(LocalSessionStorage, SessionsOfOneFileShareItsStorageUntilTheLastLeaves) {
  // The factory and the storages it makes keep a reference to the rules. They are declared first
  // and so destroyed last, after the sessions and the factory scope.
  LockRules rules;
  FileFactoryScope factory(rules);
  TLDBLocalSession first, second;
  first.DatabaseName = second.DatabaseName = "velto";
  // The two paths differ only in letter case. Both sessions must still end up on one storage
  // object, so the list of open databases has to compare paths without regard to case.
  first.DatabaseFileName = "/shop/Data_Velto.ldb";
  second.DatabaseFileName = "/shop/data_velto.LDB";
  first.SetConnected(true);
  second.SetConnected(true);
  ASSERT_NE(first.DatabaseData, nullptr);
  EXPECT_EQ(first.DatabaseData, second.DatabaseData);
  // SharedFileStorage copies its own MultiUser flag to the session in ConnectSession, so this also
  // shows that connecting went through the storage made by the factory.
  EXPECT_TRUE(first.MultiUser);

  first.SetConnected(false);
  // One of two sessions has left, so the storage is still in use and must remain in the list.
  EXPECT_NE(OpenDatabaseDatas().Find("/shop/data_velto.ldb"), nullptr);
  // An open file cannot be created anew.
  TLDBLocalSession creator;
  creator.DatabaseName = "velto";
  creator.DatabaseFileName = "/shop/DATA_VELTO.ldb";
  EXPECT_EQ(CodeOf([&] { creator.CreateDatabase(); }), EngineError::DatabaseAlreadyOpen);

  second.SetConnected(false);
  // With the last session gone the storage leaves the list. SharedFileStorage::Release calls the
  // base version for this, unlike the in-memory store, which stays listed without sessions.
  EXPECT_EQ(OpenDatabaseDatas().Find("/shop/data_velto.ldb"), nullptr);
}

TEST(LocalSessionStorage, TableExistsWorksWithoutConnecting) {
  MemoryDatabaseData();
  TLDBLocalSession session;
  session.DatabaseName = "MEMORY";
  EXPECT_FALSE(session.TableExists("NO_SUCH_TABLE"));
  EXPECT_FALSE(session.IsConnected());
  // The lookup attaches the session to the store although it never connects, so DatabaseData being
  // set does not mean that IsConnected is true.
  EXPECT_EQ(session.DatabaseData, &MemoryDatabaseData());
}

TEST(LocalSessionStorage, CreatingADatabaseFileWithoutADiskStorageIsRefused) {
  // A null factory leaves the list with no way to make a storage for a file. The scope's
  // destructor puts the disk factory back for the tests that follow.
  FileFactoryScope noDiskStorage(nullptr);
  TLDBLocalSession session;
  session.DatabaseName = "shop";
  session.DatabaseFileName = "/tmp/new_shop.ldb";
  EXPECT_EQ(CodeOf([&] { session.CreateDatabase(); }), EngineError::CannotOpenDatabaseFile);
  // The refused creation must not leave an entry behind, or a later attempt on the same path could
  // meet a half-made storage.
  EXPECT_EQ(OpenDatabaseDatas().Find("/tmp/new_shop.ldb"), nullptr);
}

using LocalSessionTransactions = MemorySession;

TEST_F(LocalSessionTransactions, CommitAndRollbackNeedATransaction) {
  // Both ways of ending a transaction are tried before one is started, and each must throw instead
  // of passing silently.
  EXPECT_EQ(CodeOf([&] { session.Commit(false); }), EngineError::DatabaseNotInTransaction);
  EXPECT_EQ(CodeOf([&] { session.Rollback(); }), EngineError::DatabaseNotInTransaction);
  session.StartTransaction();
  EXPECT_TRUE(session.InTransaction);
  session.Commit(true);
  EXPECT_FALSE(session.InTransaction);
}

TEST(LocalSessionFileTransactions, RolledBackRowsAreGoneAndCommittedOnesStay) {
  // The file is replaced by an in-memory storage from the access tests' fixture, so the test needs
  // no disk while the session still takes the route of a database file.
  FileFactoryScope factory([](const TLDBDatabaseFileSettings& settings) {
    auto file = std::make_unique<access_test::MemoryDatabaseData>();
    file->DatabaseFileName = settings.FileName;
    return file;
  });
  TLDBLocalSession session;
  session.DatabaseName = "shop";
  session.DatabaseFileName = "/shop/paged.ldb";
  session.SetConnected(true);
  CreateTable(session, "RENT", *MakeFields({{"ID", aftInteger}}));
  {
    TableCursor cursor(session, "RENT");
    ASSERT_EQ(cursor.Insert({{"ID", Int(1)}}), crDone);

    session.StartTransaction();
    ASSERT_EQ(cursor.Insert({{"ID", Int(2)}}), crDone);
    session.Rollback();
    // The cursor stays open across the rollback and reads again from the first record, so it must
    // no longer see row 2.
    EXPECT_EQ(cursor.Integers("ID"), std::vector<std::int32_t>{1});

    session.StartTransaction();
    ASSERT_EQ(cursor.Insert({{"ID", Int(3)}}), crDone);
    session.Commit(false);
    EXPECT_EQ(cursor.Integers("ID"), (std::vector<std::int32_t>{1, 3}));

    // The implicit transaction that brackets a post outside an explicit one.
    cursor->BeginImplicitTransaction();
    ASSERT_EQ(cursor.Insert({{"ID", Int(5)}}), crDone);
    cursor->RollbackImplicitTransaction();
    EXPECT_EQ(cursor.Integers("ID"), (std::vector<std::int32_t>{1, 3}));
    cursor->BeginImplicitTransaction();
    ASSERT_EQ(cursor.Insert({{"ID", Int(6)}}), crDone);
    cursor->CommitImplicitTransaction();
    // The rollback comes after the commit and finds nothing left to undo, so row 6 has to survive
    // it.
    cursor->RollbackImplicitTransaction();
    EXPECT_EQ(cursor.Integers("ID"), (std::vector<std::int32_t>{1, 3, 6}));

    // A transaction still open when the session leaves is not kept.
    session.StartTransaction();
    ASSERT_EQ(cursor.Insert({{"ID", Int(4)}}), crDone);
  }
  TLDBLocalSession other;
  other.DatabaseName = "shop";
  other.DatabaseFileName = "/shop/paged.ldb";
  // The second session joins before the first one leaves, so the file is never without a session
  // and its rows can still be read afterwards.
  other.SetConnected(true);
  session.SetConnected(false);
  EXPECT_FALSE(session.InTransaction);
  TableCursor cursor(other, "RENT");
  // Rows 2 and 5 were rolled back, and row 4 was lost with the transaction the first session left
  // open, which leaves 1, 3 and 6.
  EXPECT_EQ(cursor.Integers("ID"), (std::vector<std::int32_t>{1, 3, 6}));
}

}  // namespace
}  // namespace ldb::session_test
