/*
 * Decides which table locks may stand side by side, from one compatibility table turned at compile
 * time into a bit mask per requested type; requests are checked against the masks, covering
 * against the table itself.
 */
#include "dbengine/storage/file/table_lock_type.h"

#include <array>

namespace ldb {
namespace {

// Row: a lock held by another slot; column: the type requested. The table is symmetric.
constexpr std::array<std::array<bool, kTableLockTypeCount>, kTableLockTypeCount> kCompatible{{
    {1, 1, 1, 1, 1, 1, 0},
    {1, 1, 1, 1, 0, 1, 0},
    {1, 1, 1, 0, 1, 1, 0},
    {1, 1, 0, 0, 0, 1, 0},
    {1, 0, 1, 0, 0, 1, 0},
    {1, 1, 1, 1, 1, 1, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};

constexpr bool TableCompatible(int held, int requested) { return kCompatible[held][requested]; }

constexpr std::array<std::uint8_t, kTableLockTypeCount> kInTheWayOf = [] {
  std::array<std::uint8_t, kTableLockTypeCount> inTheWay{};
  for (int requested = 0; requested < kTableLockTypeCount; ++requested)
    for (int held = 0; held < kTableLockTypeCount; ++held) {
      // The exemption is one-way: a TransactionLock request gets mask 88 (types 3, 4 and 6), while
      // an EditLock request is still stopped by a held TransactionLock.
      const bool passesEdit = requested == static_cast<int>(TableLockType::TransactionLock) &&
                              held == static_cast<int>(TableLockType::EditLock);
      if (!passesEdit && !TableCompatible(held, requested)) inTheWay[requested] |= std::uint8_t(1u << held);
    }
  return inTheWay;
}();

}  // namespace

bool LockTypesCompatible(TableLockType held, TableLockType requested) {
  return (LockTypesInTheWayOf(requested) >> static_cast<int>(held) & 1) == 0;
}

std::uint8_t LockTypesInTheWayOf(TableLockType requested) { return kInTheWayOf[static_cast<int>(requested)]; }

bool LockCovers(TableLockType held, TableLockType requested) {
  for (int type = 0; type < kTableLockTypeCount; ++type) {
    // A held WriteLock lets through types 0, 2 and 5, as a ReadLock does too, so it covers one;
    // the reverse fails at type 1.
    if (TableCompatible(static_cast<int>(held), type) && !TableCompatible(static_cast<int>(requested), type)) {
      return false;
    }
  }
  return true;
}

}  // namespace ldb
