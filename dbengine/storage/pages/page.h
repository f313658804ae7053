#pragma once
// TLDBPage: one page of a page manager in memory. A page buffer holds the page header
// (when the manager's pages have one) followed by the data area.
//
// Page header (little-endian), as a new page starts it:
//   0  4 bytes  "LDBP"        signature
//   4  int32    0             change counter (storage increments it on each write)
//   8  int16    0             page type (set by AddPage, checked by GetPage)
//   10 int32    -1            next-page link of linked page sequences
//   14 int32    0             CRC32 of the data area (written by the disk storage)
//   18 4 bytes  0             byte 20: cipher code of an enciphered page
//   22 int32    -1            id of the table that owns the page
//   26 int32    -1            second link field
//   30 int16    0             reserved

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <span>

#include "dbengine/storage/file/changed_byte_ranges.h"

namespace ldb {

class TLDBPageManager;
class TLDBSortedPageList;

inline constexpr std::int32_t kPageChangeCounterOffset = 4;
inline constexpr std::int32_t kPageTypeOffset = 8;
inline constexpr std::int32_t kPageNextPageOffset = 10;
inline constexpr std::int32_t kPageDataCrcOffset = 14;
inline constexpr std::int32_t kPageCipherCodeOffset = 20;
inline constexpr std::int32_t kPageTableIDOffset = 22;
inline constexpr std::int32_t kPageSecondLinkOffset = 26;
// The bytes InitHeader writes; a manager whose header is shorter keeps its pages headerless.
inline constexpr std::int32_t kPageHeaderFieldsSize = 32;

// Whether a page's holder changed it since it was last clean. Setting it says no more than
// that: which bytes changed is then unknown, and a commit compares the whole page with its
// stored image to find them. TLDBPage::MarkChanged changes the page telling which bytes.
class PageDirtyFlag {
public:
  PageDirtyFlag& operator=(bool dirty) {
    dirty_ = dirty;
    changesKnown_ = false;
    return *this;
  }
  operator bool() const { return dirty_; }
  PageDirtyFlag() = default;
  PageDirtyFlag(const PageDirtyFlag&) = delete;
  PageDirtyFlag& operator=(const PageDirtyFlag&) = delete;

private:
  friend class TLDBPage;
  bool dirty_ = false;
  bool changesKnown_ = false;
};

class alignas(64) TLDBPage {
public:
  explicit TLDBPage(TLDBPageManager& owner);
  ~TLDBPage();
  TLDBPage(const TLDBPage&) = delete;
  TLDBPage& operator=(const TLDBPage&) = delete;
  // A cache holds thousands of pages: their objects come from slabs, each starting a cache line.
  static void* operator new(std::size_t size, std::align_val_t alignment);
  static void operator delete(void* page, std::align_val_t alignment) noexcept;

  TLDBPageManager& Owner() const { return owner_; }

  // Every page request and release reads the fields from here to owner_: they come first and
  // fill one cache line (the object starts one), so that a look-up over a file larger than the
  // processor's caches waits for one line of the page's object, not two.
  TLDBSortedPageList* OwningList = nullptr;
  // The page's stored layout was last found sound for an owner's description with this mark,
  // and its bytes have not been read again or changed since; 0 when not (RefreshIfChanged and
  // a commit clear it). A page read many times between two changes is so checked once.
  std::uint64_t LayoutSoundFor = 0;
  std::int32_t PageNo = -1;
  std::int32_t UseCount = 0;
  std::int32_t SessionID = -1;  // the session that holds the page, or held it last
  PageDirtyFlag Dirty;

private:
  std::uint16_t headerSize_;  // the manager's, fixed for its life
  std::uint8_t* buffer_ = nullptr;
  // The neighbours in the use order of the list that holds the page.
  TLDBPage* olderInUse_ = nullptr;
  TLDBPage* newerInUse_ = nullptr;
  TLDBPageManager& owner_;

public:
  bool Encrypted = true;  // the disk storage enciphers the data area on write
  bool Loaded = false;
  // The settled read in which the page was last checked against storage or read from it (see
  // TLDBPageManager::BeginSettledRead); 0 when in none.
  std::uint64_t CheckedInRead = 0;
  // The entry its owner last inserted into the page, while the page stays in memory (it is
  // never stored), or -1: a B-tree tells by it keys that arrive in rising order from keys that
  // arrive anywhere, and splits the page accordingly.
  std::int32_t LastInsertPlace = -1;
  // The view of storage that settled read began in, where storage told its committed state
  // (TLDBPageManager::SettledReadView); 0 when it did not: the page is current for as long as
  // the view lasts.
  std::uint64_t CheckedInView = 0;

  // Makes the page dirty as setting Dirty does, telling that of its buffer only the `length`
  // bytes at `offset` changed: while every change since the page was clean told its bytes so,
  // a commit looks at those bytes alone. A change that writes anything it does not tell here
  // must set Dirty instead (as every other change of a page does).
  void MarkChanged(std::int32_t offset, std::int32_t length);
  // The ranges of the buffer that every change since the page was last clean told, or
  // nothing where any did not (or the page is clean). Not in order; they may overlap.
  std::optional<std::span<const ByteRange>> KnownChanges() const;
  // A write that tells nothing of what it changes: the page is compared whole at its commit.
  void ForgetKnownChanges() { Dirty.changesKnown_ = false; }

  std::uint8_t* Buffer() const { return buffer_; }
  bool OwnsBuffer() const { return ownsBuffer_; }
  // A zero-filled buffer of the page size from the engine memory manager, header initialised.
  void AllocBuffer();
  void FreeBuffer();
  // Lends the page a buffer that stays its lender's (a memory store keeps its page images).
  void BorrowBuffer(std::uint8_t* buffer);
  // Grows the buffer past the page size: 20038 without a buffer, 20039 below the page size.
  // A borrowed buffer is replaced by an owned copy.
  void ExpandBuffer(std::int32_t newSize);
  // Writes the header of a new page (nothing for pages without header).
  void InitHeader();

  // Past the page header; read for every entry a search compares, so kept inline.
  std::uint8_t* GetData() const { return buffer_ == nullptr ? nullptr : buffer_ + headerSize_; }
  std::int32_t GetDataSize() const;

  // Header fields; only for pages whose manager has a header.
  std::int32_t ChangeCounter() const { return ReadInt32(kPageChangeCounterOffset); }
  void SetChangeCounter(std::int32_t value) { WriteInt32(kPageChangeCounterOffset, value); }
  std::int16_t PageType() const {
    std::int16_t type;
    std::memcpy(&type, buffer_ + kPageTypeOffset, sizeof type);
    return type;
  }
  void SetPageType(std::int16_t type);
  std::int32_t NextPageNo() const { return ReadInt32(kPageNextPageOffset); }
  void SetNextPageNo(std::int32_t value) { WriteInt32(kPageNextPageOffset, value); }
  std::int32_t TableID() const { return ReadInt32(kPageTableIDOffset); }
  void SetTableID(std::int32_t value) { WriteInt32(kPageTableIDOffset, value); }

  // Asks the manager's storage whether another program changed the page and reads it again
  // when it did; bytes read again have their layout checked again. Raises when the new bytes
  // cannot be read: the page is then not current (GetPage drops it from the cache).
  void RefreshIfChanged();

private:
  friend class TLDBSortedPageList;

  // Header fields are read for every page a walk visits, so inline.
  std::int32_t ReadInt32(std::int32_t offset) const {
    std::int32_t value;
    std::memcpy(&value, buffer_ + offset, sizeof value);
    return value;
  }
  void WriteInt32(std::int32_t offset, std::int32_t value) {
    std::memcpy(buffer_ + offset, &value, sizeof value);
    ForgetKnownChanges();
  }

  bool ownsBuffer_ = true;
  std::int32_t bufferSize_ = 0;  // of an owned buffer: the page size, or more once expanded
  // The ranges MarkChanged told while Dirty knows them; past the room, one range from the
  // lowest to the highest byte told.
  std::array<ByteRange, 4> knownChanges_{};
  std::uint8_t knownChangeCount_ = 0;
};

}  // namespace ldb
