// Table-level operations and opening of the local cursor over the in-memory store.

#include <gtest/gtest.h>

#include <chrono>

#include "support/memory_session.h"
#include "support/shared_file_storage.h"
#include "tests/support/engine_error.h"

namespace ldb::session_test {
namespace {

using Ints = std::vector<std::int32_t>;

// Gives the tests cursors that are set up but not opened, as deleting, emptying and renaming work
// from the session and table name alone.
class LocalCursorTables : public MemorySession {
protected:
  // A closed cursor on a table of the store.
  std::unique_ptr<TLDBLocalCursor> Closed(const std::string& name) {
    auto cursor = std::make_unique<TLDBLocalCursor>();
    // The cursor keeps a plain pointer, so the session must outlive it.
    cursor->Session = &session;
    cursor->TableName = name;
    return cursor;
  }
};

TEST_F(LocalCursorTables, RefusedTableOperationsGiveTheirCodes) {
  CreateTable(session, table, *MakeFields({{"ID", aftInteger}}));
  CreateTable(session, otherTable, *MakeFields({{"ID", aftInteger}}));
  const std::string missing = GenerateUniqueName("MISSING");
  std::string lowerCase = table;
  // The cast matters because std::tolower is undefined for negative char values.
  for (char& c : lowerCase) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Case {
    const char* What;
    std::function<void()> Operation;
    EngineError Code;
  };
  // Every operation makes its own closed cursor, so nothing a refused call leaves in a cursor can
  // affect the next case.
  const Case cases[] = {
      {"delete a missing table", [&] { Closed(missing)->DeleteTable(); }, EngineError::TableToDeleteMissing},
      {"empty a missing table", [&] { Closed(missing)->EmptyTable(); }, EngineError::TableToEmptyMissing},
      {"rename a missing table", [&] { Closed(missing)->RenameTable("X"); }, EngineError::TableToRenameMissing},
      {"rename into itself", [&] { Closed(table)->RenameTable(lowerCase); }, EngineError::CannotRenameTableIntoItself},
      {"rename onto another table", [&] { Closed(table)->RenameTable(otherTable); }, EngineError::TableExists},
      {"open a missing table", [&] { Closed(missing)->Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs()); },
       EngineError::TableToOpenNotFound},
      {"lock without a table", [&] { Closed(table)->Lock(); }, EngineError::TableOfCursorNotOpen},
      {"table lock without a table", [&] { Closed(table)->LockTable(2, TLDBLockWait{1, std::chrono::milliseconds(1)}); },
       EngineError::TableOfCursorNotOpenToLock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(CodeOf(c.Operation), c.Code);
  }
  // No refusal may have had a side effect: both tables are still there, and trying to open the
  // missing one did not create it.
  EXPECT_TRUE(session.TableExists(table));
  EXPECT_TRUE(session.TableExists(otherTable));
  EXPECT_FALSE(session.TableExists(missing));
}

TEST_F(LocalCursorTables, CreatingReplacesEmptyingKeepsAndRenamingMovesTheTable) {
  CreateTable(session, table, *MakeFields({{"ID", aftInteger}}));
  {
    // The block closes this cursor before the table is replaced; the blocks below do the same
    // ahead of emptying and renaming.
    TableCursor cursor(session, table);
    ASSERT_EQ(cursor.Insert({{"ID", Int(1)}}), crDone);
  }
  CreateTable(session, table, *MakeFields({{"ID", aftInteger}, {"NAME", aftString, 10}}));
  {
    TableCursor cursor(session, table);
    // The record with ID 1 is gone although the new definition also has an ID field: creating over
    // an existing table keeps no rows.
    EXPECT_EQ(cursor.Integers("ID"), Ints{});
    EXPECT_EQ(cursor->FieldDefs.GetCount(), 2);
    ASSERT_EQ(cursor.Insert({{"ID", Int(2)}}), crDone);
  }
  Closed(table)->EmptyTable();
  EXPECT_TRUE(session.TableExists(table));
  {
    TableCursor cursor(session, table);
    EXPECT_EQ(cursor->GetRecordCount(), 0);
    // Shows that the emptied table still takes records, and leaves ID 3 as the mark to look for
    // after the rename.
    ASSERT_EQ(cursor.Insert({{"ID", Int(3)}}), crDone);
  }
  auto renamer = Closed(table);
  renamer->RenameTable(otherTable);
  // The cursor's own TableName follows the rename, so later calls on it reach the new table.
  EXPECT_EQ(renamer->TableName, otherTable);
  EXPECT_FALSE(session.TableExists(table));
  TableCursor cursor(session, otherTable);
  EXPECT_EQ(cursor.Integers("ID"), Ints{3});
}

TEST_F(LocalCursorTables, ADesignTimeOpeningDropsOnlyATableItMade) {
  const auto fields = MakeFields({{"ID", aftInteger}});
  auto designer = Closed(table);
  designer->DesignTime = true;
  // At design time a missing table is created from the given field definitions, whereas the same
  // call on an ordinary cursor gives TableToOpenNotFound.
  designer->Open(*fields, TLDBIndexDefs(), TLDBConstraintDefs());
  EXPECT_TRUE(session.TableExists(table));
  // Because this opening made the table, closing drops it again.
  designer->Close();
  EXPECT_FALSE(session.TableExists(table));

  // A table that was there before stays, with its records.
  CreateTable(session, table, *fields);
  {
    TableCursor cursor(session, table);
    ASSERT_EQ(cursor.Insert({{"ID", Int(9)}}), crDone);
  }
  auto viewer = Closed(table);
  viewer->DesignTime = true;
  // The table already exists here, so the opening has made nothing that Close could drop.
  viewer->Open(*fields, TLDBIndexDefs(), TLDBConstraintDefs());
  viewer->Close();
  ASSERT_TRUE(session.TableExists(table));
  TableCursor cursor(session, table);
  EXPECT_EQ(cursor.Integers("ID"), Ints{9});
}

TEST_F(LocalCursorTables, TheRecordLayoutFollowsTheTableFields) {
  CreateTable(session, table,
              *MakeFields({{"ID", aftInteger}, {"PHOTO", aftBlob}, {"CODE", aftString, 10}}));
  TableCursor cursor(session, table);
  // The sizes are literal numbers, so any change to the order or width of the stored fields shows
  // here. The 7 bytes between the bookmark at 26 and the end at 33 have to take the stored record
  // id and its flag byte.
  EXPECT_EQ(cursor->BookmarkOffset, 26);
  EXPECT_EQ(cursor->RecordBufferSize, 33);
  EXPECT_EQ(cursor->KeyBufferSize, 32);
  EXPECT_EQ(cursor->DataOffset, 1);
  // A new record has every field null.
  cursor->InitRecord(cursor.Buffer(), false);
  for (std::int32_t field = 0; field < 3; ++field) EXPECT_TRUE(IsFieldNull(field, cursor.Buffer()));
}

TEST_F(LocalCursorTables, IndexesAreAddedUsedAndDeletedByName) {
  CreateTable(session, table, *MakeFields({{"ID", aftInteger}, {"NAME", aftString, 10}}));
  TableCursor cursor(session, table);
  for (const auto& [id, name] : {std::pair{1, "Chai"}, std::pair{2, "Anan"}, std::pair{3, "Chai"}})
    ASSERT_EQ(cursor.Insert({{"ID", Int(id)}, {"NAME", Text(name)}}), crDone);

  cursor->AddIndex((*MakeIndex("BY_NAME", "NAME")).GetIndexDef(0));
  // The name alone decides: the second definition is for ID instead of NAME and is still refused.
  EXPECT_EQ(CodeOf([&] { cursor->AddIndex((*MakeIndex("BY_NAME", "ID")).GetIndexDef(0)); }),
            EngineError::CannotCreateIndex);
  cursor->SetIndexName("BY_NAME");
  // "Anan" comes first, then the two "Chai" rows in the order they were inserted.
  EXPECT_EQ(cursor.Integers("ID"), (Ints{2, 1, 3}));

  // A temporary index steps over equal keys.
  cursor->SetTemporaryIndex({"NAME"}, {"ASC"}, {"CASE"});
  // Record 3 repeats the key "Chai" of record 1 and is passed over.
  EXPECT_EQ(cursor.Integers("ID"), (Ints{2, 1}));
  // Setting this to 0 ends the stepping over of equal keys that came with the temporary index.
  cursor->KeyStepFieldCount = 0;
  cursor->ResetFilterBitmap();

  EXPECT_EQ(CodeOf([&] { cursor->DeleteIndex("NO_SUCH_INDEX"); }), EngineError::CannotDeleteIndex);
  cursor->DeleteIndex("BY_NAME");
  // The cursor's own index definitions must drop the entry as well, not only the stored table.
  EXPECT_EQ(cursor->GetIndexDefs().FindIndexDef("BY_NAME"), nullptr);
}

TEST_F(LocalCursorTables, AProjectionAliasOrdersByTheFieldItShows) {
  CreateTable(session, table, *MakeFields({{"ID", aftInteger}, {"NAME", aftString, 10}}));
  TableCursor cursor(session, table);
  for (const auto& [id, name] : {std::pair{1, "Chai"}, std::pair{2, "Anan"}, std::pair{3, "Dao"}})
    ASSERT_EQ(cursor.Insert({{"ID", Int(id)}, {"NAME", Text(name)}}), crDone);
  // The aliases pair up with the fields by position: NAME is shown as CUSTOMER, and the empty
  // alias leaves ID under its own name.
  cursor->SetProjection({"NAME", "ID"}, {"CUSTOMER", ""});
  cursor->SetTemporaryIndex({"CUSTOMER"}, {"ASC"}, {"CASE"});
  // The order is Anan, Chai, Dao. No name repeats here, so the temporary index passes over no row.
  EXPECT_EQ(cursor.Integers("ID"), (Ints{2, 1, 3}));
  cursor->SetFilter("CUSTOMER <> 'Dao'", false, false);
  // The filter resolves the alias too and removes Dao, while the order set before it stays.
  EXPECT_EQ(cursor.Integers("ID"), (Ints{2, 1}));
}

TEST(LocalCursorFileTables, ATableTheFileLacksIsNotOpenedEvenAtDesignTime) {
  // The rules and the factory are declared ahead of the session, so they are destroyed after it
  // and still exist while it shuts down.
  LockRules rules;
  FileFactoryScope factory(rules);
  TLDBLocalSession session;
  session.DatabaseName = "velto";
  session.DatabaseFileName = "/shop/open.ldb";
  session.SetConnected(true);
  TLDBLocalCursor cursor;
  cursor.Session = &session;
  cursor.TableName = "NO_SUCH_TABLE";
  // With the in-memory store this setting would create the missing table; for a database file the
  // opening has to fail instead.
  cursor.DesignTime = true;
  EXPECT_EQ(CodeOf([&] {
              cursor.Open(*MakeFields({{"ID", aftInteger}}), TLDBIndexDefs(), TLDBConstraintDefs());
            }),
            EngineError::TableToOpenNotFound);
  // The refused opening must not have added the table to the file.
  EXPECT_FALSE(session.TableExists("NO_SUCH_TABLE"));
}

}  // namespace
}  // namespace ldb::session_test
