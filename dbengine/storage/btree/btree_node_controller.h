#pragma once
// TLDBBTreeNodeController: the tree operations on an inner page, whose entries lead to child
// pages: entry i's key is the smallest key of child i's subtree when it was written (entry
// 0's key is never consulted).

#include <utility>

#include "dbengine/storage/btree/btree_page_controller.h"

namespace ldb {

class TLDBBTreeNodeController : public TLDBBTreePageController {
public:
  using TLDBBTreePageController::TLDBBTreePageController;

  int CompareEntry(bool resolveTruncated, std::int32_t sessionId, std::int32_t entryIndex,
                   const std::uint8_t* pointer, const std::uint8_t* key) override;
  void Insert(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
              const std::uint8_t* pointer) override;
  bool Delete(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
              const std::uint8_t* pointer) override;
  void FreePages(std::int32_t sessionId, bool keepRoot) override;
  void CheckIntegrity(std::int32_t sessionId) override;
  bool FindRecord(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
                  const std::uint8_t* pointer) override;
  bool First(std::int32_t sessionId, TLDBKeyPath& keyPath) override;
  bool Last(std::int32_t sessionId, TLDBKeyPath& keyPath) override;
  bool Position(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath,
                ScanConditionKind kind, const std::uint8_t* key, const SearchedKey& searched,
                std::unique_ptr<TLDBBTreePage>* reachedLeaf) override;
  void GetFirstKey(std::int32_t sessionId, std::uint8_t* key) override;
  void GetLastKey(std::int32_t sessionId, std::uint8_t* key) override;
  void GetFirstEntry(std::int32_t sessionId, std::uint8_t* key, std::uint8_t* pointer) override;
  void GetLastEntry(std::int32_t sessionId, std::uint8_t* key, std::uint8_t* pointer) override;

private:
  // The child that holds (or would hold) entry (key, pointer); pushes it on the key path.
  std::int32_t DescendTo(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
                         const std::uint8_t* pointer);
  // The child a search of this node's separators leads to; pushes it on the key path.
  std::int32_t ChildFor(const EntrySearch& search, TLDBKeyPath& keyPath);
  // The first and last child that may hold entries of a condition of `kind` over `key`.
  std::pair<std::int32_t, std::int32_t> CandidateChildren(std::int32_t sessionId,
                                                          ScanConditionKind kind,
                                                          const std::uint8_t* key,
                                                          const SearchedKey& searched);
  void CheckChildren(std::int32_t sessionId);
};

}  // namespace ldb
