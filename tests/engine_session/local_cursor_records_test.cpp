// Writing records through the local cursor over the in-memory store: insert, navigation,
// edit, post and delete, and the result codes of refused record operations.

#include <gtest/gtest.h>

#include <cstring>

#include "support/memory_session.h"

namespace ldb::session_test {
namespace {

using Ints = std::vector<std::int32_t>;

// Each test starts from records 1, 2 and 3 with QTY ten times the ID, in a table whose NAME may
// not be null. The constraint makes it possible to provoke a refused post with an ordinary insert
// or update.
class LocalCursorRecords : public MemorySession {
protected:
  LocalCursorRecords() {
    TLDBConstraintDefs constraints;
    constraints.AddNotNull().TargetRef.Name = "NAME";
    CreateTable(session, table,
                *MakeFields({{"ID", aftInteger}, {"NAME", aftString, 20}, {"QTY", aftInteger}}),
                TLDBIndexDefs(), constraints);
    cursor = std::make_unique<TableCursor>(session, table);
    for (std::int32_t id : {1, 2, 3})
      EXPECT_EQ(cursor->Insert({{"ID", Int(id)}, {"NAME", Text("item")}, {"QTY", Int(id * 10)}}),
                crDone);
  }

  // Stands on no particular record when a test begins, so tests call MoveTo before they update or
  // delete.
  std::unique_ptr<TableCursor> cursor;
};

TEST_F(LocalCursorRecords, InsertedRecordsAreReadBothWaysAndCounted) {
  EXPECT_EQ(cursor->Integers("ID"), (Ints{1, 2, 3}));
  EXPECT_EQ((*cursor)->GetRecordCount(), 3);
  // SetToEnd places the cursor behind the last record, so the first grmPrior gives record 3 and
  // the loop ends when no earlier record is left.
  Ints backwards;
  (*cursor)->SetToEnd();
  while ((*cursor)->GetRecord(grmPrior) == grDone) backwards.push_back(*cursor->Integer("ID"));
  EXPECT_EQ(backwards, (Ints{3, 2, 1}));
  (*cursor)->SetRecNo(2);
  EXPECT_EQ((*cursor)->GetRecNo(), 2);
}

TEST_F(LocalCursorRecords, AnInsertLeavesTheNewRecordIdAndTheInsertedFlagInTheBuffer) {
  ASSERT_EQ(cursor->Insert({{"ID", Int(4)}, {"NAME", Text("new")}}), crDone);
  // The bookmark lies inside the record buffer at BookmarkOffset: first the stored record id,
  // then, directly behind its kStoredRecordIDSize bytes, one flag byte.
  const std::uint8_t* bookmark = cursor->Buffer() + (*cursor)->BookmarkOffset;
  EXPECT_EQ(RecordID::Load(bookmark), (*cursor)->RecordID);
  EXPECT_EQ(bookmark[kStoredRecordIDSize], 3);
  // The bookmark leads back to the same record.
  TableCursor reader(session, table);
  ASSERT_TRUE(reader.MoveTo("ID", 4));
  EXPECT_EQ(RecordID::Load(reader.Buffer() + reader->BookmarkOffset), (*cursor)->RecordID);
}

TEST_F(LocalCursorRecords, EditPostAndDeleteChangeTheStoredRecords) {
  ASSERT_TRUE(cursor->MoveTo("ID", 2));
  EXPECT_EQ(cursor->Update({{"QTY", Int(99)}}), crDone);
  ASSERT_TRUE(cursor->MoveTo("ID", 3));
  EXPECT_EQ(cursor->Delete(), crDone);

  // Read through a fresh cursor, so the result cannot come from the buffer of the cursor that made
  // the changes.
  TableCursor reader(session, table);
  EXPECT_EQ(reader.Integers("ID"), (Ints{1, 2}));
  ASSERT_TRUE(reader.MoveTo("ID", 2));
  EXPECT_EQ(reader.Integer("QTY"), 99);
}

TEST_F(LocalCursorRecords, ARecordChangedOrDeletedByAnotherCursorIsNotOverwritten) {
  TableCursor other(session, table);
  struct Case {
    const char* What;
    // Returns void because ASSERT_EQ leaves its function with a plain return. A failure inside it
    // therefore ends only this step, not the whole test.
    std::function<void()> OtherDoes;
    std::function<std::int32_t()> ThisDoes;
    std::int32_t Result;
  };
  // The result depends on both sides: a changed and a deleted record are told apart, and a refused
  // delete has codes of its own, different from those of a refused update.
  const Case cases[] = {
      {"post after a change", [&] { ASSERT_EQ(other.Update({{"QTY", Int(7)}}), crDone); },
       [&] { return cursor->Update({{"QTY", Int(8)}}); }, crChangedByOtherUser},
      {"post after a delete", [&] { ASSERT_EQ(other.Delete(), crDone); },
       [&] { return cursor->Update({{"QTY", Int(8)}}); }, crNotFound},
      {"delete after a change", [&] { ASSERT_EQ(other.Update({{"QTY", Int(7)}}), crDone); },
       [&] { return cursor->Delete(); }, crDeletedChangedByOtherUser},
      {"delete after a delete", [&] { ASSERT_EQ(other.Delete(), crDone); },
       [&] { return cursor->Delete(); }, crDeleteNotFound},
  };
  std::int32_t id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The cases use ids 11 to 14, so they meet neither the fixture's records 1 to 3 nor rows that
    // earlier cases left behind.
    ++id;
    ASSERT_EQ(cursor->Insert({{"ID", Int(id)}, {"NAME", Text("x")}, {"QTY", Int(1)}}), crDone);
    ASSERT_TRUE(cursor->MoveTo("ID", id));
    // Both cursors must read the record before the other one acts. That leaves this cursor with an
    // outdated copy, which is what the update or delete has to notice.
    ASSERT_TRUE(other.MoveTo("ID", id));
    c.OtherDoes();
    // Taken after the other cursor's change and just before this cursor's attempt, so a difference
    // can only come from the attempt itself.
    std::vector<std::uint8_t> before(cursor->Buffer(),
                                     cursor->Buffer() + (*cursor)->RecordBufferSize);
    EXPECT_EQ(c.ThisDoes(), c.Result);
    // Only the field set by this cursor differs from what it had; the stored record is the
    // other cursor's.
    if (c.Result == crDeletedChangedByOtherUser || c.Result == crDeleteNotFound) {
      // Compared only for deletes, as Update puts 8 into QTY in the buffer before it is refused.
      EXPECT_EQ(std::memcmp(before.data(), cursor->Buffer(), before.size()), 0);
    }
    TableCursor reader(session, table);
    if (c.Result == crChangedByOtherUser || c.Result == crDeletedChangedByOtherUser) {
      ASSERT_TRUE(reader.MoveTo("ID", id));
      // 7 is the other cursor's value; 1 would mean its change was lost, and 8 that this cursor
      // overwrote it.
      EXPECT_EQ(reader.Integer("QTY"), 7);
    } else {
      // A refused update must not bring the deleted record back.
      EXPECT_FALSE(reader.MoveTo("ID", id));
    }
  }
}

TEST_F(LocalCursorRecords, AFailedConstraintCheckGivesItsMessageAndWritesNothing) {
  // NAME is left out and so stays null, which the constraint refuses.
  EXPECT_EQ(cursor->Insert({{"ID", Int(5)}}), crPostException);
  EXPECT_NE((*cursor)->LastErrorMessage.find("Native error"), std::string::npos);
  ASSERT_TRUE(cursor->MoveTo("ID", 1));
  // Here an existing NAME is replaced by an explicit null, so the check has to run for updates as
  // well as for inserts.
  EXPECT_EQ(cursor->Update({{"NAME", TLDBVariant()}}), crPostException);

  TableCursor reader(session, table);
  EXPECT_EQ(reader.Integers("ID"), (Ints{1, 2, 3}));
  ASSERT_TRUE(reader.MoveTo("ID", 1));
  EXPECT_EQ(reader.String("NAME"), "item");
}

TEST_F(LocalCursorRecords, ATemporaryTableRefusesEditAndDelete) {
  // The third argument marks the cursor as temporary; it still reads the rows the fixture stored
  // in the same table.
  TableCursor temporary(session, table, true);
  ASSERT_TRUE(temporary.MoveTo("ID", 1));
  temporary->EditRecord();
  // The refusal already comes from EditRecord, before a field is set or a post is tried.
  EXPECT_EQ(temporary->LastResult, crEditRefusedTemporary);
  EXPECT_EQ(temporary.Delete(), crDeleteRefusedTemporary);
  EXPECT_EQ(temporary.Integers("ID"), (Ints{1, 2, 3}));
}

}  // namespace
}  // namespace ldb::session_test
