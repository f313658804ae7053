/*
 * Records a descent through a B-tree as one item per level and turns it into an order, a fraction
 * or a single number. Push fills the path from the root down, and Compare, GetFraction and
 * ToPositionNumber read its first Count items, so a new descent has to start from a cleared path.
 */
#include "dbengine/storage/definitions/key_path.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

[[gnu::hot]] void RequireRoomAt(std::int32_t level) {
  if (level < 0 || level >= TLDBKeyPath::kMaxLevels)
    throw std::out_of_range("Key path level " + std::to_string(level) + " outside 0 to 31");
}

}  // namespace

void TLDBKeyPath::Assign(const TLDBKeyPath& other) {
  if (this == &other) return;
  Count = other.Count;
  Level = other.Level;
  // The clamp keeps the copy inside the array whatever Count holds; items past Count keep their
  // old contents.
  std::copy_n(other.Items.begin(), std::clamp(Count, 0, kMaxLevels), Items.begin());
}

[[gnu::hot]] void TLDBKeyPath::Push(std::int32_t pageNo, std::int32_t entryNo, std::int32_t entryCount) {
  RequireRoomAt(Level);
  Items[static_cast<std::size_t>(Level)] = {pageNo, entryNo, entryCount};
  ++Level;
  ++Count;
}

std::int32_t TLDBKeyPath::Compare(const TLDBKeyPath& a, const TLDBKeyPath& b) {
  if (a.Count != b.Count) throw ELDBException(EngineError::KeyPathLengthsDiffer, "Invalid index key path");
  for (std::int32_t level = 0; level < a.Count; ++level) {
    const KeyPathItem& x = a.Items[static_cast<std::size_t>(level)];
    const KeyPathItem& y = b.Items[static_cast<std::size_t>(level)];
    // Equal entries on the levels above lead to the same child, so differing pages here mean the
    // paths do not describe the same tree.
    if (x.PageNo != y.PageNo) throw ELDBException(EngineError::KeyPathPagesDiffer, "Invalid index key path");
    if (x.EntryNo != y.EntryNo) return x.EntryNo < y.EntryNo ? -1 : 1;
  }
  return 0;
}

// Works from the leaf up. Entry 1 of 4 at the root and entry 2 of 5 below give 2/5, then (2 +
// 1*5)/20 = 0.35. An empty path gives 0.
double TLDBKeyPath::GetFraction() const {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  for (std::int32_t level = Count - 1; level >= 0; --level) {
    const KeyPathItem& item = Items[static_cast<std::size_t>(level)];
    numerator += item.EntryNo * denominator;
    denominator *= item.EntryCount;
  }
  return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// With 9 keys per page the base is 10, so entries 2 and 4 give 3, then 35. Adding 1 tells entry 0
// apart from an absent level.
std::int64_t TLDBKeyPath::ToPositionNumber(std::int32_t keysPerPage) const {
  const std::int64_t base = std::int64_t{keysPerPage} + 1;
  std::int64_t number = 0;
  for (std::int32_t level = 0; level < Count; ++level)
    number = number * base + Items[static_cast<std::size_t>(level)].EntryNo + 1;
  return number;
}

void TLDBKeyPath::FromPositionNumber(std::int64_t number, std::int32_t keysPerPage) {
  Clear();
  const std::int64_t base = std::int64_t{keysPerPage} + 1;
  std::int32_t digits = 0;
  for (std::int64_t rest = number; rest > 0; rest /= base) ++digits;
  // Checked before Count is set, so a number with too many digits leaves the path empty.
  if (digits > 0) RequireRoomAt(digits - 1);
  Count = digits;
  // Digits come off leaf first: 35 in base 10 gives entry 4 on level 1, then entry 2 on level 0.
  for (std::int32_t level = digits - 1; level >= 0; --level, number /= base)
    Items[static_cast<std::size_t>(level)] = {-1, static_cast<std::int32_t>(number % base) - 1, 0};
}

}  // namespace ldb
