#pragma once
// The seven kinds of table lock, which of them stand in each other's way between two slots,
// and which a lock a slot already holds makes unnecessary.

#include <chrono>
#include <cstdint>

#include "dbengine/storage/file/lock_wait.h"

namespace ldb {

enum class TableLockType : std::uint8_t {
  OpenLock = 0,
  ReadLock = 1,
  EditLock = 2,
  TransactionLock = 3,
  WriteLock = 4,
  RecordLock = 5,
  ExclusiveLock = 6,
};

inline constexpr int kTableLockTypeCount = 7;

// How long a table's open, and a change that must hold the table alone, waits for other
// programs to let go of it.
inline constexpr TLDBLockWait kTableOpenWait{50, std::chrono::milliseconds(100)};

// Whether a lock of type `held` that another slot holds lets a request of type `requested`
// through. A request for a TransactionLock is not stopped by other slots' EditLocks.
bool LockTypesCompatible(TableLockType held, TableLockType requested);
// The types held by other slots that stop a request of type `requested`, bit t for type t.
std::uint8_t LockTypesInTheWayOf(TableLockType requested);

// Whether a lock the slot itself holds makes a request of the same slot on the same table
// unnecessary: every type the held lock lets through is let through by the requested type too.
bool LockCovers(TableLockType held, TableLockType requested);

}  // namespace ldb
