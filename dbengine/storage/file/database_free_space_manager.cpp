#include "dbengine/storage/file/database_free_space_manager.h"

#include <algorithm>
#include <random>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/thread_random.h"

namespace ldb {
namespace {

constexpr std::uint8_t kAllUsed = 255;

// A flag of the manager set for as long as one lives (when `set`), and cleared after: of
// deferWrites_, changes to the kept pages stay in memory meanwhile.
class FlagWhileAlive {
public:
  explicit FlagWhileAlive(bool& flag, bool set = true) : flag_(flag) { flag_ = set; }
  ~FlagWhileAlive() { flag_ = false; }
  FlagWhileAlive(const FlagWhileAlive&) = delete;
  FlagWhileAlive& operator=(const FlagWhileAlive&) = delete;

private:
  bool& flag_;
};

}  // namespace

TLDBDatabaseFreeSpaceManager::TLDBDatabaseFreeSpaceManager(TLDBDiskPageFile& file)
    : file_(file),
      pageDataSize_(file.PageDataSize()),
      pagesPerExtent_(file.GetDatabaseHeader().PagesPerExtent),
      pagesPerPFS_(static_cast<std::int64_t>(pageDataSize_) * 8),
      extentsPerEAM_(static_cast<std::int64_t>(pageDataSize_) * 4),
      pagesPerEAM_(extentsPerEAM_ * pagesPerExtent_),
      lastUsedPage_(file.GetDatabaseHeader().LastUsedPage),
      pageCount_(file.GetDatabaseHeader().PageCount) {}

bool TLDBDatabaseFreeSpaceManager::IsSystemPage(std::int32_t pageNo) const {
  // Two divisions for the four remainders, as every page read asks: p - 1 is a multiple of n
  // when p % n, which lies between -n and n, is 1 or 1 - n.
  const std::int64_t p = pageNo;
  const std::int64_t pfs = p % pagesPerPFS_;
  const std::int64_t eam = p % pagesPerEAM_;
  const auto followsMultiple = [](std::int64_t remainder, std::int64_t n) {
    return remainder == 1 || remainder == 1 - n;
  };
  return pfs == 0 || eam == 0 || (followsMultiple(pfs, pagesPerPFS_) && followsMultiple(eam, pagesPerEAM_));
}

void TLDBDatabaseFreeSpaceManager::CheckNotSystemPage(std::int32_t pageNo) const {
  if (IsSystemPage(pageNo))
    throw ELDBException::CreateFmt(EngineError::CannotDeleteFreeSpacePage, "Cannot delete PFS or EAM page. PageNo=%d",
                                   pageNo);
}

std::int32_t TLDBDatabaseFreeSpaceManager::GrowthStep() const {
  if (pageCount_ == 0) return 6;
  return static_cast<std::int32_t>(std::max<std::int64_t>(pageCount_ / 10, pagesPerExtent_));
}

std::int32_t TLDBDatabaseFreeSpaceManager::EAMPageNumber(std::int32_t index) const {
  const std::int64_t at = index * pagesPerEAM_;
  return static_cast<std::int32_t>(at % pagesPerPFS_ == 0 ? at + 1 : at);
}

TLDBDatabaseFreeSpaceManager::FSMPage TLDBDatabaseFreeSpaceManager::NewFSMPage(std::int32_t pageNo, PageType type) {
  FSMPage page{pageNo, std::vector<std::uint8_t>(file_.PageSize(), 0), true};
  PageHeader header;
  header.Type = static_cast<std::uint16_t>(type);
  header.ToBytes(page.bytes.data());
  page.Data()[0] = 1;  // the first page it covers (itself, or its extent) is in use
  return page;
}

TLDBDatabaseFreeSpaceManager::FSMPage& TLDBDatabaseFreeSpaceManager::ReadFSMPage(std::int32_t pageNo, PageType type,
                                                                                 EngineError wrongTypeCode) {
  FSMPage* page = HeldPage(pageNo);
  if (page == nullptr) {
    page = &FreeRoom();
    page->number = -1;  // until it holds what the file holds
    page->changed = false;
    page->bytes.assign(file_.PageSize(), 0);
    PageHeader().ToBytes(page->bytes.data());
    file_.ReadPage(pageNo, page->bytes.data());
    page->number = pageNo;
    ++heldCount_;
  }
  CheckPageType(PageHeader::FromBytes(page->bytes.data()).Type, static_cast<std::uint16_t>(type), wrongTypeCode);
  return *page;
}

void TLDBDatabaseFreeSpaceManager::ReleaseFSMPage(FSMPage& page) {
  if (!page.changed) return;
  // While writes are deferred the page is kept, its changed flag set, until WriteKept.
  if (!deferWrites_) file_.WritePage(page.number, page.bytes.data(), false);
  // A page built anew is held from now on like one read.
  FSMPage* held = HeldPage(page.number);
  if (held == nullptr) {
    held = &FreeRoom();
    ++heldCount_;
  }
  if (held != &page) {
    held->number = page.number;
    held->bytes = page.bytes;
  }
  held->changed = deferWrites_;
  page.changed = deferWrites_;
}

TLDBDatabaseFreeSpaceManager::FSMPage& TLDBDatabaseFreeSpaceManager::FreeRoom() {
  // A room that an earlier hold used takes the page, its buffer kept.
  if (heldCount_ == heldPages_.size()) heldPages_.emplace_back();
  return heldPages_[heldCount_];
}

TLDBDatabaseFreeSpaceManager::FSMPage* TLDBDatabaseFreeSpaceManager::HeldPage(std::int32_t pageNo) {
  for (std::size_t i = 0; i < heldCount_; ++i)
    if (heldPages_[i].number == pageNo) return &heldPages_[i];
  return nullptr;
}

bool TLDBDatabaseFreeSpaceManager::KeepsChanges() const {
  return !file_.SharedWithOtherProcesses() && !file_.IsReadOnly();
}

void TLDBDatabaseFreeSpaceManager::LoadCounters() {
  // A kept file's header in memory is the one the file will get.
  if (!KeepsChanges()) file_.ReadHeader();
  lastUsedPage_ = file_.Header().LastUsedPage;
  pageCount_ = file_.Header().PageCount;
}

void TLDBDatabaseFreeSpaceManager::SaveCounters() {
  DatabaseFileHeader& header = file_.Header();
  if (header.LastUsedPage == lastUsedPage_ && header.PageCount == pageCount_ && !countersUnwritten_) return;
  header.LastUsedPage = lastUsedPage_;
  header.PageCount = pageCount_;
  if (deferWrites_) {
    countersUnwritten_ = true;
    return;
  }
  if (!headerWrittenByCaller_) file_.WriteHeader();
  countersUnwritten_ = false;
}

void TLDBDatabaseFreeSpaceManager::WriteKeptPages() {
  for (std::size_t i = 0; i < heldCount_; ++i) ReleaseFSMPage(heldPages_[i]);
}

void TLDBDatabaseFreeSpaceManager::WriteKept(KeptCounters counters) {
  bool kept = countersUnwritten_;
  for (std::size_t i = 0; i < heldCount_ && !kept; ++i) kept = heldPages_[i].changed;
  if (!kept) return;
  const FlagWhileAlive headerByCaller(headerWrittenByCaller_, counters == KeptCounters::InHeaderHeld);
  UnderDatabaseLock(EngineError::FreeSpaceLockedForAllocation, [] { return 0; });
}

void TLDBDatabaseFreeSpaceManager::ForgetKept() {
  heldCount_ = 0;
  countersUnwritten_ = false;
}

std::vector<std::int32_t> TLDBDatabaseFreeSpaceManager::KeptPages() const {
  std::vector<std::int32_t> pages;
  for (std::size_t i = 0; i < heldCount_; ++i)
    if (heldPages_[i].changed) pages.push_back(heldPages_[i].number);
  return pages;
}

bool TLDBDatabaseFreeSpaceManager::FileHoldsFSMPage(std::int32_t pageNo, PageType type,
                                                   std::vector<std::uint8_t>& bytes) {
  bytes.assign(file_.PageSize(), 0);
  return file_.ReadPage(pageNo, bytes.data()) &&
         PageHeader::FromBytes(bytes.data()).Type == static_cast<std::uint16_t>(type);
}

void TLDBDatabaseFreeSpaceManager::MendAfterStop() {
  file_.TakeDatabaseLock(EngineError::CannotLockDatabaseToOpen);
  struct Unlock {
    TLDBDiskPageFile& file;
    ~Unlock() { file.UnlockDatabase(); }
  } unlock{file_};
  // Another process sharing the file may have allocated since the open read the header.
  LoadCounters();
  const std::int32_t counted = pageCount_;
  std::vector<std::uint8_t> pfs;
  const std::int32_t count = PagesBeforeMissingMapPage(counted, pfs);
  // Marks of pages past the counted ones lie in the last PFS page alone: each PFS page's
  // pages are counted whole before the next one is built.
  bool pfsChanged = false;
  const std::int64_t pfsFirst = count > 0 ? ((count - 1) / pagesPerPFS_) * pagesPerPFS_ : 0;
  if (count > 0) {
    std::uint8_t* bits = pfs.data() + kPageHeaderSize;
    for (std::int64_t page = count; page < pfsFirst + pagesPerPFS_; ++page) {
      const std::int64_t bit = page - pfsFirst;
      const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
      if (bits[bit / 8] & mask) {
        bits[bit / 8] = static_cast<std::uint8_t>(bits[bit / 8] & ~mask);
        pfsChanged = true;
      }
    }
  }
  // The last page marked used, from the last PFS page down.
  std::int32_t lastUsed = -1;
  std::vector<std::uint8_t> lower;
  for (std::int64_t first = pfsFirst; count > 0 && first >= 0 && lastUsed == -1; first -= pagesPerPFS_) {
    const std::uint8_t* bits = pfs.data() + kPageHeaderSize;
    if (first != pfsFirst) {
      if (!FileHoldsFSMPage(static_cast<std::int32_t>(first), PageType::PFS, lower)) break;
      bits = lower.data() + kPageHeaderSize;
    }
    for (std::int64_t page = std::min<std::int64_t>(first + pagesPerPFS_, count) - 1; page >= first; --page) {
      const std::int64_t bit = page - first;
      if (((bits[bit / 8] >> (bit % 8)) & 1) && !IsSystemPage(static_cast<std::int32_t>(page))) {
        lastUsed = static_cast<std::int32_t>(page);
        break;
      }
    }
  }
  std::vector<FSMPage> mendedEAM = ExtentMapsOutOfStep(count, pfsFirst, pfs);
  if (count == counted && lastUsed == lastUsedPage_ && !pfsChanged && mendedEAM.empty()) return;
  file_.RunBatchWrite([&] {
    if (pfsChanged) file_.WritePage(static_cast<std::int32_t>(pfsFirst), pfs.data(), false);
    for (FSMPage& eamPage : mendedEAM) file_.WritePage(eamPage.number, eamPage.bytes.data(), false);
    file_.Header().PageCount = count;
    file_.Header().LastUsedPage = lastUsed;
  });
  ForgetKept();
  pageCount_ = count;
  lastUsedPage_ = lastUsed;
}

std::int32_t TLDBDatabaseFreeSpaceManager::PagesBeforeMissingMapPage(std::int32_t count,
                                                                    std::vector<std::uint8_t>& lastPFS) {
  std::vector<std::uint8_t> eam;
  // The last PFS page and EAM page counted; nothing committed lies from a missing one on.
  while (count > 0) {
    const std::int32_t pfsNo = PFSPageNumber(static_cast<std::int32_t>((count - 1) / pagesPerPFS_));
    const std::int32_t eamNo = EAMPageNumber(static_cast<std::int32_t>((count - 1) / pagesPerEAM_));
    if (!FileHoldsFSMPage(pfsNo, PageType::PFS, lastPFS)) {
      count = pfsNo;
    } else if (eamNo < count && !FileHoldsFSMPage(eamNo, PageType::EAM, eam)) {
      count = eamNo;
    } else {
      break;
    }
  }
  return count;
}

std::vector<TLDBDatabaseFreeSpaceManager::FSMPage> TLDBDatabaseFreeSpaceManager::ExtentMapsOutOfStep(
    std::int32_t count, std::int64_t lastPFSFirst, const std::vector<std::uint8_t>& lastPFS) {
  std::vector<FSMPage> mended;
  std::vector<std::uint8_t> pfs;
  std::int64_t pfsFirst = -1;
  bool pfsRead = false;
  for (std::int64_t index = 0; index * pagesPerEAM_ < count; ++index) {
    FSMPage eam{EAMPageNumber(static_cast<std::int32_t>(index)), {}, false};
    if (eam.number >= count || !FileHoldsFSMPage(eam.number, PageType::EAM, eam.bytes)) continue;
    // Extents past the counted pages too: a rollback that cut the file leaves their entries as
    // they were, and a growth counts their pages again, all free, without reading them.
    for (std::int64_t k = 0; k < extentsPerEAM_; ++k) {
      const std::int64_t firstPage = (index * extentsPerEAM_ + k) * pagesPerExtent_;
      std::int64_t usedCount = 0;
      bool known = true;
      for (std::int64_t page = firstPage; page < firstPage + pagesPerExtent_ && page < count && known; ++page) {
        const std::int64_t first = page / pagesPerPFS_ * pagesPerPFS_;
        if (first != pfsFirst) {
          pfsFirst = first;
          if (first == lastPFSFirst) pfs = lastPFS;
          pfsRead = first == lastPFSFirst || FileHoldsFSMPage(static_cast<std::int32_t>(first), PageType::PFS, pfs);
        }
        // An extent whose PFS page cannot be read is left as it is: that is damage, not a stop.
        known = pfsRead;
        const std::int64_t bit = page - first;
        if (known && ((pfs[static_cast<std::size_t>(kPageHeaderSize + bit / 8)] >> (bit % 8)) & 1)) ++usedCount;
      }
      if (known && StoreExtentEntry(eam.Data(), k, ExtentEntry(usedCount, pagesPerExtent_))) eam.changed = true;
    }
    if (eam.changed) mended.push_back(std::move(eam));
  }
  return mended;
}

template <class Work>
std::int32_t TLDBDatabaseFreeSpaceManager::UnderDatabaseLock(EngineError lockedCode, Work&& work) {
  file_.TakeDatabaseLock(lockedCode);
  std::int32_t result = -1;
  const bool keeps = KeepsChanges();
  if (!keeps) heldCount_ = 0;
  // Nothing read outlives the lock where another process may change the pages once it is gone.
  struct HeldUntilUnlock {
    TLDBDatabaseFreeSpaceManager& manager;
    bool keeps;
    ~HeldUntilUnlock() {
      if (!keeps) manager.heldCount_ = 0;
    }
  } held{*this, keeps};
  try {
    LoadCounters();
    // What allocations kept back goes first; this hold writes its own changes at once.
    WriteKeptPages();
    result = work();
  } catch (...) {
    // The counters of what was already written are kept; the lock goes in every case.
    try {
      SaveCounters();
    } catch (const ELDBException&) {
    }
    file_.UnlockDatabase();
    throw;
  }
  try {
    SaveCounters();
  } catch (...) {
    file_.UnlockDatabase();
    throw;
  }
  file_.UnlockDatabase();
  return result;
}

std::int32_t TLDBDatabaseFreeSpaceManager::AllocatePage() {
  if (KeepsChanges()) return AllocateKept();
  if (pageRunDepth_ > 0) return AllocateFromRun();
  return UnderDatabaseLock(EngineError::FreeSpaceLockedForAllocation, [this] { return TakeFreePage(); });
}

std::int32_t TLDBDatabaseFreeSpaceManager::TakeFreePage() {
  std::int32_t page = FindFreePage();
  if (page == -1) page = GrowAndAllocate();
  lastUsedPage_ = std::max(lastUsedPage_, page);
  return page;
}

std::int32_t TLDBDatabaseFreeSpaceManager::AllocateFromRun() {
  if (reserveNext_ == reserved_.size()) {
    reserved_.clear();
    reserveNext_ = 0;
    ReservePages(nextRunSize_);
    nextRunSize_ = std::min(2 * nextRunSize_, kLargestPageRun);
  }
  return reserved_[reserveNext_++];
}

void TLDBDatabaseFreeSpaceManager::ReservePages(std::int32_t count) {
  std::vector<std::int32_t> pages;
  pages.reserve(static_cast<std::size_t>(count));
  UnderDatabaseLock(EngineError::FreeSpaceLockedForAllocation, [&] {
    {
      // Each free-space page is written once, after the last page it marks.
      const FlagWhileAlive deferred(deferWrites_);
      for (std::int32_t i = 0; i < count; ++i) pages.push_back(TakeFreePage());
    }
    WriteKeptPages();
    return 0;
  });
  // Only pages whose marks reached the file are handed out.
  reserved_.insert(reserved_.end(), pages.begin(), pages.end());
}

void TLDBDatabaseFreeSpaceManager::EndPageRun() noexcept {
  if (pageRunDepth_ > 0 && --pageRunDepth_ > 0) return;
  nextRunSize_ = 1;
  if (reserveNext_ == reserved_.size()) return;
  try {
    FreeReserve();
  } catch (...) {
    // The free-space pages may have reached the file in part: no page of the reserve is
    // handed out again. Those still marked in use stay so, as a writer that stops leaves
    // the pages of its changes.
    reserved_.clear();
    reserveNext_ = 0;
  }
}

void TLDBDatabaseFreeSpaceManager::FreeReserve() {
  UnderDatabaseLock(EngineError::FreeSpaceLockedForRelease, [this] {
    {
      const FlagWhileAlive deferred(deferWrites_);
      for (std::size_t i = reserveNext_; i < reserved_.size(); ++i) SetPageUsed(reserved_[i], false);
    }
    WriteKeptPages();
    // The reserve ends the used pages when the build took fewer than it reserved last.
    lastUsedPage_ = FindLastUsedPage();
    TruncateTail();
    return 0;
  });
  reserved_.clear();
  reserveNext_ = 0;
}

std::int32_t TLDBDatabaseFreeSpaceManager::AllocateKept() {
  LoadCounters();
  const FlagWhileAlive deferred(deferWrites_);
  std::int32_t page = FindFreePage();
  if (page == -1) page = GrowAndAllocate();
  lastUsedPage_ = std::max(lastUsedPage_, page);
  SaveCounters();
  return page;
}

void TLDBDatabaseFreeSpaceManager::FreePage(std::int32_t pageNo, bool insideBatch) {
  if (insideBatch && KeepsChanges() && FreeKept(pageNo)) return;
  UnderDatabaseLock(EngineError::FreeSpaceLockedForRelease, [this, pageNo] {
    SetPageUsed(pageNo, false);
    // Only the last used page going moves the end of the used pages back.
    if (pageNo >= lastUsedPage_) lastUsedPage_ = FindLastUsedPage();
    TruncateTail();
    return 0;
  });
}

bool TLDBDatabaseFreeSpaceManager::FreeKept(std::int32_t pageNo) {
  LoadCounters();
  if (pageNo >= lastUsedPage_ || pageCount_ - 1 - lastUsedPage_ >= GrowthStep()) return false;
  const FlagWhileAlive deferred(deferWrites_);
  SetPageUsed(pageNo, false);
  return true;
}

std::int32_t TLDBDatabaseFreeSpaceManager::FindFreePage() {
  if (lastUsedPage_ == -1) return -1;
  const auto lastEAM = static_cast<std::int32_t>(lastUsedPage_ / pagesPerEAM_);
  std::int32_t page = FindFreePageInEAM(lastEAM);
  if (page == -1 && lastEAM > 0) {
    // One other EAM page, drawn at random, keeps a search from reading every EAM page of a
    // large file; any of the others may be drawn.
    page = FindFreePageInEAM(std::uniform_int_distribution<std::int32_t>(0, lastEAM - 1)(Random()));
  }
  if (page != -1) SetPageUsed(page, true);
  return page;
}

std::int32_t TLDBDatabaseFreeSpaceManager::FindFreePageInEAM(std::int32_t eamIndex) {
  FSMPage& eam = ReadFSMPage(EAMPageNumber(eamIndex), PageType::EAM, EngineError::CannotReadExtentMapToFindFreePage);
  std::int64_t extent = -1;
  for (std::int32_t byte = 0; byte < pageDataSize_ && extent == -1; ++byte) {
    const std::uint8_t value = eam.Data()[byte];
    if (value == kAllUsed) continue;
    for (std::int32_t entry = 0; entry < 4; ++entry) {
      if (((value >> (2 * entry)) & 3) < 2) {
        extent = eamIndex * extentsPerEAM_ + 4 * byte + entry;
        break;
      }
    }
    if (extent == -1) return -1;
  }
  std::int32_t first = 0;
  std::int32_t last = 0;
  if (extent == -1 || !ExtentPFSRange(extent, first, last)) return -1;
  std::int64_t candidate = -1;
  for (std::int32_t index = first; index <= last; ++index) {
    FSMPage& pfs = ReadFSMPage(PFSPageNumber(index), PageType::PFS, EngineError::CannotReadExtentMapToFindFreePage);
    for (std::int32_t byte = 0; byte < pageDataSize_; ++byte) {
      const std::uint8_t value = pfs.Data()[byte];
      if (value == kAllUsed) continue;
      std::int32_t bit = 0;
      while ((value >> bit) & 1) ++bit;
      candidate = index * pagesPerPFS_ + 8 * byte + bit;
      break;
    }
  }
  // A free page at a free-space page's position is one whose EAM page is not built yet (with
  // an odd number of pages per extent it can lie inside an existing PFS page's range): growing
  // builds it instead of handing its place out.
  if (candidate < 0 || candidate >= pageCount_ || IsSystemPage(static_cast<std::int32_t>(candidate))) return -1;
  return static_cast<std::int32_t>(candidate);
}

bool TLDBDatabaseFreeSpaceManager::ExtentPFSRange(std::int64_t extent, std::int32_t& first, std::int32_t& last) const {
  first = static_cast<std::int32_t>(extent * pagesPerExtent_ / pagesPerPFS_);
  last = static_cast<std::int32_t>(((extent + 1) * pagesPerExtent_ - 1) / pagesPerPFS_);
  // PFS pages that do not exist yet are left out.
  if (first * pagesPerPFS_ >= lastUsedPage_) return false;
  while (last * pagesPerPFS_ >= lastUsedPage_) --last;
  return last >= first;
}

std::int32_t TLDBDatabaseFreeSpaceManager::FindLastUsedPage() {
  for (auto index = static_cast<std::int32_t>(lastUsedPage_ / pagesPerPFS_); index >= 0; --index) {
    FSMPage& pfs = ReadFSMPage(PFSPageNumber(index), PageType::PFS, EngineError::CannotReadPageFreeSpaceToFindLastUsed);
    for (std::int32_t byte = pageDataSize_ - 1; byte >= 0; --byte) {
      // Freeing pages runs this search each time, and the map's end is mostly free pages.
      if (pfs.Data()[byte] == 0) continue;
      for (std::int32_t bit = 7; bit >= 0; --bit) {
        if (!((pfs.Data()[byte] >> bit) & 1)) continue;
        const std::int64_t page = index * pagesPerPFS_ + 8 * byte + bit;
        if (!IsSystemPage(static_cast<std::int32_t>(page))) return static_cast<std::int32_t>(page);
      }
    }
  }
  return -1;
}

void TLDBDatabaseFreeSpaceManager::SetPageUsed(std::int32_t pageNo, bool used) {
  SetPFSBit(pageNo, used);
  UpdateExtentEntry(pageNo);
}

void TLDBDatabaseFreeSpaceManager::SetPFSBit(std::int32_t pageNo, bool used) {
  if (pageNo < 0 || pageNo >= pageCount_) {
    throw ELDBException::CreateFmt(EngineError::PageNotAddressable, "Page: %d cannot be addressed. TotalPageCount=%d",
                                   pageNo, pageCount_);
  }
  FSMPage& pfs = ReadFSMPage(PFSPageNumber(static_cast<std::int32_t>(pageNo / pagesPerPFS_)), PageType::PFS,
                             EngineError::CannotReadPageFreeSpaceToMarkPage);
  const std::int64_t bit = pageNo % pagesPerPFS_;
  std::uint8_t& byte = pfs.Data()[bit / 8];
  const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
  if (used && (byte & mask))
    throw ELDBException::CreateFmt(EngineError::PageAlreadyUsed, "Page: %d already used", pageNo);
  if (!used && !(byte & mask))
    throw ELDBException::CreateFmt(EngineError::PageAlreadyFree, "Page: %d already free", pageNo);
  byte = static_cast<std::uint8_t>(used ? byte | mask : byte & ~mask);
  pfs.changed = true;
  ReleaseFSMPage(pfs);
}

void TLDBDatabaseFreeSpaceManager::UpdateExtentEntry(std::int32_t pageNo) {
  if (pageNo < 0 || pageNo >= pageCount_) {
    throw ELDBException::CreateFmt(EngineError::ExtentNotAddressable, "Page: %d cannot be addressed. TotalPageCount=%d",
                                   pageNo, pageCount_);
  }
  FSMPage& eam = ReadFSMPage(EAMPageNumber(static_cast<std::int32_t>(pageNo / pagesPerEAM_)), PageType::EAM,
                             EngineError::CannotReadExtentMapToUpdateExtent);
  const std::int64_t extent = pageNo / pagesPerExtent_;
  std::int32_t usedCount = 0;
  std::int32_t freeCount = 0;
  const FSMPage* pfs = nullptr;  // the pages of an extent share their PFS page
  for (std::int64_t page = extent * pagesPerExtent_; page < (extent + 1) * pagesPerExtent_; ++page) {
    (IsPageUsed(static_cast<std::int32_t>(page), pfs) ? usedCount : freeCount)++;
    if (usedCount > 0 && freeCount > 0) break;
  }
  if (StoreExtentEntry(eam.Data(), extent % extentsPerEAM_, ExtentEntry(usedCount, pagesPerExtent_)))
    eam.changed = true;
  ReleaseFSMPage(eam);
}

std::uint8_t TLDBDatabaseFreeSpaceManager::ExtentEntry(std::int64_t pagesUsed, std::int64_t pagesPerExtent) {
  return pagesUsed == 0 ? 0 : pagesUsed == pagesPerExtent ? 3 : 1;
}

bool TLDBDatabaseFreeSpaceManager::StoreExtentEntry(std::uint8_t* eamData, std::int64_t extentInPage,
                                                    std::uint8_t entry) {
  std::uint8_t& byte = eamData[extentInPage / 4];
  const int shift = static_cast<int>(2 * (extentInPage % 4));
  const auto updated = static_cast<std::uint8_t>((byte & ~(3u << shift)) | (entry << shift));
  if (updated == byte) return false;
  byte = updated;
  return true;
}

bool TLDBDatabaseFreeSpaceManager::IsPageUsed(std::int32_t pageNo, const FSMPage*& pfs) {
  const std::int64_t pfsPage = (pageNo / pagesPerPFS_) * pagesPerPFS_;
  if (pfsPage > lastUsedPage_) return false;
  if (pfs == nullptr || pfs->number != pfsPage)
    pfs = &ReadFSMPage(static_cast<std::int32_t>(pfsPage), PageType::PFS, EngineError::PageNotAddressable);
  const std::int64_t bit = pageNo % pagesPerPFS_;
  return (pfs->Data()[bit / 8] >> (bit % 8)) & 1;
}

std::int32_t TLDBDatabaseFreeSpaceManager::GrowAndAllocate() {
  const bool isNew = lastUsedPage_ == -1;
  const auto oldPFS = isNew ? -1 : static_cast<std::int32_t>(lastUsedPage_ / pagesPerPFS_);
  const auto oldEAM = isNew ? -1 : static_cast<std::int32_t>(lastUsedPage_ / pagesPerEAM_);
  std::int32_t candidate = lastUsedPage_ + 1;
  while (IsSystemPage(candidate)) ++candidate;
  // One growth step suffices unless the pages per extent are very few; the file must reach
  // past the candidate either way.
  do {
    file_.GrowFile(GrowthStep());
    pageCount_ = file_.Header().PageCount;
  } while (pageCount_ <= candidate);

  std::vector<std::int32_t> builtPFS;
  std::vector<std::int32_t> builtEAM;
  const auto newPFS = static_cast<std::int32_t>(candidate / pagesPerPFS_);
  for (std::int32_t index = oldPFS + 1; index <= newPFS; ++index) {
    FSMPage page = NewFSMPage(PFSPageNumber(index), PageType::PFS);
    ReleaseFSMPage(page);
    builtPFS.push_back(page.number);
  }
  const auto newEAM = static_cast<std::int32_t>(candidate / pagesPerEAM_);
  for (std::int32_t index = oldEAM + 1; index <= newEAM; ++index) {
    FSMPage page = NewFSMPage(EAMPageNumber(index), PageType::EAM);
    ReleaseFSMPage(page);
    builtEAM.push_back(page.number);
  }
  lastUsedPage_ = candidate;
  for (std::int32_t page : builtPFS) lastUsedPage_ = std::max(lastUsedPage_, page);
  for (std::int32_t page : builtEAM) lastUsedPage_ = std::max(lastUsedPage_, page);
  while (IsSystemPage(lastUsedPage_)) ++lastUsedPage_;
  for (std::int32_t page : builtEAM) SetPFSBit(page, true);
  for (std::int32_t page : builtPFS) UpdateExtentEntry(page);
  SetPageUsed(lastUsedPage_, true);
  return lastUsedPage_;
}

void TLDBDatabaseFreeSpaceManager::TruncateTail() {
  const std::int32_t step = GrowthStep();
  const std::int32_t freeAtEnd = pageCount_ - 1 - lastUsedPage_;
  if (freeAtEnd < step) return;
  // The header the cut writes first counts the used pages as they now are.
  file_.Header().LastUsedPage = lastUsedPage_;
  file_.ShrinkFile((freeAtEnd / step) * step);
  heldCount_ = 0;  // some may lie past the new end
  pageCount_ = file_.Header().PageCount;
}

}  // namespace ldb
