#include "dbengine/storage/disk/disk_page_manager.h"

#include <algorithm>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/database_free_space_manager.h"
#include "dbengine/storage/pages/damaged_page.h"

namespace ldb {
namespace {

constexpr std::int32_t kUnknownPageCounter = 2147483647;

}  // namespace

TLDBDiskPageManager::TLDBDiskPageManager()
    : TLDBPageManager(TLDBDiskPageFile::kDefaultPageSize, kPageHeaderSize) {
  file_.TellWhenPutBack([this] { ForgetCachedPages(); });
}

TLDBDiskPageManager::~TLDBDiskPageManager() { CloseDatabase(); }

void TLDBDiskPageManager::TakeFileGeometry() {
  SetPageSize(file_.PageSize());
  SetMultiUser(file_.SharedWithOtherProcesses());
  SetPagesChangeElsewhere(OthersMayWrite());
}

void TLDBDiskPageManager::CreateDatabase(const std::string& fileName, const TLDBPassword& password,
                                         std::uint16_t pagesPerExtent, std::uint16_t pageSize) {
  file_.CreateDatabase(fileName, password, pagesPerExtent, pageSize);
  TakeFileGeometry();
}

void TLDBDiskPageManager::OpenDatabase(const std::string& fileName, const TLDBPassword& password, bool& multiUser,
                                       bool exclusive, bool& needsRepair, bool& readOnly) {
  file_.OpenDatabase(fileName, password, multiUser, exclusive, needsRepair, readOnly);
  TakeFileGeometry();
}

void TLDBDiskPageManager::CloseDatabase() {
  if (file_.IsOpened()) file_.CloseDatabase();
}

std::int32_t TLDBDiskPageManager::ReadStoredPageCounter(std::int32_t pageNo) {
  if (!OthersMayWrite()) return kUnknownPageCounter;
  return file_.ReadPageChangeCounter(pageNo);
}

std::int32_t TLDBDiskPageManager::GetPageCount() { return file_.GetPageCount(); }

void TLDBDiskPageManager::RemovePage(std::int32_t sessionID, std::int32_t pageNo) {
  file_.FreeSpace().CheckNotSystemPage(pageNo);
  TLDBPageManager::RemovePage(sessionID, pageNo);
}

void TLDBDiskPageManager::BeginPageRun() { file_.FreeSpace().BeginPageRun(); }

void TLDBDiskPageManager::EndPageRun() noexcept {
  try {
    file_.FreeSpace().EndPageRun();
  } catch (const ELDBException&) {
    // A file closed since has no free space left to take the pages back.
  }
}

void TLDBDiskPageManager::RunBatch(std::int32_t sessionID, const std::function<void()>& writes) {
  if (ChangesPredatePutBack(sessionID)) file_.RaiseCommitOverUndoneBatch();
  TLDBDiskPageFile::PageNumbers& added = batch_.Added;
  TLDBDiskPageFile::PageNumbers& removed = batch_.Removed;
  ChangedPageNumbers(sessionID, added, removed);
  const auto isAdded = [&added](std::int32_t pageNo) {
    return std::binary_search(added.begin(), added.end(), pageNo);
  };
  // Besides the pages changed in place, the batch writes over the pages it gives back that
  // were there before, and the free-space pages that map them: their images join the
  // journal's first sync instead of costing a sync each when first written over.
  TLDBDiskPageFile::PageNumbers& writtenOver = batch_.WrittenOver;
  TLDBDiskPageFile::PageNumbers& mapPages = batch_.MapPages;
  writtenOver.clear();
  mapPages.clear();
  for (const std::int32_t pageNo : removed) {
    if (!isAdded(pageNo)) writtenOver.push_back(pageNo);
    for (const std::int32_t mapPage : file_.FreeSpace().MapPagesOf(pageNo)) mapPages.push_back(mapPage);
  }
  std::sort(mapPages.begin(), mapPages.end());
  mapPages.erase(std::unique(mapPages.begin(), mapPages.end()), mapPages.end());
  writtenOver.insert(writtenOver.end(), mapPages.begin(), mapPages.end());
  // Of the pages that were there before and stay, the batch writes the images held now: the
  // journal keeps of them only what changes. They are walked in the session's list, which the
  // batch has in the order of their numbers, so that a batch of many pages lists none of them;
  // the walk takes no more than a std::function holds without allocating.
  const TLDBDiskPageFile::NewPageImages newImages{
      [this, sessionID](const std::function<void(const TLDBDiskPageFile::NewPageImage&)>& visit) {
        const TLDBDiskPageFile::PageNumbers& added = batch_.Added;
        const TLDBDiskPageFile::PageNumbers& removed = batch_.Removed;
        ForEachChangedPage(sessionID, [&](const TLDBPage* page) {
          const std::int32_t pageNo = page->PageNo;
          if (std::binary_search(added.begin(), added.end(), pageNo)) return;
          if (std::binary_search(removed.begin(), removed.end(), pageNo))
            visit({pageNo, nullptr, std::nullopt});
          else
            visit({pageNo, page->Buffer(), page->KnownChanges()});
        });
      }};
  file_.RunBatchWrite(writes, writtenOver, added, newImages);
  // A large batch's lists do not stay.
  for (TLDBDiskPageFile::PageNumbers* list : {&writtenOver, &added, &removed, &mapPages}) LetGoOfLargeRoom(*list);
}

void TLDBDiskPageManager::InternalAddPage(TLDBPage& page) {
  // The buffer first: a number taken is marked in use in the free-space map at once, and
  // memory running out after it would leave it marked with nothing holding it.
  page.AllocBuffer();
  page.PageNo = file_.AllocatePage();
}

void TLDBDiskPageManager::InternalRemovePage(std::int32_t pageNo) { file_.RemovePage(pageNo); }

bool TLDBDiskPageManager::InternalReadPage(TLDBPage& page) {
  // A page that GetPage finds in the session's or the shared list passed this check when it
  // was read, or was handed out as a page that is no system page.
  file_.FreeSpace().CheckNotSystemPage(page.PageNo);
  if (page.Buffer() == nullptr) page.AllocBuffer();
  if (!file_.ReadPage(page.PageNo, page.Buffer())) return false;
  page.Loaded = true;
  return true;
}

void TLDBDiskPageManager::InternalWritePage(TLDBPage& page) {
  file_.WritePage(page.PageNo, page.Buffer(), page.Encrypted);
}

void TLDBDiskPageManager::InternalWritePages(TLDBPage* const* pages, std::size_t count) {
  BatchList<TLDBDiskPageFile::PageToWrite>& run = batch_.Run;
  run.resize(count);
  for (std::size_t i = 0; i < count; ++i) run[i] = {pages[i]->Buffer(), pages[i]->Encrypted};
  file_.WritePages(pages[0]->PageNo, run.data(), count);
}

std::optional<std::int32_t> TLDBDiskPageManager::StoredCommittedState() { return file_.ReadSettledChangeCounter(); }

bool TLDBDiskPageManager::RefreshIfChanged(TLDBPage& page) {
  // A counter that cannot be read (the file now ends before the page) differs from that of
  // any cached page, so that the page is read again and fails as a first read of it would.
  if (!OthersMayWrite() || file_.ReadPageChangeCounter(page.PageNo) == page.ChangeCounter()) return false;
  if (!InternalReadPage(page)) ThrowDamagedPage(page.PageNo);
  return true;
}

}  // namespace ldb
