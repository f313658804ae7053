// The integrity walk over a whole file passes on a file the engine wrote and closed, and
// names the damage in a copy of it damaged by hand, one kind of damage at a time.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <functional>

#include "dbengine/storage/btree/btree_record_page_index.h"
#include "dbengine/storage/disk/disk_blob_manager.h"
#include "dbengine/storage/disk/disk_record_manager.h"
#include "dbengine/storage/file/database_file_header.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/page_header.h"
#include "dbengine/storage/integrity/file_integrity_walk.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

using test_support::Bytes;
using test_support::kPage0;
using test_support::kPageSize;

// An "items" record at its length: a null byte for three fields, id (4), code (6 characters and
// their zero), BLOB reference (6) when not null.
constexpr std::size_t kCodeOffset = 5;
constexpr std::size_t kDocOffset = 12;
// A record page's directory: entry count, record bytes and first free slot, then per slot
// offset and word (kind above 14 bits of length).
constexpr std::size_t kDirectory = 6;

// Where the structures of the items file lie, as the engine that wrote it knows them.
struct ItemsFile {
  Bytes bytes;
  std::int32_t recordPagesRoot = -1;
  std::int32_t codeIndexRoot = -1;

  std::uint8_t* Page(std::int32_t pageNo) { return bytes.data() + kPage0 + pageNo * kPageSize; }
  std::uint8_t* Data(std::int32_t pageNo) { return Page(pageNo) + kPageHeaderSize; }
  std::int32_t PageCount() { return LoadLE<std::int32_t>(bytes.data() + 30); }
  std::int32_t FirstRecordPage() { return LoadLE<std::int32_t>(Data(recordPagesRoot) + 18); }
  std::uint8_t* Entry(std::int32_t pageNo, std::size_t slot) { return Data(pageNo) + kDirectory + slot * 4; }
  std::uint8_t* Record(std::int32_t pageNo, std::size_t slot) {
    return Data(pageNo) + LoadLE<std::uint16_t>(Entry(pageNo, slot));
  }
  // Frees the slot as the page would, its bytes left behind.
  void FreeSlot(std::int32_t pageNo, std::size_t slot) {
    StoreLE<std::uint16_t>(Entry(pageNo, slot), 0);
    StoreLE<std::uint16_t>(Data(pageNo) + 4, static_cast<std::uint16_t>(slot));
  }
  void SetEntryWord(std::int32_t pageNo, std::size_t slot, std::uint16_t kind, std::uint16_t length) {
    StoreLE<std::uint16_t>(Entry(pageNo, slot) + 2, static_cast<std::uint16_t>(kind << 14 | length));
  }
  // The leftmost leaf of the code index, whose root is an inner page over two leaves.
  std::int32_t FirstCodeLeaf() {
    const std::int32_t keySize = LoadLE<std::uint16_t>(Data(codeIndexRoot) + 12);
    return LoadLE<std::int32_t>(Data(codeIndexRoot) + 18 + keySize);
  }
  // The last entry of that leaf: its key, then the record id.
  std::uint8_t* LastEntryOfFirstCodeLeaf() {
    std::uint8_t* leaf = Data(FirstCodeLeaf());
    const std::size_t entry = LoadLE<std::uint16_t>(leaf + 12) + 6u;
    return leaf + 18 + (LoadLE<std::uint16_t>(leaf + 14) - 1u) * entry;
  }
  // The entry header of the first record's BLOB value that shares a page: entry id, block
  // count, stored size, plain size.
  std::uint8_t* FirstSharedBlobEntry() {
    for (std::size_t slot = 0;; ++slot) {
      const std::uint8_t* record = Record(FirstRecordPage(), slot);
      if ((record[0] & 4) != 0 || LoadLE<std::uint16_t>(record + kDocOffset + 4) == 65535) continue;
      std::uint8_t* entry = Data(LoadLE<std::int32_t>(record + kDocOffset)) + 2;
      while (LoadLE<std::uint16_t>(entry) != LoadLE<std::uint16_t>(record + kDocOffset + 4))
        entry += 22 + LoadLE<std::int64_t>(entry + 6);
      return entry;
    }
  }
  void FlipInUseBit(std::int32_t pageNo) { Data(0)[pageNo / 8] ^= static_cast<std::uint8_t>(1u << (pageNo % 8)); }
};

ItemsFile MakeWalkedFile(const std::string& path) {
  MakeItemsFile(path, "", 400);
  ItemsFile file;
  {
    DiskConnection connection(path, "");
    TestCursor& cursor = connection.Open("items");
    TLDBDiskTableData& table = connection.Table(cursor);
    file.recordPagesRoot = table.DiskRecords().PageIndex().RootPageNo();
    file.codeIndexRoot = table.IndexManager->IndexDefs().GetIndexDef(0).RootPageNo;
  }
  file.bytes = test_support::ReadFileBytes(path);
  return file;
}

struct Damage {
  const char* kind;
  std::function<void(ItemsFile&)> damage;
  const char* finding;  // part of the sentence the walk must say
};

const std::vector<Damage> kDamages = {
    {"a record page of another kind",
     [](ItemsFile& f) { StoreLE<std::uint16_t>(f.Page(f.FirstRecordPage()) + 8, 11); }, "is of kind 11, not 10"},
    {"a page in use marked free", [](ItemsFile& f) { f.FlipInUseBit(f.FirstRecordPage()); },
     "is free in the free-space map"},
    {"a record removed behind its page index and indexes",
     [](ItemsFile& f) { f.FreeSlot(f.FirstRecordPage(), 0); }, "the record-page index counts"},
    {"an index entry whose record is gone",
     [](ItemsFile& f) { f.FreeSlot(f.FirstRecordPage(), 0); }, "points at no record"},
    {"a first free slot that is in use",
     [](ItemsFile& f) { StoreLE<std::uint16_t>(f.Data(f.FirstRecordPage()) + 4, 1); }, "its first free slot is not 1"},
    {"a record's bytes inside the slot directory",
     [](ItemsFile& f) { StoreLE<std::uint16_t>(f.Entry(f.FirstRecordPage(), 0), 8); }, "lies outside the page's records"},
    {"the bytes of two records overlapping",
     [](ItemsFile& f) {
       const std::int32_t page = f.FirstRecordPage();
       StoreLE<std::uint16_t>(f.Entry(page, 1), static_cast<std::uint16_t>(LoadLE<std::uint16_t>(f.Entry(page, 0)) - 1));
     },
     "the bytes of two entries overlap"},
    {"a forward that leads to no moved record",
     [](ItemsFile& f) {
       const std::int32_t page = f.FirstRecordPage();
       f.SetEntryWord(page, 0, 1, 6);
       RecordID{page, 999}.Store(f.Record(page, 0));
     },
     "leads to no moved record"},
    {"a moved record no forward leads to",
     [](ItemsFile& f) { f.SetEntryWord(f.FirstRecordPage(), 0, 2, 12); }, "has no forward"},
    {"an indexed value changed behind its index",
     [](ItemsFile& f) { f.Record(f.FirstRecordPage(), 0)[kCodeOffset + 1] ^= 1; },
     "holds a key other than the record's"},
    {"index entries out of order",
     [](ItemsFile& f) {
       std::uint8_t* leaf = f.Data(f.FirstCodeLeaf());
       const std::size_t entry = LoadLE<std::uint16_t>(leaf + 12) + 6u;
       std::vector<std::uint8_t> first(leaf + 18, leaf + 18 + entry);
       std::memmove(leaf + 18, leaf + 18 + entry, entry);
       std::memcpy(leaf + 18 + entry, first.data(), entry);
     },
     "entries 0 and 1 are out of order"},
    {"a key above the separator of the next leaf, its record changed to match",
     [](ItemsFile& f) {
       std::uint8_t* entry = f.LastEntryOfFirstCodeLeaf();
       const RecordID id = RecordID::Load(entry + LoadLE<std::uint16_t>(f.Data(f.FirstCodeLeaf()) + 12));
       entry[1] = 'z';
       f.Record(id.PageNo, id.RowNo)[kCodeOffset] = 'z';
     },
     "holds keys above the separator of the page after it"},
    {"a BLOB value whose plain size is not its stored size",
     [](ItemsFile& f) {
       std::uint8_t* entry = f.FirstSharedBlobEntry();
       StoreLE<std::int64_t>(entry + 14, LoadLE<std::int64_t>(entry + 14) - 1);
     },
     "cannot be read: Invalid blob field size"},
    {"a leaf that does not link to its right neighbour",
     [](ItemsFile& f) { StoreLE<std::int32_t>(f.Data(f.FirstCodeLeaf()) + 6, -1); }, "links right to -1"},
    {"a table counter that disagrees with the records",
     [](ItemsFile& f) {
       std::uint8_t* count = f.Data(test_support::FirstPageOfKind(f.bytes, 9)) + 10 + 4 + 3 * 8 + 4;
       StoreLE<std::int32_t>(count, LoadLE<std::int32_t>(count) + 1);
     },
     "the counters of table items count 401 records"},
    {"a BLOB reference to an entry its page does not hold",
     [](ItemsFile& f) {
       for (std::size_t slot = 0;; ++slot) {
         std::uint8_t* record = f.Record(f.FirstRecordPage(), slot);
         if ((record[0] & 4) == 0 && LoadLE<std::uint16_t>(record + kDocOffset + 4) != 65535) {
           StoreLE<std::uint16_t>(record + kDocOffset + 4, 999);
           return;
         }
       }
     },
     "points at entry 999"},
    {"a page listed twice in the record-page index",
     [](ItemsFile& f) {
       std::uint8_t* root = f.Data(f.recordPagesRoot);
       std::memcpy(root + 18 + 6, root + 18, 4);
     },
     "is held twice: by the records of items and by the records of items"},
};

TEST_F(DiskDatabaseTest, TheIntegrityWalkNamesEachKindOfDamageAndPassesTheFileAsWritten) {
  ItemsFile written = MakeWalkedFile(path_);
  ASSERT_NE(written.recordPagesRoot, -1);
  ASSERT_EQ(LoadLE<std::uint8_t>(written.Data(written.codeIndexRoot) + 1), 0) << "the code index has more than one leaf";
  EXPECT_EQ(WalkFileIntegrity(path_, TLDBPassword{}).Sentences(), std::vector<std::string>{});
  EXPECT_TRUE(test_support::ReadFileBytes(path_) == written.bytes) << "the walk changes nothing";
  const std::string damagedPath = PathOf("damaged.ldb");
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.kind);
    ItemsFile damaged = written;
    damage.damage(damaged);
    test_support::WriteFileBytes(damagedPath, damaged.bytes);
    const FileIntegrityFindings findings = WalkFileIntegrity(damagedPath, TLDBPassword{});
    std::string all;
    for (const std::string& finding : findings.Damage) all += finding + "\n";
    EXPECT_NE(all.find(damage.finding), std::string::npos) << all;
  }
}

// A compressed BLOB value is read through by the walk as a reader reads it: a value whose
// blocks do not decompress to what their headers and checksums say is damage the walk names,
// as the reader fails on it.
TEST_F(DiskDatabaseTest, TheIntegrityWalkReadsEachCompressedBlobValueThrough) {
  {
    TLDBDiskDatabaseData::CreateDatabaseFile(path_, TLDBPassword{});
    DiskConnection connection(path_, "");
    auto fields = MakeFields({{"id", aftInteger}, {"body", aftBlob}});
    fields->GetFieldDef(1).BLOBCompressionAlgorithm = 1;
    fields->GetFieldDef(1).BLOBCompressionMode = 6;
    fields->GetFieldDef(1).BLOBBlockSize = 4096;
    connection.Create("notes", *fields);
    TestCursor& notes = connection.Open("notes");
    for (const auto& [id, size] : {std::pair{1, 600}, std::pair{2, 30000}}) {
      notes.Append();
      notes.SetInteger("id", id);
      WriteBlob(notes, 1, NoiseText(static_cast<std::size_t>(size), static_cast<std::uint32_t>(id)));
      notes.PostRecord(true);
    }
  }
  const Bytes written = test_support::ReadFileBytes(path_);
  ASSERT_EQ(WalkFileIntegrity(path_, TLDBPassword{}).Sentences(), std::vector<std::string>{});
  // The container of a record's value: a record at its length is its null byte, id, reference.
  const auto container = [](Bytes& bytes, std::size_t slot) -> std::uint8_t* {
    std::uint8_t* records = bytes.data() + kPage0 + test_support::FirstPageOfKind(bytes, 10) * kPageSize + kPageHeaderSize;
    const std::uint8_t* reference = records + LoadLE<std::uint16_t>(records + kDirectory + slot * 4) + 5;
    std::uint8_t* data = bytes.data() + kPage0 + LoadLE<std::int32_t>(reference) * kPageSize + kPageHeaderSize;
    const std::uint16_t entryId = LoadLE<std::uint16_t>(reference + 4);
    if (entryId == 65535) return data + 32;
    std::uint8_t* entry = data + 2;
    while (LoadLE<std::uint16_t>(entry) != entryId) entry += 22 + LoadLE<std::int64_t>(entry + 6);
    return entry + 22;
  };
  // Where in the container (a 20-byte block header, then the compressed bytes) and how.
  struct BlobDamage {
    const char* kind;
    std::size_t slot;
    std::size_t offset;
    std::uint8_t mask;
  };
  const BlobDamage damages[] = {
      {"a compressed byte of a shared value", 0, 20 + 40, 0x10},
      {"the plain size in a shared value's block header", 0, 4, 0x01},
      {"the checksum in a shared value's block header", 0, 8, 0x80},
      {"a compressed byte of a value on pages of its own", 1, 20 + 700, 0x04},
      {"the compressed size in the block header of a value on pages of its own", 1, 0, 0x02},
  };
  for (const BlobDamage& damage : damages) {
    SCOPED_TRACE(damage.kind);
    Bytes bytes = written;
    container(bytes, damage.slot)[damage.offset] ^= damage.mask;
    test_support::WriteFileBytes(path_, bytes);
    std::string all;
    for (const std::string& finding : WalkFileIntegrity(path_, TLDBPassword{}).Damage) all += finding + "\n";
    EXPECT_NE(all.find("of the record at page"), std::string::npos) << all;
    EXPECT_NE(all.find("cannot be read"), std::string::npos) << all;
    DiskConnection connection(path_, "");
    connection.fileCheck.LeaveUnchecked();
    TestCursor& notes = connection.Open("notes");
    notes.SetToBegin();
    for (std::size_t slot = 0; slot <= damage.slot; ++slot) ASSERT_EQ(notes.GetRecord(grmNext), grDone);
    EXPECT_THROW(ReadBlob(notes, 1), ELDBException) << "the reader fails where the walk says so";
  }
}

// Pages marked in use that nothing holds are what a writer stopped in its transaction leaves:
// space lost until a repair, which breaks no rule of the file.
TEST_F(DiskDatabaseTest, TheIntegrityWalkTellsLostSpaceFromDamage) {
  ItemsFile lost = MakeWalkedFile(path_);
  // Free pages of extents some of whose pages stay free, so that the extent map stays right.
  const std::int32_t pagesPerExtent = LoadLE<std::uint16_t>(lost.bytes.data() + 28);
  const auto inUse = [&](std::int32_t page) { return (lost.Data(0)[page / 8] >> (page % 8)) & 1; };
  std::vector<std::int32_t> freePages;
  for (std::int32_t page = 0; page < lost.PageCount() && freePages.size() < 2; ++page) {
    const std::int32_t first = page / pagesPerExtent * pagesPerExtent;
    std::int32_t used = 0;
    for (std::int32_t p = first; p < first + pagesPerExtent; ++p) used += inUse(p);
    if (inUse(page) || used == 0 || used + 1 == pagesPerExtent) continue;
    lost.FlipInUseBit(page);
    freePages.push_back(page);
  }
  ASSERT_EQ(freePages.size(), 2u);
  test_support::WriteFileBytes(path_, lost.bytes);
  const FileIntegrityFindings findings = WalkFileIntegrity(path_, TLDBPassword{});
  EXPECT_EQ(findings.Damage, std::vector<std::string>{});
  EXPECT_EQ(findings.LostPages, freePages);
  const std::vector<std::string> report = findings.Sentences();
  ASSERT_EQ(report.size(), 1u);
  EXPECT_NE(report[0].find("are in use in the free-space map, but nothing holds them: lost space"), std::string::npos)
      << report[0];
}

// A writer may stop between writing a PFS page and the EAM page of the same allocation: the
// walk tells that from damage, and the next writer's open makes the extent map agree with the
// pages again.
TEST_F(DiskDatabaseTest, AWritersOpenPutsAnExtentMapEntryOutOfStepRight) {
  ItemsFile file = MakeWalkedFile(path_);
  file.Data(1)[0] ^= 3;
  test_support::WriteFileBytes(path_, file.bytes);
  const FileIntegrityFindings findings = WalkFileIntegrity(path_, TLDBPassword{});
  EXPECT_EQ(findings.Damage, std::vector<std::string>{});
  EXPECT_EQ(findings.ExtentsOutOfStep, std::vector<std::int32_t>{0});
  EXPECT_EQ(findings.Sentences(), std::vector<std::string>{"the extent map is out of step with the pages in use for the "
                                                           "extent from page 0: what a writer that stopped leaves, "
                                                           "which the next writer's open puts right"});
  { DiskConnection writer(path_, ""); }
  EXPECT_EQ(WalkFileIntegrity(path_, TLDBPassword{}).Sentences(), std::vector<std::string>{});
}

// A growth may count pages past the place of the second PFS page while every allocation stays
// below it: the writer builds that page only once an allocation reaches its range, and reads
// the pages from a missing one as free. The walk reads the file as the writer does; once a
// later writer has built the page and filled its range, damage to it is still named.
TEST_F(DiskDatabaseTest, TheIntegrityWalkReadsAFreeSpacePageNoAllocationReachedAsTheWriterDoes) {
  constexpr std::int32_t kSmallPage = 1024;  // a second PFS page within a few megabytes
  constexpr std::int32_t kSecondPFS = 8 * (kSmallPage - kPageHeaderSize);
  constexpr int kMostTransactions = 1000;  // the file passes the page well before
  TLDBDiskDatabaseData::CreateDatabaseFile(path_, TLDBPassword{}, TLDBDiskDatabaseData::kDefaultMaxConnections,
                                           kSmallPage);
  const auto counters = [&] {
    std::ifstream in(path_, std::ios::binary);
    std::array<char, DatabaseFileHeader::kSize> bytes{};
    in.read(bytes.data(), bytes.size());
    return DatabaseFileHeader::FromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()));
  };
  std::int32_t id = 0;
  // Ten rows of a few pages each per transaction, until the header's counters say `done`.
  const auto fillUntil = [&](const std::function<bool(const DatabaseFileHeader&)>& done) {
    DiskConnection connection(path_, "");
    if (id == 0) connection.Create("docs", *MakeFields({{"id", aftInteger}, {"doc", aftBlob}}));
    TestCursor& docs = connection.Open("docs");
    for (int transaction = 0; transaction < kMostTransactions && !done(counters()); ++transaction) {
      connection.session.StartTransaction();
      for (int row = 0; row < 10; ++row) {
        docs.Append();
        docs.SetInteger("id", ++id);
        WriteBlob(docs, 1, NoiseText(3000, static_cast<std::uint32_t>(id)));
        docs.PostRecord(true);
      }
      connection.session.Commit(true);
    }
  };

  fillUntil([&](const DatabaseFileHeader& header) { return header.PageCount > kSecondPFS; });
  const DatabaseFileHeader grown = counters();
  ASSERT_GT(grown.PageCount, kSecondPFS);
  ASSERT_LT(grown.LastUsedPage, kSecondPFS) << "an allocation reached the second PFS page's range";
  EXPECT_EQ(WalkFileIntegrity(path_, TLDBPassword{}).Sentences(), std::vector<std::string>{});

  fillUntil([&](const DatabaseFileHeader& header) { return header.LastUsedPage > kSecondPFS + 100; });
  ASSERT_GT(counters().LastUsedPage, kSecondPFS + 100);
  EXPECT_EQ(WalkFileIntegrity(path_, TLDBPassword{}).Sentences(), std::vector<std::string>{});
  Bytes bytes = test_support::ReadFileBytes(path_);
  std::uint8_t* kind = bytes.data() + kPage0 + std::int64_t{kSecondPFS} * kSmallPage + PageHeader::kPageTypeOffset;
  ASSERT_EQ(LoadLE<std::uint16_t>(kind), static_cast<std::uint16_t>(PageType::PFS));
  StoreLE<std::uint16_t>(kind, 0);
  test_support::WriteFileBytes(path_, bytes);
  std::string all;
  for (const std::string& finding : WalkFileIntegrity(path_, TLDBPassword{}).Damage) all += finding + "\n";
  EXPECT_NE(all.find("page " + std::to_string(kSecondPFS) + ", held by the free-space map, is of kind 0, not 3"),
            std::string::npos)
      << all;
}

TEST_F(DiskDatabaseTest, TheIntegrityWalkLeavesAFileWithAnUnfinishedBatchAlone) {
  MakeItemsFile(path_, "", 10);
  const Bytes before = test_support::ReadFileBytes(path_);
  test_support::WriteFileBytes(path_ + ".ldbjournal", Bytes{'L', 'D', 'B', 'J', 'R', 'N', 'L', '1'});
  const std::vector<std::string> findings = WalkFileIntegrity(path_, TLDBPassword{}).Damage;
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_NE(findings[0].find("unfinished"), std::string::npos) << findings[0];
  EXPECT_EQ(test_support::ReadFileBytes(path_), before);
}

}  // namespace
}  // namespace ldb::disk_test
