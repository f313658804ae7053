// The cached pages of a file other programs share: a settled read trusts the pages checked
// in an earlier one while the file's header counts no batch since, and the undo of a batch
// raises that count, so that a page met in a batch that was undone is never kept after it. A
// cached page another program changed is read again, and when that read fails the fetch fails
// as a first read of the page would, and the old image is neither served nor kept.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/file/file_write_observer.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/engine_error.h"

namespace ldb::disk_test {
namespace {

class SharedFileTest : public DiskDatabaseTest {
protected:
  // A file holding one page of the given type with the text "first".
  void CreateFile(const TLDBPassword& password, PageType type) {
    path_ = PathOf("shared.ldb");
    password_ = password;
    pageType_ = static_cast<std::uint8_t>(type);
    TLDBDiskPageManager creator;
    creator.CreateDatabase(path_, password_, 8, 4096);
    {
      TLDBPinnedPage page(creator, creator.AddPage(0, pageType_));
      pageNo_ = page->PageNo;
      SetText(*page, "first");
    }
    creator.ApplyChanges(0);
  }

  void OpenShared(TLDBDiskPageManager& pages) {
    bool multiUser = true;
    bool needsRepair = false;
    bool readOnly = false;
    pages.OpenDatabase(path_, password_, multiUser, false, needsRepair, readOnly);
    ASSERT_TRUE(pages.File().SharedWithOtherProcesses());
  }

  static void SetText(TLDBPage& page, const std::string& text) {
    std::memcpy(page.GetData(), text.c_str(), text.size() + 1);
  }

  std::string TextRead(TLDBDiskPageManager& pages) {
    TLDBSettledRead settled(pages);
    TLDBPinnedPage page(pages, pages.GetPage(0, pageNo_, pageType_));
    return reinterpret_cast<const char*>(page->GetData());
  }

  // The page changed as a change under its writer's lock reads it: in a settled read.
  void Commit(TLDBDiskPageManager& pages, const std::string& text) {
    {
      TLDBSettledRead settled(pages);
      TLDBPinnedPage page(pages, pages.GetPage(0, pageNo_, pageType_));
      SetText(*page, text);
      page->Dirty = true;
    }
    pages.ApplyChanges(0);
  }

  std::string path_;
  TLDBPassword password_;
  std::uint8_t pageType_ = 0;
  std::int32_t pageNo_ = -1;
};

class SharedPagesTest : public SharedFileTest {
protected:
  void SetUp() override {
    DiskDatabaseTest::SetUp();
    CreateFile(TLDBPassword{}, PageType::TableRecord);
  }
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
  Commit(writer, "second");
  EXPECT_EQ(TextRead(reader), "second");
  EXPECT_EQ(TextRead(reader), "second");
  EXPECT_TRUE(reader.IsCached(pageNo_));
}


// A writer's own commits leave the pages it checked trusted, however many come one after
// another: its cache holds what they wrote. Another program's commit between them has the next
// read check the page against the file again, and find what that program wrote.
TEST_F(SharedPagesTest, AWritersOwnCommitsKeepItsPagesTrustedUntilAnotherProgramCommits) {
  TLDBDiskPageManager writer;
  TLDBDiskPageManager other;
  OpenShared(writer);
  OpenShared(other);
  const std::int64_t counterAt = writer.File().GetPageOffset(pageNo_) + PageHeader::kChangeCounterOffset;
  std::int32_t checks = 0;
  SetFileWriteObserver([&](const FileWrite& access) {
    if (access.What == FileWrite::Kind::Read && access.Offset == counterAt) ++checks;
  });
  struct Step {
    const char* what;
    TLDBDiskPageManager& by;
    std::vector<std::string> commits;
    std::string read;
    bool checked;
  };
  const Step steps[] = {
      {"the writer's first read", writer, {}, "first", false},
      {"after one commit of the writer", writer, {"second"}, "second", false},
      {"after two commits of the writer", writer, {"third", "fourth"}, "fourth", false},
      {"after a commit of the other program", other, {"fifth"}, "fifth", true},
      {"after the writer's next commit", writer, {"sixth"}, "sixth", false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (const std::string& text : step.commits) Commit(step.by, text);
    checks = 0;
    EXPECT_EQ(TextRead(writer), step.read);
    EXPECT_EQ(checks > 0, step.checked);
  }
  SetFileWriteObserver({});
}

// How the stored page is spoilt after another program committed a new image of it.
enum class Spoil {
  CutBeforeThePage,  // the file now ends where the page began
  CutInsideThePage,  // its header is there, the rest of it is not
  DamagedBytes,      // a byte of its enciphered data changed, so that its check fails
};

struct RereadCase {
  const char* name;
  PageType type;
  Spoil spoil;
};

class SharedPageRereadTest : public SharedFileTest, public testing::WithParamInterface<RereadCase> {
protected:
  void SetUp() override {
    DiskDatabaseTest::SetUp();
    const bool damagedBytes = GetParam().spoil == Spoil::DamagedBytes;
    CreateFile(damagedBytes ? TLDBPassword{"secret"} : TLDBPassword{}, GetParam().type);
  }

  std::vector<char> FileBytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteFileBytes(const std::vector<char>& bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  void SpoilPage(std::int64_t pageOffset) const {
    std::vector<char> bytes = FileBytes();
    const auto at = static_cast<std::size_t>(pageOffset);
    switch (GetParam().spoil) {
      case Spoil::CutBeforeThePage: bytes.resize(at); break;
      case Spoil::CutInsideThePage: bytes.resize(at + kPageHeaderSize); break;
      case Spoil::DamagedBytes: bytes[at + kPageHeaderSize + 100] ^= 0x5A; break;
    }
    WriteFileBytes(bytes);
  }
};

TEST_P(SharedPageRereadTest, ACachedPageWhoseNewImageCannotBeReadFailsItsFetchUntilItCanBeRead) {
  TLDBDiskPageManager reader;
  TLDBDiskPageManager writer;
  TLDBDiskPageManager firstReader;
  OpenShared(reader);
  OpenShared(writer);
  OpenShared(firstReader);
  EXPECT_EQ(TextRead(reader), "first");
  Commit(writer, "second");
  const std::vector<char> committed = FileBytes();
  SpoilPage(reader.File().GetPageOffset(pageNo_));

  const auto firstReadError = NativeErrorOf([&] { TextRead(firstReader); });
  ASSERT_NE(firstReadError, 0) << "a first read of the spoilt page succeeded";
  EXPECT_EQ(NativeErrorOf([&] { TextRead(reader); }), firstReadError) << "the old cached image was served";
  EXPECT_FALSE(reader.IsCached(pageNo_));
  EXPECT_EQ(NativeErrorOf([&] { TextRead(reader); }), firstReadError) << "the failed read was kept as current";

  WriteFileBytes(committed);
  EXPECT_EQ(TextRead(reader), "second");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SharedPageRereadTest,
    testing::Values(RereadCase{"RecordPageCutBeforeIt", PageType::TableRecord, Spoil::CutBeforeThePage},
                    RereadCase{"RecordPageCutInsideIt", PageType::TableRecord, Spoil::CutInsideThePage},
                    RereadCase{"RecordPageDamaged", PageType::TableRecord, Spoil::DamagedBytes},
                    RereadCase{"IndexPageCutBeforeIt", PageType::TableIndex, Spoil::CutBeforeThePage},
                    RereadCase{"IndexPageDamaged", PageType::TableIndex, Spoil::DamagedBytes},
                    RereadCase{"BlobPageCutInsideIt", PageType::TableBlob, Spoil::CutInsideThePage}),
    [](const testing::TestParamInfo<RereadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldb::disk_test
