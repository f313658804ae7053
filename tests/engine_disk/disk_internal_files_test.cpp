// The disk page manager's batch writes and the transacted internal files on its pages.

#include <gtest/gtest.h>

#include <algorithm>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/disk/internal_db_transacted_access_file.h"
#include "dbengine/storage/file/file_bytes.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/engine_error.h"

namespace ldb::disk_test {
namespace {

// Change counter value that a page has in the file once it has been freed.
constexpr std::int32_t kFreedCounter = 2147483647;

class DiskPagesTest : public DiskDatabaseTest {
protected:
  void SetUp() override {
    DiskDatabaseTest::SetUp();
    pages_.CreateDatabase(PathOf("pages.ldb"), TLDBPassword{"pw"}, 8, 4096);
  }
  // Reads the four little-endian bytes through the file object instead of GetPage, so a test sees
  // what ApplyChanges wrote. It is therefore meaningful only after that call.
  std::int32_t StoredCounter(std::int32_t pageNo) {
    std::uint8_t bytes[4];
    pages_.File().ReadPageBytes(bytes, pageNo, 4, kPageChangeCounterOffset);
    return LoadLE<std::int32_t>(bytes);
  }
  // The span does not own the bytes, so the text must outlive its use.
  static std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
  // Follows the next-page numbers from the start page until -1. Each page is pinned only for its
  // own turn of the loop, so a long chain does not hold all its pages at once.
  std::vector<std::int32_t> ChainOf(std::int32_t startPage) {
    std::vector<std::int32_t> chain;
    for (std::int32_t pageNo = startPage; pageNo != -1;) {
      chain.push_back(pageNo);
      TLDBPinnedPage page(pages_, pages_.GetPage(kSystemSessionID, pageNo));
      pageNo = page->NextPageNo();
    }
    return chain;
  }

  TLDBDiskPageManager pages_;
};

TEST_F(DiskPagesTest, TransactedFileGrowsAlongItsChainAndGivesBackPagesWhenItShrinks) {
  TLDBInternalDBTransactedAccessFile file(pages_, PageType::TableMetaData);
  file.Create(kSystemSessionID);
  // A 4096-byte page has 4056 bytes of data. The contents alone fill two pages, so the file header
  // in front of them pushes the end onto a third.
  const std::string large = NoiseText(2 * 4056, 1);
  file.WriteFile(kSystemSessionID, BytesOf(large), 0, 0);
  pages_.ApplyChanges(kSystemSessionID);
  const std::vector<std::int32_t> grown = ChainOf(file.StartPage());
  ASSERT_EQ(grown.size(), 3u);
  // The size counts the contents only, without the header.
  EXPECT_EQ(file.GetSize(kSystemSessionID).Size, static_cast<std::int32_t>(large.size()));

  const std::string small = "short contents";
  file.WriteFile(kSystemSessionID, BytesOf(small), 0, 0);
  pages_.ApplyChanges(kSystemSessionID);
  // The first page stays in place when the file shrinks, so its start page remains valid. The two
  // pages behind it are freed.
  EXPECT_EQ(ChainOf(file.StartPage()), std::vector<std::int32_t>{grown[0]});
  EXPECT_EQ(StoredCounter(grown[1]), kFreedCounter);
  EXPECT_EQ(StoredCounter(grown[2]), kFreedCounter);
  const std::vector<std::uint8_t> read = file.ReadWholeFile(kSystemSessionID);
  EXPECT_EQ(std::string(read.begin(), read.end()), small);
  // The file now holds 14 bytes. Asking for 100 must raise an error instead of returning fewer
  // bytes.
  EXPECT_EQ(NativeErrorOf([&] { file.ReadFile(kSystemSessionID, 100); }), EngineError::InternalFileShorterThanRead);
}

TEST_F(DiskPagesTest, ContentsInOnePageLeaveTheRestOfItsDataAreaZero) {
  // Each write replaces the last: what the page held past the new contents is cleared, as a
  // page laid out anew would be, whether the contents shrink, grow or stay as long.
  const std::vector<std::string> writes = {std::string(3000, 'a'), "counters", std::string(40, 'b'), "",
                                           std::string(4056 - 10, 'c'), "12345678"};
  TLDBInternalDBTransactedAccessFile file(pages_, PageType::TableMetaData);
  file.Create(kSystemSessionID);
  for (const std::string& contents : writes) {
    SCOPED_TRACE(contents.size());
    file.WriteFile(kSystemSessionID, BytesOf(contents), 0, 0);
    pages_.ApplyChanges(kSystemSessionID);
    ASSERT_EQ(ChainOf(file.StartPage()).size(), 1u);
    const std::vector<std::uint8_t> read = file.ReadWholeFile(kSystemSessionID);
    EXPECT_EQ(std::string(read.begin(), read.end()), contents);
    TLDBPinnedPage page(pages_, pages_.GetPage(kSystemSessionID, file.StartPage()));
    const std::uint8_t* data = page->GetData();
    // The data area starts with the file header, followed directly by the contents. Without
    // compression both sizes in the header are the same.
    const auto stored = InternalFileHeader::FromBytes(data);
    EXPECT_EQ(stored.Size, static_cast<std::int32_t>(contents.size()));
    EXPECT_EQ(stored.UncompressedSize, static_cast<std::int32_t>(contents.size()));
    EXPECT_EQ(stored.Compression, 0);
    // Everything from the end of the contents to the end of the data area must be zero. After the
    // 3000-byte write, for example, "counters" must leave none of the old letters behind.
    const std::uint8_t* tail = data + InternalFileHeader::kSize + contents.size();
    EXPECT_TRUE(std::all_of(tail, data + page->GetDataSize(), [](std::uint8_t byte) { return byte == 0; }));
  }
}

TEST_F(DiskPagesTest, CompressedContentsReadBackWhole) {
  TLDBInternalDBTransactedAccessFile file(pages_, PageType::TableMetaData);
  file.Create(kSystemSessionID);
  const std::string contents(20000, 'q');
  file.WriteFile(kSystemSessionID, BytesOf(contents), 1, 1);
  pages_.ApplyChanges(kSystemSessionID);
  // Stored as they are, 20000 bytes would take five pages of 4056. A single page proves that the
  // contents were compressed.
  EXPECT_EQ(ChainOf(file.StartPage()).size(), 1u);
  const std::vector<std::uint8_t> read = file.ReadWholeFile(kSystemSessionID);
  EXPECT_EQ(std::string(read.begin(), read.end()), contents);
}

TEST_F(DiskPagesTest, OnlyABatchWithChangesWritesTheHeaderAndLeavesItConsistent) {
  // The header is read from the file before each look at the counter, so the comparisons use
  // stored values and not ones held in memory.
  pages_.File().ReadHeader();
  const std::int32_t before = pages_.GetDatabaseHeader().ChangeCounter;
  // Nothing has changed yet, so this batch must leave the stored counter alone.
  pages_.ApplyChanges(0);
  pages_.File().ReadHeader();
  EXPECT_EQ(pages_.GetDatabaseHeader().ChangeCounter, before);
  {
    // The added page gives the next batch something to write. The inner block releases its pin
    // before ApplyChanges runs.
    TLDBPinnedPage page(pages_, pages_.AddPage(0, static_cast<std::uint8_t>(PageType::TableRecord)));
  }
  pages_.ApplyChanges(0);
  pages_.File().ReadHeader();
  // The counter rises by one for the whole batch, and the stored state must be back to consistent
  // once the batch is done.
  EXPECT_EQ(pages_.GetDatabaseHeader().ChangeCounter, before + 1);
  EXPECT_EQ(pages_.GetDatabaseHeader().State, DatabaseFileHeader::kStateConsistent);
}

TEST_F(DiskPagesTest, FreeSpacePagesAreNeitherReadNorRemovedAsPages) {
  // Pages 0 and 1 hold free-space data in this new file. Reading them as ordinary pages gives the
  // same error code as removing them.
  for (const std::int32_t pageNo : {0, 1}) {
    EXPECT_EQ(NativeErrorOf([&] { pages_.GetPage(0, pageNo); }), EngineError::CannotDeleteFreeSpacePage) << pageNo;
    EXPECT_EQ(NativeErrorOf([&] { pages_.RemovePage(0, pageNo); }), EngineError::CannotDeleteFreeSpacePage) << pageNo;
  }
}

}  // namespace
}  // namespace ldb::disk_test
