#pragma once
// An internal file whose bytes are read and written straight in the database file, never
// cached and never encrypted, and can be locked byte by byte against other processes (the
// sessions file and the table locks files). Its pages form a chain of one page type; the
// first page's data area begins with the internal file header.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/page_header.h"

namespace ldb {

class TLDBInternalDBDirectAccessFile {
public:
  TLDBInternalDBDirectAccessFile(TLDBDiskPageFile& file, PageType type);

  // A new file of `size` zero bytes; its pages are taken from the free space and written at
  // once.
  void Create(std::int32_t size);
  void Open(std::int32_t startPage);
  // Gives every page of the chain back to the free space; -1 deletes the open file.
  void Delete(std::int32_t startPage = -1);
  std::int32_t GetSize();

  void DirectReadBuffer(void* buffer, std::int32_t count, std::int32_t position);
  void DirectWriteBuffer(const void* buffer, std::int32_t count, std::int32_t position);

  // The lock of the whole file: the first byte of its first page.
  bool LockFile();
  bool UnlockFile();
  // A flag of the whole file that other processes see while it is locked: the second byte of
  // its first page.
  bool LockFlag();
  bool UnlockFlag();
  // Whether the lock of the whole file is held.
  bool IsFileLocked();
  // Whether the lock of the whole file or the flag is held, by anyone: one look for both.
  bool IsFileLockedOrFlagged();
  bool LockByte(std::int32_t position);
  bool UnlockByte(std::int32_t position);
  // Two bytes, `first` before `second`, let go of at once (TLDBDatabaseFile::UnlockTwoBytes)
  // where they lie on one page: true when both were held.
  bool UnlockTwoBytes(std::int32_t first, std::int32_t second);
  // A range of the file's bytes, one lock for each page it lies on: where a part is refused,
  // none is kept.
  bool LockRegion(std::int32_t position, std::int32_t count);
  // A range as LockRegion took it: true when every part was held.
  bool UnlockRegion(std::int32_t position, std::int32_t count);
  bool IsByteLocked(std::int32_t position);
  bool IsRegionLocked(std::int32_t position, std::int32_t count);
  // The halves of IsRegionLocked: what this process holds, known without a look at the system,
  // and what other holders have, one look at the system for each page the range lies on
  // (with `onlyExclusiveHolders`, TLDBDatabaseFile's look for exclusive holders alone).
  bool HoldsRegion(std::int32_t position, std::int32_t count) const;
  bool IsRegionLockedByOthers(std::int32_t position, std::int32_t count, bool onlyExclusiveHolders = false);
  // HoldsRegion, counting only the bytes held that `counts` (a position in this file) takes: one
  // look at what this process holds for a range in which it holds bytes that do not count.
  template <class Counts>
  bool HoldsRegionWhere(std::int32_t position, std::int32_t count, Counts&& counts) const;
  // Sleep while another holder keeps a byte of the range from this process, or until
  // `deadline` (TLDBDatabaseFile::WaitWhileRegionLocked): of the file's bytes, and of the
  // first `count` bytes of its first page (1: the lock of the whole file; 2: it and the flag).
  // With `onlyExclusiveHolders`, a wait for writers' locks alone (TLDBDatabaseFile's).
  bool WaitWhileRegionLocked(std::int32_t position, std::int32_t count, std::chrono::steady_clock::time_point deadline,
                             bool onlyExclusiveHolders = false);
  bool WaitWhileStartLocked(std::uint16_t count, std::chrono::steady_clock::time_point deadline);

  bool IsOpen() const { return startPage_ != -1; }
  std::int32_t StartPage() const { return startPage_; }
  std::int32_t Size() const { return size_; }

private:
  struct Place {
    std::int32_t page;
    std::uint16_t offset;  // from the start of the page, header included
  };

  void RequireOpen(const char* operation) const;
  Place PlaceOf(std::int32_t position) const;
  // Whether `test` (page, offset, count) holds for a part of the range, page by page: a range
  // that crosses pages is not one range of the database file.
  template <class Test>
  bool AnyPartOf(std::int32_t position, std::int32_t count, Test&& test) const;
  PageHeader ReadHeaderOfPage(std::int32_t pageNo);

  TLDBDiskPageFile& file_;
  PageType type_;
  std::int32_t startPage_ = -1;
  std::int32_t size_ = 0;
  std::vector<std::int32_t> pages_;
};

template <class Test>
bool TLDBInternalDBDirectAccessFile::AnyPartOf(std::int32_t position, std::int32_t count, Test&& test) const {
  for (std::int32_t done = 0; done < count;) {
    const Place place = PlaceOf(position + done);
    const auto n = static_cast<std::uint16_t>(std::min<std::int32_t>(count - done, file_.PageSize() - place.offset));
    if (test(place.page, place.offset, n)) return true;
    done += n;
  }
  return false;
}

template <class Counts>
bool TLDBInternalDBDirectAccessFile::HoldsRegionWhere(std::int32_t position, std::int32_t count,
                                                      Counts&& counts) const {
  RequireOpen("IsRegionLocked");
  std::int32_t partStart = position;
  return AnyPartOf(position, count, [&](std::int32_t page, std::uint16_t offset, std::uint16_t n) {
    const std::int32_t partEnd = partStart + n;
    const bool held = file_.HoldsPageRegionWhere(page, offset, n, [&](std::int32_t start, std::int32_t length) {
      // The range's bytes that lie in the part, as positions of this file.
      const std::int32_t from = std::max(partStart, partStart + start - offset);
      const std::int32_t to = std::min(partEnd, partStart + start - offset + length);
      for (std::int32_t byte = from; byte < to; ++byte)
        if (counts(byte)) return true;
      return false;
    });
    partStart = partEnd;
    return held;
  });
}

}  // namespace ldb
