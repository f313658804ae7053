#pragma once
// TLDBBTreePage: one pinned index page (page type 12) of a B-tree. Pages of both kinds share
// one layout in the page's data area (little-endian):
//   0  byte    IsRoot             1 on the root page
//   1  byte    IsLeaf             1 on leaves, 0 on inner (node) pages
//   2  int32   PriorPageNo        left neighbour on the same level, -1 when none
//   6  int32   NextPageNo         right neighbour on the same level, -1 when none
//   10 byte    RootMark           1 on a root initialised empty; copied by splits; not read
//   11 byte    HasRecordIDSuffix  written 0; nonzero: 6 more bytes after each pointer
//   12 uint16  KeySize            bytes of the key part of an entry: the tree's key size, or
//                                 on a leaf of a tree with narrow leaves as few as its widest
//                                 key needs (the bytes left out read as zero)
//   14 uint16  EntryCount
//   16 uint16  ExtraHeaderSize    bytes between the header and the first entry; written 0
//   18 + ExtraHeaderSize          the entries in ascending (key, pointer) order
// An entry is its key followed by its pointer: on a leaf the key descriptor's PointerSize
// bytes (a record id, or the counter of a page-number index), on a node the int32 page
// number of the child.
//
// The object holds one pin of its page and releases it when destroyed.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "dbengine/storage/btree/btree_key_ref.h"
#include "dbengine/storage/btree/btree_leaf_controller.h"
#include "dbengine/storage/btree/btree_node_controller.h"
#include "dbengine/storage/pages/page_controller.h"

namespace ldb {

class TLDBPageManager;

inline constexpr std::uint8_t kIndexPageType = 12;
inline constexpr std::int32_t kBTreePageHeaderSize = 18;

// The fewest key bytes a leaf of a tree with narrow leaves keeps (see TLDBBTreeKeyRef::
// MinLeafKeySize): up to the last column's null flag, and so many that the leaf takes fewer
// than twice the entries of a leaf of whole keys, so that a leaf widened to whole keys splits
// into two that fit.
std::int32_t NarrowestLeafKeySize(std::int32_t keySize, std::int32_t lastColumnOffset, std::int32_t pointerSize,
                                  std::int32_t pageDataSize);

// Where the entries of a page lie, taken once by a search that reads many of them.
struct BTreeEntryLayout {
  std::uint8_t* First;
  std::int32_t EntrySize;
  std::int32_t KeySize;
  std::uint8_t* KeyAt(std::int32_t index) const { return First + index * EntrySize; }
  std::uint8_t* PointerAt(std::int32_t index) const { return KeyAt(index) + KeySize; }
};

class TLDBBTreePage : public TLDBPageController {
public:
  // Takes over one pin of `page`.
  TLDBBTreePage(TLDBPageManager& pageManager, TLDBBTreeKeyRef& keyRef, TLDBPage* page);
  ~TLDBBTreePage() override;
  TLDBBTreePage(const TLDBBTreePage&) = delete;
  TLDBBTreePage& operator=(const TLDBBTreePage&) = delete;
  // A page is fetched for each step of an index search and let go soon after: its object
  // comes from a few blocks the thread keeps rather than from the heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  // A new index page with a blank header, or an existing one.
  static std::unique_ptr<TLDBBTreePage> Add(TLDBPageManager& pageManager, TLDBBTreeKeyRef& keyRef,
                                            std::int32_t sessionId);
  static std::unique_ptr<TLDBBTreePage> Get(TLDBPageManager& pageManager, TLDBBTreeKeyRef& keyRef,
                                            std::int32_t sessionId, std::int32_t pageNo);
  // The same for a page of this page's tree.
  std::unique_ptr<TLDBBTreePage> AddIndexPage(std::int32_t sessionId) const;
  std::unique_ptr<TLDBBTreePage> GetIndexPage(std::int32_t sessionId, std::int32_t pageNo) const;
  // The page goes back to free space when the session's changes are applied.
  void RemoveIndexPage(std::int32_t sessionId, std::int32_t pageNo) const;

  TLDBBTreeKeyRef& KeyRef() const { return keyRef_; }
  TLDBPageManager& PageManager() const { return pageManager_; }

  void InitHeader();
  // An empty root leaf as narrow as its tree's leaves may be.
  void InitEmptyRoot();

  bool IsRoot() const { return Byte(0) != 0; }
  void SetIsRoot(bool value) { SetByte(0, value ? 1 : 0); }
  bool IsLeaf() const { return Byte(1) != 0; }
  void SetIsLeaf(bool value) { SetByte(1, value ? 1 : 0); }
  std::int32_t PriorPageNo() const { return Int32At(2); }
  void SetPriorPageNo(std::int32_t value) { SetInt32At(2, value); }
  std::int32_t NextPageNo() const { return Int32At(6); }
  void SetNextPageNo(std::int32_t value) { SetInt32At(6, value); }
  std::uint8_t RootMark() const { return Byte(10); }
  void SetRootMark(std::uint8_t value) { SetByte(10, value); }
  std::uint8_t HasRecordIDSuffix() const { return Byte(11); }
  std::uint16_t KeySize() const { return UInt16At(12); }
  void SetKeySize(std::uint16_t value) { SetUInt16At(12, value); }
  static constexpr std::int32_t kEntryCountOffset = 14;
  std::int32_t EntryCount() const { return UInt16At(kEntryCountOffset); }
  void SetEntryCount(std::int32_t value) { SetUInt16At(kEntryCountOffset, static_cast<std::uint16_t>(value)); }
  std::uint16_t ExtraHeaderSize() const { return UInt16At(16); }

  // A page as stored must hold entries of this index's key size that fit the page: any
  // other page raises the damaged-file error rather than steer reads off the page.
  void CheckStoredLayout() const;

  // Inline: a search of a page asks for them at every entry it compares.
  std::int32_t PointerSize() const { return IsLeaf() ? keyRef_.PointerSize : 4; }
  std::int32_t EntrySize() const { return EntrySizeFor(KeySize()); }
  // The size of an entry with a key of `keySize` bytes on this page.
  std::int32_t EntrySizeFor(std::int32_t keySize) const {
    return keySize + PointerSize() + (HasRecordIDSuffix() ? kStoredRecordIDSize : 0);
  }
  std::int32_t EntriesOffset() const { return kBTreePageHeaderSize + ExtraHeaderSize(); }

  BTreeEntryLayout Entries() const { return {GetData() + EntriesOffset(), EntrySize(), KeySize()}; }
  std::uint8_t* KeyAt(std::int32_t index) const { return Entries().KeyAt(index); }
  std::uint8_t* PointerAt(std::int32_t index) const { return KeyAt(index) + KeySize(); }
  // Writes the page's KeySize bytes of `key`, whose stored size must fit them.
  void SetKeyAt(std::int32_t index, const std::uint8_t* key);
  // The key of an entry at the tree's key size, the bytes a narrow leaf leaves out zero.
  void CopyKeyAt(std::int32_t index, std::uint8_t* key) const;
  std::vector<std::uint8_t> KeyCopyAt(std::int32_t index) const;
  // Rewrites the entries with keys of `keySize` bytes when that is more than the page's; the
  // buffer grows past the page when they need it.
  void Widen(std::int32_t keySize);
  void SetPointerAt(std::int32_t index, const std::uint8_t* pointer);
  // The same, for a change of a pointer and nothing else: the page is marked changed in the
  // pointer's bytes alone.
  void ChangePointerAt(std::int32_t index, const std::uint8_t* pointer);
  // Takes the entry out, those after it moved down over it, and marks the page changed in the
  // bytes that moved and its count alone.
  void RemoveEntryAt(std::int32_t index);
  // The child page number of a node entry.
  std::int32_t ChildAt(std::int32_t index) const;

  // This page takes the source's header and its entries first .. first + count - 1.
  void CopyEntriesFrom(const TLDBBTreePage& source, std::int32_t first, std::int32_t count);
  // This page takes those entries after or before its own, widened first to the source's
  // key size when that is more and any entry comes.
  void AppendEntriesFrom(const TLDBBTreePage& source, std::int32_t first, std::int32_t count);
  void PrependEntriesFrom(const TLDBBTreePage& source, std::int32_t first, std::int32_t count);
  // Removes entries 0 .. count - 1; the others move to the front.
  void DropFirstEntries(std::int32_t count);

  // The controller of this page's kind.
  TLDBBTreePageController& Controller();

  void Insert(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
              const std::uint8_t* pointer) {
    Controller().Insert(sessionId, key, keyPath, pointer);
  }
  bool Delete(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
              const std::uint8_t* pointer) {
    return Controller().Delete(sessionId, key, keyPath, pointer);
  }
  void FreePages(std::int32_t sessionId, bool keepRoot) { Controller().FreePages(sessionId, keepRoot); }
  void CheckIntegrity(std::int32_t sessionId) { Controller().CheckIntegrity(sessionId); }
  bool FindRecord(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
                  const std::uint8_t* pointer) {
    return Controller().FindRecord(sessionId, key, keyPath, pointer);
  }
  bool First(std::int32_t sessionId, TLDBKeyPath& keyPath) { return Controller().First(sessionId, keyPath); }
  bool Last(std::int32_t sessionId, TLDBKeyPath& keyPath) { return Controller().Last(sessionId, keyPath); }
  // False at once on a page without entries. The key is made ready once for the whole descent.
  bool Position(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath, ScanConditionKind kind,
                const std::uint8_t* key);
  // The same for a key the caller made ready (TLDBBTreeKeyRef::Searched). A node found
  // positioned moves the leaf of the position into `reachedLeaf`, when given, still pinned.
  bool Position(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath, ScanConditionKind kind,
                const std::uint8_t* key, const SearchedKey& searched,
                std::unique_ptr<TLDBBTreePage>* reachedLeaf = nullptr);
  void GetFirstKey(std::int32_t sessionId, std::uint8_t* key) { Controller().GetFirstKey(sessionId, key); }
  void GetLastKey(std::int32_t sessionId, std::uint8_t* key) { Controller().GetLastKey(sessionId, key); }
  void GetFirstEntry(std::int32_t sessionId, std::uint8_t* key, std::uint8_t* pointer) {
    Controller().GetFirstEntry(sessionId, key, pointer);
  }
  void GetLastEntry(std::int32_t sessionId, std::uint8_t* key, std::uint8_t* pointer) {
    Controller().GetLastEntry(sessionId, key, pointer);
  }
  // Node-only operations: 20020 and 20024 on a leaf.
  void NodeInsertEntry(std::int32_t sessionId, const std::uint8_t* separatorKey,
                       TLDBKeyPath& keyPath, std::int32_t childPageNo);
  void NodeDeleteEntry(std::int32_t sessionId, TLDBKeyPath& keyPath, SeparatorChange separator);

private:
  std::uint8_t Byte(std::int32_t offset) const { return GetData()[offset]; }
  // Every other write of the page goes through these, or through SetKeyAt or SetPointerAt:
  // each leaves the page's changes unknown, for its commit to compare it whole.
  void SetByte(std::int32_t offset, std::uint8_t value) {
    GetData()[offset] = value;
    Page()->ForgetKnownChanges();
  }
  // Inline: every search of a page reads the header fields through them.
  std::uint16_t UInt16At(std::int32_t offset) const {
    std::uint16_t value;
    std::memcpy(&value, GetData() + offset, sizeof value);
    return value;
  }
  void SetUInt16At(std::int32_t offset, std::uint16_t value) {
    std::memcpy(GetData() + offset, &value, sizeof value);
    Page()->ForgetKnownChanges();
  }
  std::int32_t Int32At(std::int32_t offset) const {
    std::int32_t value;
    std::memcpy(&value, GetData() + offset, sizeof value);
    return value;
  }
  void SetInt32At(std::int32_t offset, std::int32_t value) {
    std::memcpy(GetData() + offset, &value, sizeof value);
    Page()->ForgetKnownChanges();
  }
  // Writes the source's entries at `at`, the entries from there on moved up; this page's key
  // size is at least the source's.
  void PlaceEntriesFrom(const TLDBBTreePage& source, std::int32_t first, std::int32_t count, std::int32_t at);

  TLDBPageManager& pageManager_;
  TLDBBTreeKeyRef& keyRef_;
  TLDBBTreeLeafController leafController_{*this};
  TLDBBTreeNodeController nodeController_{*this};
};

}  // namespace ldb
