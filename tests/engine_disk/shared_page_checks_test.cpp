// The cached pages of a file other programs share: a settled read trusts the pages checked
// in an earlier one while the file's header counts no batch since, and the undo of a batch
// raises that count, so that a page met in a batch that was undone is never kept after it.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/engine_error.h"

namespace ldb::disk_test {
namespace {

class SharedPagesTest : public DiskDatabaseTest {
protected:
  void SetUp() override {
    DiskDatabaseTest::SetUp();
    path_ = PathOf("shared.ldb");
    TLDBDiskPageManager creator;
    creator.CreateDatabase(path_, TLDBPassword{}, 8, 4096);
    {
      TLDBPinnedPage page(creator, creator.AddPage(0, static_cast<std::uint8_t>(PageType::TableRecord)));
      pageNo_ = page->PageNo;
      SetText(*page, "first");
    }
    creator.ApplyChanges(0);
  }

  void OpenShared(TLDBDiskPageManager& pages) {
    bool multiUser = true;
    bool needsRepair = false;
    bool readOnly = false;
    pages.OpenDatabase(path_, TLDBPassword{}, multiUser, false, needsRepair, readOnly);
    ASSERT_TRUE(pages.File().SharedWithOtherProcesses());
  }

  static void SetText(TLDBPage& page, const std::string& text) {
    std::memcpy(page.GetData(), text.c_str(), text.size() + 1);
  }

  std::string TextRead(TLDBDiskPageManager& pages) {
    TLDBSettledRead settled(pages);
    TLDBPinnedPage page(pages, pages.GetPage(0, pageNo_));
    return reinterpret_cast<const char*>(page->GetData());
  }

  std::string path_;
  std::int32_t pageNo_ = -1;
};

TEST_F(SharedPagesTest, APageReadInsideABatchThatIsUndoneIsReadAgainOnceTheUndoIsDone) {
  TLDBDiskPageManager reader;
  TLDBDiskPageManager writer;
  OpenShared(reader);
  OpenShared(writer);
  std::string metInBatch;
  {
    // The reader's settled read begins before the batch, with the file consistent; the page
    // it first asks for inside the batch holds what the batch wrote.
    TLDBSettledRead settled(reader);
    EXPECT_EQ(NativeErrorOf([&] {
                writer.File().RunBatchWrite(
                    [&] {
                      std::vector<std::uint8_t> image(writer.PageSize());
                      ASSERT_TRUE(writer.File().ReadPage(pageNo_, image.data()));
                      std::memcpy(image.data() + kPageHeaderSize, "batch", 6);
                      writer.File().WritePage(pageNo_, image.data(), true);
                      TLDBPinnedPage page(reader, reader.GetPage(0, pageNo_));
                      metInBatch = reinterpret_cast<const char*>(page->GetData());
                      throw ELDBException(EngineError::CannotWritePages, "write failed");
                    },
                    {pageNo_});
              }),
              EngineError::CannotWritePages);
  }
  EXPECT_EQ(metInBatch, "batch");
  EXPECT_EQ(TextRead(reader), "first") << "the page met in the undone batch was kept";
  EXPECT_EQ(TextRead(writer), "first");
}

TEST_F(SharedPagesTest, APageAnotherProgramCommitsIsReadAgainAndAnUnchangedOneServedFromTheCache) {
  TLDBDiskPageManager reader;
  TLDBDiskPageManager writer;
  OpenShared(reader);
  OpenShared(writer);
  EXPECT_EQ(TextRead(reader), "first");
  {
    TLDBPinnedPage page(writer, writer.GetPage(0, pageNo_));
    SetText(*page, "second");
    page->Dirty = true;
  }
  writer.ApplyChanges(0);
  EXPECT_EQ(TextRead(reader), "second");
  EXPECT_EQ(TextRead(reader), "second");
  EXPECT_TRUE(reader.IsCached(pageNo_));
}

}  // namespace
}  // namespace ldb::disk_test
