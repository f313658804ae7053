#pragma once
// Which pages of a database file are in use: PFS pages keep one bit per page, EAM pages two
// bits per extent (a run of pages-per-extent pages: 0 nothing used, 1 some, 3 all). Hands out
// page numbers, takes freed pages back, grows the file when no free page is left and shrinks
// it by whole growth steps when enough pages at its end are free. Its pages are read from the
// file once per hold of the database lock and written at once, under that lock, so processes
// sharing the file see each other's allocations. A file that no other process shares keeps
// them instead: see KeepsChanges.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/file/page_header.h"

namespace ldb {

class TLDBDiskPageFile;

class TLDBDatabaseFreeSpaceManager {
public:
  explicit TLDBDatabaseFreeSpaceManager(TLDBDiskPageFile& file);

  // A page number for a new page, now marked in use.
  std::int32_t AllocatePage();
  // A build of many new pages begins or ends (an end follows each begin; builds may nest). On
  // a file shared with other processes each allocation would take the database lock, read
  // and write the free-space pages and the header: during a build, allocations instead take
  // pages reserved together under one hold, each reserve twice as many pages as the one
  // before, up to kLargestPageRun. The pages reserved are marked in use in the file as any
  // allocation's are; those left when the outermost build ends are freed again under one
  // hold (should that fail, those still marked stay so, as after a writer that stopped).
  void BeginPageRun() { ++pageRunDepth_; }
  void EndPageRun() noexcept;
  // Marks the page free. Inside a batch of writes, which writes what was kept before it ends,
  // a file that no other process shares keeps the change (see KeepsChanges).
  void FreePage(std::int32_t pageNo, bool insideBatch);

  bool IsSystemPage(std::int32_t pageNo) const;
  // 30434 for a PFS or EAM page.
  void CheckNotSystemPage(std::int32_t pageNo) const;
  std::int32_t GrowthStep() const;

  // The pages an EAM page of the index and a PFS page of the index stand at.
  std::int32_t EAMPageNumber(std::int32_t index) const;
  std::int32_t PFSPageNumber(std::int32_t index) const { return static_cast<std::int32_t>(index * pagesPerPFS_); }
  // The PFS and the EAM page that keep the state of a page.
  std::array<std::int32_t, 2> MapPagesOf(std::int32_t pageNo) const {
    return {PFSPageNumber(static_cast<std::int32_t>(pageNo / pagesPerPFS_)),
            EAMPageNumber(static_cast<std::int32_t>(pageNo / pagesPerEAM_))};
  }

  // The EAM entry of an extent with `pagesUsed` of its `pagesPerExtent` pages in use.
  static std::uint8_t ExtentEntry(std::int64_t pagesUsed, std::int64_t pagesPerExtent);

  bool GetSkipPageChecks() const { return skipPageChecks_; }
  void SetSkipPageChecks(bool skip) { skipPageChecks_ = skip; }

  // How WriteKept leaves the header's counters: written to the file, or set in the header held
  // for the caller, who writes it next (a batch's end, which writes the header once).
  enum class KeptCounters { Written, InHeaderHeld };
  // Writes what allocations kept back (free-space pages and the header's counters), under
  // the database lock; at the end of a batch of writes, and before anything reads the header
  // or the pages from the file.
  void WriteKept(KeptCounters counters = KeptCounters::Written);
  // Drops the pages kept between holds: the file's were put back by a rolled-back journal.
  void ForgetKept();
  // The free-space pages WriteKept would write.
  std::vector<std::int32_t> KeptPages() const;

  // Run by a writer's open. Allocations, growth and a rollback's frees reach the file outside
  // any batch, unsynced, and a writer may stop between their writes, or a power loss keep
  // some of them and not others. Nothing committed depends on them, but the counters must
  // hold what the pages say: the pages counted end before any free-space page a growth
  // counted but never wrote, no page past them is marked used, the last used page is the
  // last one marked, and each extent's EAM entry agrees with its pages' PFS bits (a writer
  // may stop between writing the one and the other). Under the database lock no live writer
  // is between the two. Where the file holds otherwise it is put right in a batch of writes.
  // Pages marked used by a transaction that never committed stay so.
  void MendAfterStop();
  // Of the first `count` pages, those before the first PFS or EAM page at their end that the
  // file does not hold: a growth counts its pages before it builds the free-space pages among
  // them, each only once an allocation reaches its range, and a writer may stop between the
  // two, so nothing committed lies from a missing one on. Reads the file only; `lastPFS` gets
  // the PFS page of the last page kept.
  std::int32_t PagesBeforeMissingMapPage(std::int32_t count, std::vector<std::uint8_t>& lastPFS);

  std::int32_t LastUsedPage() const { return lastUsedPage_; }
  std::int32_t PageCount() const { return pageCount_; }

private:
  struct FSMPage {
    std::int32_t number = -1;
    std::vector<std::uint8_t> bytes;
    bool changed = false;
    std::uint8_t* Data() { return bytes.data() + kPageHeaderSize; }
    const std::uint8_t* Data() const { return bytes.data() + kPageHeaderSize; }
  };

  FSMPage NewFSMPage(std::int32_t pageNo, PageType type);
  // The page as held for this hold of the database lock, read from the file the first time.
  FSMPage& ReadFSMPage(std::int32_t pageNo, PageType type, EngineError wrongTypeCode);
  void ReleaseFSMPage(FSMPage& page);
  // The page as this holder of the database lock last read or wrote it; null when it has not.
  FSMPage* HeldPage(std::int32_t pageNo);
  // The room after the pages held, not yet counted as held.
  FSMPage& FreeRoom();

  // On a file that no other process shares, nobody else reads or changes the free-space
  // pages or the counters: they are kept from one hold to the next, and an allocation takes
  // neither the lock nor a read or write of the file; one that finds no free page lengthens
  // the file and keeps the free-space pages it builds and the counters with the rest. What it
  // changed is written inside the next batch of writes, or before the next read of the header
  // or hold that shrinks the file. A writer that dies before then leaves its allocations
  // undone, as its pages hold nothing committed, and at most a file longer than its counted
  // pages.
  bool KeepsChanges() const;
  // The next reserved page, reserving a run of pages first when none is left.
  std::int32_t AllocateFromRun();
  // Marks `count` pages in use under one hold of the lock and adds them to the reserve.
  void ReservePages(std::int32_t count);
  // The reserved pages not handed out freed again, under one hold of the lock.
  void FreeReserve();
  // A free page marked in use, the file grown for it when none is left, with the lock held.
  std::int32_t TakeFreePage();
  // An allocation from the kept pages, growing them when none is free, without the lock.
  std::int32_t AllocateKept();
  // A page freed in the kept pages, without the lock; false when the end of the used pages
  // moves, which may shrink the file under the lock.
  bool FreeKept(std::int32_t pageNo);
  void WriteKeptPages();
  void LoadCounters();
  void SaveCounters();
  template <class Work>
  std::int32_t UnderDatabaseLock(EngineError lockedCode, Work&& work);

  std::int32_t FindFreePage();
  std::int32_t FindFreePageInEAM(std::int32_t eamIndex);
  bool ExtentPFSRange(std::int64_t extent, std::int32_t& first, std::int32_t& last) const;
  std::int32_t FindLastUsedPage();
  void SetPageUsed(std::int32_t pageNo, bool used);
  void SetPFSBit(std::int32_t pageNo, bool used);
  void UpdateExtentEntry(std::int32_t pageNo);
  // Sets the entry of the EAM page's `extentInPage`th extent; false when it was so already.
  static bool StoreExtentEntry(std::uint8_t* eamData, std::int64_t extentInPage, std::uint8_t entry);
  // `pfs` is the PFS page read last, read again only for a page another one maps.
  bool IsPageUsed(std::int32_t pageNo, const FSMPage*& pfs);
  std::int32_t GrowAndAllocate();
  // Whether the file holds a free-space page of the type at the page; a growth that stopped
  // may have counted one it never wrote.
  bool FileHoldsFSMPage(std::int32_t pageNo, PageType type, std::vector<std::uint8_t>& bytes);
  // The EAM pages of the first `count` pages whose entries, mended here, disagreed with the
  // PFS bits of their extents; `lastPFS` is the PFS page from `lastPFSFirst` as it is to be.
  std::vector<FSMPage> ExtentMapsOutOfStep(std::int32_t count, std::int64_t lastPFSFirst,
                                           const std::vector<std::uint8_t>& lastPFS);
  void TruncateTail();

  TLDBDiskPageFile& file_;
  std::int32_t pageDataSize_;
  std::int64_t pagesPerExtent_;   // E
  std::int64_t pagesPerPFS_;      // P
  std::int64_t extentsPerEAM_;    // X
  std::int64_t pagesPerEAM_;      // A
  std::int32_t lastUsedPage_;     // L
  std::int32_t pageCount_;        // C
  bool skipPageChecks_ = false;
  // While the database lock is held no other process changes the free-space pages: each is
  // read from the file once per hold and kept with what this manager wrote to it since. The
  // first heldCount_ are this hold's; the rest keep their buffers for later holds. A deque
  // keeps the pages in place while more are read.
  std::deque<FSMPage> heldPages_;
  std::size_t heldCount_ = 0;
  // An allocation of a kept file is running: changed pages stay in memory, changed flag set.
  bool deferWrites_ = false;
  bool countersUnwritten_ = false;  // the header's counters changed since it was written
  bool headerWrittenByCaller_ = false;  // while WriteKept leaves the counters in the header held
  // The builds under way (BeginPageRun), the pages reserved for them and not yet handed out
  // (from reserveNext_ on, in the order they were reserved), and the size of the next reserve.
  static constexpr std::int32_t kLargestPageRun = 1024;
  std::int32_t pageRunDepth_ = 0;
  std::vector<std::int32_t> reserved_;
  std::size_t reserveNext_ = 0;
  std::int32_t nextRunSize_ = 1;
};

}  // namespace ldb
