/*
 * Declares the leaf's side of the interface that leaf and inner pages share, so that a descent can
 * call the same operation on a page of either kind. The key path is handed down by reference and
 * extended on the way.
 */
#pragma once
// TLDBBTreeLeafController: the tree operations on a leaf page, whose entries are the keys of
// the tree with their pointers.

#include "dbengine/storage/btree/btree_page_controller.h"

namespace ldb {

class TLDBBTreeLeafController : public TLDBBTreePageController {
public:
  using TLDBBTreePageController::TLDBBTreePageController;

  // The leaf needs neither resolveTruncated, sessionId nor key here: its answer comes from the two
  // pointers.
  int CompareEntry(bool resolveTruncated, std::int32_t sessionId, std::int32_t entryIndex,
                   const std::uint8_t* pointer, const std::uint8_t* key) override;
  void Insert(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
              const std::uint8_t* pointer) override;
  // Returns false, changing nothing, when no entry has both this key and this pointer.
  bool Delete(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
              const std::uint8_t* pointer) override;
  void FreePages(std::int32_t sessionId, bool keepRoot) override;
  void CheckIntegrity(std::int32_t sessionId) override;
  bool FindRecord(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
                  const std::uint8_t* pointer) override;
  bool First(std::int32_t sessionId, TLDBKeyPath& keyPath) override;
  bool Last(std::int32_t sessionId, TLDBKeyPath& keyPath) override;
  // The leaf leaves reachedLeaf alone; the node directly above fills it.
  bool Position(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath,
                ScanConditionKind kind, const std::uint8_t* key, const SearchedKey& searched,
                std::unique_ptr<TLDBBTreePage>* reachedLeaf) override;
  void GetFirstKey(std::int32_t sessionId, std::uint8_t* key) override;
  void GetLastKey(std::int32_t sessionId, std::uint8_t* key) override;
  // Writes a full-size key and PointerSize bytes of pointer into the caller's buffers; the leaf
  // must not be empty.
  void GetFirstEntry(std::int32_t sessionId, std::uint8_t* key, std::uint8_t* pointer) override;
  void GetLastEntry(std::int32_t sessionId, std::uint8_t* key, std::uint8_t* pointer) override;

private:
  // The index of entry (key, pointer), or -1.
  std::int32_t FindEntry(std::int32_t sessionId, const std::uint8_t* key,
                         const std::uint8_t* pointer);
  // The entry a scan starts from, or -1 (the leaf has entries).
  std::int32_t ChooseStart(std::int32_t sessionId, bool forward, ScanConditionKind kind,
                           const std::uint8_t* key, const SearchedKey& searched);
};

}  // namespace ldb
