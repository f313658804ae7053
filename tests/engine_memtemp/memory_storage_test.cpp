#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dbengine/storage/memory/memory_database_data.h"
#include "dbengine/storage/memory/memory_page_manager.h"
#include "dbengine/storage/memory/memory_record_manager.h"
#include "dbengine/storage/memory/memory_table_data.h"
#include "dbengine/storage/pages/page.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "dbengine/storage/tables/open_database_datas.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "store_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using namespace memtemp_test;

using MemoryStore = Store<TLDBMemoryDatabaseData>;


std::vector<std::uint8_t> TaggedRecord(std::uint8_t tag) { return std::vector<std::uint8_t>(8, tag); }

RecordID Insert(TLDBMemoryRecordManager& records, std::uint8_t tag) {
  RecordID id;
  EXPECT_TRUE(records.InsertRecord(kSession, TaggedRecord(tag).data(), id));
  return id;
}

TEST(MemoryRecordManager, SlotsAppendAfterTheHighestAndRestartWhenEmptied) {
  TLDBMemoryRecordManager records(8, 4);
  EXPECT_EQ(Insert(records, 1).PageNo, 0);
  for (std::uint8_t tag = 2; tag <= 5; ++tag) Insert(records, tag);
  EXPECT_EQ(records.Capacity(), 8);  // grown by the step once slot 4 was needed

  // Deleting the highest slot moves MaxSlot down; the next insert takes MaxSlot + 1.
  ASSERT_TRUE(records.DeleteRecord(kSession, {4, 0}));
  ASSERT_TRUE(records.DeleteRecord(kSession, {3, 0}));
  EXPECT_EQ(records.MaxSlot(), 2);
  EXPECT_EQ(Insert(records, 9).PageNo, 3);

  // Deleting the lowest moves MinSlot up; a freed slot cannot be deleted or updated again.
  ASSERT_TRUE(records.DeleteRecord(kSession, {0, 0}));
  EXPECT_EQ(records.MinSlot(), 1);
  EXPECT_FALSE(records.DeleteRecord(kSession, {0, 0}));
  EXPECT_FALSE(records.UpdateRecord(kSession, TaggedRecord(7).data(), {0, 0}));
  EXPECT_FALSE(records.UpdateRecord(kSession, TaggedRecord(7).data(), {4, 0}));

  for (const std::int32_t slot : {1, 2, 3}) ASSERT_TRUE(records.DeleteRecord(kSession, {slot, 0}));
  EXPECT_EQ(records.RecordCount, 0);
  EXPECT_EQ(Insert(records, 1).PageNo, 0);
  EXPECT_EQ(records.Capacity(), 8);
}

TEST(MemoryRecordManager, RowNumbersSkipDeletedSlots) {
  TLDBMemoryRecordManager records(8, 1000);
  for (std::uint8_t tag = 0; tag < 20; ++tag) Insert(records, tag);
  // While nothing was deleted, row n is slot n - 1.
  EXPECT_EQ(records.RowNoToSlot(12), 12);
  EXPECT_EQ(records.SlotToRowNo(12), 13);
  ASSERT_TRUE(records.DeleteRecord(kSession, {3, 0}));
  ASSERT_TRUE(records.DeleteRecord(kSession, {10, 0}));
  struct Case {
    std::int64_t rowNo;  // 0-based
    std::int32_t slot;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 4}, Case{8, 9}, Case{9, 11}, Case{17, 19}}) {
    EXPECT_EQ(records.RowNoToSlot(c.rowNo), c.slot) << c.rowNo;
    EXPECT_EQ(records.SlotToRowNo(c.slot), c.rowNo + 1) << c.slot;
  }
  EXPECT_EQ(records.RowNoToSlot(18), -1);
  EXPECT_EQ(records.RowNoToSlot(-1), -1);
  EXPECT_EQ(records.SlotToRowNo(records.Capacity()), -1);
}

TEST(MemoryRecordManager, ApproximateRowNumbers) {
  TLDBMemoryRecordManager records(8, 1000);
  Insert(records, 1);
  EXPECT_EQ(records.GetApproxRecNo(kSession, {0, 0}), 1);
  EXPECT_EQ(records.GetApproxRecNo(kSession, {1, 0}), -1);
  for (std::uint8_t tag = 2; tag <= 10; ++tag) Insert(records, tag);
  ASSERT_TRUE(records.DeleteRecord(kSession, {4, 0}));
  std::int64_t previous = 0;
  for (std::int32_t slot = 0; slot < 10; ++slot) {
    const std::int64_t estimate = records.GetApproxRecNo(kSession, {slot, 0});
    if (slot == 4) {
      EXPECT_EQ(estimate, -1);
      continue;
    }
    EXPECT_GE(estimate, std::max<std::int64_t>(previous, 1));
    EXPECT_LE(estimate, records.RecordCount);
    previous = estimate;
  }
  EXPECT_EQ(records.GetApproxRecNo(kSession, {9, 0}), records.RecordCount);
}

TEST(MemoryRecordManager, ZeroRecordSizeIsRefused) {
  EXPECT_EQ(CodeOf([] { TLDBMemoryRecordManager records(0, 1000); }), EngineError::MemoryRecordSizeZero);
}

TEST(MemoryPageManager, NumbersAreReusedAndANewPageStartsZeroed) {
  TLDBMemoryPageManager pages;
  TLDBPage* first = pages.AddPage(kSession, 0);
  EXPECT_EQ(first->PageNo, 0);
  first->GetData()[0] = 0x5A;
  pages.ReleasePage(first);
  pages.ApplyChanges(kSession);
  {
    TLDBPinnedPage read(pages, pages.GetPage(kSession, 0));
    EXPECT_EQ(read->GetData()[0], 0x5A);
  }
  pages.RemovePage(kSession, 0);
  pages.ApplyChanges(kSession);
  EXPECT_FALSE(pages.IsAllocated(0));
  TLDBPage* again = pages.AddPage(kSession, 0);
  EXPECT_EQ(again->PageNo, 0);
  EXPECT_EQ(again->GetData()[0], 0);
  pages.ReleasePage(again);
  pages.ApplyChanges(kSession);
  EXPECT_EQ(pages.GetPageCount(), 1);
  EXPECT_EQ(CodeOf([&] { pages.GetPage(kSession, 7); }), EngineError::MemoryPageToReadNotAllocated);
}

TEST(MemoryPageManager, APageMemoryRunsOutForTakesNoNumber) {
  TLDBMemoryPageManager pages;
  {
    // Room for a byte, not for a page's buffer.
    ScopedMemoryLimit noRoom(1);
    EXPECT_EQ(CodeOf([&] { TLDBPinnedPage page(pages, pages.AddPage(kSession, 0)); }), EngineError::MemoryLimitExceeded);
  }
  pages.CancelChanges(kSession);
  EXPECT_EQ(pages.GetPageCount(), 0);
  EXPECT_FALSE(pages.IsAllocated(0));
  {
    TLDBPinnedPage page(pages, pages.AddPage(kSession, 0));
    EXPECT_EQ(page->PageNo, 0);
  }
  pages.ApplyChanges(kSession);
  EXPECT_EQ(pages.GetPageCount(), 1);
}

TEST(MemoryPageManager, StoreRoundTripsThroughAStreamAndAShortStreamChangesNothing) {
  TLDBMemoryPageManager pages;
  for (int n = 0; n < 3; ++n) {
    TLDBPinnedPage page(pages, pages.AddPage(kSession, 0));
    page->GetData()[100] = static_cast<std::uint8_t>(n + 1);
  }
  pages.ApplyChanges(kSession);
  pages.RemovePage(kSession, 1);
  pages.ApplyChanges(kSession);
  TLDBMemoryStream saved;
  pages.SaveToStream(saved);

  TLDBMemoryPageManager loaded;
  saved.SetPosition(0);
  loaded.LoadFromStream(saved);
  EXPECT_EQ(loaded.GetPageCount(), 2);
  EXPECT_TRUE(loaded.IsAllocated(2));
  EXPECT_FALSE(loaded.IsAllocated(1));
  {
    TLDBPinnedPage page(loaded, loaded.GetPage(kSession, 2));
    EXPECT_EQ(page->GetData()[100], 3);
  }

  TLDBMemoryStream shortStream;
  saved.SetPosition(0);
  shortStream.LoadFromStreamRange(saved, saved.GetSize() - 10, 0);
  shortStream.SetPosition(0);
  EXPECT_EQ(CodeOf([&] { loaded.LoadFromStream(shortStream); }), EngineError::CannotReadMemoryPage);
  EXPECT_TRUE(loaded.IsAllocated(2));
}

std::unique_ptr<TLDBFieldDefs> ItemFields() {
  return MakeFields({{"id", aftInteger}, {"name", aftString, 20}, {"note", aftMemo}});
}

std::vector<std::int32_t> Ids(TestCursor& cursor) {
  cursor.SetToBegin();
  return cursor.IntegersForward("id");
}

void AddItem(TestCursor& cursor, std::int32_t id, const std::string& name) {
  cursor.Append();
  cursor.SetInteger("id", id);
  cursor.SetText("name", name);
  cursor.PostRecord(true);
  ASSERT_EQ(cursor.LastResult, crDone);
}

// The engine memory in use once the table's record array, the session's page lists and the
// cursor's search exist, so that what follows can be checked for leaks.
std::int64_t SettledBytes(TestCursor& cursor) {
  AddItem(cursor, -1, "settle");
  EXPECT_TRUE(GoTo(cursor, -1));
  cursor.DeleteRecord();
  return EngineMemoryManager.AllocatedBytes();
}

// A delete takes out the keys of the record as stored, whatever the cursor's buffer holds, and
// one of a record another cursor deleted first changes nothing.
TEST(MemoryTable, ADeleteTakesOutTheStoredKeysWhateverTheCursorHolds) {
  MemoryStore store;
  auto cursor = store.Create("items", *ItemFields(), *MakeIndexes({MakeIndex("byName", {"name"})}));
  AddItem(*cursor, 1, "pear");
  AddItem(*cursor, 2, "apple");
  AddItem(*cursor, 3, "fig");
  auto late = store.Open("items");
  ASSERT_TRUE(GoTo(*cursor, 2));
  ASSERT_TRUE(GoTo(*late, 2));
  cursor->SetText("name", "zebra");
  cursor->DeleteRecord();
  EXPECT_EQ(cursor->LastResult, crDone);
  late->DeleteRecord();
  EXPECT_EQ(late->LastResult, crDeleteFailed);
  cursor->SetIndexName("byName");
  EXPECT_EQ(Ids(*cursor), (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(cursor->GetRecordCount(), 2);
}

TEST(MemoryTable, InsertUpdateDeleteAndSearchWithAndWithoutIndex) {
  for (const bool indexed : {false, true}) {
    SCOPED_TRACE(indexed ? "indexed" : "no index");
    MemoryStore store;
    auto cursor = indexed ? store.Create("items", *ItemFields(), *MakeIndexes({MakeIndex("byName", {"name"})}))
                          : store.Create("items", *ItemFields());
    AddItem(*cursor, 1, "pear");
    AddItem(*cursor, 2, "apple");
    AddItem(*cursor, 3, "fig");
    if (indexed) cursor->SetIndexName("byName");
    EXPECT_EQ(Ids(*cursor), (indexed ? std::vector<std::int32_t>{2, 3, 1} : std::vector<std::int32_t>{1, 2, 3}));

    ASSERT_TRUE(GoTo(*cursor, 3));
    cursor->SetText("name", "banana");
    cursor->PostRecord(false);
    ASSERT_EQ(cursor->LastResult, crDone);
    ASSERT_TRUE(GoTo(*cursor, 2));
    cursor->DeleteRecord();
    ASSERT_EQ(cursor->LastResult, crDone);
    EXPECT_FALSE(GoTo(*cursor, 2));
    EXPECT_EQ(Ids(*cursor), (indexed ? std::vector<std::int32_t>{3, 1} : std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(cursor->GetRecordCount(), 2);

    // Row numbers after a delete count live records only.
    cursor->SetIndexName("");
    cursor->SetRecNo(2);
    EXPECT_EQ(cursor->GetRecNo(), 2);
    ASSERT_EQ(cursor->GetRecord(grmCurrent), grDone);
    EXPECT_EQ(cursor->Integer("id"), 3);
    EXPECT_EQ(cursor->Text("name"), "banana");
  }
}

// A delete leaves the cursor on the record after it in the cursor's order, else on the one
// before, else before the first record: a read of the current record goes on from there, as
// the dataset does after a delete.
TEST(MemoryTable, ADeleteLeavesTheCursorOnItsNeighbourInTheCursorsOrder) {
  struct Case {
    const char* name;
    const char* index;
    std::int32_t deleted;
    std::int32_t standsOn;
  };
  // The ids 1, 2, 3 by name: 2, 3, 1.
  for (const Case& c : {Case{"table order, a record in the middle", "", 2, 3},
                        Case{"table order, the last record", "", 3, 2},
                        Case{"index order, the first record", "byName", 2, 3},
                        Case{"index order, a record in the middle", "byName", 3, 1},
                        Case{"index order, the last record", "byName", 1, 3}}) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    auto cursor = store.Create("items", *ItemFields(), *MakeIndexes({MakeIndex("byName", {"name"})}));
    AddItem(*cursor, 1, "pear");
    AddItem(*cursor, 2, "apple");
    AddItem(*cursor, 3, "fig");
    cursor->SetIndexName(c.index);
    ASSERT_TRUE(GoTo(*cursor, c.deleted));
    cursor->DeleteRecord();
    ASSERT_EQ(cursor->LastResult, crDone);
    ASSERT_EQ(cursor->GetRecord(grmCurrent), grDone);
    EXPECT_EQ(cursor->Integer("id"), c.standsOn);
  }
  MemoryStore store;
  auto cursor = store.Create("items", *ItemFields());
  AddItem(*cursor, 1, "pear");
  ASSERT_TRUE(GoTo(*cursor, 1));
  cursor->DeleteRecord();
  ASSERT_EQ(cursor->LastResult, crDone);
  EXPECT_TRUE(cursor->Bof);
  EXPECT_NE(cursor->GetRecord(grmNext), grDone);
}

TEST(MemoryTable, ScanWithAKeyConditionOnAnIndex) {
  MemoryStore store;
  auto cursor = store.Create("items", *ItemFields(), *MakeIndexes({MakeIndex("byId", {"id"})}));
  for (std::int32_t id = 1; id <= 300; ++id) AddItem(*cursor, id, "n" + std::to_string(id));
  for (std::int32_t id = 1; id <= 300; id += 2) {
    ASSERT_TRUE(GoTo(*cursor, id));
    cursor->DeleteRecord();
  }
  std::vector<std::uint8_t> key(static_cast<std::size_t>(cursor->KeyBufferSize));
  std::vector<std::uint8_t> probe(static_cast<std::size_t>(cursor->RecordBufferSize));
  cursor->InitRecord(probe.data(), false);
  const TLDBFieldDef& idField = cursor->TableFieldDefs.GetFieldDef(0);
  const std::int32_t wanted = 150;
  std::memcpy(probe.data() + idField.MemoryOffset, &wanted, 4);
  SetFieldNull(false, 0, probe.data());
  access_test::TestPredicate predicate([&](const std::uint8_t* record) {
    std::int32_t id = 0;
    std::memcpy(&id, record + idField.MemoryOffset, 4);
    return id == wanted;
  });
  predicate.OfferKey("byId", ScanConditionKind::Equal, probe.data(), cursor->KeyBufferSize);
  cursor->SetToBegin();
  cursor->CurrentRecordBuffer = cursor->Buffer();
  ASSERT_TRUE(cursor->Table().Locate(*cursor, &predicate));
  ASSERT_EQ(cursor->GetRecord(grmCurrent), grDone);
  EXPECT_EQ(cursor->Integer("id"), 150);
  EXPECT_EQ(cursor->GetRecordCount(), 150);
}

TEST(MemoryTable, BlobValuesRoundTripAndAnEmptyValueMakesTheFieldNull) {
  MemoryStore store;
  auto cursor = store.Create("items", *ItemFields());
  SettledBytes(*cursor);
  cursor->EmptyTable();
  const std::int64_t before = EngineMemoryManager.AllocatedBytes();
  const std::string longText(300000, 'x');
  for (const std::string& text : {std::string("short note"), longText}) {
    cursor->Append();
    cursor->SetInteger("id", static_cast<std::int32_t>(text.size()));
    WriteBlobText(*cursor, "note", text);
    cursor->PostRecord(true);
    ASSERT_EQ(cursor->LastResult, crDone);
  }
  ASSERT_TRUE(GoTo(*cursor, 10));
  EXPECT_EQ(ReadBlobText(*cursor, "note"), "short note");
  ASSERT_TRUE(GoTo(*cursor, static_cast<std::int32_t>(longText.size())));
  EXPECT_EQ(ReadBlobText(*cursor, "note"), longText);

  WriteBlobText(*cursor, "note", "");
  EXPECT_TRUE(IsFieldNull(FieldNo(*cursor, "note"), cursor->Buffer()));
  cursor->PostRecord(false);
  ASSERT_TRUE(GoTo(*cursor, static_cast<std::int32_t>(longText.size())));
  EXPECT_TRUE(IsFieldNull(FieldNo(*cursor, "note"), cursor->Buffer()));
  EXPECT_EQ(ReadBlobText(*cursor, "note"), "");

  cursor->EmptyTable();
  EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), before);
}

// A value written during an edit must not free the block the stored record still points
// to, and every block goes exactly once, whichever way the edit ends.
TEST(MemoryTable, BlobBlocksFollowTheEditTheyBelongTo) {
  MemoryStore store;
  auto cursor = store.Create("items", *ItemFields());
  auto other = store.Open("items");
  GoTo(*other, -1);
  const std::int64_t before = SettledBytes(*cursor);
  cursor->Append();
  cursor->SetInteger("id", 1);
  WriteBlobText(*cursor, "note", "first");
  WriteBlobText(*cursor, "note", "second");  // replaces a value no record holds yet
  cursor->PostRecord(true);
  auto& table = static_cast<TLDBMemoryTableData&>(cursor->Table());
  EXPECT_EQ(table.PendingBlobCount(), 0u);

  // An edit given up leaves the stored value and frees only its own block.
  ASSERT_TRUE(GoTo(*cursor, 1));
  WriteBlobText(*cursor, "note", "abandoned");
  EXPECT_EQ(table.PendingBlobCount(), 1u);
  table.ReleaseRecordBuffer(cursor->Buffer());
  EXPECT_EQ(table.PendingBlobCount(), 0u);
  ASSERT_TRUE(GoTo(*other, 1));
  EXPECT_EQ(ReadBlobText(*other, "note"), "second");

  // A posted edit replaces the stored value; the old block goes then.
  ASSERT_TRUE(GoTo(*cursor, 1));
  WriteBlobText(*cursor, "note", "third");
  ASSERT_TRUE(GoTo(*other, 1));
  EXPECT_EQ(ReadBlobText(*other, "note"), "second");
  cursor->PostRecord(false);
  ASSERT_TRUE(GoTo(*other, 1));
  EXPECT_EQ(ReadBlobText(*other, "note"), "third");

  // Two cursors delete the same record: the second finds it gone and frees nothing.
  ASSERT_TRUE(GoTo(*cursor, 1));
  cursor->DeleteRecord();
  EXPECT_EQ(cursor->LastResult, crDone);
  other->DeleteRecord();
  EXPECT_EQ(other->LastResult, crDeleteFailed);
  EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), before);
}

// A cursor still holding its copy of a record after another cursor replaced or removed the
// record's value reads what is stored now, not the freed block.
TEST(MemoryTable, AnOlderCopyOfARecordReadsTheStoredValue) {
  MemoryStore store;
  auto writer = store.Create("items", *ItemFields());
  auto reader = store.Open("items");
  writer->Append();
  writer->SetInteger("id", 1);
  WriteBlobText(*writer, "note", "old");
  writer->PostRecord(true);
  ASSERT_TRUE(GoTo(*reader, 1));

  ASSERT_TRUE(GoTo(*writer, 1));
  WriteBlobText(*writer, "note", "new");
  writer->PostRecord(false);
  EXPECT_EQ(ReadBlobText(*reader, "note"), "new");

  writer->DeleteRecord();
  ASSERT_EQ(writer->LastResult, crDone);
  EXPECT_EQ(ReadBlobText(*reader, "note"), "");
}

TEST(MemoryTable, EmptiedTableTakesNewRecordsAndBlobs) {
  MemoryStore store;
  auto cursor = store.Create("items", *ItemFields(), *MakeIndexes({MakeIndex("byName", {"name"})}));
  for (std::int32_t id = 1; id <= 5; ++id) {
    cursor->Append();
    cursor->SetInteger("id", id);
    cursor->SetText("name", "n" + std::to_string(id));
    WriteBlobText(*cursor, "note", "v" + std::to_string(id));
    cursor->PostRecord(true);
  }
  cursor->EmptyTable();
  EXPECT_EQ(cursor->GetRecordCount(), 0);
  cursor->Append();
  cursor->SetInteger("id", 9);
  cursor->SetText("name", "z");
  WriteBlobText(*cursor, "note", "after");
  cursor->PostRecord(true);
  ASSERT_EQ(cursor->LastResult, crDone);
  cursor->SetIndexName("byName");
  EXPECT_EQ(Ids(*cursor), std::vector<std::int32_t>{9});
  ASSERT_TRUE(GoTo(*cursor, 9));
  EXPECT_EQ(ReadBlobText(*cursor, "note"), "after");
}

// Records take effect at once: when the keys of a new record cannot be stored, the record
// must not stay behind, invisible in index order. A key needs memory of its own only when its
// index needs a new page, so records are added with no room to spare until one fails: the
// records kept are exactly those whose post succeeded, in table and in index order alike.
TEST(MemoryTable, ARecordWhoseKeysFailIsNotKept) {
  MemoryStore store;
  auto cursor = store.Create("items", *ItemFields(), *MakeIndexes({MakeIndex("byName", {"name"})}));
  AddItem(*cursor, 1, "a");
  std::vector<std::int32_t> kept{1};
  AppendUntilOutOfMemory(*cursor, kept);
  EXPECT_EQ(cursor->GetRecordCount(), static_cast<std::int64_t>(kept.size()));
  EXPECT_EQ(Ids(*cursor), kept);
  AddItem(*cursor, 0, "c");
  kept.push_back(0);
  cursor->SetIndexName("byName");
  EXPECT_EQ(Ids(*cursor).size(), kept.size());
}

// A statement's changes are undone newest first, each whole: when one cannot be undone for
// want of memory (its keys need index pages again), it and the older ones stay to be undone by
// the next rollback, which then brings back every record as it was, in table and index order.
TEST(MemoryTable, AnUndoThatFailsPartWayLeavesTheRestToBeUndone) {
  constexpr std::int32_t kRows = 3000;
  MemoryStore store;
  auto cursor = store.Create("items", *ItemFields(), *MakeIndexes({MakeIndex("byName", {"name"})}));
  const auto name = [](std::int32_t id) { return "n" + std::to_string(100000 + id); };
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 1; id <= kRows; ++id) {
    AddItem(*cursor, id, name(id));
    ids.push_back(id);
  }
  const auto byName = [&] {
    cursor->SetIndexName("byName");
    std::vector<std::int32_t> read = Ids(*cursor);
    cursor->SetIndexName("");
    return read;
  };
  ASSERT_EQ(byName(), ids);
  // Every other record renamed so that its key moves to the other end of the index, the rest
  // deleted, and a record added.
  for (const std::string prefix : {"z", "a"}) {
    SCOPED_TRACE("renamed to " + prefix);
    cursor->BeginImplicitTransaction();
    for (std::int32_t id = 1; id <= kRows; ++id) {
      ASSERT_TRUE(GoTo(*cursor, id));
      if (id % 2 == 1) {
        cursor->DeleteRecord();
        continue;
      }
      cursor->SetText("name", prefix + std::to_string(id));
      cursor->PostRecord(false);
    }
    AddItem(*cursor, kRows + 1, "new");
    {
      // Room for no block at all: the added record goes, and the first key that needs an index
      // page again stops the rollback.
      ScopedMemoryLimit noMemory(1 - static_cast<std::int32_t>(EngineMemoryManager.AllocatedBytes()));
      EXPECT_EQ(CodeOf([&] { cursor->Table().RollbackChanges(kSession, false); }), EngineError::MemoryLimitExceeded);
    }
    EXPECT_FALSE(GoTo(*cursor, kRows + 1));
    cursor->Table().RollbackChanges(kSession, false);
    cursor->RollbackImplicitTransaction();
    EXPECT_EQ(Ids(*cursor), ids);
    EXPECT_EQ(byName(), ids);
    ASSERT_TRUE(GoTo(*cursor, kRows / 2));
    EXPECT_EQ(cursor->Text("name"), name(kRows / 2));
  }
}

// A record deleted in an implicit transaction stays in its slot for the undo: records added
// after it, also in the same transaction, take slots after it, even where it held the highest
// one, and the rollback brings every deleted record back as it was and takes the added ones out.
TEST(MemoryTable, RecordsAddedAfterADeleteLeaveItsSlotToTheUndo) {
  constexpr std::int32_t kRows = 20;
  MemoryStore store;
  auto cursor = store.Create("items", *ItemFields(), *MakeIndexes({MakeIndex("byName", {"name"})}));
  const auto name = [](std::int32_t id) { return "n" + std::to_string(100 + id); };
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 1; id <= kRows; ++id) {
    AddItem(*cursor, id, name(id));
    ids.push_back(id);
  }
  struct Case {
    const char* What;
    std::vector<std::int32_t> Deleted;
  };
  for (const Case& c : {Case{"the highest records", {kRows, kRows - 1, kRows - 2}},
                        Case{"records in the middle", {5, 6, 12}}, Case{"every record", ids}}) {
    SCOPED_TRACE(c.What);
    cursor->BeginImplicitTransaction();
    for (const std::int32_t id : c.Deleted) {
      ASSERT_TRUE(GoTo(*cursor, id));
      cursor->DeleteRecord();
    }
    for (std::int32_t id = kRows + 1; id <= kRows + 4; ++id) AddItem(*cursor, id, "added " + std::to_string(id));
    cursor->RollbackImplicitTransaction();
    EXPECT_EQ(Ids(*cursor), ids);
    cursor->SetIndexName("byName");
    EXPECT_EQ(Ids(*cursor), ids);
    cursor->SetIndexName("");
    for (const std::int32_t id : c.Deleted) {
      ASSERT_TRUE(GoTo(*cursor, id));
      EXPECT_EQ(cursor->Text("name"), name(id));
    }
  }
}

TEST(MemoryTable, CreateAndDeleteErrors) {
  MemoryStore store;
  TestCursor creator(store.session, "t");
  EXPECT_EQ(CodeOf([&] { creator.CreateTable(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs()); }),
            EngineError::MemoryTableWithoutFields);
  auto cursor = store.Create("items", *ItemFields());
  TestCursor deleter(store.session, "items");
  EXPECT_EQ(CodeOf([&] { deleter.DeleteTable(); }), EngineError::CannotDeleteTable);
  EXPECT_TRUE(store.database->TableExists("items"));
  cursor.reset();
  deleter.DeleteTable();
  EXPECT_FALSE(store.database->TableExists("items"));
}

TEST(MemoryDatabase, ObjectIdsCountFromOneAndTheStoreOutlivesItsSessions) {
  TLDBMemoryDatabaseData& memory = MemoryDatabaseData();
  EXPECT_EQ(&MemoryDatabaseData(), &memory);
  EXPECT_EQ(OpenDatabaseDatas().Find("memory"), &memory);
  {
    TestSession session(memory);
    EXPECT_EQ(session.SessionID, 0);
  }
  EXPECT_FALSE(memory.Release());
  EXPECT_TRUE(OpenDatabaseDatas().Contains(&memory));

  TLDBMemoryDatabaseData fresh;
  EXPECT_EQ(fresh.GetNewObjectID(), 1);
  EXPECT_EQ(fresh.GetNewObjectID(), 2);
}

}  // namespace
}  // namespace ldb
