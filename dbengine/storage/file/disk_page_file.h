#pragma once
// The file side of a disk database's page manager: creating and opening the file with its
// start area (header, security block, lock area, object-number cell), whole pages read and
// written with the file's encryption and change counters, bytes inside pages for the
// direct-access internal files, growing and shrinking, the byte locks of the start area and
// of pages, the object-number counter, and the free-space manager that hands out pages.
// The disk page manager sits on one of these and adds the session page lists and the cache.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dbengine/storage/crypto/page_encryption.h"
#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/errors_memory/kept_room.h"
#include "dbengine/storage/file/changed_byte_ranges.h"
#include "dbengine/storage/file/database_file.h"
#include "dbengine/storage/file/database_file_header.h"
#include "dbengine/storage/file/database_security_block.h"
#include "dbengine/storage/file/journaled_page_parts.h"
#include "dbengine/storage/file/lock_turns.h"
#include "dbengine/storage/file/page_header.h"
#include "dbengine/storage/file/rollback_journal.h"

namespace ldb {

class TLDBDatabaseFreeSpaceManager;

class TLDBDiskPageFile {
public:
  static constexpr std::uint16_t kDefaultPageSize = 4096;
  static constexpr std::uint16_t kDefaultPagesPerExtent = 8;

  TLDBDiskPageFile();
  TLDBDiskPageFile(const TLDBDiskPageFile&) = delete;
  TLDBDiskPageFile& operator=(const TLDBDiskPageFile&) = delete;
  ~TLDBDiskPageFile();

  // A new file of 380 bytes: header, security block (with the check block when the password
  // is not empty), lock area and object-number cell; then the free-space manager.
  void CreateDatabase(const std::string& fileName, const TLDBPassword& password, std::uint16_t pagesPerExtent,
                      std::uint16_t pageSize);
  // Opens an existing file. `readOnly` comes back true when the file could only be opened
  // for reading, `multiUser` false when the file may not be written by anyone, `needsRepair`
  // true when the file was left in a batch of writes or is of the old format. A file that is
  // not a sound database raises; the file is then closed again.
  void OpenDatabase(const std::string& fileName, const TLDBPassword& password, bool& multiUser, bool exclusive,
                    bool& needsRepair, bool& readOnly);
  void CloseDatabase();

  // Whether an open for writing would fail: the file may not be written, or another opener
  // keeps it (any opener, for a single-user open).
  static bool IsFileReadOnly(const std::string& fileName, bool& multiUser);

  const DatabaseFileHeader& GetDatabaseHeader() const { return header_; }
  // The in-memory header copy, which the free-space manager updates before WriteHeader.
  DatabaseFileHeader& Header() { return header_; }
  const TLDBPassword& GetPassword() const { return password_; }

  std::int32_t GetNextObjectID();
  void InitNextObjectID();

  // Adds `pages` pages to the end of the file and to the header held; the new length is
  // synced before a header that counts them is written (WriteHeader).
  void GrowFile(std::int32_t pages);
  // Drops `pages` pages from the end of the file; the header stops counting them first, and
  // outside a batch is synced before the cut.
  void ShrinkFile(std::int32_t pages);
  // Removes every page after the last used one, under the database lock.
  void TruncateFreePages();
  // The page count as the file header says now (another process may have grown the file).
  std::int32_t GetPageCount();

  void ReadHeader();
  void WriteHeader();
  void ReadSecurityBlock();
  void WriteSecurityBlock();
  std::int16_t ReadLockAreaLength();
  void WriteLockArea();

  // Where the page starts in the file; raises for a page number below 0. In line: a commit
  // takes it for each page it journals, writes and locks.
  std::int64_t GetPageOffset(std::int32_t pageNo) const {
    if (pageNo < 0) RaiseInvalidPageNo(pageNo);
    return page0Position_ + static_cast<std::int64_t>(pageNo) * pageSize_;
  }
  void ReadPageBytes(void* buffer, std::int32_t pageNo, std::uint16_t count, std::uint16_t offset);
  void WritePageBytes(const void* buffer, std::int32_t pageNo, std::uint16_t count, std::uint16_t offset);
  std::int32_t ReadPageChangeCounter(std::int32_t pageNo);
  void WritePageChangeCounter(std::int32_t pageNo, std::int32_t value);

  // A whole page of PageSize() bytes. A page that cannot be read leaves the buffer as it was
  // but for its change counter, which becomes the freed mark, and gives false; a page of an
  // encrypted file is decrypted with the cipher code of its own header and checked against
  // its CRC (30446).
  bool ReadPage(std::int32_t pageNo, std::uint8_t* page);
  // Raises the page's change counter and writes it, encrypted when the file is encrypted, the
  // page is not a free-space page and `encrypt` is set; the buffer holds plain data after.
  void WritePage(std::int32_t pageNo, std::uint8_t* page, bool encrypt);
  struct PageToWrite {
    std::uint8_t* Bytes;
    bool Encrypt;
  };
  // Pages of consecutive numbers from `firstPageNo`, each as WritePage writes it, in one write
  // to the file after the journal has their old images; a page whose changed parts alone the
  // batch journaled is written in those parts.
  void WritePages(std::int32_t firstPageNo, const PageToWrite* pages, std::size_t count);
  // A page of a batch with the image its writes will write, and the ranges of it that
  // changed where they are known (nothing changed outside them): only those are compared with
  // the stored image.
  struct NewPageImage {
    std::int32_t PageNo;
    const std::uint8_t* Bytes;
    std::optional<std::span<const ByteRange>> Changed;
  };
  // A batch's list of page numbers, counted as the engine's memory.
  using PageNumbers = BatchList<std::int32_t>;
  // Of the pages a batch changes in place, the images its writes will write, with no bytes
  // where one is not known: ForEach calls its argument with each, in the order of their
  // numbers, as the journal takes them, so that a batch of many pages lists none of them.
  struct NewPageImages {
    std::function<void(const std::function<void(const NewPageImage&)>& visit)> ForEach;
  };
  // One batch of page writes ended by one header write, under the database lock, all or
  // nothing: where other processes share the file, the header is read again (they may have
  // grown the file), and a journal left by one of them that died in its batch is met first
  // (UndoBatchLeftOver); where this object undid such a batch, or learns only now that another
  // program did, the batch raises 30512 with nothing written: what it was to write may have been
  // read from that batch's pages;
  // the old images of the header, of `pages` (the pages the batch is known to write
  // over) and of the free-space pages allocations kept back go to the rollback journal in one
  // sync, as does any other block before it is first written over but `freshPages` (taken
  // from free space since the last batch, so nothing refers to them); a file no other process
  // writes has that first sync done before the database lock is taken, its readers reading on
  // meanwhile (the journal's other images, written with the writes, go under the lock); the
  // writes run, and the
  // free-space pages and counters kept back are written after them; nothing reaches the file
  // before the journal. The header's change counter rises by one and it is marked
  // consistent; the file is synced and the journal emptied. A batch whose writes fail is
  // undone at once, and the header and the free-space pages held in memory are read again,
  // so that the file and everything held of it are as the last batch left them. When even
  // the undo fails, the journal stays beside the file: every later read, allocation or batch
  // of this object tries the undo again first (30508 while it cannot), and a later opener
  // rolls it back.
  // `newImages` gives the pages the batch changes in place besides `pages`, with the images the
  // writes will write, unchanged until then: of a file that is not encrypted the journal keeps
  // only the parts where such a page changes, and the writes write only those parts; a page
  // whose image is not known, or given out of the order of their numbers, is journaled whole.
  // Of a batch run while a ReadersLockedOutAfterJournal lives, the journal is synced (the
  // database lock held) before that lock-out is asked for, and the file changes only once it
  // is granted.
  void RunBatchWrite(const std::function<void()>& writes, const PageNumbers& pages = {},
                     const PageNumbers& freshPages = {},
                     const NewPageImages& newImages = {});
  // The locks that keep the readers of a file shared with other processes out of what a
  // commit writes, taken by the commit's batch once its journal is synced and before the file
  // changes: readers read on through that sync, and no other writer changes the commit's
  // tables meanwhile (its transaction's locks keep them off). The wait ends at `giveUpAt`. A
  // first wait, with the database lock held, is short; when it is refused, the batch lets its
  // journal and the lock go and waits again with `last` set, when a refusal raises.
  using ReadersLockOut = std::function<bool(TLDBLockDeadline& giveUpAt, bool last)>;
  // The lock-out of the batches run while it lives: a commit's.
  class ReadersLockedOutAfterJournal {
  public:
    ReadersLockedOutAfterJournal(TLDBDiskPageFile& file, const ReadersLockOut& lockOut) : file_(file) {
      file_.readersLockOut_ = &lockOut;
    }
    ~ReadersLockedOutAfterJournal() { file_.readersLockOut_ = nullptr; }
    ReadersLockedOutAfterJournal(const ReadersLockedOutAfterJournal&) = delete;
    ReadersLockedOutAfterJournal& operator=(const ReadersLockedOutAfterJournal&) = delete;

  private:
    TLDBDiskPageFile& file_;
  };
  // A batch lets its readers go on as its database lock goes, and syncs its emptied journal
  // after: the batch is in the file, and only a power loss before that sync could undo it,
  // which no one has been told of yet. A batch run while a JournalSyncedAfterCommitLocks lives
  // leaves that sync to the end of the commit, once the commit's table locks are let go too.
  class JournalSyncedAfterCommitLocks {
  public:
    explicit JournalSyncedAfterCommitLocks(TLDBDiskPageFile& file) : file_(file) {
      file_.journalSyncedByCommit_ = true;
    }
    ~JournalSyncedAfterCommitLocks() {
      file_.journalSyncedByCommit_ = false;
      file_.SyncEmptiedJournal();
    }
    JournalSyncedAfterCommitLocks(const JournalSyncedAfterCommitLocks&) = delete;
    JournalSyncedAfterCommitLocks& operator=(const JournalSyncedAfterCommitLocks&) = delete;

  private:
    TLDBDiskPageFile& file_;
  };
  // A reader of a file that another process writes without sharing it (a single-user file
  // opened here read-only while its owner has it) reads under the database lock, taken shared
  // with the other readers, which the writer holds through each batch (from the journal's
  // first sync on), so that it never meets a batch half written.
  // BeginOwnedRead takes the lock (20230 when it never comes) and tells whether a batch ended
  // since the reader last looked; a journal a batch left raises (30509 while its writer is
  // still at work on it, 30507 when the writer is gone). EndOwnedRead lets the lock go. A
  // read inside another hold of the lock tells nothing new.
  bool BeginOwnedRead();
  void EndOwnedRead() { UnlockDatabase(); }
  // The header's change counter as the file holds it now, where other programs may write
  // the file; nothing while a batch is under way in it or awaits its undo, or where no other
  // program writes it. Every batch that ends raises the counter, and the undo of one raises
  // it past every value the batch wrote: while two readings give the same value, no page of
  // the file changed between them. Of a file shared with other programs, a batch one of them
  // left half written as it died is met first (UndoBatchLeftOver), so that no read that
  // begins here meets its pages.
  std::optional<std::int32_t> ReadSettledChangeCounter();
  // Who keeps what was read of the file (the page cache) is told through `forget`, in the step
  // that learns of it, each time the file was put back under what was read of it: a batch that
  // a writer left half written as it died undone, by this object or by another program.
  void TellWhenPutBack(std::function<void()> forget) { onPutBack_ = std::move(forget); }
  // 30512: the file was put back under what a commit may have read; it writes nothing.
  [[noreturn]] void RaiseCommitOverUndoneBatch();
  // How this file's readers give way to other programs that write it (GiveWayBeforeRead): they
  // do while such a program's commits are seen, by ReadSettledChangeCounter and BeginOwnedRead.
  const TLDBReadersGiveWay& ReadersGiveWay() const { return readersGiveWay_; }
  // The change counter this object's last batch ended with, when the file went from `counter`
  // to it through batches of this object alone: no other program committed anything between
  // the two. Nothing else.
  std::optional<std::int32_t> CounterAfterOwnBatchesFrom(std::int32_t counter) const;
  // A page number for a new page, from the free-space manager.
  std::int32_t AllocatePage();
  // Marks the page freed on disk for other processes, then gives it back to the free space.
  void RemovePage(std::int32_t pageNo);
  TLDBDatabaseFreeSpaceManager& FreeSpace();

  bool LockPageRegion(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count);
  // A region held exactly as LockPageRegion took it.
  bool UnlockPageRegion(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count);
  // TLDBDatabaseFile::UnlockTwoBytes of two bytes of the page.
  bool UnlockTwoPageBytes(std::int32_t pageNo, std::uint16_t first, std::uint16_t second);
  bool IsPageByteLocked(std::int32_t pageNo, std::uint16_t offset);
  bool IsPageRegionLocked(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count);
  // The halves of IsPageRegionLocked (TLDBDatabaseFile::HoldsAnyOf, IsRegionLockedByOthers).
  bool HoldsPageRegion(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count) const;
  // HoldsPageRegion, counting only the ranges held that `counts` (offset in the page, length)
  // takes.
  template <class Counts>
  bool HoldsPageRegionWhere(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count, Counts&& counts) const {
    const std::int64_t pageStart = GetPageOffset(pageNo);
    return file_.HoldsAnyOfWhere({.Position = pageStart + offset, .Count = count},
                                 [&](std::int64_t start, std::int32_t length) {
                                   return counts(static_cast<std::int32_t>(start - pageStart), length);
                                 });
  }
  bool IsPageRegionLockedByOthers(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count,
                                  bool onlyExclusiveHolders = false);
  // TLDBDatabaseFile::WaitWhileRegionLocked of the page's bytes.
  bool WaitWhilePageRegionLocked(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count,
                                 std::chrono::steady_clock::time_point deadline, bool onlyExclusiveHolders = false);

  // The database lock nests: only the outermost lock and unlock touch the file.
  // `shared` lets other shared holders in beside this one (readers of an owned file).
  bool LockDatabase(bool shared = false);
  bool UnlockDatabase();
  bool LockTableList();
  bool UnlockTableList();
  bool LockObjectIDCell();
  bool UnlockObjectIDCell();

  void FlushFileBuffers() { file_.FlushFileBuffers(); }

  bool IsOpened() const { return file_.IsOpened(); }
  bool IsReadOnly() const { return file_.AccessMode() == TLDBDatabaseFile::kAccessRead; }
  bool MultiUser() const { return multiUser_; }
  bool Exclusive() const { return exclusive_; }
  // Other processes may read and change the file while it is open.
  bool SharedWithOtherProcesses() const { return multiUser_ && !exclusive_; }
  const std::string& FileName() const { return file_.FileName(); }
  std::uint16_t PageSize() const { return pageSize_; }
  std::int32_t PageDataSize() const { return pageSize_ - kPageHeaderSize; }
  std::int64_t Page0Position() const { return page0Position_; }

  // The database lock for a change made outside a batch's own wait (an allocation, an undo,
  // an open for writing); `failure` when it does not come. A writer goes ahead of the readers
  // of a file it owns, which share the lock and may hold it without a break between them. Of
  // a file shared with other programs, a batch that one of them left as it died is undone
  // once the lock is held, before anything is read under it.
  void TakeDatabaseLock(EngineError failure);

private:
  // TakeDatabaseLock without looking for a batch left over.
  void LockDatabaseForChange(EngineError failure);
  // The one door through which this object meets, before it reads or changes a file shared
  // with other programs, the batch of a writer that died in it: a journal holding a batch while
  // no one holds the database lock is rolled back under the lock (a live writer holds the lock
  // from its journal's first sync to its end), and everyone holding what was read of the file
  // learns of it in the same step (PutBackLearnt). A live writer marks its batch, and keeps
  // readers out of what it writes: its journal is left to it. While another program holds the
  // lock without that mark (it undoes a gone writer's batch, or is about to), this waits for
  // the lock, within the lock wait, and looks again under it: it never reads on beside a
  // half-restored file (30509 when the wait runs out). True when this object undid a batch. A
  // reader that may not write raises as RaiseJournalLeftOver. Costs one look at the journal
  // while it stays as it was.
  bool UndoBatchLeftOver();
  // Of the header as the file holds it (read or written): one that an undo marked, with a
  // change counter this object has not seen, tells that another program put the file back
  // since this object last looked, and PutBackLearnt follows.
  void FollowStoredHeader(const DatabaseFileHeader& stored);
  // The file was put back under what was read of it: the keeper of that is told (TellWhenPutBack).
  void PutBackLearnt();
  void RequireOpened(EngineError failure) const;
  void ResetPositions();
  // A writer's database lock, taken in turn with the readers of an owned file (lock_turns.h),
  // until `deadline`: true when it is held. A batch's request leaves the readers their turn
  // after its last batch, `readersTurn`; a change outside a batch leaves none.
  bool LockDatabaseAheadOfReaders(TLDBReadersTurn* readersTurn, TLDBLockDeadline deadline);
  // The open's wait for the database lock. A program inside a batch holds the lock while its
  // journal holds the batch: a reader of a file its owner has open waits a short while for
  // the batch to end, and then raises 30509, as it does for a live writer whose batch waits
  // to be undone.
  void TakeDatabaseLockToOpen();
  // The database lock of a batch, and of an owned read (BeginOwnedRead), taken in turn
  // (lock_turns.h). Readers of a file its owner writes share the lock, each for one read, and
  // the owner holds it for one batch. An owner refused the lock, or finding readers in line
  // through its last batch, leaves the readers their turn after its last batch (those in line
  // come in first), then marks itself waiting, before which the readers step back until it is
  // in. A mark is let go however the wait ends.
  void TakeDatabaseLockForBatch();
  void TakeDatabaseLockToRead();
  [[noreturn, gnu::cold]] static void RaiseInvalidPageNo(std::int32_t pageNo);
  // LockDatabase, tried again while another holder keeps the lock, until `deadline`
  // (TLDBDatabaseFile::LockByteWhenFree).
  bool LockDatabaseWhenFree(TLDBLockDeadline deadline, bool shared = false);
  // Lets a batch's database lock go; the outermost hold notes first whether readers wait in
  // line for it, and how long it was.
  void EndBatchHold(bool outermost);
  // Syncs the journal the last batch emptied; where that fails, removes it once no other
  // writer can be using it. Never raises: the batch is done either way.
  void SyncEmptiedJournal() noexcept;
  bool WriterWaitsForBatch();
  bool IsFreeSpacePage(std::int32_t pageNo) const;
  // Where the checks of encrypted pages cover the page's header and number (files created
  // since that was so), the CRC of those that the page's data check starts from; else 0.
  std::uint32_t PageCheckSeed(std::int32_t pageNo, const PageHeader& pageHeader) const;
  // Puts back what a writer that died inside a batch left half written and marks the file as
  // not closed cleanly, true when there was such a batch (PutBackLearnt follows); a file opened
  // only for reading cannot be mended and raises. Run under the database lock.
  bool RollBackLeftOverJournal();
  // Whether the journal beside the file holds a batch that may have begun on the file: one
  // whose writer still writes the journal before taking the database lock has not.
  bool JournalLeftOverInFile();
  // Opens the batch's journal and puts in it the old images of what the batch writes, synced.
  void JournalBatch(const PageNumbers& pages, const PageNumbers& freshPages,
                    const NewPageImages& newImages);
  // A read-only opener or reader that finds a journal left by a batch: 30509 when the writer
  // that left it lives on (it undoes the batch itself), 30507 when it is gone.
  [[noreturn]] void RaiseJournalLeftOver();
  [[noreturn]] void RaiseWrittenByOther();
  // Puts back what the batch that just failed wrote, then takes the header and the free-space
  // state from the file again; 30508 when the undo cannot be done (the next use tries again).
  void FinishFailedBatchUndo();
  // Puts back what a journal left over holds; once its images are back, the header's change
  // counter is raised past the values its batch wrote (its own, and the one more of a batch
  // that ended) before the journal goes, so that a reader that met the batch's pages never
  // finds the counter it saw then again. An undo repeated after a stop raises it the same.
  bool RollBackJournal();
  // Within a batch: the old images of the header and of the pages that `count` bytes at
  // `position` touch reach the journal on disk before the bytes are written over. A page whose
  // changed parts alone are journaled raises 30510: nothing else of it may be written.
  void SaveOldImages(std::int64_t position, std::int32_t count);
  // Journals the old bytes of the parts where each new image differs from the page in the
  // file and keeps the spans that write those parts for the page's write; a page the file
  // cannot give whole, or whose parts cannot be told, is journaled whole.
  void JournalChangedPages(const NewPageImages& newImages);
  // The parts JournalChangedPages journals of pages read from the file in one piece, from the
  // first to the last; false, with nothing journaled, where the file cannot give them whole.
  bool JournalPartsOfRead(std::span<const NewPageImage> pages);
  // Raises the page's change counter and, where it is to be, enciphers its data area; true
  // when it did the latter.
  bool PrepareForWrite(std::int32_t pageNo, std::uint8_t* page, bool encrypt);
  void WriteWholePages(std::int32_t firstPageNo, const PageToWrite* pages, std::size_t count);
  void WriteChangedParts(std::int32_t pageNo, std::uint8_t* page, std::span<const PageSpan> spans);
  // The batch's table of journaled parts ends; what a large batch's lists took goes back.
  void ForgetJournaledParts();

  TLDBDatabaseFile file_;
  TLDBRollbackJournal journal_{file_};
  // In a batch, the pages of which the journal holds the changed parts only.
  JournaledPageParts journaledParts_;
  // The old images a commit reads to find the parts it changed, and the parts and written
  // spans of one page (a few each). Kept from commit to commit within the room a batch's list
  // may keep: each is read or copied over whole, so a commit neither allocates nor clears them
  // again, and a read longer than that room takes new room without zeroing it first.
  struct JournalReads {
    BatchList<NewPageImage> Pages;  // the pages of one read, at most 64
    BatchBytes OldImages;
    std::vector<ByteRange> Parts;
    std::vector<ByteRange> Spans;
  } journalReads_;
  // The parts of one write of whole pages, and which of them were enciphered for it; kept as
  // journalReads_ is.
  struct WholePageWrites {
    std::vector<iovec> Parts;
    std::vector<char> Encrypted;
  } wholePageWrites_;
  std::unique_ptr<TLDBDatabaseFreeSpaceManager> freeSpace_;
  DatabaseFileHeader header_ = DatabaseFileHeader::ForNewFile();
  // The header's bytes as the file holds them, from the last read or write of them: the old
  // image a batch journals, without reading it again. Of a file other processes write it is
  // kept only while the database lock is held.
  std::optional<std::array<std::uint8_t, DatabaseFileHeader::kSize>> headerOnDisk_;
  DatabaseSecurityBlock security_;
  std::int16_t lockAreaLength_ = 20;
  TLDBPassword password_;
  std::int32_t databaseLockDepth_ = 0;
  // The readers' turn before the owner's next batch.
  TLDBReadersTurn batchReadersTurn_;
  TLDBReadersGiveWay readersGiveWay_;
  // The counter as ReadSettledChangeCounter last read it, to tell another program's next commit
  // (the header's, before the first read).
  std::optional<std::int32_t> settledCounterSeen_;
  bool undoPending_ = false;  // a batch of this object failed and is not undone yet
  // The header's change counter as this object last read or wrote it.
  std::optional<std::int32_t> headerCounterSeen_;
  // Rises each time this object learns that the file was put back (PutBackLearnt).
  std::uint64_t putBacksLearnt_ = 0;
  std::function<void()> onPutBack_;
  const ReadersLockOut* readersLockOut_ = nullptr;  // of the commit under way, if any
  bool journalSyncedByCommit_ = false;               // while a JournalSyncedAfterCommitLocks lives
  // The change counters the file went from and to by this object's last batches that ended,
  // one after the other with no other program's commit between them: each batch raises the
  // counter by one, so the run went through every value from From to To.
  struct CounterStep {
    std::int32_t From;
    std::int32_t To;
  };
  std::optional<CounterStep> lastBatch_;
  bool exclusive_ = false;
  bool multiUser_ = false;
  std::uint16_t pageSize_ = kDefaultPageSize;
  std::int64_t headerPosition_ = 0;
  std::int64_t securityBlockPosition_ = 76;
  std::int64_t lockAreaPosition_ = 356;
  std::int64_t nextObjectIDPosition_ = 376;
  std::int64_t page0Position_ = 380;
};

}  // namespace ldb
