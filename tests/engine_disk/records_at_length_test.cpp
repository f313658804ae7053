// Records stored at their length: a record that grows beyond its page's room moves and keeps
// its id, through updates that grow it again, shrink it, bring it home and delete it, and
// through a rollback; every type of field reads back exactly, at its length and from a table
// an earlier engine wrote in fixed slots. Each file is walked for its integrity when closed.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dbengine/storage/disk/disk_record_manager.h"
#include "dbengine/storage/disk/record_entry.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/engine_disk/every_type_rows.h"

namespace ldb::disk_test {
namespace {

class RecordsAtLengthTest : public DiskDatabaseTest {
protected:
  void SetUp() override {
    DiskDatabaseTest::SetUp();
    path_ = PathOf("notes.ldb");
    TLDBDiskDatabaseData::CreateDatabaseFile(path_, TLDBPassword{});
  }

  // "notes": an id and a note of up to 300 characters, indexed by id.
  static void CreateNotes(DiskConnection& connection) {
    connection.Create("notes", *MakeFields({{"id", aftInteger}, {"note", aftString, 300}}),
                      *MakeIndexes({MakeIndex("by_id", {"id"})}));
  }
  static std::string NoteOf(std::int32_t id, std::size_t length) {
    std::string note = std::to_string(id) + ":";
    while (note.size() < length) note += static_cast<char>('a' + note.size() % 26);
    return note.substr(0, length);
  }
  // Notes of `length` characters for the ids 1 to `count`, which fill their pages to the last
  // few bytes: what each id holds and its record id.
  static void FillNotes(TestCursor& cursor, std::int32_t count, std::size_t length,
                        std::map<std::int32_t, std::string>& expected, std::map<std::int32_t, RecordID>& ids) {
    for (std::int32_t id = 1; id <= count; ++id) {
      cursor.Append();
      cursor.SetInteger("id", id);
      cursor.SetText("note", expected[id] = NoteOf(id, length));
      cursor.PostRecord(true);
      ids[id] = cursor.RecordID;
    }
  }
  // Reads the record at the id into the cursor's buffer.
  static bool ReadAt(TestCursor& cursor, const RecordID& id) {
    cursor.RecordID = id;
    return cursor.GetRecord(grmCurrent) == grDone;
  }
  static void Rewrite(TestCursor& cursor, const RecordID& id, const std::string& note) {
    ASSERT_TRUE(ReadAt(cursor, id));
    cursor.EditRecord();
    cursor.SetText("note", note);
    cursor.PostRecord(false);
    ASSERT_EQ(cursor.LastResult, crDone);
    EXPECT_EQ(cursor.RecordID, id) << "the record keeps its id";
  }
  // Every record in the table's order, id to note, each id once.
  static std::map<std::int32_t, std::string> Notes(TestCursor& cursor) {
    std::map<std::int32_t, std::string> notes;
    cursor.SetToBegin();
    while (cursor.GetRecord(grmNext) == grDone)
      EXPECT_TRUE(notes.emplace(*cursor.Integer("id"), cursor.Text("note")).second) << *cursor.Integer("id");
    return notes;
  }

  // Puts the row in the buffer and posts it, as an insert or over the record read last.
  static void PostRow(TestCursor& cursor, const std::vector<std::uint8_t>& row, bool insert) {
    if (insert) cursor.Append();
    else cursor.EditRecord();
    std::memcpy(cursor.Buffer(), row.data(), row.size());
    cursor.PostRecord(insert);
    ASSERT_EQ(cursor.LastResult, crDone);
  }
  // The row of "every_type" with this id and texts `longer`, its nulls kept or, with
  // `nullsCleared`, turned into fields of zero bytes (empty texts).
  static std::vector<std::uint8_t> RowOf(const TLDBFieldDefs& fields, std::int32_t id, std::int32_t longer,
                                         bool nullsCleared) {
    std::vector<std::uint8_t> row = EveryTypeRow(fields, id, longer);
    if (nullsCleared)
      for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo) SetFieldNull(false, fieldNo, row.data());
    return row;
  }
  // RowOf with the texts `longer` gives the id, none longer for an id it does not give.
  static std::vector<std::uint8_t> GrownRowOf(const TLDBFieldDefs& fields, std::int32_t id,
                                              const std::map<std::int32_t, std::int32_t>& longer, bool nullsCleared) {
    const auto grown = longer.find(id);
    return RowOf(fields, id, grown == longer.end() ? 0 : grown->second, nullsCleared);
  }
  // Every row of the "every_type" table the cursor reads, in the table's order and again by its
  // id, equals the row its id makes with texts `longer` (by id) and is there once; the ids found.
  static std::vector<std::int32_t> CheckEveryTypeRows(TestCursor& cursor,
                                                      const std::map<std::int32_t, std::int32_t>& longer,
                                                      bool nullsCleared = false) {
    const auto fields = EveryTypeFields();
    std::vector<std::int32_t> found;
    cursor.SetToBegin();
    while (cursor.GetRecord(grmNext) == grDone) {
      const std::int32_t id = *cursor.Integer("id");
      found.push_back(id);
      const std::vector<std::uint8_t> row = GrownRowOf(*fields, id, longer, nullsCleared);
      EXPECT_EQ(std::vector<std::uint8_t>(cursor.Buffer(), cursor.Buffer() + row.size()), row) << "row " << id;
      std::fill(cursor.Buffer(), cursor.Buffer() + row.size(), std::uint8_t{0xA5});
      EXPECT_EQ(cursor.GetRecord(grmCurrent), grDone) << "row " << id;
      EXPECT_EQ(std::vector<std::uint8_t>(cursor.Buffer(), cursor.Buffer() + row.size()), row) << "row " << id << " by its id";
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  std::string path_;
};

TEST_F(RecordsAtLengthTest, ARecordGrownBeyondItsPageMovesAndKeepsItsIdUntilItShrinksHomeOrGoes) {
  DiskConnection connection(path_, "");
  CreateNotes(connection);
  TestCursor& cursor = connection.Open("notes");
  ASSERT_EQ(connection.Table(cursor).DiskRecords().Layout(), RecordLayout::AtLength);
  std::map<std::int32_t, std::string> expected;
  std::map<std::int32_t, RecordID> ids;
  FillNotes(cursor, 1000, 10, expected, ids);
  const std::int32_t firstPage = ids[1].PageNo;
  ASSERT_NE(ids[1000].PageNo, firstPage);
  // Every fifth record grows to 300 characters: too long for its full page, it moves.
  for (std::int32_t id = 5; id <= 1000; id += 5) Rewrite(cursor, ids[id], expected[id] = NoteOf(id, 300));
  EXPECT_EQ(Notes(cursor), expected);
  for (const auto& [id, recordID] : ids) {
    ASSERT_TRUE(ReadAt(cursor, recordID)) << id;
    EXPECT_EQ(cursor.Text("note"), expected[id]) << id;
  }
  // Moved records grow and shrink where they went, come home when their page has room again,
  // and go with their home's record.
  Rewrite(cursor, ids[5], expected[5] = NoteOf(5, 250));
  Rewrite(cursor, ids[10], expected[10] = NoteOf(10, 290));
  Rewrite(cursor, ids[15], expected[15] = NoteOf(15, 8));
  for (std::int32_t id = 20; id <= 1000; id += 20) {
    ASSERT_TRUE(ReadAt(cursor, ids[id]));
    cursor.DeleteRecord();
    expected.erase(id);
  }
  EXPECT_EQ(cursor.GetRecordCount(), static_cast<std::int64_t>(expected.size()));
  EXPECT_EQ(Notes(cursor), expected);
  // Through the index, each record once.
  TestCursor& indexed = connection.Open("notes");
  indexed.SetIndexName("by_id");
  std::vector<std::int32_t> byId = indexed.IntegersForward("id");
  std::vector<std::int32_t> keys;
  for (const auto& entry : expected) keys.push_back(entry.first);
  EXPECT_EQ(byId, keys);
}

TEST_F(RecordsAtLengthTest, GrowingUpdatesAndDeletesRolledBackLeaveEveryRecordAtItsId) {
  DiskConnection connection(path_, "");
  CreateNotes(connection);
  TestCursor& cursor = connection.Open("notes");
  std::map<std::int32_t, std::string> expected;
  std::map<std::int32_t, RecordID> ids;
  FillNotes(cursor, 600, 12, expected, ids);
  connection.session.StartTransaction();
  for (std::int32_t id = 3; id <= 600; id += 3) Rewrite(cursor, ids[id], NoteOf(id, 280));
  for (std::int32_t id = 6; id <= 600; id += 6) {
    ASSERT_TRUE(ReadAt(cursor, ids[id]));
    cursor.DeleteRecord();
  }
  connection.session.Rollback();
  EXPECT_EQ(Notes(cursor), expected);
  for (const auto& [id, recordID] : ids) {
    ASSERT_TRUE(ReadAt(cursor, recordID)) << id;
    EXPECT_EQ(cursor.Text("note"), expected[id]) << id;
  }
}

// With nulls spread over the fields, and without any (texts empty where the nulls were): a
// record without nulls is read by a plan of its own.
TEST_F(RecordsAtLengthTest, EveryTypeOfFieldReadsBackExactlyAsWrittenGrownAndReopened) {
  const auto fields = EveryTypeFields();
  struct Case {
    const char* Table;
    bool NullsCleared;
  };
  const Case cases[] = {{"every_type", false}, {"no_nulls", true}};
  std::map<std::int32_t, std::int32_t> longer;
  {
    DiskConnection connection(path_, "");
    for (const Case& shape : cases) {
      SCOPED_TRACE(shape.Table);
      connection.Create(shape.Table, *fields, *MakeIndexes({MakeIndex("by_id", {"id"})}));
      TestCursor& cursor = connection.Open(shape.Table);
      ASSERT_EQ(connection.Table(cursor).DiskRecords().Layout(), RecordLayout::AtLength);
      for (std::int32_t id = 1; id <= 300; ++id) PostRow(cursor, RowOf(*fields, id, 0, shape.NullsCleared), true);
      EXPECT_EQ(CheckEveryTypeRows(cursor, {}, shape.NullsCleared), IdsFromTo(1, 300));
      // Their texts grown to the full size, many records move.
      cursor.SetToBegin();
      while (cursor.GetRecord(grmNext) == grDone) {
        const std::int32_t id = *cursor.Integer("id");
        PostRow(cursor, RowOf(*fields, id, longer[id] = 20, shape.NullsCleared), false);
      }
      EXPECT_EQ(CheckEveryTypeRows(cursor, longer, shape.NullsCleared), IdsFromTo(1, 300));
    }
  }
  DiskConnection connection(path_, "");
  for (const Case& shape : cases) {
    SCOPED_TRACE(shape.Table);
    TestCursor& cursor = connection.Open(shape.Table);
    EXPECT_EQ(CheckEveryTypeRows(cursor, longer, shape.NullsCleared), IdsFromTo(1, 300));
  }
}

// A table an engine wrote before records were stored at their length: 60 rows of every type
// in fixed slots on pages of 1024 bytes, those of every tenth id deleted.
TEST_F(RecordsAtLengthTest, ATableWrittenInFixedSlotsIsReadUpdatedAndFilledInThem) {
  std::filesystem::copy_file(std::string(VELTORENT_DISK_FIXTURES) + "/fixed_slots.ldb", path_,
                             std::filesystem::copy_options::overwrite_existing);
  const auto fields = EveryTypeFields();
  std::map<std::int32_t, std::int32_t> longer;
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 1; id <= 60; ++id)
    if (id % 10 != 0) ids.push_back(id);
  {
    DiskConnection connection(path_, "");
    TestCursor& cursor = connection.Open("every_type");
    ASSERT_EQ(connection.Table(cursor).DiskRecords().Layout(), RecordLayout::FixedSlots);
    EXPECT_EQ(CheckEveryTypeRows(cursor, longer), ids);
    cursor.SetToBegin();
    while (cursor.GetRecord(grmNext) == grDone) {
      const std::int32_t id = *cursor.Integer("id");
      if (id % 3 == 0) PostRow(cursor, EveryTypeRow(*fields, id, longer[id] = 20), false);
    }
    // New rows take the deleted rows' slots, then new pages.
    for (std::int32_t id = 61; id <= 90; ++id) {
      PostRow(cursor, EveryTypeRow(*fields, id), true);
      ids.push_back(id);
    }
    EXPECT_EQ(CheckEveryTypeRows(cursor, longer), ids);
  }
  DiskConnection connection(path_, "");
  TestCursor& cursor = connection.Open("every_type");
  EXPECT_EQ(connection.Table(cursor).DiskRecords().Layout(), RecordLayout::FixedSlots);
  EXPECT_EQ(CheckEveryTypeRows(cursor, longer), ids);
  TestCursor& indexed = connection.Open("every_type");
  indexed.SetIndexName("by_id");
  EXPECT_EQ(indexed.IntegersForward("id"), ids);
}

}  // namespace
}  // namespace ldb::disk_test
