/*
 * Temporary storage is tested from the bottom up: record manager and page manager alone, then
 * whole tables reached through cursors, then the store that holds the tables. The spilling tests
 * lower the engine's memory limit first, ask the manager how many records or pages it keeps in
 * memory, add more than that and read them back across the boundary. Whether a file is there is
 * judged by the process's open handles, so a file's name has to be taken while its manager still
 * uses it. Values written are derived from the insertion number, which lets a reader compute what
 * each row or page must hold.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/storage/pages/page.h"
#include "dbengine/storage/tables/open_database_datas.h"
#include "dbengine/storage/temporary/temporary_database_data.h"
#include "dbengine/storage/temporary/temporary_page_manager.h"
#include "dbengine/storage/temporary/temporary_record_manager.h"
#include "dbengine/storage/temporary/temporary_table_data.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "store_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using namespace memtemp_test;

using TempStore = Store<TLDBTemporaryDatabaseData>;

// Added to the bytes already allocated when a test begins, so what earlier tests still hold does
// not eat into the 4,194,304 bytes of room.
constexpr std::int32_t kHeadroom = 4 * 1024 * 1024;

// Temporary files are unlinked as soon as they are made and live while a handle is open:
// the open handle of the process whose file carries the name, found through /proc.
std::optional<std::filesystem::path> OpenHandleOf(const std::string& name) {
  // Every path starts with the empty string, so without this check a manager that has made no file
  // would seem to own the first readable handle.
  if (name.empty()) return std::nullopt;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // The error code form is used because a handle may not be readable as a link; such an entry is
    // skipped instead of ending the search with an exception.
    const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
    // A prefix is compared because Linux adds " (deleted)" to the link target of an unlinked file,
    // so equality would not match these files.
    if (!error && target.string().starts_with(name)) return entry.path();
  }
  return std::nullopt;
}

bool FileExists(const std::string& name) { return OpenHandleOf(name).has_value(); }

// The size is read through the /proc link, which still reaches a file with no name left. Zero
// means either an empty file or no open handle, so check FileExists first where the difference
// matters.
std::uintmax_t FileSize(const std::string& name) {
  const auto handle = OpenHandleOf(name);
  return handle ? std::filesystem::file_size(*handle) : 0;
}

// The value sits in the first four bytes and the rest is zero, so `size` must be at least 4.
std::vector<std::uint8_t> Record(std::int32_t size, std::int32_t value) {
  std::vector<std::uint8_t> record(static_cast<std::size_t>(size), 0);
  std::memcpy(record.data(), &value, 4);
  return record;
}

std::int32_t ValueOf(const std::vector<std::uint8_t>& record) {
  std::int32_t value = 0;
  std::memcpy(&value, record.data(), 4);
  return value;
}

TEST(TemporaryRecordManager, NavigationAtTheEnds) {
  TLDBTemporaryRecordManager records(8, 10, 1000, true);
  std::vector<std::uint8_t> buffer(8);
  GetRecordRequest empty;
  empty.Mode = grmNext;
  // Bof places the request before the first record, so a grmNext from there would give record 0;
  // with no records it gives grNoNext, and no buffer is needed.
  empty.Bof = true;
  records.GetRecord(kSession, empty);
  EXPECT_EQ(empty.Result, grNoNext);

  RecordID id;
  for (std::int32_t value : {10, 20, 30}) ASSERT_TRUE(records.InsertRecord(kSession, Record(8, value).data(), id));
  // Records are numbered from 0 in insertion order, so the third one is number 2.
  EXPECT_EQ(TLDBTemporaryRecordManager::NumberOf(id), 2);
  struct Case {
    GetRecordMode mode;
    std::int64_t from;
    GetRecordResult result;
    std::int64_t to;
  };
  // At either end the request keeps the number it came with: next from 2, the last, stays on 2,
  // and prior from 0 stays on 0. Number 3 equals the record count, one past the last, so it is not
  // found.
  for (const Case& c : {Case{grmNext, 2, grNoNext, 2}, Case{grmPrior, 0, grNoPrior, 0},
                        Case{grmNext, 0, grDone, 1}, Case{grmPrior, 2, grDone, 1},
                        Case{grmCurrent, 3, grNotFound, 3}, Case{grmCurrent, 1, grDone, 1}}) {
    GetRecordRequest request;
    request.Mode = c.mode;
    request.RecordID = TLDBTemporaryRecordManager::IDOf(c.from);
    request.RecordBuffer = buffer.data();
    records.GetRecord(kSession, request);
    EXPECT_EQ(request.Result, c.result) << c.from;
    EXPECT_EQ(TLDBTemporaryRecordManager::NumberOf(request.RecordID), c.to) << c.from;
  }
  // Changing or deleting a stored record is refused with false, not with an exception, and the
  // count stays at 3.
  EXPECT_FALSE(records.UpdateRecord(kSession, Record(8, 99).data(), TLDBTemporaryRecordManager::IDOf(0)));
  EXPECT_FALSE(records.DeleteRecord(kSession, TLDBTemporaryRecordManager::IDOf(0)));
  EXPECT_EQ(records.RecordCount, 3);
  // The approximate row number counts from 1: record number 2 is row 3, and number 3, which does
  // not exist, gives -1.
  EXPECT_EQ(records.GetApproxRecNo(kSession, TLDBTemporaryRecordManager::IDOf(2)), 3);
  EXPECT_EQ(records.GetApproxRecNo(kSession, TLDBTemporaryRecordManager::IDOf(3)), -1);
  EXPECT_EQ(CodeOf([] { TLDBTemporaryRecordManager zero(0, 10, 1000, false); }), EngineError::TemporaryRecordSizeZero);
}

TEST(TemporaryRecordManager, RecordsBeyondTheLimitGoToAFileThatClearRemoves) {
  // Declared before the manager, the limit is restored only after the manager has been destroyed.
  ScopedMemoryLimit limit(kHeadroom);
  constexpr std::int32_t kSize = 256;
  TLDBTemporaryRecordManager records(kSize, 10, 1000, false);
  const std::int32_t inMemory = records.InMemoryLimit();
  const std::int32_t total = inMemory * 3 + 7;
  RecordID id;
  for (std::int32_t value = 0; value < inMemory; ++value)
    ASSERT_TRUE(records.InsertRecord(kSession, Record(kSize, value).data(), id));
  // Exactly as many records as the limit allows still need no file; the name stays empty until one
  // more comes.
  EXPECT_EQ(records.RecordFileName(), "");

  // The first file record waits in the write buffer until the next one comes.
  ASSERT_TRUE(records.InsertRecord(kSession, Record(kSize, inMemory).data(), id));
  // The name is copied now for the check after EmptyTable; an empty name asked for then would make
  // FileExists false whatever became of the file.
  const std::string file = records.RecordFileName();
  ASSERT_TRUE(FileExists(file));
  EXPECT_EQ(FileSize(file), 0u);
  ASSERT_TRUE(records.InsertRecord(kSession, Record(kSize, inMemory + 1).data(), id));
  // One record of 256 bytes has been written, the earlier one; the record just inserted is not in
  // the file yet.
  EXPECT_EQ(FileSize(file), static_cast<std::uintmax_t>(kSize));

  for (std::int32_t value = inMemory + 2; value < total; ++value)
    ASSERT_TRUE(records.InsertRecord(kSession, Record(kSize, value).data(), id));
  std::vector<std::uint8_t> buffer(kSize);
  GetRecordRequest request;
  request.Mode = grmNext;
  request.Bof = true;
  request.RecordBuffer = buffer.data();
  std::int32_t expected = 0;
  // The same request is passed on from call to call, so each read continues from the record the
  // last one left in it. Record n was inserted with value n, so the count runs unbroken from
  // memory into the file and must include the record added last.
  for (records.GetRecord(kSession, request); request.Result == grDone; records.GetRecord(kSession, request))
    ASSERT_EQ(ValueOf(buffer), expected++);
  EXPECT_EQ(expected, total);

  records.EmptyTable(kSession);
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(records.RecordCount, 0);
}

TEST(TemporaryRecordManager, MemoryOnlyNeverWritesAFile) {
  ScopedMemoryLimit limit(kHeadroom);
  TLDBTemporaryRecordManager records(64, 10, 1000, true);
  RecordID id;
  for (std::int32_t value = 0; value < records.InMemoryLimit() * 2; ++value)
    ASSERT_TRUE(records.InsertRecord(kSession, Record(64, value).data(), id));
  EXPECT_EQ(records.RecordFileName(), "");
  // Twice the limit was inserted, and all of it is counted as held in memory: here the limit does
  // not cap the records.
  EXPECT_EQ(records.InMemoryCount(), records.RecordCount);
}

TEST(TemporaryPageManager, PagesBeyondTheLimitLiveInTheFileAndAreNotReused) {
  ScopedMemoryLimit limit(kHeadroom);
  TLDBTemporaryPageManager pages(false);
  const std::int32_t inMemory = pages.InMemoryPageLimit();
  // The loop includes inMemory + 1, so it adds inMemory + 2 pages, two of them past the limit.
  // Each is pinned for one turn only, which leaves earlier pages free to go to the file.
  for (std::int32_t n = 0; n <= inMemory + 1; ++n) {
    TLDBPinnedPage page(pages, pages.AddPage(kSession, 0));
    ASSERT_EQ(page->PageNo, n);
    // The mark runs from 1 to 250, so it fits a byte and is never zero, which tells a written page
    // from a blank one.
    page->GetData()[0] = static_cast<std::uint8_t>(n % 250 + 1);
  }
  pages.ApplyChanges(kSession);
  const std::string file = pages.PageFileName();
  ASSERT_TRUE(FileExists(file));
  // The length is counted from page 0, including the pages that memory holds: the file reaches at
  // least to the end of page inMemory + 1.
  EXPECT_GE(FileSize(file), static_cast<std::uintmax_t>(inMemory + 2) * 4096);
  // The first page, then the last one within the limit, then both beyond it.
  for (const std::int32_t pageNo : {0, inMemory - 1, inMemory, inMemory + 1}) {
    TLDBPinnedPage page(pages, pages.GetPage(kSession, pageNo));
    EXPECT_EQ(page->GetData()[0], pageNo % 250 + 1) << pageNo;
  }

  // A memory number comes back; a file number does not.
  pages.RemovePage(kSession, 1);
  pages.RemovePage(kSession, inMemory);
  pages.ApplyChanges(kSession);
  // Once its removal is applied, a page of the file is refused by number instead of being read
  // from the bytes it left.
  EXPECT_EQ(CodeOf([&] { pages.GetPage(kSession, inMemory); }), EngineError::TemporaryPageToReadNotAllocated);
  pages.Close();
}

// The memo field gives a table of these fields its BLOB store; a table with only an integer field
// has none.
std::unique_ptr<TLDBFieldDefs> LineFields() {
  return MakeFields({{"id", aftInteger}, {"name", aftString, 200}, {"note", aftMemo}});
}

// A failed assertion here ends this helper only, not the test that called it. The note is left
// unset.
void AddLine(TestCursor& cursor, std::int32_t id, const std::string& name) {
  cursor.Append();
  cursor.SetInteger("id", id);
  cursor.SetText("name", name);
  cursor.PostRecord(true);
  ASSERT_EQ(cursor.LastResult, crDone);
}

TEST(TemporaryTable, InsertAndSearchButNoUpdateOrDelete) {
  for (const bool indexed : {false, true}) {
    SCOPED_TRACE(indexed ? "indexed" : "no index");
    TempStore store;
    auto cursor = indexed ? store.Create("lines", *LineFields(), *MakeIndexes({MakeIndex("byName", {"name"})}))
                          : store.Create("lines", *LineFields());
    AddLine(*cursor, 1, "pear");
    AddLine(*cursor, 2, "apple");
    AddLine(*cursor, 3, "fig");
    if (indexed) cursor->SetIndexName("byName");
    cursor->SetToBegin();
    // By name the order is apple, fig, pear, hence ids 2, 3, 1; without an index the rows come in
    // insertion order.
    EXPECT_EQ(cursor->IntegersForward("id"),
              (indexed ? std::vector<std::int32_t>{2, 3, 1} : std::vector<std::int32_t>{1, 2, 3}));

    ASSERT_TRUE(GoTo(*cursor, 3));
    cursor->SetText("name", "banana");
    // The refusal shows in LastResult and raises nothing, so a caller has to look there.
    cursor->PostRecord(false);
    EXPECT_EQ(cursor->LastResult, crUpdateFailed);
    cursor->DeleteRecord();
    EXPECT_EQ(cursor->LastResult, crDeleteFailed);
    // The buffer was changed to "banana" before the refused post, so the row is located again to
    // compare what the table holds.
    ASSERT_TRUE(GoTo(*cursor, 3));
    EXPECT_EQ(cursor->Text("name"), "fig");
    EXPECT_EQ(cursor->GetRecordCount(), 3);
  }
}

TEST(TemporaryTable, RowNumbersAreInsertionNumbers) {
  TempStore store;
  auto cursor = store.Create("lines", *LineFields());
  for (std::int32_t id = 1; id <= 3; ++id) AddLine(*cursor, id, "x");
  auto& table = static_cast<TLDBTemporaryTableData&>(cursor->Table());
  // Row numbers count from 1 and record numbers from 0; row 0 is taken as the first row, so both
  // requests land on record number 0 and read back as row 1.
  for (const std::int64_t recNo : {0, 1}) {
    table.InternalSetRecNo(*cursor, recNo);
    EXPECT_EQ(TLDBTemporaryRecordManager::NumberOf(cursor->RecordID), 0);
    EXPECT_EQ(table.InternalGetRecNo(*cursor), 1);
  }
  // Row 3 is record number 2. Setting the row is followed by a read of the current record, which
  // brings its fields into the buffer.
  cursor->SetRecNo(3);
  ASSERT_EQ(cursor->GetRecord(grmCurrent), grDone);
  EXPECT_EQ(cursor->Integer("id"), 3);
}

TEST(TemporaryTable, BlobValuesAppendToTheStore) {
  TempStore store;
  auto cursor = store.Create("lines", *LineFields());
  auto& table = static_cast<TLDBTemporaryTableData&>(cursor->Table());
  ASSERT_NE(table.BlobStore(), nullptr);
  cursor->Append();
  cursor->SetInteger("id", 1);
  std::int64_t size = table.BlobStore()->GetSize();
  for (const std::string text : {"one", "two", "three"}) {
    WriteBlobText(*cursor, "note", text);
    // Rewriting the same field of the same unposted record still makes the store longer: the new
    // value is added at the end and the room of the old one is not taken back.
    EXPECT_GT(table.BlobStore()->GetSize(), size);
    size = table.BlobStore()->GetSize();
  }
  EXPECT_EQ(ReadBlobText(*cursor, "note"), "three");
  cursor->PostRecord(true);
  ASSERT_TRUE(GoTo(*cursor, 1));
  EXPECT_EQ(ReadBlobText(*cursor, "note"), "three");
  // Mode 0 starts a new value whatever is stored.
  EXPECT_EQ(cursor->Table().CreateBlobStream(*cursor, FieldNo(*cursor, "note"), 0)->GetSize(), 0);

  cursor->Append();
  cursor->SetInteger("id", 2);
  WriteBlobText(*cursor, "note", "");
  // An empty value becomes a null field and adds nothing to the store, whose size stays as it was
  // after "three".
  EXPECT_TRUE(IsFieldNull(FieldNo(*cursor, "note"), cursor->Buffer()));
  EXPECT_EQ(table.BlobStore()->GetSize(), size);

  // An emptied table keeps taking BLOB values.
  cursor->EmptyTable();
  ASSERT_NE(table.BlobStore(), nullptr);
  EXPECT_EQ(table.BlobStore()->GetSize(), 0);
  cursor->Append();
  cursor->SetInteger("id", 5);
  WriteBlobText(*cursor, "note", "after");
  cursor->PostRecord(true);
  ASSERT_TRUE(GoTo(*cursor, 5));
  EXPECT_EQ(ReadBlobText(*cursor, "note"), "after");

  auto plain = store.Create("plain", *MakeFields({{"id", aftInteger}}));
  EXPECT_EQ(static_cast<TLDBTemporaryTableData&>(plain->Table()).BlobStore(), nullptr);
  // Field 0 is an integer, but the error raised is about the missing store.
  EXPECT_EQ(CodeOf([&] { plain->Table().CreateBlobStream(*plain, 0, 1); }),
            EngineError::TemporaryBlobStoreMissingToRead);
}

// A result table larger than the temporary storage's share of memory spills its records
// and index pages to files, reads back whole in both orders, and leaves no file behind.
TEST(TemporaryTable, LargeTableSpillsToFilesAndReadsBackWhole) {
  ScopedMemoryLimit limit(kHeadroom);
  TempStore store;
  auto cursor = store.Create("big", *LineFields(), *MakeIndexes({MakeIndex("byName", {"name"})}));
  auto& table = static_cast<TLDBTemporaryTableData&>(cursor->Table());
  // Rows enough that the index's pages spill too: keys inserted at its left edge fill its
  // leaves nearly full, so it takes about ten times the records kept in memory.
  const std::int32_t total = table.Records().InMemoryLimit() * 10 + 11;
  for (std::int32_t id = 0; id < total; ++id) {
    // Names sort in the reverse of insertion order.
    char name[16];
    // Zero padding makes text order equal number order. Id 0 gets the highest name and each later
    // row sorts before all earlier ones, so every key goes in at the left edge. The text takes 10
    // of the 16 bytes with its terminator.
    std::snprintf(name, sizeof name, "k%08d", total - id);
    // The name is 159 characters, within the field's 200, and long enough that the index needs
    // many pages.
    AddLine(*cursor, id, std::string(name) + std::string(150, '.'));
  }
  // Both names are taken while the table exists; it is gone when they are looked up at the end.
  const std::string recordFile = table.Records().RecordFileName();
  const std::string pageFile = table.Pages().PageFileName();
  EXPECT_TRUE(FileExists(recordFile));
  EXPECT_TRUE(FileExists(pageFile));

  cursor->SetToBegin();
  const std::vector<std::int32_t> physical = cursor->IntegersForward("id");
  ASSERT_EQ(static_cast<std::int32_t>(physical.size()), total);
  for (std::int32_t id = 0; id < total; ++id) ASSERT_EQ(physical[static_cast<std::size_t>(id)], id);
  cursor->SetIndexName("byName");
  cursor->SetToBegin();
  const std::vector<std::int32_t> ordered = cursor->IntegersForward("id");
  ASSERT_EQ(static_cast<std::int32_t>(ordered.size()), total);
  // The lowest name, k00000001, belongs to the last id, total - 1, so position n in name order
  // holds id total - 1 - n.
  for (std::int32_t n = 0; n < total; ++n) ASSERT_EQ(ordered[static_cast<std::size_t>(n)], total - 1 - n);

  // An open cursor would make DeleteTable fail with CannotDeleteTable, so it is closed first;
  // `table` must not be used after the deletion.
  cursor.reset();
  TestCursor deleter(store.session, "big");
  deleter.DeleteTable();
  EXPECT_FALSE(FileExists(recordFile));
  EXPECT_FALSE(FileExists(pageFile));
}

TEST(TemporaryTable, DisabledTemporaryFilesKeepEverythingInMemory) {
  ScopedMemoryLimit limit(kHeadroom);
  TempStore store;
  // The last argument sets DisableTempFiles on the cursor that creates the table; the cursor
  // returned here is another one, so the table itself has to remember the choice.
  auto cursor = store.Create("big", *LineFields(), *MakeIndexes({MakeIndex("byName", {"name"})}), true);
  auto& table = static_cast<TLDBTemporaryTableData&>(cursor->Table());
  EXPECT_TRUE(table.InMemory());
  const std::int32_t total = table.Records().InMemoryLimit() + 50;
  for (std::int32_t id = 0; id < total; ++id) AddLine(*cursor, id, "n" + std::to_string(id));
  EXPECT_EQ(table.Records().RecordFileName(), "");
  EXPECT_EQ(table.Pages().PageFileName(), "");
  EXPECT_EQ(cursor->GetRecordCount(), total);
}

// A key needs memory of its own only when its index needs a new page, so records are added
// with no room to spare until one fails: the records kept are exactly those whose post
// succeeded, in table and in index order alike.
TEST(TemporaryTable, ARecordWhoseKeysFailIsNotKept) {
  TempStore store;
  auto cursor = store.Create("lines", *LineFields(), *MakeIndexes({MakeIndex("byName", {"name"})}));
  AddLine(*cursor, 1, "a");
  // The helper numbers its records from the last id in this list, so the list must already hold
  // one.
  std::vector<std::int32_t> kept{1};
  AppendUntilOutOfMemory(*cursor, kept);
  EXPECT_EQ(cursor->GetRecordCount(), static_cast<std::int64_t>(kept.size()));
  // The helper's limit ended with its return, so this row has room. It shows that the table still
  // takes rows after a failed post.
  AddLine(*cursor, 0, "c");
  kept.push_back(0);
  cursor->SetToBegin();
  // The list grows in posting order, which is the table's order too, so id 0 belongs at its end.
  EXPECT_EQ(cursor->IntegersForward("id"), kept);
  cursor->SetIndexName("byName");
  cursor->SetToBegin();
  // Only the count is compared: names sort as text, "b10" before "b2", so the ids do not follow
  // the list's order here.
  EXPECT_EQ(cursor->IntegersForward("id").size(), kept.size());
}

TEST(TemporaryTable, CreateAndDeleteErrors) {
  TempStore store;
  TestCursor creator(store.session, "t");
  EXPECT_EQ(CodeOf([&] { creator.CreateTable(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs()); }),
            EngineError::TemporaryTableWithoutFields);
  auto cursor = store.Create("lines", *LineFields());
  TestCursor deleter(store.session, "lines");
  // The open cursor on the table blocks the deletion, and the table must still be there
  // afterwards.
  EXPECT_EQ(CodeOf([&] { deleter.DeleteTable(); }), EngineError::CannotDeleteTable);
  EXPECT_TRUE(store.database->TableExists("lines"));
}

TEST(TemporaryDatabase, OneStoreForTheRunWithItsOwnObjectIds) {
  TLDBTemporaryDatabaseData& temp = TemporaryDatabaseData();
  EXPECT_EQ(&TemporaryDatabaseData(), &temp);
  EXPECT_EQ(OpenDatabaseDatas().Find("temp"), &temp);
  // Release answers false for the store shared by the whole run, which is also the one found under
  // the name "temp".
  EXPECT_FALSE(temp.Release());
  TLDBTemporaryDatabaseData fresh;
  // A separate store counts from 1 whatever ids the shared one has given out.
  EXPECT_EQ(fresh.GetNewObjectID(), 1);
  EXPECT_EQ(fresh.GetNewObjectID(), 2);
}

}  // namespace
}  // namespace ldb
