/*
 * Gives a tree page its layout operations: a header, then entries of equal size, each a key
 * followed by a pointer. A page object holds its underlying page from Add or Get until its
 * destructor releases it, and Get checks the stored layout before anyone reads the entries. Leaves
 * may store keys narrower than the tree's full key size; the missing tail reads as zeros, and
 * Widen enlarges the entries when longer keys arrive. Tree operations are passed to the leaf or
 * node controller, which fetch further pages through GetIndexPage.
 */
#include "dbengine/storage/btree/btree_page.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "dbengine/storage/btree/btree_key_ref.h"
#include "dbengine/storage/errors_memory/invariant.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/damaged_page.h"
#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

// Chooses the width so that an overfull leaf can still be split in two if all its keys then need
// full size. With room 4000, key 92 and pointer 8, 40 whole entries fit and the narrowest entry is
// 4000 / 79 + 1 = 51 bytes, a key of 43. At most 78 such entries fit, and 79 split into 39 and 40.
// The key also keeps at least one byte of the last column. The room must hold at least one whole
// entry, or the divisor turns negative.
std::int32_t NarrowestLeafKeySize(std::int32_t keySize, std::int32_t lastColumnOffset, std::int32_t pointerSize,
                                  std::int32_t pageDataSize) {
  const std::int32_t room = pageDataSize - kBTreePageHeaderSize;
  const std::int32_t wholeKeyEntries = room / (keySize + pointerSize);
  const std::int32_t narrowestEntry = room / (2 * wholeKeyEntries - 1) + 1;
  return std::min(keySize, std::max(lastColumnOffset + 1, narrowestEntry - pointerSize));
}

TLDBBTreePage::TLDBBTreePage(TLDBPageManager& pageManager, TLDBBTreeKeyRef& keyRef, TLDBPage* page)
    : TLDBPageController(page), pageManager_(pageManager), keyRef_(keyRef) {}

namespace {

// Blocks of page objects let go on this thread, for the next page objects.
struct KeptPageBlocks {
  std::array<void*, 8> Blocks{};
  std::size_t Count = 0;
  ~KeptPageBlocks() {
    while (Count > 0) ::operator delete(Blocks[--Count]);
  }
};

// One list per thread, so taking and keeping blocks needs no lock. A block freed on another thread
// than the one that allocated it simply joins that thread's list.
thread_local KeptPageBlocks keptPageBlocks;

}  // namespace

// The size test here and in operator delete keeps every block in the list exactly as large as a
// TLDBBTreePage, so any of them can be reused.
[[gnu::hot]] void* TLDBBTreePage::operator new(std::size_t size) {
  KeptPageBlocks& kept = keptPageBlocks;
  if (size == sizeof(TLDBBTreePage) && kept.Count > 0) return kept.Blocks[--kept.Count];
  return ::operator new(size);
}

void TLDBBTreePage::operator delete(void* block, std::size_t size) noexcept {
  KeptPageBlocks& kept = keptPageBlocks;
  // At most 8 blocks are kept; further ones go back to the heap.
  if (size == sizeof(TLDBBTreePage) && kept.Count < kept.Blocks.size()) {
    kept.Blocks[kept.Count++] = block;
    return;
  }
  ::operator delete(block);
}

[[gnu::hot]] TLDBBTreePage::~TLDBBTreePage() {
  // Pairs with the page obtained in Add or Get, also when an exception drops the page object
  // halfway.
  if (Page() != nullptr) pageManager_.ReleasePage(Page());
}

std::unique_ptr<TLDBBTreePage> TLDBBTreePage::Add(TLDBPageManager& pageManager,
                                                  TLDBBTreeKeyRef& keyRef, std::int32_t sessionId) {
  auto page = std::make_unique<TLDBBTreePage>(pageManager, keyRef,
                                              pageManager.AddPage(sessionId, kIndexPageType));
  page->InitHeader();
  return page;
}

namespace {

// The sizes of the key description a page's stored layout is checked against, never 0. A size
// beyond what a page's 16-bit key size can meet is told as just beyond it: the check reads it
// alike.
std::uint64_t LayoutCheckMark(const TLDBBTreeKeyRef& keyRef) {
  const auto bounded = [](std::int32_t size) { return static_cast<std::uint64_t>(std::clamp(size, -1, 65536) + 1); };
  // Each bounded size lies between 0 and 65537 and so needs 17 bits: the key size takes bits 1 to
  // 17, the smallest leaf key size bits 18 to 34, and the pointer size starts at bit 35. Bit 0 is
  // set in every mark. A key size of 20 contributes 21 << 1 = 42.
  return 1 | bounded(keyRef.KeySize) << 1 | bounded(keyRef.MinLeafKeySize) << 18 |
         std::uint64_t{keyRef.PointerSize} << 35;
}

}  // namespace

[[gnu::hot]] std::unique_ptr<TLDBBTreePage> TLDBBTreePage::Get(TLDBPageManager& pageManager,
                                                  TLDBBTreeKeyRef& keyRef, std::int32_t sessionId,
                                                  std::int32_t pageNo) {
  auto page = std::make_unique<TLDBBTreePage>(pageManager, keyRef,
                                              pageManager.GetPage(sessionId, pageNo, kIndexPageType));
  // The layout of an unchanged page is checked the first time the tree asks for it after it
  // is read (the page manager forgets the check whenever the bytes are read again or change).
  TLDBPage& held = *page->Page();
  const std::uint64_t mark = LayoutCheckMark(keyRef);
  // The mark carries the sizes, so a page checked for one key description is checked again when
  // asked for with different ones.
  if (held.LayoutSoundFor != mark) {
    page->CheckStoredLayout();
    // CheckStoredLayout passes a dirty page without looking at it, so that result must not be
    // remembered as a check.
    if (!held.Dirty) held.LayoutSoundFor = mark;
  }
  return page;
}

void TLDBBTreePage::CheckStoredLayout() const {
  // A page this session is changing may hold more entries than fit until it is split.
  if (Page()->Dirty) return;
  // Computed in 64 bits, because the stored count times the entry size could exceed 32 bits on a
  // damaged page.
  const std::int64_t end = std::int64_t{EntriesOffset()} + std::int64_t{EntryCount()} * EntrySize();
  const bool keySizeFits = IsLeaf() ? KeySize() >= keyRef_.MinLeafKeySize && KeySize() <= keyRef_.KeySize
                                    : KeySize() == keyRef_.KeySize;
  if (!keySizeFits || end > GetDataSize()) ThrowDamagedPage(GetPageNo());
}

std::unique_ptr<TLDBBTreePage> TLDBBTreePage::AddIndexPage(std::int32_t sessionId) const {
  return Add(pageManager_, keyRef_, sessionId);
}

std::unique_ptr<TLDBBTreePage> TLDBBTreePage::GetIndexPage(std::int32_t sessionId,
                                                           std::int32_t pageNo) const {
  return Get(pageManager_, keyRef_, sessionId, pageNo);
}

void TLDBBTreePage::RemoveIndexPage(std::int32_t sessionId, std::int32_t pageNo) const {
  pageManager_.RemovePage(sessionId, pageNo);
}

// Zeroes the header first and then sets the links to -1, since 0 would read as a page number.
// LastInsertPlace belongs to the page object rather than the page data, so the memset does not
// reach it.
void TLDBBTreePage::InitHeader() {
  std::memset(GetData(), 0, kBTreePageHeaderSize);
  SetPriorPageNo(-1);
  SetNextPageNo(-1);
  Page()->LastInsertPlace = -1;
}

void TLDBBTreePage::InitEmptyRoot() {
  InitHeader();
  SetIsRoot(true);
  SetIsLeaf(true);
  SetRootMark(1);
  // An empty root starts as a leaf with the narrowest keys; Widen can enlarge them later.
  SetKeySize(static_cast<std::uint16_t>(keyRef_.MinLeafKeySize));
}

// Copies only KeySize() bytes, so a key that needs more must be preceded by Widen; the invariant
// stops a silent cut.
void TLDBBTreePage::SetKeyAt(std::int32_t index, const std::uint8_t* key) {
  LDB_INVARIANT(keyRef_.StoredKeySize(key) <= KeySize(), "a page keeps every byte its keys need");
  std::memmove(KeyAt(index), key, KeySize());
  Page()->ForgetKnownChanges();
}

// The target needs room for the tree's full key size, whatever this page stores. With a full size
// of 20 and a stored size of 12, 12 bytes are copied and 8 zeroed.
void TLDBBTreePage::CopyKeyAt(std::int32_t index, std::uint8_t* key) const {
  std::memcpy(key, KeyAt(index), KeySize());
  std::memset(key + KeySize(), 0, static_cast<std::size_t>(keyRef_.KeySize - KeySize()));
}

std::vector<std::uint8_t> TLDBBTreePage::KeyCopyAt(std::int32_t index) const {
  std::vector<std::uint8_t> key(static_cast<std::size_t>(keyRef_.KeySize));
  CopyKeyAt(index, key.data());
  return key;
}

void TLDBBTreePage::Widen(std::int32_t keySize) {
  const std::int32_t oldKeySize = KeySize();
  if (keySize <= oldKeySize) return;
  const std::int32_t n = EntryCount();
  const std::int32_t oldEntrySize = EntrySize();
  const std::int32_t newEntrySize = EntrySizeFor(keySize);
  // Counts the page bytes outside the data area, the header, and one entry more than there are, so
  // that an insert can follow.
  const std::int32_t needed = GetPageSize() - GetDataSize() + EntriesOffset() + (n + 1) * newEntrySize;
  if (needed > GetPageSize()) ExpandBuffer(needed);
  // Taken only after ExpandBuffer, which may have moved the data.
  std::uint8_t* first = GetData() + EntriesOffset();
  const auto pointerBytes = static_cast<std::size_t>(oldEntrySize - oldKeySize);
  // From the last entry down: each moves up, its pointer past the end of its old key first.
  for (std::int32_t i = n - 1; i >= 0; --i) {
    std::uint8_t* from = first + i * oldEntrySize;
    std::uint8_t* to = first + i * newEntrySize;
    // With key 4 growing to 6 and pointer 8, entry 2 moves from offset 24 to 28. Its pointer goes
    // from 28 to 34 before the key lands on 28 to 31, where the old pointer began.
    std::memmove(to + keySize, from + oldKeySize, pointerBytes);
    std::memmove(to, from, static_cast<std::size_t>(oldKeySize));
    std::memset(to + oldKeySize, 0, static_cast<std::size_t>(keySize - oldKeySize));
  }
  // Set last: until the entries are moved, the stored key size still describes their old layout.
  SetKeySize(static_cast<std::uint16_t>(keySize));
}

void TLDBBTreePage::SetPointerAt(std::int32_t index, const std::uint8_t* pointer) {
  std::memmove(PointerAt(index), pointer, static_cast<std::size_t>(PointerSize()));
  Page()->ForgetKnownChanges();
}

// Unlike SetPointerAt, reports the exact bytes changed, as an offset from the start of the page
// buffer, not of the data area.
void TLDBBTreePage::ChangePointerAt(std::int32_t index, const std::uint8_t* pointer) {
  std::uint8_t* at = PointerAt(index);
  std::memmove(at, pointer, static_cast<std::size_t>(PointerSize()));
  Page()->MarkChanged(static_cast<std::int32_t>(at - Page()->Buffer()), PointerSize());
}

void TLDBBTreePage::RemoveEntryAt(std::int32_t index) {
  const std::int32_t n = EntryCount();
  std::uint8_t* at = KeyAt(index);
  // Removing entry 1 of 5 moves 3 entries down. Removing the last one moves none, and then only
  // the count is marked as changed.
  const std::int32_t moved = (n - index - 1) * EntrySize();
  std::memmove(at, KeyAt(index + 1), static_cast<std::size_t>(moved));
  const auto count = static_cast<std::uint16_t>(n - 1);
  std::memcpy(GetData() + kEntryCountOffset, &count, sizeof count);
  const std::uint8_t* buffer = Page()->Buffer();
  Page()->MarkChanged(static_cast<std::int32_t>(GetData() + kEntryCountOffset - buffer), sizeof count);
  if (moved > 0) Page()->MarkChanged(static_cast<std::int32_t>(at - buffer), moved);
}

[[gnu::hot]] std::int32_t TLDBBTreePage::ChildAt(std::int32_t index) const {
  // A search steered by damaged keys can ask for an entry the page does not have.
  if (index < 0 || index >= EntryCount()) ThrowDamagedPage(GetPageNo());
  std::int32_t pageNo;
  // A node entry's pointer starts with the child's page number; memcpy is used because entries
  // need not be aligned.
  std::memcpy(&pageNo, PointerAt(index), 4);
  return pageNo;
}

void TLDBBTreePage::CopyEntriesFrom(const TLDBBTreePage& source, std::int32_t first,
                                    std::int32_t count) {
  // The header is copied first, so KeyAt and EntrySize below already work with the source's key
  // size.
  std::memmove(GetData(), source.GetData(), static_cast<std::size_t>(source.EntriesOffset()));
  std::memmove(KeyAt(0), source.KeyAt(first), static_cast<std::size_t>(count * EntrySize()));
  SetEntryCount(count);
}

void TLDBBTreePage::AppendEntriesFrom(const TLDBBTreePage& source, std::int32_t first,
                                      std::int32_t count) {
  // Widening first guarantees that this page's keys are at least as wide as the source's, which
  // PlaceEntriesFrom needs. With nothing to add, the width stays.
  if (count > 0) Widen(source.KeySize());
  PlaceEntriesFrom(source, first, count, EntryCount());
}

void TLDBBTreePage::PrependEntriesFrom(const TLDBBTreePage& source, std::int32_t first,
                                       std::int32_t count) {
  if (count > 0) Widen(source.KeySize());
  PlaceEntriesFrom(source, first, count, 0);
}

// Opens a gap of count entries at `at`, then fills it. With 5 entries, at 0 and count 2, entries 0
// to 4 move to 2 to 6. The buffer is not enlarged here, so it must already have room for all of
// them.
void TLDBBTreePage::PlaceEntriesFrom(const TLDBBTreePage& source, std::int32_t first, std::int32_t count,
                                     std::int32_t at) {
  const std::int32_t n = EntryCount();
  const auto entrySize = static_cast<std::size_t>(EntrySize());
  std::memmove(KeyAt(at + count), KeyAt(at), static_cast<std::size_t>(n - at) * entrySize);
  if (source.KeySize() == KeySize()) {
    std::memmove(KeyAt(at), source.KeyAt(first), static_cast<std::size_t>(count) * entrySize);
  } else {
    // The source's keys are narrower here, so entries are copied one by one, with zeros filling
    // each key's tail.
    const auto sourceKeySize = static_cast<std::size_t>(source.KeySize());
    for (std::int32_t i = 0; i < count; ++i) {
      std::memcpy(KeyAt(at + i), source.KeyAt(first + i), sourceKeySize);
      std::memset(KeyAt(at + i) + sourceKeySize, 0, static_cast<std::size_t>(KeySize()) - sourceKeySize);
      std::memcpy(PointerAt(at + i), source.PointerAt(first + i), entrySize - static_cast<std::size_t>(KeySize()));
    }
  }
  SetEntryCount(n + count);
}

void TLDBBTreePage::DropFirstEntries(std::int32_t count) {
  const std::int32_t n = EntryCount();
  std::memmove(KeyAt(0), KeyAt(count), static_cast<std::size_t>((n - count) * EntrySize()));
  SetEntryCount(n - count);
}

// Decided on each call from the page's leaf flag, so a page that changes its kind gets the other
// controller without being fetched again.
TLDBBTreePageController& TLDBBTreePage::Controller() {
  if (IsLeaf()) return leafController_;
  return nodeController_;
}

[[gnu::hot]] bool TLDBBTreePage::Position(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath,
                             ScanConditionKind kind, const std::uint8_t* key) {
  // The searched key is prepared once here and handed down through all levels of the descent.
  return Position(sessionId, forward, keyPath, kind, key, key != nullptr ? keyRef_.Searched(key) : SearchedKey());
}

[[gnu::hot]] bool TLDBBTreePage::Position(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath,
                             ScanConditionKind kind, const std::uint8_t* key, const SearchedKey& searched,
                             std::unique_ptr<TLDBBTreePage>* reachedLeaf) {
  // The controllers choose a start entry assuming at least one exists; an empty page has to be
  // turned away before them.
  if (EntryCount() == 0) return false;
  return Controller().Position(sessionId, forward, keyPath, kind, key, searched, reachedLeaf);
}

void TLDBBTreePage::NodeInsertEntry(std::int32_t sessionId, const std::uint8_t* separatorKey,
                                    TLDBKeyPath& keyPath, std::int32_t childPageNo) {
  // Separators exist only in inner pages, so a call on a leaf is an internal error and throws
  // before anything changes.
  if (IsLeaf()) throw ELDBException(EngineError::IndexEntryToInsertInvalid, "Internal index error");
  nodeController_.NodeInsertEntry(sessionId, separatorKey, keyPath, childPageNo);
}

void TLDBBTreePage::NodeDeleteEntry(std::int32_t sessionId, TLDBKeyPath& keyPath, SeparatorChange separator) {
  if (IsLeaf()) throw ELDBException(EngineError::IndexEntryToDeleteInvalid, "Internal index error");
  nodeController_.NodeDeleteEntry(sessionId, keyPath, std::move(separator));
}

}  // namespace ldb
