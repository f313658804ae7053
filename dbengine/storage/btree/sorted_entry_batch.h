#pragma once
// SortedEntryBatch: the leaf entries of records gathered for a new index and handed out in the
// tree's order, so that each goes in at the rising edge of the tree (where splits leave full
// pages behind) rather than at a place a search must find. Each entry keeps the key the leaf
// stores and the record's pointer; where a column may store its values cut, also the full key
// that orders it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

class TLDBRecordKeyRef;

class SortedEntryBatch {
public:
  // The keys are laid out by `keyRef`, which orders them; it must outlive the batch.
  explicit SortedEntryBatch(TLDBRecordKeyRef& keyRef);

  // Whether a key may be stored cut: the tree then orders it by its record's full values.
  bool OrdersByFullKeys() const { return fullKeySize_ != 0; }
  // Takes the entry of the record in `recordBuffer`.
  void Add(const std::uint8_t* recordBuffer, const RecordID& recordId);
  // Takes an entry whose key is made already, in a batch that orders by stored keys alone
  // (not OrdersByFullKeys).
  void AddEntry(const std::uint8_t* key, const std::uint8_t* pointer);
  bool Empty() const { return count_ == 0; }
  // Whether the batch holds the working memory of a query: the entries of a larger table go
  // in batch after batch.
  bool Full() const;
  // Puts the entries in the tree's order: by key, then by record.
  void Sort(std::int32_t sessionId);
  // After Sort: whether two entries have equal keys.
  bool HoldsEqualKeys(std::int32_t sessionId);
  // After Sort: the stored key and the pointer of each entry, in order.
  std::size_t Count() const { return count_; }
  const std::uint8_t* KeyAt(std::size_t position) const { return EntryAt(order_[position].Entry); }
  const std::uint8_t* PointerAt(std::size_t position) const { return KeyAt(position) + pointerOffset_; }
  // After Sort: which of the entries, numbered from 0 in the order they were added, stands at
  // `position`.
  std::uint32_t AddedNumberAt(std::size_t position) const { return order_[position].Entry; }
  void Clear();

private:
  // How the first column of a key is read as one number that orders it, where it can be.
  enum class FirstColumn : std::uint8_t { Other, Int16, Int32, Int64, NarrowText };

  // An entry in the sort, with its first column read as a rank (null before any value) and a
  // number, both turned about for a descending column, where that can be done: where either
  // differs, they decide; where both tie, an exact number (an integer, or null) says the
  // column ties.
  // Trivial, so that room for the items is made without writing each one first.
  struct SortItem {
    std::uint64_t Prefix;
    std::uint32_t Entry;
    std::uint8_t Rank;
    bool HasPrefix;
    bool Exact;
  };
  // Where the first column is narrow text of printable ASCII, the place of its primary
  // weights: compared byte by byte they order most pairs of entries with no call of the
  // collation. The first eight, a text's end weighing zero, are the entry's number.
  struct WeightSpan {
    std::uint32_t Offset = 0;
    std::uint32_t Size = 0;
    bool Known = false;
  };
  // Bytes written one after another, in room that doubles when they outgrow it (no byte is
  // written twice, as a vector's zero-filled growth would).
  struct GrowingBytes {
    EngineArray<std::uint8_t> Data;
    std::size_t Room = 0;
    std::size_t Used = 0;
    // `size` bytes more, after those used.
    std::uint8_t* Extend(std::size_t size);
    // Room for `size` bytes in all, made before any is used, so that none is copied.
    void Reserve(std::size_t size);
  };
  template <class T>
  using Counted = std::vector<T, EngineAllocator<T>>;

  const std::uint8_t* EntryAt(std::uint32_t entry) const {
    return entryBlocks_[entry >> entriesPerBlockShift_].get() +
           (entry & ((std::uint32_t{1} << entriesPerBlockShift_) - 1)) * entrySize_;
  }
  // Room for the next entry, in the last block of entries or a new one.
  std::uint8_t* NewEntry();
  // The text of an entry's first column, which is narrow text; null where the value is null.
  const char* FirstTextOf(std::uint32_t entry, std::size_t& size) const;
  // The sort's item of every entry and, where the first column is narrow text, its weights:
  // made when the entries are all in, each in room of its final size.
  void MakeSortItems();
  // The sort's item of an entry, its weights taken where it has them.
  SortItem ItemOf(std::uint32_t entry);
  // Whether the first column is an integer type (or a date or a time) and the key's only
  // column: each item's rank and number then tell its key exactly.
  bool KeyIsOneNumber() const;
  // Whether the entries' pointers rise in the order the entries were added (a table's rows
  // walked in the order of their places): the entry's number then orders entries whose keys
  // tie as their pointers do.
  bool AddedInPointerOrder() const;
  // Orders the items by rank, then number, keeping the order of those that tie: a sort by the
  // bytes of the two from the lowest up, each pass over the items stable, the passes where
  // every item has the same byte left out.
  void SortByRankAndNumber();
  // -1, 0 or 1 as entry `a`'s key orders against entry `b`'s, the record aside.
  int CompareEntryKeys(std::int32_t sessionId, std::uint32_t a, std::uint32_t b);
  // -1 or 1 where the primary weights of the entries' first columns decide; 0 where they
  // tie or either entry has none.
  int ComparePrimaryWeights(std::uint32_t a, std::uint32_t b) const;

  TLDBRecordKeyRef& keyRef_;
  std::size_t fullKeySize_;
  std::size_t pointerOffset_;
  std::size_t entrySize_;
  std::size_t limit_;
  FirstColumn firstColumn_;
  bool firstDescending_;
  // Whether the first column is the key's only one: an exact tie there is the key's.
  bool firstColumnAlone_;
  // Entries in blocks that never move, 2^entriesPerBlockShift_ of them to a block: adding
  // one copies no earlier entry, and the entries take at most a block more than their size.
  // The blocks stay for the next batch.
  std::uint32_t entriesPerBlockShift_;
  std::vector<EngineArray<std::uint8_t>> entryBlocks_;
  std::size_t count_ = 0;
  GrowingBytes weights_;
  Counted<WeightSpan> weightSpans_;  // one per entry where the first column is narrow text
  Counted<SortItem> order_;          // made by Sort
  // Where SortByRankAndNumber moves the items in every other pass, room for sortRoomSize_.
  EngineArray<SortItem> sortRoom_;
  std::size_t sortRoomSize_ = 0;
};

}  // namespace ldb
