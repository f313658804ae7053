#pragma once
// TLDBPageManager: the page cache of one storage and the change buffer of each session.
//
// A session pins a page with GetPage (or makes one with AddPage), changes it in memory,
// unpins it with ReleasePage, and later writes all the pages it changed with ApplyChanges
// (commit) or throws them away with CancelChanges (rollback). Every GetPage and AddPage is
// paired with one ReleasePage, also when an error is raised while the page is held (use
// TLDBPinnedPage).
//
// Page states:
//   clean, cached   in the shared cache, unpinned; may be evicted
//   clean, pinned   in the shared cache, pinned by one session
//   dirty, pinned   a cached page its holder changed; at its last release it moves to the
//                   holder's dirty list
//   dirty, owned    in one session's dirty list (also every added page); only that session
//                   reaches it; written by ApplyChanges, freed by CancelChanges
//
// The page store seam: a storage (disk file, temporary file, memory) derives from this class
// and gives pages their numbers, storage and bytes through the four Internal operations; it
// may extend GetPage, RemovePage and ApplyChanges (file locks, header state).
//
// The page manager takes no lock; its callers hold their database's lock.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "dbengine/storage/definitions/integer_array.h"
#include "dbengine/storage/errors_memory/kept_room.h"
#include "dbengine/storage/pages/page.h"
#include "dbengine/storage/pages/sorted_page_list.h"

namespace ldb {

class TLDBStream;

// Accepts a page of any type in GetPage.
inline constexpr std::uint8_t kAnyPageType = 255;
// The session id of the engine's own work outside any cursor.
inline constexpr std::int32_t kSystemSessionID = -2;

class TLDBPageManager {
public:
  // The cache keeps at most min(the default limit, free memory / 65536) clean pages, fewer
  // while sessions hold changed pages: those cannot leave memory before their commit writes
  // them, so a transaction that changes many pages makes the clean ones give way, and the two
  // together stay within the memory the cache was given.
  TLDBPageManager(std::uint16_t pageSize, std::uint16_t pageHeaderSize);
  // Frees every page still held, changed or not; call Close first to refuse losing changes.
  virtual ~TLDBPageManager();
  TLDBPageManager(const TLDBPageManager&) = delete;
  TLDBPageManager& operator=(const TLDBPageManager&) = delete;

  std::uint16_t PageSize() const { return pageSize_; }
  std::uint16_t PageHeaderSize() const { return pageHeaderSize_; }
  std::uint16_t PageDataSize() const { return static_cast<std::uint16_t>(pageSize_ - pageHeaderSize_); }
  std::int32_t PageCacheLimit() const { return pageCacheLimit_; }
  // The most clean pages the cache of a storage opened from now on keeps (16384 unless set;
  // 0 or less sets that again). A program working on larger files may give more.
  static void SetDefaultPageCacheLimit(std::int32_t pages);
  static std::int32_t DefaultPageCacheLimit();
  bool MultiUser() const { return multiUser_; }
  // Grows with every commit and rollback: what a reader learnt from the pages of an earlier
  // generation may no longer hold.
  std::uint64_t ChangeGeneration() const { return changeGeneration_; }
  // Whether every change since generation `generation` was a commit of session `sessionID`:
  // what that session learnt from its own view of the pages then still holds for it.
  bool OnlyCommitsOfSince(std::int32_t sessionID, std::uint64_t generation) const {
    return generation == changeGeneration_ ||
           (committingSession_ == sessionID && generation >= committingSessionFrom_);
  }
  // Grows whenever a page leaves the cache, moves to a session's changes or is added, and at
  // every commit and rollback: a page a reader found and keeps without a pin is still alive,
  // and still the one GetPage would give it, while this has not moved. (A file shared with
  // other processes may read a cached page again under it.) Freeing a page (RemovePage)
  // moves this too: a page found while this has not moved has not been freed since, though a
  // freed page stays in that session's changes under its number, as the session left it, and
  // is still served, until the batch that gives the number back or the rollback that forgets
  // the removal: both move this, so no page of another use takes the number first.
  std::uint64_t PageListGeneration() const { return pageListGeneration_; }
  void SetMultiUser(bool multiUser) { multiUser_ = multiUser; }

  // Pages in use in the storage.
  virtual std::int32_t GetPageCount() { return pageCount_; }
  // The memory storage keeps its pages in the database stream; others keep nothing there.
  virtual void LoadFromStream(TLDBStream&) {}
  virtual void SaveToStream(TLDBStream&) {}

  // Records the page number as freed by the session; the page and its number stay until
  // ApplyChanges gives them back (see PageListGeneration).
  virtual void RemovePage(std::int32_t sessionID, std::int32_t pageNo);
  // Forgets the session's last recorded removal of the page: a change cut short keeps it.
  void TakeBackRemoval(std::int32_t sessionID, std::int32_t pageNo);
  // Pins the page for the session: from its dirty list, else from the shared cache, else
  // read from storage. Where another program may change storage (SetPagesChangeElsewhere), a
  // cached page is checked against it (RefreshIfChanged), unless it is held already or was
  // checked in the same stretch of a settled read. 20186 for session -1; 20154 when storage
  // cannot read the page, 20153 when its type is not the expected one (kAnyPageType: any
  // type; pages without header are never checked); 20090 when another session holds it. A
  // page that fails its read or type check is not kept in the cache.
  virtual TLDBPage* GetPage(std::int32_t sessionID, std::int32_t pageNo,
                            std::uint8_t pageType = kAnyPageType);
  // Writes the session's changed pages and frees the pages it removed, in one batch: 20152
  // while the session pins a cached page, 20085 for a listed page that is not dirty, 20086
  // for one still pinned (nothing is written then). The images written join the shared cache
  // only once the whole batch is done: a batch that fails leaves the cache as it was and
  // throws the session's changes away as CancelChanges does, so that nothing of it is read
  // afterwards, whatever the storage left of it.
  void ApplyChanges(std::int32_t sessionID);

  // A new page in the session's dirty list, pinned once, of the given type with a random
  // change counter; 20064 when storage gives it no number.
  TLDBPage* AddPage(std::int32_t sessionID, std::uint8_t pageType);
  // Unpins the page (see the page states above).
  void ReleasePage(TLDBPage* page);
  // A build of many new pages (an index filled from a table's rows) begins or ends; an end
  // follows each begin (TLDBPageRun). A storage that numbers pages under a lock shared with
  // other programs may hand out numbers it reserved together meanwhile, and takes back those
  // left at the end.
  virtual void BeginPageRun() {}
  virtual void EndPageRun() noexcept {}
  // Throws away the session's changed pages and returns the pages it added to storage;
  // 20087 for a listed page that is not dirty, 20088 for one still pinned (nothing is
  // thrown away then). Recorded removals are forgotten.
  void CancelChanges(std::int32_t sessionID);
  // 20097 "Cannot free not commited pages" while a session has changed pages; else frees the
  // cached pages.
  void Close();
  // Another program changed the storage: what readers learnt from its pages may no longer
  // hold. The cached pages stay; a storage that can tell checks each against the stored page
  // as it is asked for (RefreshIfChanged).
  void NoteStorageChanged();
  // Pages another program half wrote may have been read, and storage has since been put back
  // under the cache: besides what NoteStorageChanged forgets, every cached page no one holds
  // goes, so that each is read again from storage as it now is, and the changes each session
  // holds were made from what was read before (ChangesPredatePutBack).
  void ForgetCachedPages();
  // Whether the session's changes were made before storage was last put back under the cache:
  // they may rest on pages half written then, and their apply is refused. Until the changes
  // are applied or thrown away.
  bool ChangesPredatePutBack(std::int32_t sessionID) const {
    const SessionPages* record = FindSessionRecord(sessionID);
    return record != nullptr && record->PredatePutBack;
  }
  // A settled read: while its reader holds what keeps other programs from committing changes
  // to the pages it reads (a table's read lock), a cached page checked against storage once
  // needs no second check. Each begin and end starts a new stretch, in which every hold is
  // held throughout: a check counts only in the stretch that made it. Where storage tells its
  // committed state as a settled read begins (StoredCommittedState), a page checked in an
  // earlier settled read that began in the same view needs no check either: in a state that
  // storage reached from the earlier one through this manager's own commits alone, whose
  // images the cache holds.
  void BeginSettledRead();
  // A settled read in the committed state an earlier one found under holds that have kept
  // other programs' commits off the pages to be read since it was asked; inside another
  // settled read, whose holds may be younger, storage is asked all the same.
  void BeginSettledReadIn(std::optional<std::int32_t> knownState);
  std::optional<std::int32_t> SettledState() const { return settledState_; }
  bool InSettledRead() const { return settledReadDepth_ > 0; }
  // The committed state of the settled read under way; nothing outside one, or where storage
  // cannot tell.
  std::optional<std::int32_t> SettledReadState() const {
    return settledReadDepth_ > 0 ? settledState_ : std::nullopt;
  }
  // The view of storage of the settled read under way: the same number while storage's
  // committed state has moved through this manager's own commits alone since that view began,
  // so that no other program has changed a page since; 0 outside a settled read, or where
  // storage cannot tell its state.
  std::uint64_t SettledReadView() const { return settledReadDepth_ > 0 ? settledView_ : 0; }
  void EndSettledRead();

  // What tests and storage reports read of the cache.
  std::int32_t CachedPageCount() const { return cache_.Count(); }
  std::int32_t DirtyPageCount(std::int32_t sessionID) const;
  // Whether the session has changed, added or removed any page since its last apply.
  bool HasChanges(std::int32_t sessionID) const;
  // Of the pages the session's next apply writes to, `added`, those it added since its last
  // apply, and `removed`, those it gives back, each in ascending order.
  void ChangedPageNumbers(std::int32_t sessionID, BatchList<std::int32_t>& added,
                          BatchList<std::int32_t>& removed) const;
  bool IsCached(std::int32_t pageNo) const { return cache_.Find(pageNo) != nullptr; }

protected:
  // The page store seam.
  // Gives a new page its number and a buffer (page.AllocBuffer() or a lent one).
  virtual void InternalAddPage(TLDBPage& page) = 0;
  // Returns a page number to free space.
  virtual void InternalRemovePage(std::int32_t pageNo) = 0;
  // Fills the page buffer from storage (allocating it when null); false when it cannot.
  virtual bool InternalReadPage(TLDBPage& page) = 0;
  // Writes the page buffer to storage.
  virtual void InternalWritePage(TLDBPage& page) = 0;
  // Writes `count` pages of consecutive numbers; one by one unless the storage does better.
  virtual void InternalWritePages(TLDBPage* const* pages, std::size_t count);
  // Runs `writes`, the writes of the session's batch; a storage wraps them in what makes the
  // batch all or nothing. When it raises, the storage holds what it held before the batch.
  virtual void RunBatch(std::int32_t /*sessionID*/, const std::function<void()>& writes) { writes(); }
  // Reads a cached page again when another process changed it, and tells whether it did;
  // asked only while SetPagesChangeElsewhere holds. The base keeps the page. When the new
  // image cannot be read, raises what a first read of the page raises (20154 where storage
  // cannot read it); GetPage then drops the page from the cache.
  virtual bool RefreshIfChanged(TLDBPage&) { return false; }
  // Whether other programs may change storage under the cache (a file shared with them, or
  // one opened only to read while its owner writes it); a storage tells it as it opens.
  void SetPagesChangeElsewhere(bool value) { pagesChangeElsewhere_ = value; }
  // A mark of what storage holds committed, which changes whenever another program may have
  // changed a page of it and never comes back; nothing when storage cannot tell (the base).
  virtual std::optional<std::int32_t> StoredCommittedState() { return std::nullopt; }
  // Whether storage went from committed state `from` to `to` through commits of this manager
  // alone; the base cannot tell.
  virtual bool ReachedThroughOwnCommits(std::int32_t /*from*/, std::int32_t /*to*/) const { return false; }
  // Each page of the session's changes, in ascending page-number order while its batch runs
  // (RunBatch; removed pages among them until the batch's writes give them back).
  template <class Visit>
  void ForEachChangedPage(std::int32_t sessionID, const Visit& visit) const {
    if (const SessionPages* record = FindSessionRecord(sessionID)) record->Dirty.ForEach(visit);
  }

  void SetPageCacheLimit(std::int32_t limit) { pageCacheLimit_ = limit; }
  // A storage learns its page size when it opens its file, before any page is held.
  void SetPageSize(std::uint16_t pageSize) { pageSize_ = pageSize; }

  std::int32_t pageCount_ = 0;

private:
  friend class TLDBPage;

  // The cache's key in pagesByNumber_; a session's list of changed pages has the session's id.
  static constexpr std::int32_t kCacheListKey = std::numeric_limits<std::int32_t>::min();

  struct SessionPages {
    SessionPages(TLDBPageNumberTable& pages, std::int32_t sessionID) : Dirty(pages, sessionID) {}
    TLDBSortedPageList Dirty;
    TLDBIntegerArray Added;
    TLDBIntegerArray Removed;
    bool PredatePutBack = false;  // ChangesPredatePutBack
  };

  // Every page request asks for it, mostly for the same session as the one before: that
  // one is at hand.
  SessionPages& SessionRecord(std::int32_t sessionID) {
    return lastSession_ != nullptr && lastSessionID_ == sessionID ? *lastSession_ : FindOrAddSessionRecord(sessionID);
  }
  SessionPages& FindOrAddSessionRecord(std::int32_t sessionID);
  SessionPages* FindSessionRecord(std::int32_t sessionID) const;
  TLDBPage* ReadIntoCache(std::int32_t sessionID, std::int32_t pageNo, std::uint8_t pageType);
  // Checked on every page request, so the check itself is inline.
  void CheckPageType(const TLDBPage& page, std::uint8_t pageType) const {
    if (pageType == kAnyPageType || pageHeaderSize_ == 0 || page.Buffer() == nullptr) return;
    if (page.PageType() != pageType) RaiseInvalidPageType(page, pageType);
  }
  [[noreturn]] static void RaiseInvalidPageType(const TLDBPage& page, std::uint8_t pageType);
  void DropFromCache(TLDBPage* page);
  void DropUnpinnedCachedPages();
  // The removals and writes of a batch, in the order of the page numbers the session's list is
  // chained in; the pages written stay in the list.
  void WriteSessionPages(SessionPages& record);
  // After a batch that failed: the session's pages go and those it added return to storage,
  // as far as storage takes them back.
  void DiscardFailedBatch(SessionPages& record);
  // A page of the session's changes its batch wrote moves to the cache, or is freed.
  void CacheOrFree(SessionPages& record, TLDBPage* page);
  void EvictOldestIfOverLimit();
  // Before a page is read into the cache or added: evicts the least recently used unpinned
  // clean pages while they, every session's changed pages and the page to come would be more
  // than the limit. (A release adds nothing: a changed page only moves to its session.)
  void MakeRoomForOneMorePage();
  // A cached page found by GetPage is checked against storage unless the settled read checked
  // it already; a page read from storage counts as checked.
  bool CheckedInThisRead(const TLDBPage& page) const {
    return settledReadDepth_ > 0 &&
           (page.CheckedInRead == settledRead_ || (settledView_ != 0 && page.CheckedInView == settledView_));
  }
  void MarkChecked(TLDBPage& page) const {
    page.CheckedInRead = settledReadDepth_ > 0 ? settledRead_ : 0;
    page.CheckedInView = settledReadDepth_ > 0 ? settledView_ : 0;
  }
  // Takes the view of the committed state a settled read begins in (settledState_).
  void FollowSettledState();

  std::uint16_t pageSize_;
  std::uint16_t pageHeaderSize_;
  std::int32_t pageCacheLimit_;
  bool multiUser_ = false;
  bool pagesChangeElsewhere_ = false;
  std::uint64_t changeGeneration_ = 0;
  // The session whose commits alone made the generations since committingSessionFrom_.
  std::optional<std::int32_t> committingSession_;
  std::uint64_t committingSessionFrom_ = 0;
  std::uint64_t pageListGeneration_ = 0;
  std::int32_t pinnedCachedPages_ = 0;  // pages of the shared cache some session holds
  // Rises as each settled read begins and ends: the stretch a check counts in.
  std::uint64_t settledRead_ = 0;
  std::int32_t settledReadDepth_ = 0;
  // Storage's committed state as the innermost settled read began, and its view.
  std::optional<std::int32_t> settledState_;
  std::uint64_t settledView_ = 0;
  // The committed state last seen, and the number of the view it belongs to.
  std::optional<std::int32_t> viewState_;
  std::uint64_t lastView_ = 0;
  // Every page held, by number, under its list's key: the cache's, or the session's whose
  // changes hold it.
  TLDBPageNumberTable pagesByNumber_;
  TLDBSortedPageList cache_{pagesByNumber_, kCacheListKey};
  // A session's record stays in the map until the manager goes.
  std::map<std::int32_t, std::unique_ptr<SessionPages>> sessions_;
  // The record SessionRecord gave last.
  std::int32_t lastSessionID_ = 0;
  SessionPages* lastSession_ = nullptr;
};

// One settled read (see TLDBPageManager::BeginSettledRead) for as long as it is in scope.
class TLDBSettledRead {
public:
  explicit TLDBSettledRead(TLDBPageManager& manager) : manager_(manager) { manager_.BeginSettledRead(); }
  TLDBSettledRead(TLDBPageManager& manager, std::optional<std::int32_t> knownState) : manager_(manager) {
    manager_.BeginSettledReadIn(knownState);
  }
  ~TLDBSettledRead() { manager_.EndSettledRead(); }
  TLDBSettledRead(const TLDBSettledRead&) = delete;
  TLDBSettledRead& operator=(const TLDBSettledRead&) = delete;

private:
  TLDBPageManager& manager_;
};

// One build of many new pages (see TLDBPageManager::BeginPageRun) for as long as it is in scope.
class TLDBPageRun {
public:
  explicit TLDBPageRun(TLDBPageManager& manager) : manager_(manager) { manager_.BeginPageRun(); }
  ~TLDBPageRun() { manager_.EndPageRun(); }
  TLDBPageRun(const TLDBPageRun&) = delete;
  TLDBPageRun& operator=(const TLDBPageRun&) = delete;

private:
  TLDBPageManager& manager_;
};

// Holds one pin of a page and releases it when it goes out of scope.
class TLDBPinnedPage {
public:
  TLDBPinnedPage(TLDBPageManager& manager, TLDBPage* page) : manager_(manager), page_(page) {}
  ~TLDBPinnedPage() {
    if (page_ != nullptr) manager_.ReleasePage(page_);
  }
  TLDBPinnedPage(const TLDBPinnedPage&) = delete;
  TLDBPinnedPage& operator=(const TLDBPinnedPage&) = delete;

  TLDBPage* operator->() const { return page_; }
  TLDBPage& operator*() const { return *page_; }
  TLDBPage* Get() const { return page_; }

private:
  TLDBPageManager& manager_;
  TLDBPage* page_;
};

}  // namespace ldb
