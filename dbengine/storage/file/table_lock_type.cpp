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

bool TableCompatible(int held, int requested) { return kCompatible[held][requested]; }

}  // namespace

bool LockTypesCompatible(TableLockType held, TableLockType requested) {
  if (requested == TableLockType::TransactionLock && held == TableLockType::EditLock) return true;
  return TableCompatible(static_cast<int>(held), static_cast<int>(requested));
}

bool LockCovers(TableLockType held, TableLockType requested) {
  for (int type = 0; type < kTableLockTypeCount; ++type) {
    if (TableCompatible(static_cast<int>(held), type) && !TableCompatible(static_cast<int>(requested), type)) {
      return false;
    }
  }
  return true;
}

}  // namespace ldb
