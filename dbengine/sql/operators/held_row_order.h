#pragma once
// TLDBHeldRowOrder: held rows sorted on key columns in the engine's one order of values (a
// null before every value, numbers by value, texts by the locale's collation, letter case
// ignored where asked, a descending column reversed), the order an index over the same
// columns gives; rows with equal keys keep the order they were held in. A key of integers
// or of floating-point numbers alone is compared as unsigned images of the numbers, which is
// the same order without the general comparison's cost, and sorted byte by byte of the
// images; rows with an integer key are gathered by the key's hash when few keys repeat over
// many rows (only the distinct keys are sorted then), and looked up by it, or by the key's
// distance from the lowest one when the keys lie close together.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

// Row numbers of held rows; the engine's memory manager counts them with the rows.
using TLDBRowNumbers = std::vector<std::size_t, EngineAllocator<std::size_t>>;

struct TLDBKeyColumn {
  std::size_t Column = 0;  // of the held rows
  bool Descending = false;
  bool CaseInsensitive = false;
};

// Two values of key column `KeyColumn` could not be compared, for the reason `Cause` gives.
struct TLDBKeyCompareFailure {
  std::size_t KeyColumn = 0;
  ELDBException Cause;
};

// Runs a step that sorts or merges rows; a comparison that failed raises its own error.
template <class Step>
void RaisingCompareFailure(const Step& step) {
  try {
    step();
  } catch (const TLDBKeyCompareFailure& failure) {
    throw failure.Cause;
  }
}

// -1, 0 or 1 as the first value sorts before, with or after the second in key column
// `keyColumn` (`column` is its description); throws TLDBKeyCompareFailure.
int CompareKeyValues(const TLDBVariant& first, const TLDBVariant& second, const TLDBKeyColumn& column,
                     std::size_t keyColumn);
// -1, 0 or 1 as the first row of values sorts before, with or after the second on the key's
// columns, the first column that differs deciding; throws TLDBKeyCompareFailure.
int CompareKeyRows(const std::vector<TLDBVariant>& first, const std::vector<TLDBVariant>& second,
                   const std::vector<TLDBKeyColumn>& key);

class TLDBHeldRowOrder {
public:
  // Sorts the rows; a comparison that raises throws TLDBKeyCompareFailure.
  TLDBHeldRowOrder(const TLDBHeldRows& rows, std::vector<TLDBKeyColumn> key);

  // The row numbers in key order.
  const TLDBRowNumbers& Rows() const { return sorted_; }
  TLDBRowNumbers TakeRows() && { return std::move(sorted_); }
  // Whether two held rows have equal keys (two nulls are equal).
  bool SameKey(std::size_t firstRow, std::size_t secondRow) const;
  // The positions in Rows() [first, last) of the rows whose key equals `key` (one value per
  // key column, none of them null).
  std::pair<std::size_t, std::size_t> EqualRange(const std::vector<TLDBVariant>& key) const;

private:
  enum class TNativeKind : std::uint8_t { None, Integer, Float };
  // A native number as an unsigned image that sorts as the number does (ascending).
  struct TNativeKey {
    std::uint64_t Bits = 0;
    bool Null = true;
  };

  void ChooseNativeKey();
  // Sorts by gathering the rows of each integer key; false, with nothing done, when the keys
  // repeat too little for that to pay.
  bool GatherIntegerKeys();
  void SortRows();
  // Sorts the rows of native keys by their images, rows of equal images in their held order.
  void SortNativeKeys();
  using TRun = std::pair<std::size_t, std::size_t>;  // positions [first, last) in Rows()
  // The runs of equal integer keys in Rows(), made on the first lookup: in a table by the
  // distance from the lowest key when the keys lie close together, else by hash.
  void MakeIntegerRuns() const;
  // The run of the integer key with image `bits`, empty when no row has it.
  TRun IntegerRun(std::uint64_t bits) const;
  // -1, 0 or 1 as the held row sorts before, with or after the other row or the key.
  int CompareRows(std::size_t first, std::size_t second) const;
  // `nativeKey`: the key as a native number, when it is one of the held key's kind.
  int CompareWithKey(std::size_t row, const std::vector<TLDBVariant>& key, const TNativeKey* nativeKey) const;
  int CompareNative(const TNativeKey& first, const TNativeKey& second) const;
  int CompareCells(std::size_t firstRow, std::size_t secondRow, std::size_t keyColumn) const;
  // The value as a native number of the held key's kind; false when it is not of that kind.
  bool NativeKeyOf(const TLDBVariant& value, TNativeKey& key) const;
  // The native key of a held row.
  TNativeKey HeldNativeKey(std::size_t row) const;
  // The native key of every held row, made when first asked for: a sort alone reads each
  // key once and keeps none.
  using TNativeKeys = std::vector<TNativeKey, EngineAllocator<TNativeKey>>;
  const TNativeKeys& NativeKeys() const {
    if (nativeKeys_.size() != rows_.RowCount()) MakeNativeKeys();
    return nativeKeys_;
  }
  void MakeNativeKeys() const;

  const TLDBHeldRows& rows_;
  std::vector<TLDBKeyColumn> key_;
  TNativeKind native_ = TNativeKind::None;
  mutable TNativeKeys nativeKeys_;              // see NativeKeys()
  mutable TLDBVariant heldValue_;               // the value HeldNativeKey reads
  TLDBRowNumbers sorted_;
  mutable bool integerRunsMade_ = false;
  mutable std::uint64_t lowestKey_ = 0;
  mutable std::vector<TRun> denseRuns_;                         // by image less lowestKey_
  mutable std::unordered_map<std::uint64_t, TRun> integerRuns_;  // by image
};

}  // namespace ldb
