#pragma once
// Values whose bytes tell them apart as the engine's order does: a column whose values are all
// of one fixed-size number or date type (the first value's) compares two of them equal exactly
// when their bytes are equal, but for a floating-point value that is not a number (equal to
// every value) or a negative zero (equal to zero), which no such column takes. A set of rows
// finds a repeat among rows of such columns by a hash of their bytes instead of the order,
// which costs the comparison of whole values at every step; the first value that does not fit
// its column sends the set back to the order.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBExactColumns {
public:
  explicit TLDBExactColumns(std::size_t columnCount) : types_(columnCount, bdtNone) {}

  // Whether the value keeps column `column` exact: a null, or a value of the column's type
  // whose bytes are its identity. The first value that is not null fixes the column's type.
  bool Admits(std::size_t column, const TLDBVariant& value);
  // Whether the row's values keep every column exact.
  bool AdmitsRow(const TLDBVariant* values);

private:
  std::vector<std::uint8_t> types_;  // bdtNone until a value came
};

// A hash of the value's bytes, a null apart from every value, mixed into `seed`.
std::uint64_t HashExactValue(std::uint64_t seed, const TLDBVariant& value);
// Whether two values of an exact column are equal: both null, or the same bytes.
bool SameExactValue(const TLDBVariant& first, const TLDBVariant& second);

}  // namespace ldb
