// Key and page layouts of the B-tree: the worked sizes of an index on one INTEGER column in a
// database file page (4056 bytes of data), the page header bytes and the entry form.

#include <gtest/gtest.h>

#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/value_compare.h"
#include "tests/engine_btree/btree_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::test {
namespace {

using test_support::CodeOf;

TEST(BTreeKeyLayout, ColumnPartsFollowFieldSizesAndTruncation) {
  TestTable table({{"n", aftInteger}, {"code", aftString, 10}, {"name", aftString, 40},
                   {"w", aftWideString, 30}});
  struct Case {
    std::vector<std::string> columns;
    std::int32_t maxIndexedSize;
    std::int32_t keySize, fullKeySize, truncationOfLast;
  };
  const std::vector<Case> cases = {
      {{"n"}, 20, 5, 5, 0},
      // STRING(10) stores 11 bytes: below the default indexed size, kept whole.
      {{"code"}, 20, 12, 12, 0},
      // STRING(40) stores 41 bytes: cut to 20 bytes and 2 zero bytes.
      {{"name"}, 20, 23, 42, 2},
      {{"n", "name"}, 20, 28, 47, 2},
      {{"name"}, 41, 42, 42, 0},
      {{"w"}, 20, 23, 63, 2},
  };
  for (const Case& c : cases) {
    TLDBIndexDef definition = IndexOver(c.columns);
    for (TLDBIndexColumn& column : definition.Columns) column.MaxIndexedSize = c.maxIndexedSize;
    TLDBRecordKeyRef keyRef;
    keyRef.Init(definition, table);
    EXPECT_EQ(keyRef.KeySize, c.keySize) << c.columns.back();
    EXPECT_EQ(keyRef.FullKeySize, c.fullKeySize) << c.columns.back();
    EXPECT_EQ(keyRef.Columns.back().TruncationBytes, c.truncationOfLast) << c.columns.back();
    EXPECT_EQ(keyRef.CompareColumnCount, static_cast<std::int32_t>(c.columns.size()));
  }
}

// Text parts of a key, compared on their own path, order as the engine orders the values:
// by the collation, with or without letter case, punctuation before letters, Thai after Latin.
TEST(BTreeKeyLayout, TextPartsOrderAsTheEngineOrdersTheirValues) {
  TestTable table({{"s", aftString, 20}});
  const std::vector<std::string> texts = {"",      "a",     "A",      "b",     "ab",    "a-b",  "a b",
                                          "P10",   "P9",    "p10",    "Z",     "~",     "0",
                                          Utf8ToEngineNarrow("ก"), Utf8ToEngineNarrow("เก"),
                                          Utf8ToEngineNarrow("กา"), "a" + Utf8ToEngineNarrow("ข")};
  for (const std::string caseOption : {"CASE", "NO_CASE"}) {
    TLDBIndexDef definition = IndexOver({"s"});
    definition.SetColumns({"s"}, {"ASC"}, {caseOption});
    TLDBRecordKeyRef keyRef;
    keyRef.Init(definition, table);
    const bool caseInsensitive = caseOption == "NO_CASE";
    const auto fullKey = [&](const std::string& text) {
      std::vector<std::uint8_t> record = table.NullRecord();
      table.SetText(record, 0, text);
      std::vector<std::uint8_t> key(static_cast<std::size_t>(keyRef.FullKeySize));
      keyRef.MakeFullKey(record.data(), key.data());
      return key;
    };
    for (const std::string& first : texts) {
      for (const std::string& second : texts) {
        const int expected = CompareValueBuffersSign(first.c_str(), second.c_str(), bdtString, bdtString, false,
                                                     false, -1, caseInsensitive);
        EXPECT_EQ(keyRef.CompareFullKeys(fullKey(first).data(), fullKey(second).data()), expected)
            << EngineNarrowToUtf8(first) << " against " << EngineNarrowToUtf8(second) << " " << caseOption;
      }
    }
  }
}

TEST(BTreeKeyLayout, ColumnWithoutFieldIsRefused) {
  TestTable table(OneIntegerField());
  TLDBRecordKeyRef keyRef;
  try {
    keyRef.Init(IndexOver({"missing"}), table);
    FAIL() << "no error";
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), EngineError::IndexFieldNotFoundOnInit);
    EXPECT_NE(e.Message().find("Cannot find index field 'missing'"), std::string::npos);
  }
}

TEST(BTreeKeyLayout, WorkedSizesOfAnIntegerIndex) {
  IndexedTableFixture fixture(OneIntegerField());
  TLDBBTreeRecordIndex& index = fixture.Index();
  EXPECT_EQ(index.KeyRef()->KeySize, 5);
  EXPECT_EQ(index.GetKeysPerPage(), 450);
  auto root = fixture.RootPage();
  EXPECT_EQ(root->EntrySize(), 11);
  EXPECT_EQ(root->GetDataSize(), 4056);

  // The room rules on a leaf (entry 11) and a node (entry 9) by entry count.
  struct Case {
    bool leaf;
    std::int32_t entries;
    bool room, overfull, underfilled;
  };
  const std::vector<Case> cases = {
      {true, 366, true, false, false},  {true, 367, false, false, false},
      {true, 368, false, true, false},  {true, 184, true, false, false},
      {true, 183, true, false, true},   {false, 447, true, false, false},
      {false, 448, false, false, false}, {false, 449, false, true, false},
  };
  for (const Case& c : cases) {
    root->SetIsLeaf(c.leaf);
    root->SetEntryCount(c.entries);
    const std::string label = (c.leaf ? "leaf " : "node ") + std::to_string(c.entries);
    EXPECT_EQ(root->EntrySize(), c.leaf ? 11 : 9) << label;
    EXPECT_EQ(root->Controller().HasRoomForEntry(), c.room) << label;
    EXPECT_EQ(root->Controller().IsOverfull(), c.overfull) << label;
    EXPECT_EQ(root->Controller().IsUnderfilled(), c.underfilled) << label;
  }
  root->SetIsLeaf(true);
  root->SetEntryCount(0);
}

// The merge is measured on the page that takes the entries: where its entries start (past
// the header room the layout lets a page keep) decides what fits, not where the emptied
// page's start.
TEST(BTreeKeyLayout, NeighbouringLeavesMergeOnlyBelowTheDataSize) {
  IndexedTableFixture fixture(OneIntegerField());
  auto page = fixture.RootPage();
  auto sibling = page->AddIndexPage(kSession);
  sibling->CopyEntriesFrom(*page, 0, 0);
  struct Case {
    std::int32_t own, sibling;
    std::uint8_t siblingExtraHeader;
    bool merges;
  };
  for (const Case& c : {Case{183, 184, 0, true}, Case{184, 184, 0, false}, Case{0, 367, 0, true},
                        Case{1, 366, 0, true}, Case{2, 366, 0, false}, Case{183, 183, 11, true},
                        Case{183, 183, 22, false}}) {
    page->SetEntryCount(c.own);
    sibling->SetEntryCount(c.sibling);
    sibling->GetData()[16] = c.siblingExtraHeader;  // the header's ExtraHeaderSize, little-endian
    EXPECT_EQ(page->Controller().CanMergeInto(*sibling), c.merges)
        << c.own << "+" << c.sibling << " past " << int{c.siblingExtraHeader};
  }
  sibling->GetData()[16] = 0;
  page->SetEntryCount(0);
}

TEST(BTreeKeyLayout, EmptyRootHeaderAndEntryBytes) {
  IndexedTableFixture fixture(OneIntegerField());
  const std::vector<std::uint8_t> emptyRoot = {1, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                               0xFF, 1, 0, 5, 0, 0, 0, 0, 0};
  {
    auto root = fixture.RootPage();
    EXPECT_EQ(std::vector<std::uint8_t>(root->GetData(), root->GetData() + 18), emptyRoot);
  }
  fixture.InsertInt(0x01020304);
  fixture.InsertInt(std::nullopt);
  auto root = fixture.RootPage();
  EXPECT_EQ(root->EntryCount(), 2);
  EXPECT_EQ(root->GetData()[14], 2);
  // Null first (flag 1, zero value bytes), each entry followed by its record id.
  const std::vector<std::uint8_t> entries = {1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                             0, 4, 3, 2, 1, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(root->GetData() + 18, root->GetData() + 40), entries);
}

// The layout of an index page is checked once while the page stays cached unchanged, so every
// read of it from storage must check it again: a page damaged in storage is refused when it is
// first read, on every later request, and when it is read again after leaving the cache.
TEST(BTreeKeyLayout, IndexPageDamagedInStorageIsRefusedAtEveryRead) {
  constexpr std::int32_t kPageHeader = 40;  // the test table's page header
  struct Damage {
    const char* What;
    std::int32_t Offset;  // in the B-tree page header
    std::uint16_t Value;
  };
  for (const Damage& damage : {Damage{"a key size not the index's", 12, 3},
                               Damage{"entries running past the page", 14, 0xFFFF}}) {
    SCOPED_TRACE(damage.What);
    IndexedTableFixture fixture(OneIntegerField());
    for (std::int32_t value = 0; value < 5; ++value) fixture.InsertInt(value);
    TLDBInMemoryPageManager& pages = fixture.table.pages;
    pages.ApplyChanges(kSession);
    const std::int32_t rootNo = fixture.Index().Definition()->RootPageNo;
    const auto rootCode = [&] { return CodeOf([&] { fixture.RootPage(); }); };
    ASSERT_EQ(rootCode(), 0);
    ASSERT_EQ(rootCode(), 0) << "checked and cached";

    pages.Close();  // the page leaves the cache
    ASSERT_FALSE(pages.IsCached(rootNo));
    std::vector<std::uint8_t>& image = *pages.StoredPage(rootNo);
    const std::vector<std::uint8_t> sound = image;
    std::memcpy(image.data() + kPageHeader + damage.Offset, &damage.Value, sizeof damage.Value);
    EXPECT_EQ(rootCode(), EngineError::DamagedPage) << "read from storage damaged";
    EXPECT_EQ(rootCode(), EngineError::DamagedPage) << "asked for again while cached";

    pages.Close();
    image = sound;
    EXPECT_EQ(rootCode(), 0) << "repaired in storage and read again";
    EXPECT_EQ(fixture.IdsInIndexOrder().size(), 5U);
  }
}

TEST(BTreeKeyLayout, LargestKeysLeaveThreeEntriesPerPage) {
  // (4056 - 18) / 3 - 6 = 1340 bytes of key at most.
  struct Case {
    std::int32_t maxIndexedSize;
    bool accepted;
  };
  for (const Case& c : {Case{1337, true}, Case{1338, false}}) {
    TestTable table({{"text", aftString, 2000}});
    TLDBBaseIndexManager manager(table, table.temporaryPages);
    TLDBIndexDef definition = IndexOver({"text"});
    definition.Columns[0].MaxIndexedSize = c.maxIndexedSize;  // key = size + 3
    if (c.accepted) {
      EXPECT_NO_THROW(manager.AddIndex(kSession, definition));
      continue;
    }
    try {
      manager.AddIndex(kSession, definition);
      FAIL() << "accepted " << c.maxIndexedSize;
    } catch (const ELDBException& e) {
      EXPECT_EQ(e.NativeError(), EngineError::IndexKeyTooLarge);
      EXPECT_EQ(manager.IndexDefs().GetCount(), 0) << "a failed build keeps no definition";
    }
  }
}

TEST(BTreeKeyLayout, EntryPointersCompareAsRecordIdsOrBytes) {
  struct Case {
    RecordID a, b;
    int order;
  };
  for (const Case& c : {Case{{-1, 5}, {0, 0}, -1}, Case{{3, 65535}, {4, 0}, -1},
                        Case{{3, 2}, {3, 1}, 1}, Case{{3, 300}, {3, 300}, 0}}) {
    std::uint8_t a[6];
    std::uint8_t b[6];
    c.a.Store(a);
    c.b.Store(b);
    EXPECT_EQ(CompareEntryPointers(a, b, 6), c.order) << c.a.PageNo << "/" << c.a.RowNo;
  }
  // Two-byte counters compare byte by byte from the first (low) byte.
  const std::uint8_t low[2] = {0x01, 0x02};
  const std::uint8_t high[2] = {0x02, 0x01};
  EXPECT_EQ(CompareEntryPointers(low, high, 2), -1);
}

}  // namespace
}  // namespace ldb::test
