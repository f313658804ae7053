#pragma once
// TLDBBTreePageIndex: a small B-tree that lists the pages of one kind a table uses, in page
// number order, with a 16-bit counter per page (records on a record page, bytes in use on a
// BLOB page). A page is listed only while its counter is above 0. The owning record or BLOB
// manager finds pages with room in it, keeps the counters and numbers records through it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "dbengine/storage/btree/key_path_moves.h"
#include "dbengine/storage/btree/page_key_ref.h"
#include "dbengine/storage/errors_memory/error_codes.h"

namespace ldb {

class TLDBBTreePage;
class TLDBKeyPath;
class TLDBPageManager;

class TLDBBTreePageIndex : public TLDBKeyPathMoves<TLDBBTreePageIndex> {
public:
  explicit TLDBBTreePageIndex(TLDBPageManager& pageManager) : pageManager_(pageManager) {}
  virtual ~TLDBBTreePageIndex() = default;
  TLDBBTreePageIndex(const TLDBBTreePageIndex&) = delete;
  TLDBBTreePageIndex& operator=(const TLDBBTreePageIndex&) = delete;

  // -1 while the index has no tree.
  std::int32_t RootPageNo() const { return rootPageNo_; }
  // The owner restores the root of an existing tree from the table's metadata.
  void SetRootPageNo(std::int32_t pageNo) { rootPageNo_ = pageNo; }
  TLDBPageManager& PageManager() const { return pageManager_; }

  // Whether a page whose counter is `value` takes `amount` more.
  virtual bool HasRoom(std::int32_t value, std::int32_t amount) const = 0;
  // Whether the search for room gives a page whose counter is `value`: a page with room, unless
  // the counter tells the room only roughly.
  virtual bool OffersRoom(std::int32_t value, std::int32_t amount) const { return HasRoom(value, amount); }

  void CreateIndex(std::int32_t sessionId);
  void DropIndex(std::int32_t sessionId);
  void EmptyIndex(std::int32_t sessionId);

  // The key path of a listed page; false when it is not listed.
  bool FindPage(std::int32_t sessionId, std::int32_t pageNo, TLDBKeyPath& keyPath);
  std::uint16_t GetValue(std::int32_t sessionId, const TLDBKeyPath& keyPath);
  void SetValue(std::int32_t sessionId, const TLDBKeyPath& keyPath, std::uint16_t value);
  std::int32_t GetPageNoAt(std::int32_t sessionId, const TLDBKeyPath& keyPath);
  // The page number at the key path, which a walk forward (or backward) must find above (or
  // below) `neighbour`, the one it came from: else the index page is damaged.
  std::int32_t AscendingPageNoAt(std::int32_t sessionId, const TLDBKeyPath& keyPath, std::int32_t neighbour,
                                 bool forward);

  // A page that takes `amount` more, looked for among the entries of the last and the first
  // leaf only (so the cost does not grow with the table); none when those are full.
  // `found`, when given, receives the key path of the page's entry.
  std::optional<std::int32_t> FindPageWithRoom(std::int32_t sessionId, std::int32_t amount,
                                               TLDBKeyPath* found = nullptr);
  // Lists the page with `amount`, or adds `amount` to its counter (20106 when it has no room).
  void AddAmount(std::int32_t sessionId, std::int32_t amount, std::int32_t pageNo);
  // Adds `amount` to the counter of the entry `keyPath` leads to, when that entry is the
  // page's (a path kept from earlier saves the search); its new counter, or none when the
  // entry is another page's (nothing changed then). 20106 when the page has no room.
  std::optional<std::uint16_t> AddAmountAt(std::int32_t sessionId, const TLDBKeyPath& keyPath, std::int32_t amount,
                                           std::int32_t pageNo);
  // Takes `amount` from the page's counter; a counter that reaches 0 unlists the page.
  void SubtractAmount(std::int32_t sessionId, std::int32_t amount, std::int32_t pageNo);
  // Takes `amount` from the counter of the entry `keyPath` leads to, when that entry is the
  // page's and keeps a count above 0 (a path kept from earlier saves the search); its new
  // counter, or none when the entry is another page's or would be unlisted (nothing changed
  // then). 20112 for a counter of 0.
  std::optional<std::uint16_t> SubtractAmountAt(std::int32_t sessionId, const TLDBKeyPath& keyPath,
                                                std::int32_t amount, std::int32_t pageNo);

  // Physical record numbers, 0-based: the page and ordinal of record `recordNo` (20113 past
  // the last record), and back (20114 for a page that is not listed).
  std::pair<std::int32_t, std::int32_t> RecordNoToPage(std::int32_t sessionId, std::int64_t recordNo);
  std::int64_t PageToRecordNo(std::int32_t sessionId, std::int32_t pageNo, std::int32_t ordinal);

  // Raises 20023 when the tree breaks its order, links or shape.
  void CheckIntegrity(std::int32_t sessionId);

private:
  friend class TLDBKeyPathMoves<TLDBBTreePageIndex>;
  static constexpr KeyPathMoveErrors kKeyPathMoveErrors{
      EngineError::PageIndexWithoutRootForFirst, EngineError::PageIndexWithoutRootForLast,
      {EngineError::NextIndexPageFromEmptyPath, EngineError::NextIndexPageLinkMissing},
      {EngineError::PriorIndexPageFromEmptyPath, EngineError::PriorIndexPageLinkMissing}};

  void RequireRoot(EngineError error) const;
  std::unique_ptr<TLDBBTreePage> Root(std::int32_t sessionId, EngineError missingRootError);
  TLDBBTreeKeyRef& TreeKeyRef() { return keyRef_; }
  // The pinned leaf of the entry a key path leads to; `error` for an empty path.
  std::unique_ptr<TLDBBTreePage> LeafOf(std::int32_t sessionId, const TLDBKeyPath& keyPath, EngineError error);
  // Replaces the counter of the leaf entry `keyPath` leads to by what `change` makes of it,
  // when that entry is the page's and `change` gives a counter; that counter, else none.
  std::optional<std::uint16_t> ChangeAmountAt(std::int32_t sessionId, const TLDBKeyPath& keyPath, std::int32_t pageNo,
                                              const std::function<std::optional<std::uint16_t>(std::uint16_t)>& change);

  TLDBPageManager& pageManager_;
  TLDBPageKeyRef keyRef_;
  std::int32_t rootPageNo_ = -1;
};

}  // namespace ldb
