/*
 * Presents a chain of database pages as one fixed-size run of bytes that can be read, written and
 * locked by position. Create builds the chain and Open walks an existing one; both leave the page
 * numbers in pages_ and the length in size_, from which PlaceOf turns a position into a page and
 * an offset without reading the chain again. Reads, writes and region locks are split where they
 * cross a page. Locks on the file as a whole use the first two bytes of the start page, outside
 * the data positions. Operations on the contents need a successful Create or Open first.
 */
#include "dbengine/storage/file/internal_db_direct_access_file.h"

#include <algorithm>
#include <random>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/internal_file_header.h"

namespace ldb {
namespace {

std::int32_t RandomFileChangeCounter() {
  // One generator for each thread, seeded once, so calls from several threads share no state and
  // need no lock.
  static thread_local std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<std::int32_t>(0, 1073741822)(generator);
}

}  // namespace

TLDBInternalDBDirectAccessFile::TLDBInternalDBDirectAccessFile(TLDBDiskPageFile& file, PageType type)
    : file_(file), type_(type) {}

void TLDBInternalDBDirectAccessFile::RequireOpen(const char* operation) const {
  if (!IsOpen()) {
    throw ELDBException::CreateFmt(EngineError::InternalFileClosed,
                                   "Cannot perform this operation (%s) on closed internal file", operation);
  }
}

// Makes the chain in two passes: the pages are all allocated first, because each header stores the
// number of the page after it. With pages 7, 8 and 12 the headers get 8, 12 and -1.
void TLDBInternalDBDirectAccessFile::Create(std::int32_t size) {
  if (IsOpen()) {
    throw ELDBException::CreateFmt(EngineError::InternalFileAlreadyExists,
                                   "Cannot create Internal file. File already exists. StartPageNo=%d", startPage_);
  }
  const std::int32_t dataSize = file_.PageDataSize();
  const std::int32_t count = InternalFileHeader::PagesForSize(std::max(size, 0), dataSize);
  std::vector<std::int32_t> pages;
  try {
    for (std::int32_t i = 0; i < count; ++i) pages.push_back(file_.AllocatePage());
    std::vector<std::uint8_t> page(file_.PageSize());
    for (std::int32_t i = 0; i < count; ++i) {
      std::fill(page.begin(), page.end(), 0);
      PageHeader header;
      header.Type = static_cast<std::uint16_t>(type_);
      header.ChangeCounter = RandomFileChangeCounter();
      header.NextPage = i + 1 < count ? pages[i + 1] : -1;
      header.ToBytes(page.data());
      // Only the first page carries the size, right behind its page header, where GetSize reads it
      // back.
      if (i == 0) {
        InternalFileHeader contents;
        contents.Size = size;
        const auto bytes = contents.ToBytes();
        std::copy(bytes.begin(), bytes.end(), page.begin() + kPageHeaderSize);
      }
      file_.WritePage(pages[i], page.data(), false);
    }
  } catch (...) {
    // A half-made file gives its pages back; the first failure is the one reported.
    for (std::int32_t pageNo : pages) {
      // A page that cannot be removed does not stop the others from being given back.
      try {
        file_.RemovePage(pageNo);
      } catch (const ELDBException&) {
      }
    }
    throw;
  }
  // Set only after the last page is written, so a failed Create leaves the object as it was.
  // Taking the front relies on PagesForSize giving at least one page, even for size 0.
  startPage_ = pages.front();
  size_ = size;
  pages_ = std::move(pages);
}

PageHeader TLDBInternalDBDirectAccessFile::ReadHeaderOfPage(std::int32_t pageNo) {
  // Without its first byte: that is the file's lock, which another process may hold.
  std::array<std::uint8_t, kPageHeaderSize> bytes{};
  // Target and source are both shifted by one, so each field keeps its place in the header; byte 0
  // stays zero in the array.
  file_.ReadPageBytes(bytes.data() + 1, pageNo, kPageHeaderSize - 1, 1);
  return PageHeader::FromBytes(bytes.data());
}

// Takes the number of pages from the stored size, then follows the links for exactly that many,
// checking each page's type. The link in the last page is read but not followed. Any failure
// leaves the object closed.
void TLDBInternalDBDirectAccessFile::Open(std::int32_t startPage) {
  // Set before anything is read, because GetSize requires an open file and reads from startPage_.
  startPage_ = startPage;
  pages_.clear();
  try {
    size_ = GetSize();
    const std::int32_t count = InternalFileHeader::PagesForSize(std::max(size_, 0), file_.PageDataSize());
    // A size that needs more pages than the database has is a damaged header.
    if (count > file_.GetDatabaseHeader().PageCount)
      throw ELDBException(EngineError::InvalidDatabaseFormat, "Invalid database format");
    std::int32_t pageNo = startPage;
    for (std::int32_t i = 0; i < count; ++i) {
      const PageHeader header = ReadHeaderOfPage(pageNo);
      if (header.Type != static_cast<std::uint16_t>(type_)) {
        throw ELDBException::CreateFmt(EngineError::WrongPageType, "Invalid PageType found: %d but wanted: %d",
                                       static_cast<int>(header.Type), static_cast<int>(type_));
      }
      pages_.push_back(pageNo);
      pageNo = header.NextPage;
    }
  } catch (...) {
    startPage_ = -1;
    pages_.clear();
    throw;
  }
}

// Removes the chain starting at the given page, or this object's own file when given -1. It
// follows the links on disk and not pages_, so a file can be deleted without being opened. Either
// way the object ends up closed.
void TLDBInternalDBDirectAccessFile::Delete(std::int32_t startPage) {
  if (startPage == -1) {
    RequireOpen("Delete");
    startPage = startPage_;
  }
  // A damaged chain that loops is stopped after as many pages as the file has.
  std::int32_t pageNo = startPage;
  for (std::int32_t steps = 0; pageNo != -1 && steps <= file_.GetDatabaseHeader().PageCount; ++steps) {
    // The link has to be read before its page is given back.
    const std::int32_t next = ReadHeaderOfPage(pageNo).NextPage;
    file_.RemovePage(pageNo);
    pageNo = next;
  }
  startPage_ = -1;
  size_ = 0;
  pages_.clear();
}

// Reads the stored size from the start page each time, where the other methods use the copy in
// size_.
std::int32_t TLDBInternalDBDirectAccessFile::GetSize() {
  RequireOpen("GetSize");
  std::array<std::uint8_t, InternalFileHeader::kSize> bytes{};
  file_.ReadPageBytes(bytes.data(), startPage_, InternalFileHeader::kSize, kPageHeaderSize);
  return InternalFileHeader::FromBytes(bytes.data()).Size;
}

// Maps a position in the contents to its page and to an offset counted from the start of that
// page, header included. A position equal to size_ passes the first check; the second refuses it
// when its index lies past the last page of the chain.
TLDBInternalDBDirectAccessFile::Place TLDBInternalDBDirectAccessFile::PlaceOf(std::int32_t position) const {
  if (position < 0 || position > size_) {
    throw ELDBException::CreateFmt(EngineError::SeekBeyondInternalFileEnd,
                                   "Seek position bigger then file size. FileSize=%d. Position=%d", size_, position);
  }
  const std::int32_t dataSize = file_.PageDataSize();
  const std::int32_t index = InternalFileHeader::PageIndexOf(position, dataSize);
  if (index >= static_cast<std::int32_t>(pages_.size())) {
    throw ELDBException::CreateFmt(EngineError::SeekBeyondInternalFileEnd,
                                   "Seek position bigger then file size. FileSize=%d. Position=%d", size_, position);
  }
  return {pages_[static_cast<std::size_t>(index)],
          static_cast<std::uint16_t>(kPageHeaderSize + InternalFileHeader::DataOffsetOf(position, dataSize))};
}

void TLDBInternalDBDirectAccessFile::DirectReadBuffer(void* buffer, std::int32_t count, std::int32_t position) {
  RequireOpen("DirectReadBuffer");
  if (count <= 0) return;
  // Added in 64 bits, since a position near the 32-bit limit plus count would overflow and could
  // slip under size_. A negative position is refused by PlaceOf before anything is read.
  if (static_cast<std::int64_t>(position) + count > size_) {
    throw ELDBException::CreateFmt(EngineError::SeekBeyondInternalFileEnd,
                                   "Seek position bigger then file size. FileSize=%d. Position=%d", size_,
                                   position + count);
  }
  auto* at = static_cast<std::uint8_t*>(buffer);
  std::int32_t done = 0;
  while (done < count) {
    const Place place = PlaceOf(position + done);
    // Each piece ends at the page's end or the request's end, whichever comes first. With
    // 4096-byte pages, 300 bytes starting at offset 4000 give a piece of 96, and the remaining 204
    // start on the next page.
    const auto n = static_cast<std::uint16_t>(std::min<std::int32_t>(count - done, file_.PageSize() - place.offset));
    file_.ReadPageBytes(at + done, place.page, n, place.offset);
    done += n;
  }
}

// The whole range is checked before the first byte is written, so a write past the end changes
// nothing. Writing never makes the file longer.
void TLDBInternalDBDirectAccessFile::DirectWriteBuffer(const void* buffer, std::int32_t count, std::int32_t position) {
  RequireOpen("DirectWriteBuffer");
  // The size was read as the file was opened or made, and nothing changes it after: a write
  // (a record lock's slot, written as the lock is taken) needs no look at the stored header.
  if (position < 0 || static_cast<std::int64_t>(position) + count > size_) {
    throw ELDBException::CreateFmt(EngineError::WriteBeyondInternalFileEnd,
                                   "Cannot write after end of file. FileSize=%d. Position=%d, Count=%d", size_,
                                   position, count);
  }
  const auto* at = static_cast<const std::uint8_t*>(buffer);
  std::int32_t done = 0;
  while (done < count) {
    const Place place = PlaceOf(position + done);
    const auto n = static_cast<std::uint16_t>(std::min<std::int32_t>(count - done, file_.PageSize() - place.offset));
    file_.WritePageBytes(at + done, place.page, n, place.offset);
    done += n;
  }
}

// The lock is byte 0 of the start page, which is why ReadHeaderOfPage leaves that byte out.
bool TLDBInternalDBDirectAccessFile::LockFile() {
  RequireOpen("LockFile");
  return file_.LockPageRegion(startPage_, 0, 1);
}

bool TLDBInternalDBDirectAccessFile::UnlockFile() {
  RequireOpen("UnlockFile");
  return file_.UnlockPageRegion(startPage_, 0, 1);
}

// Byte 1, next to the file's lock, so that either can be taken and released without the other.
bool TLDBInternalDBDirectAccessFile::LockFlag() {
  RequireOpen("LockFlag");
  return file_.LockPageRegion(startPage_, 1, 1);
}

bool TLDBInternalDBDirectAccessFile::UnlockFlag() {
  RequireOpen("UnlockFlag");
  return file_.UnlockPageRegion(startPage_, 1, 1);
}

bool TLDBInternalDBDirectAccessFile::IsFileLocked() {
  RequireOpen("IsFileLocked");
  return file_.IsPageByteLocked(startPage_, 0);
}

bool TLDBInternalDBDirectAccessFile::IsFileLockedOrFlagged() {
  RequireOpen("IsFileLocked");
  // Two bytes from offset 0 cover the file's lock and the flag in one check.
  return file_.IsPageRegionLocked(startPage_, 0, 2);
}

// The position counts in the contents, as for reading and writing, so a caller locks the byte it
// would write there.
bool TLDBInternalDBDirectAccessFile::LockByte(std::int32_t position) {
  RequireOpen("LockByte");
  const Place place = PlaceOf(position);
  return file_.LockPageRegion(place.page, place.offset, 1);
}

bool TLDBInternalDBDirectAccessFile::UnlockByte(std::int32_t position) {
  RequireOpen("UnlockByte");
  const Place place = PlaceOf(position);
  return file_.UnlockPageRegion(place.page, place.offset, 1);
}

bool TLDBInternalDBDirectAccessFile::UnlockTwoBytes(std::int32_t first, std::int32_t second) {
  RequireOpen("UnlockTwoBytes");
  const Place one = PlaceOf(first);
  const Place other = PlaceOf(second);
  // Two bytes on one page are released in a single call; on different pages each needs its own.
  if (one.page == other.page) return file_.UnlockTwoPageBytes(one.page, one.offset, other.offset);
  const bool firstHeld = file_.UnlockPageRegion(one.page, one.offset, 1);
  // The second release comes before the test of firstHeld, so it is tried even when the first
  // failed.
  return file_.UnlockPageRegion(other.page, other.offset, 1) && firstHeld;
}

// Takes the whole region or nothing. If a region splits into parts of 96 and 204 bytes and the
// second is refused, taken is 96 and just those first bytes are released again. This depends on
// the parts being visited in order from position, stopping at the first refusal.
bool TLDBInternalDBDirectAccessFile::LockRegion(std::int32_t position, std::int32_t count) {
  RequireOpen("LockRegion");
  std::int32_t taken = 0;
  const bool refused = AnyPartOf(position, count, [&](std::int32_t page, std::uint16_t offset, std::uint16_t n) {
    if (!file_.LockPageRegion(page, offset, n)) return true;
    taken += n;
    return false;
  });
  if (refused && taken > 0) UnlockRegion(position, taken);
  return !refused;
}

bool TLDBInternalDBDirectAccessFile::UnlockRegion(std::int32_t position, std::int32_t count) {
  RequireOpen("UnlockRegion");
  bool all = true;
  AnyPartOf(position, count, [&](std::int32_t page, std::uint16_t offset, std::uint16_t n) {
    // The release stands left of the && so that it still runs after an earlier part has failed;
    // returning false moves on to the next part.
    all = file_.UnlockPageRegion(page, offset, n) && all;
    return false;
  });
  return all;
}

bool TLDBInternalDBDirectAccessFile::IsByteLocked(std::int32_t position) {
  RequireOpen("IsByteLocked");
  const Place place = PlaceOf(position);
  return file_.IsPageByteLocked(place.page, place.offset);
}

// True as soon as one part is reported locked.
bool TLDBInternalDBDirectAccessFile::IsRegionLocked(std::int32_t position, std::int32_t count) {
  RequireOpen("IsRegionLocked");
  return AnyPartOf(position, count, [this](std::int32_t page, std::uint16_t offset, std::uint16_t n) {
    return file_.IsPageRegionLocked(page, offset, n);
  });
}

// One part reported as held is enough for true, so the answer does not show that the whole region
// is held.
bool TLDBInternalDBDirectAccessFile::HoldsRegion(std::int32_t position, std::int32_t count) const {
  RequireOpen("IsRegionLocked");
  return AnyPartOf(position, count, [this](std::int32_t page, std::uint16_t offset, std::uint16_t n) {
    return file_.HoldsPageRegion(page, offset, n);
  });
}

bool TLDBInternalDBDirectAccessFile::IsRegionLockedByOthers(std::int32_t position, std::int32_t count,
                                                            bool onlyExclusiveHolders) {
  RequireOpen("IsRegionLocked");
  return AnyPartOf(position, count, [&](std::int32_t page, std::uint16_t offset, std::uint16_t n) {
    return file_.IsPageRegionLockedByOthers(page, offset, n, onlyExclusiveHolders);
  });
}

// Returns true when each part's wait succeeded, and false at the first that did not. The deadline
// is a fixed moment shared by the parts, so more parts do not lengthen the wait. Nothing is locked
// here: a caller that needs the region must still take it and may be refused.
bool TLDBInternalDBDirectAccessFile::WaitWhileRegionLocked(std::int32_t position, std::int32_t count,
                                                           std::chrono::steady_clock::time_point deadline,
                                                           bool onlyExclusiveHolders) {
  RequireOpen("WaitWhileRegionLocked");
  // Part by part: each was free at a moment once the last wait ends.
  return !AnyPartOf(position, count, [&](std::int32_t page, std::uint16_t offset, std::uint16_t n) {
    return !file_.WaitWhilePageRegionLocked(page, offset, n, deadline, onlyExclusiveHolders);
  });
}

// The count starts at byte 0 of the start page: 1 waits for the file's lock alone, 2 for the flag
// as well.
bool TLDBInternalDBDirectAccessFile::WaitWhileStartLocked(std::uint16_t count,
                                                          std::chrono::steady_clock::time_point deadline) {
  RequireOpen("WaitWhileStartLocked");
  // The lock of the whole file and the flag are only ever taken exclusively: a wait for them
  // looks for exclusive holders alone.
  return file_.WaitWhilePageRegionLocked(startPage_, 0, count, deadline, true);
}

}  // namespace ldb
