#pragma once
// TLDBDistinctRows: the distinct values a DISTINCT has kept so far, ordered by the engine's own
// comparison (the text collation, letter case counted, nulls equal to each other and before
// every value), so that a repeated row is found in logarithmic time however many rows came
// before it. The values are held rows and the order's nodes come from the engine's memory
// manager, so that the query's memory counts them and HeldBytes tells when they outgrow the
// working memory.

#include <cstddef>
#include <set>
#include <vector>

#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBDistinctRows {
public:
  // Values of `columnCount` columns. The held values start in small blocks that grow: a
  // grouping keeps a set for each DISTINCT aggregate of each group, most of them of a few values.
  explicit TLDBDistinctRows(std::size_t columnCount)
      : rows_(columnCount, kFirstBlockCells), kept_(TEngineOrder{&rows_}) {}
  TLDBDistinctRows(const TLDBDistinctRows&) = delete;
  TLDBDistinctRows& operator=(const TLDBDistinctRows&) = delete;

  // Remembers the values and answers true when no row before had values equal to them all.
  bool Add(const std::vector<TLDBVariant>& values);
  // The memory the kept values and their order take, in bytes.
  std::size_t HeldBytes() const { return rows_.HeldBytes() + kept_.size() * kNodeBytes; }

private:
  static constexpr std::size_t kFirstBlockCells = 4;
  // A node of the order: its row number and the links of a balanced tree.
  static constexpr std::size_t kNodeBytes = sizeof(std::size_t) + 4 * sizeof(void*);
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

  TLDBHeldRows rows_;
  std::set<std::size_t, TEngineOrder, EngineAllocator<std::size_t>> kept_;
};

}  // namespace ldb
