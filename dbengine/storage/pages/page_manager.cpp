#include "dbengine/storage/pages/page_manager.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <random>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/pages/damaged_page.h"

namespace ldb {
namespace {

// 64 MB of 4 KB pages: a shop's database files fit whole, so a query that reads a table in
// any order reads each page from the file once.
constexpr std::int32_t kDefaultCachedPages = 16384;
constexpr std::int64_t kFreeMemoryPerCachedPage = 65536;
std::atomic<std::int32_t> defaultPageCacheLimit{kDefaultCachedPages};
constexpr std::int32_t kChangeCounterSeedLimit = 1073741823;

std::int32_t RandomChangeCounter() {
  thread_local std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<std::int32_t>(0, kChangeCounterSeedLimit - 1)(generator);
}

}  // namespace

TLDBPageManager::TLDBPageManager(std::uint16_t pageSize, std::uint16_t pageHeaderSize)
    : pageSize_(pageSize),
      pageHeaderSize_(pageHeaderSize),
      pageCacheLimit_(static_cast<std::int32_t>(std::min<std::int64_t>(
          defaultPageCacheLimit.load(), EngineMemoryManager.GetFreeMemory() / kFreeMemoryPerCachedPage))) {}

void TLDBPageManager::SetDefaultPageCacheLimit(std::int32_t pages) {
  defaultPageCacheLimit = pages > 0 ? pages : kDefaultCachedPages;
}

std::int32_t TLDBPageManager::DefaultPageCacheLimit() { return defaultPageCacheLimit; }

TLDBPageManager::~TLDBPageManager() {
  for (auto& [id, record] : sessions_)
    for (TLDBPage* page : record->Dirty.Pages()) delete page;
  for (TLDBPage* page : cache_.Pages()) delete page;
}

void TLDBPageManager::Close() {
  for (const auto& [id, record] : sessions_)
    if (!record->Dirty.Empty())
      throw ELDBException(EngineError::CannotFreeNotCommitedPages, "Cannot free not commited pages");
  ++pageListGeneration_;
  DropUnpinnedCachedPages();
}

void TLDBPageManager::DropUnpinnedCachedPages() {
  for (TLDBPage* page : cache_.Pages()) {
    if (page->UseCount > 0) continue;
    cache_.Delete(page->PageNo);
    delete page;
  }
}

void TLDBPageManager::ForgetCachedPages() {
  NoteStorageChanged();
  DropUnpinnedCachedPages();
  for (const auto& [id, record] : sessions_)
    if (HasChanges(id)) record->PredatePutBack = true;
}

void TLDBPageManager::NoteStorageChanged() {
  ++changeGeneration_;
  committingSession_.reset();
  ++pageListGeneration_;
  viewState_.reset();
}

void TLDBPageManager::FollowSettledState() {
  if (!settledState_) {
    settledView_ = 0;
    return;
  }
  const bool sameView =
      viewState_ && (*viewState_ == *settledState_ || ReachedThroughOwnCommits(*viewState_, *settledState_));
  if (!sameView) ++lastView_;
  viewState_ = settledState_;
  settledView_ = lastView_;
}

void TLDBPageManager::BeginSettledRead() {
  // Asked at every begin: a settled read inside another holds what the outer one holds and
  // more, taken after the outer one asked; the newer answer holds for both.
  settledState_ = StoredCommittedState();
  FollowSettledState();
  ++settledRead_;
  ++settledReadDepth_;
}

void TLDBPageManager::BeginSettledReadIn(std::optional<std::int32_t> knownState) {
  if (settledReadDepth_ > 0) {
    BeginSettledRead();
    return;
  }
  settledState_ = knownState;
  FollowSettledState();
  ++settledRead_;
  ++settledReadDepth_;
}

void TLDBPageManager::EndSettledRead() {
  ++settledRead_;
  --settledReadDepth_;
}

std::int32_t TLDBPageManager::DirtyPageCount(std::int32_t sessionID) const {
  const SessionPages* record = FindSessionRecord(sessionID);
  return record == nullptr ? 0 : record->Dirty.Count();
}

bool TLDBPageManager::HasChanges(std::int32_t sessionID) const {
  const SessionPages* record = FindSessionRecord(sessionID);
  return record != nullptr &&
         (record->Dirty.Count() > 0 || record->Added.Count() > 0 || record->Removed.Count() > 0);
}

void TLDBPageManager::ChangedPageNumbers(std::int32_t sessionID, BatchList<std::int32_t>& added,
                                         BatchList<std::int32_t>& removed) const {
  added.clear();
  removed.clear();
  const SessionPages* record = FindSessionRecord(sessionID);
  if (record == nullptr) return;
  // Room for the lists at once: one grown by doubling would hold up to twice a large batch's pages.
  added.reserve(static_cast<std::size_t>(record->Added.Count()));
  removed.reserve(static_cast<std::size_t>(record->Removed.Count()));
  for (std::int32_t i = 0; i < record->Removed.Count(); ++i) removed.push_back(record->Removed[i]);
  for (std::int32_t i = 0; i < record->Added.Count(); ++i) added.push_back(record->Added[i]);
  std::sort(added.begin(), added.end());
  std::sort(removed.begin(), removed.end());
}

TLDBPageManager::SessionPages& TLDBPageManager::FindOrAddSessionRecord(std::int32_t sessionID) {
  auto& record = sessions_[sessionID];
  if (!record) record = std::make_unique<SessionPages>(pagesByNumber_, sessionID);
  lastSessionID_ = sessionID;
  lastSession_ = record.get();
  return *record;
}

TLDBPageManager::SessionPages* TLDBPageManager::FindSessionRecord(std::int32_t sessionID) const {
  // A session's record stays once made: the one used last is taken without a look-up.
  if (lastSession_ != nullptr && lastSessionID_ == sessionID) return lastSession_;
  const auto found = sessions_.find(sessionID);
  return found == sessions_.end() ? nullptr : found->second.get();
}

void TLDBPageManager::RemovePage(std::int32_t sessionID, std::int32_t pageNo) {
  SessionRecord(sessionID).Removed.Append(pageNo);
  ++pageListGeneration_;
}

void TLDBPageManager::TakeBackRemoval(std::int32_t sessionID, std::int32_t pageNo) {
  TLDBIntegerArray& removed = SessionRecord(sessionID).Removed;
  for (std::int32_t i = removed.Count() - 1; i >= 0; --i) {
    if (removed[i] != pageNo) continue;
    removed.Delete(i);
    return;
  }
}

[[gnu::hot]] TLDBPage* TLDBPageManager::GetPage(std::int32_t sessionID, std::int32_t pageNo,
                                   std::uint8_t pageType) {
  if (sessionID == -1) throw ELDBException(EngineError::InvalidSessionId, "Invalid Session ID");
  SessionPages& record = SessionRecord(sessionID);
  TLDBPage* page = record.Dirty.Find(pageNo);
  if (page != nullptr) {
    CheckPageType(*page, pageType);
  } else if ((page = cache_.Find(pageNo)) == nullptr) {
    page = ReadIntoCache(sessionID, pageNo, pageType);
  } else {
    try {
      // A page held already is not read again under its holder.
      if (pagesChangeElsewhere_ && page->UseCount == 0 && !CheckedInThisRead(*page)) {
        page->RefreshIfChanged();
        MarkChecked(*page);
      }
      CheckPageType(*page, pageType);
    } catch (const ELDBException&) {
      // A cached page no one holds that could not be read again, or no longer has the
      // expected type, leaves the cache: its bytes are not current, and the next request
      // reads it from storage again.
      if (page->UseCount == 0) DropFromCache(page);
      throw;
    }
  }
  if (page->UseCount > 0 && page->SessionID != sessionID)
    throw ELDBException(EngineError::PageUsedByOtherSession, "Page is used by other session");
  page->SessionID = sessionID;
  if (page->UseCount++ == 0 && page->OwningList == &cache_) ++pinnedCachedPages_;
  return page;
}

TLDBPage* TLDBPageManager::ReadIntoCache(std::int32_t sessionID, std::int32_t pageNo,
                                         std::uint8_t pageType) {
  MakeRoomForOneMorePage();
  // Checked before it joins the cache: a page that cannot be read, or holds another type,
  // must not be served from the cache later.
  auto page = std::make_unique<TLDBPage>(*this);
  page->PageNo = pageNo;
  page->SessionID = sessionID;
  if (!InternalReadPage(*page)) ThrowDamagedPage(pageNo);
  CheckPageType(*page, pageType);
  page->Loaded = true;
  MarkChecked(*page);
  cache_.Add(page.get());
  return page.release();
}

void TLDBPageManager::RaiseInvalidPageType(const TLDBPage& page, std::uint8_t pageType) {
  throw ELDBException::CreateFmt(EngineError::UnexpectedPageType,
                                 "Invalid page type. Possibly data is corrupted. Expected type %d, but found %d",
                                 static_cast<std::int32_t>(pageType), static_cast<std::int32_t>(page.PageType()));
}

void TLDBPageManager::DropFromCache(TLDBPage* page) {
  ++pageListGeneration_;
  cache_.Delete(page->PageNo);
  delete page;
}

TLDBPage* TLDBPageManager::AddPage(std::int32_t sessionID, std::uint8_t pageType) {
  MakeRoomForOneMorePage();
  SessionPages& record = SessionRecord(sessionID);
  ++pageListGeneration_;
  auto page = std::make_unique<TLDBPage>(*this);
  InternalAddPage(*page);
  if (page->PageNo == -1) throw ELDBException(EngineError::InvalidPageNumberToAdd, "Invalid page number");
  // Counted among the session's added pages as soon as storage has handed the number out, so
  // that a rollback gives it back whatever fails after.
  record.Added.Append(page->PageNo);
  page->UseCount = 1;
  page->Dirty = true;
  page->Loaded = true;
  if (pageHeaderSize_ >= kPageHeaderFieldsSize) {
    page->SetPageType(pageType);
    page->SetChangeCounter(RandomChangeCounter());
  }
  page->SessionID = sessionID;
  if (TLDBPage* stale = cache_.Find(page->PageNo)) {
    if (stale->UseCount > 0) throw ELDBException(EngineError::PageUsedByOtherSession, "Page is used by other session");
    DropFromCache(stale);
  }
  record.Dirty.Add(page.get());
  return page.release();
}

[[gnu::hot]] void TLDBPageManager::ReleasePage(TLDBPage* page) {
  --page->UseCount;
  if (page->OwningList != &cache_) return;
  if (page->UseCount == 0) {
    --pinnedCachedPages_;
    if (page->Dirty) {
      ++pageListGeneration_;
      cache_.MoveTo(page, SessionRecord(page->SessionID).Dirty);
      return;
    }
    cache_.Touch(page);
  }
  EvictOldestIfOverLimit();
}

void TLDBPageManager::MakeRoomForOneMorePage() {
  std::int32_t changed = 0;
  for (const auto& [sessionID, record] : sessions_) changed += record->Dirty.Count();
  while (cache_.Count() > 0 && cache_.Count() + changed + 1 > pageCacheLimit_) {
    TLDBPage* oldest = cache_.FindOldest();
    if (oldest == nullptr || oldest->UseCount > 0) return;
    DropFromCache(oldest);
  }
}

void TLDBPageManager::EvictOldestIfOverLimit() {
  if (cache_.Count() <= pageCacheLimit_) return;
  TLDBPage* oldest = cache_.FindOldest();
  if (oldest != nullptr && oldest->UseCount == 0) DropFromCache(oldest);
}

void TLDBPageManager::ApplyChanges(std::int32_t sessionID) {
  if (committingSession_ != sessionID) {
    committingSession_ = sessionID;
    committingSessionFrom_ = changeGeneration_;
  }
  ++changeGeneration_;
  ++pageListGeneration_;
  // A large cache is walked only when some cached page is pinned at all.
  if (pinnedCachedPages_ > 0)
    for (TLDBPage* page : cache_.Pages())
      if (page->SessionID == sessionID && page->UseCount > 0)
        throw ELDBException(EngineError::SomeSessionPagesNotReleased, "Some session pages are not released");
  if (!HasChanges(sessionID)) return;
  SessionPages& record = *FindSessionRecord(sessionID);
  record.Dirty.ForEach([](const TLDBPage* page) {
    if (!page->Dirty) throw ELDBException(EngineError::InvalidDirtyPage, "Invalid dirty page");
    if (page->UseCount > 0) throw ELDBException(EngineError::CannotWriteUsedPage, "Cannot write used page");
  });
  // No page of the session's list is used from here to the batch's end: its order is the one
  // the batch writes and journals the pages in.
  record.Dirty.ChainByNumber();
  // Two pointers: the call is kept in the function object itself, without an allocation.
  const auto writes = [this, &record] { WriteSessionPages(record); };
  try {
    RunBatch(sessionID, writes);
  } catch (...) {
    DiscardFailedBatch(record);
    throw;
  }
  // The batch is done: what it wrote is what storage holds, and may be served to anyone. Each
  // page moves to the cache on its own, in the order of their numbers, so that the pages listed
  // by number stay as many.
  record.Dirty.ForEachLetGo([&](TLDBPage* page) {
    page->Dirty = false;
    CacheOrFree(record, page);
  });
  record.Added.SetSize(0);
  record.Removed.SetSize(0);
  record.PredatePutBack = false;
  EngineMemoryManager.GiveBackKeptMemory(TLDBMemoryManager::StatementKind::Change);
}

void TLDBPageManager::WriteSessionPages(SessionPages& record) {
  for (std::int32_t i = 0; i < record.Removed.Count(); ++i) {
    const std::int32_t pageNo = record.Removed[i];
    InternalRemovePage(pageNo);
    if (TLDBPage* page = record.Dirty.Find(pageNo)) {
      record.Dirty.Delete(pageNo);
      delete page;
    }
    if (TLDBPage* page = cache_.Find(pageNo); page != nullptr && page->UseCount == 0)
      DropFromCache(page);
  }
  // Pages of consecutive numbers, in runs of a bounded length, go to storage together.
  constexpr std::size_t kPagesPerWrite = 64;
  std::array<TLDBPage*, kPagesPerWrite> run;
  std::size_t runLength = 0;
  record.Dirty.ForEach([&](TLDBPage* page) {
    if (runLength == kPagesPerWrite || (runLength > 0 && page->PageNo != run[runLength - 1]->PageNo + 1)) {
      InternalWritePages(run.data(), runLength);
      runLength = 0;
    }
    run[runLength++] = page;
  });
  if (runLength > 0) InternalWritePages(run.data(), runLength);
}

void TLDBPageManager::DiscardFailedBatch(SessionPages& record) {
  ++changeGeneration_;
  committingSession_.reset();
  ++pageListGeneration_;
  const TLDBSortedPageList::PageVector pages = record.Dirty.Pages();
  record.Dirty.Clear();
  for (TLDBPage* page : pages) delete page;
  for (std::int32_t i = 0; i < record.Added.Count(); ++i) {
    try {
      InternalRemovePage(record.Added[i]);
    } catch (const ELDBException&) {
      // A page storage does not take back stays allocated with nothing in it: room is lost,
      // no data.
    }
  }
  record.Added.SetSize(0);
  record.Removed.SetSize(0);
  record.PredatePutBack = false;
}

void TLDBPageManager::InternalWritePages(TLDBPage* const* pages, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) InternalWritePage(*pages[i]);
}

void TLDBPageManager::CacheOrFree(SessionPages& record, TLDBPage* page) {
  // Another session may have read the page's former image into the cache meanwhile; the
  // image just written replaces it unless that session still holds it.
  TLDBPage* stale = cache_.Find(page->PageNo);
  if (stale != nullptr && stale->UseCount == 0) {
    DropFromCache(stale);
    stale = nullptr;
  }
  if (stale == nullptr && cache_.Count() < pageCacheLimit_) {
    // Its bytes are the ones just written, not the ones whose layout was found sound.
    page->LayoutSoundFor = 0;
    record.Dirty.MoveTo(page, cache_);
  } else {
    record.Dirty.Delete(page->PageNo);
    delete page;
  }
}

void TLDBPageManager::CancelChanges(std::int32_t sessionID) {
  ++changeGeneration_;
  committingSession_.reset();
  ++pageListGeneration_;
  SessionPages* record = FindSessionRecord(sessionID);
  if (record == nullptr) return;
  const TLDBSortedPageList::PageVector pages = record->Dirty.Pages();
  for (const TLDBPage* page : pages) {
    if (!page->Dirty) throw ELDBException(EngineError::InvalidIndexPage, "Invalid index page");
    if (page->UseCount > 0) throw ELDBException(EngineError::CannotRemoveUsedPage, "Cannot remove used page");
  }
  record->Dirty.Clear();
  for (TLDBPage* page : pages) delete page;
  for (std::int32_t i = 0; i < record->Added.Count(); ++i) InternalRemovePage(record->Added[i]);
  record->Added.SetSize(0);
  record->Removed.SetSize(0);
  record->PredatePutBack = false;
}

}  // namespace ldb
