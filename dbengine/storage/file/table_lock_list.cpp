#include "dbengine/storage/file/table_lock_list.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

std::int32_t TLDBTableLockList::FindTakenAhead(std::int32_t table) const {
  const std::int32_t index = FindLock(TableLockType::ReadLock, table);
  return index >= 0 && entries_[index].TakenAhead ? index : -1;
}

bool TLDBTableLockList::AnyTakenAhead() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const TableLockEntry& entry) { return entry.TakenAhead; });
}

std::uint64_t TLDBTableLockList::AddLock(TableLockType type, std::int32_t table, bool fileLock, bool takenAhead) {
  entries_.push_back({type, table, 1, fileLock, ++lastHold_, takenAhead});
  return lastHold_;
}

std::uint64_t TLDBTableLockList::HoldOf(TableLockType type, std::int32_t table) const {
  const std::int32_t index = FindLock(type, table);
  return index < 0 ? 0 : entries_[index].Hold;
}

std::uint64_t TLDBTableLockList::HoldKeepingCommitsOff(std::int32_t table) const {
  // A commit takes a write lock on each table it changes, which each of these stands in the
  // way of; a lock held only as covered by another has no byte that outlasts the other's.
  static const std::uint8_t kInACommitsWay = LockTypesInTheWayOf(TableLockType::WriteLock);
  for (const TableLockEntry& entry : entries_)
    if (entry.Table == table && entry.FileLock && (kInACommitsWay >> static_cast<int>(entry.Type) & 1) != 0)
      return entry.Hold;
  return 0;
}

bool TLDBTableLockList::RemoveLock(TableLockType type, std::int32_t table, bool force) {
  const std::int32_t index = FindLock(type, table);
  if (index < 0) throw ELDBException(EngineError::TableLockNotFound, "Cannot remove table lock. Lock not found");
  TableLockEntry& entry = entries_[index];
  if (--entry.Count > 0 && !force) return false;
  const bool fileLock = entry.FileLock;
  entries_.erase(entries_.begin() + index);
  return fileLock;
}

bool TLDBTableLockList::IsCoveredByHeldLock(TableLockType type, std::int32_t table) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const TableLockEntry& entry) {
    // A lock taken ahead may be given back before the covered one goes.
    return entry.Table == table && !entry.TakenAhead && LockCovers(entry.Type, type);
  });
}

}  // namespace ldb
