#pragma once
// TLDBSortedValueSet: the values of one column held to be looked up, as IN looks a value up in
// the rows of a subquery (and knowing its lowest and highest value, against which ANY and ALL
// compare): in the engine's one order of values (a null before every value,
// numbers by value whatever their type, texts by the locale's collation, letter case counting),
// so that a value is found when it compares equal to one held, as `=` compares them, in a
// logarithm of the values' count. The values are held in memory and sorted there; past the
// working memory they are sorted in runs in a temporary file instead and merged into blocks of
// distinct values there, of which only the first value of each block stays in memory: a lookup
// finds its block among those and reads that one block. A comparison that fails raises its own
// error.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/sql/operators/row_spill.h"
#include "dbengine/storage/streams/file_stream.h"

namespace ldb {

class TLDBSortedValueSet {
public:
  // Values held in `memoryBudget` bytes of working memory.
  explicit TLDBSortedValueSet(std::size_t memoryBudget);
  ~TLDBSortedValueSet();
  TLDBSortedValueSet(const TLDBSortedValueSet&) = delete;
  TLDBSortedValueSet& operator=(const TLDBSortedValueSet&) = delete;

  // Takes in a value (a copy is held), before Seal.
  void Add(const TLDBVariant& value);
  // Sorts the values taken in; lookups may follow.
  void Seal();
  // Whether a value held compares equal to `value` (two nulls compare equal).
  bool Contains(const TLDBVariant& value);
  // Whether a null is held.
  bool HasNull() const { return ends_.HasNull; }
  // The lowest and the highest value held that are not null; null when every value held is.
  const TLDBVariant* Lowest() const { return ends_.HasValue ? &ends_.Lowest : nullptr; }
  const TLDBVariant* Highest() const { return ends_.HasValue ? &ends_.Highest : nullptr; }
  // Whether the values went to a temporary file.
  bool Spilled() const { return blocks_ != nullptr; }

private:
  class TBlocks;
  // The ends of the values, noted in their order.
  struct TEnds {
    bool HasNull = false;
    bool HasValue = false;
    TLDBVariant Lowest;
    TLDBVariant Highest;
    void Note(const TLDBVariant& value);
  };

  std::vector<TLDBKeyColumn> key_{{0, false, false}};
  std::unique_ptr<TLDBHeldRows> values_;
  TLDBRowSpill spill_;
  std::unique_ptr<TLDBHeldRowOrder> order_;  // of values_, when they stayed in memory
  std::unique_ptr<TBlocks> blocks_;          // when they went to a temporary file
  std::vector<TLDBVariant> probe_;           // the value looked up, as a key of one column
  TEnds ends_;
};

}  // namespace ldb
