#pragma once
// TLDBDistinctRows: the distinct values a DISTINCT has kept so far, told apart by the engine's
// own comparison (the text collation, letter case counted, nulls equal to each other and before
// every value), so that a repeated row is found in logarithmic time however many rows came
// before it. While every column holds numbers of one type (see exact_values.h) a repeat is
// found by a hash of the values' bytes instead, in constant time; the first row that does not
// fit puts the kept values in the engine's order and the set goes on that way. The values are
// held rows and the order's nodes and the hash's slots come from the engine's memory manager,
// so that the query's memory counts them and HeldBytes tells when they outgrow the working
// memory.

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "dbengine/sql/operators/exact_values.h"
#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBDistinctRows {
public:
  // Values of `columnCount` columns. The held values start in small blocks that grow: a
  // grouping keeps a set for each DISTINCT aggregate of each group, most of them of a few values.
  explicit TLDBDistinctRows(std::size_t columnCount)
      : rows_(columnCount, kFirstBlockCells), exactColumns_(columnCount), kept_(TEngineOrder{&rows_}) {}
  TLDBDistinctRows(const TLDBDistinctRows&) = delete;
  TLDBDistinctRows& operator=(const TLDBDistinctRows&) = delete;

  // Remembers the values and answers true when no row before had values equal to them all.
  bool Add(const std::vector<TLDBVariant>& values);
  // The memory the kept values and their order or their hash take, in bytes.
  std::size_t HeldBytes() const {
    return rows_.HeldBytes() + kept_.size() * kNodeBytes + slots_.capacity() * sizeof(TSlot);
  }

private:
  static constexpr std::size_t kFirstBlockCells = 4;
  // A node of the order: its row number and the links of a balanced tree.
  static constexpr std::size_t kNodeBytes = sizeof(std::size_t) + 4 * sizeof(void*);
  // So many rows are told apart by comparing them with each kept row before a hash is made.
  static constexpr std::size_t kRowsWithoutHash = 8;
  // Compares kept rows by their number, and a row of values not kept yet.
  struct TEngineOrder {
    using is_transparent = void;
    const TLDBHeldRows* Rows;
    bool operator()(std::size_t first, std::size_t second) const;
    bool operator()(const std::vector<TLDBVariant>& values, std::size_t row) const;
    bool operator()(std::size_t row, const std::vector<TLDBVariant>& values) const;
    // -1, 0 or 1 as the kept row sorts before, with or after the values.
    int Compare(std::size_t row, const std::vector<TLDBVariant>& values) const;
  };
  // A slot of the hash: the hash of a kept row and the row's number plus one (0: empty).
  struct TSlot {
    std::uint64_t Hash = 0;
    std::size_t RowPlusOne = 0;
  };

  // While the rows are exact: whether no kept row has the values' bytes; keeps them when so.
  bool AddExact(const std::vector<TLDBVariant>& values);
  std::uint64_t HashOf(const std::vector<TLDBVariant>& values) const;
  bool SameAsKept(std::size_t row, const std::vector<TLDBVariant>& values) const;
  // The slot of the row with the values' bytes, or the empty slot where it would go.
  TSlot& SlotOf(std::uint64_t hash, const std::vector<TLDBVariant>& values);
  // A hash of twice the slots, the kept rows placed in it again.
  void GrowHash();
  // Puts a kept row's slot in the first empty slot from its hash on.
  void Place(const TSlot& slot);
  // Puts every kept row in the engine's order, for rows that are not exact.
  void LeaveExact();
  void Keep(const std::vector<TLDBVariant>& values) { rows_.Append(values.data()); }

  TLDBHeldRows rows_;
  TLDBExactColumns exactColumns_;
  bool exact_ = true;
  std::vector<TSlot, EngineAllocator<TSlot>> slots_;  // a power of two of them, or none yet
  mutable TLDBVariant keptValue_;                    // a kept value read for a comparison
  std::set<std::size_t, TEngineOrder, EngineAllocator<std::size_t>> kept_;
};

}  // namespace ldb
