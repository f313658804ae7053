// A new page that memory runs out for takes no page of the file: the free-space map marks a
// number in use the moment it hands it out, and a number the session never counted as added
// would stay marked after the rollback with nothing holding it. On a file used alone, whose
// allocations are kept between holds of the lock, and on one other programs share.

#include <gtest/gtest.h>

#include <string>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/file/database_free_space_manager.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/engine_statements/support/memory_limit.h"
#include "tests/support/engine_error.h"

namespace ldb::disk_test {
namespace {

constexpr std::int32_t kSession = 0;
constexpr auto kType = static_cast<std::uint8_t>(PageType::TableRecord);

struct Sharing {
  const char* name;
  bool multiUser;
};

class NewPageOutOfMemory : public DiskDatabaseTest, public testing::WithParamInterface<Sharing> {
protected:
  void SetUp() override {
    DiskDatabaseTest::SetUp();
    TLDBDiskPageManager creator;
    creator.CreateDatabase(path_, TLDBPassword{}, 8, 4096);
    { TLDBPinnedPage page(creator, creator.AddPage(kSession, kType)); }
    creator.ApplyChanges(kSession);
  }

  void Open(TLDBDiskPageManager& pages) {
    bool multiUser = GetParam().multiUser;
    bool needsRepair = false;
    bool readOnly = false;
    pages.OpenDatabase(path_, TLDBPassword{}, multiUser, false, needsRepair, readOnly);
    ASSERT_EQ(pages.File().SharedWithOtherProcesses(), GetParam().multiUser);
  }

  // The number the session's next page takes, given back at once.
  static std::int32_t NextPageNo(TLDBDiskPageManager& pages) {
    std::int32_t pageNo = -1;
    {
      TLDBPinnedPage page(pages, pages.AddPage(kSession, kType));
      pageNo = page->PageNo;
    }
    pages.CancelChanges(kSession);
    return pageNo;
  }
};

TEST_P(NewPageOutOfMemory, TheRollbackLeavesNoPageMarkedAndTheNextPageTakesTheNumber) {
  TLDBDiskPageManager pages;
  Open(pages);
  const std::int32_t next = NextPageNo(pages);
  const std::int32_t lastUsed = pages.File().FreeSpace().LastUsedPage();
  {
    // Room for a byte, not for a page's buffer.
    const statements_test::MemoryLimitForOneStatement noRoom(1);
    EXPECT_EQ(test_support::CodeOf([&] { TLDBPinnedPage page(pages, pages.AddPage(kSession, kType)); }),
              EngineError::MemoryLimitExceeded);
  }
  pages.CancelChanges(kSession);
  EXPECT_EQ(pages.File().FreeSpace().LastUsedPage(), lastUsed);
  {
    TLDBPinnedPage page(pages, pages.AddPage(kSession, kType));
    EXPECT_EQ(page->PageNo, next);
  }
  pages.ApplyChanges(kSession);
}

INSTANTIATE_TEST_SUITE_P(Files, NewPageOutOfMemory,
                         testing::Values(Sharing{"Alone", false}, Sharing{"Shared", true}),
                         [](const testing::TestParamInfo<Sharing>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldb::disk_test
