#pragma once
// The table locks that one connection slot holds, with their nesting counts.

#include <cstdint>
#include <vector>

#include "dbengine/storage/file/table_lock_type.h"

namespace ldb {

struct TableLockEntry {
  TableLockType Type;
  std::int32_t Table;  // the start page of the table's locks file
  std::int32_t Count;
  bool FileLock;       // the slot holds the lock's byte (or, for type 6, the locks file)
  // Tells this hold from every other of the list: the same from the lock's first taking to
  // its last release.
  std::uint64_t Hold;
  // A read lock taken ahead of the statement that is to read the table: held for nobody yet,
  // it goes to the first request for it, and is given back when the statement does not come.
  bool TakenAhead = false;
};

class TLDBTableLockList {
public:
  // Asked several times by every statement of a shared file, of a list of a few entries.
  std::int32_t FindLock(TableLockType type, std::int32_t table) const {
    for (std::size_t index = 0; index < entries_.size(); ++index)
      if (entries_[index].Type == type && entries_[index].Table == table) return static_cast<std::int32_t>(index);
    return -1;
  }
  bool HasLock(TableLockType type, std::int32_t table) const { return FindLock(type, table) >= 0; }
  // The new entry's hold.
  std::uint64_t AddLock(TableLockType type, std::int32_t table, bool fileLock, bool takenAhead = false);
  // The lock of the entry is held once more.
  void NestLock(std::int32_t index) { ++entries_[index].Count; }
  // One use less; the entry goes when its count reaches 0 or `force` is set, and the result
  // says whether its file lock must then be released. 20202 for a lock not held.
  bool RemoveLock(TableLockType type, std::int32_t table, bool force);
  // The read lock on the table taken ahead and not yet handed over; -1 when there is none.
  std::int32_t FindTakenAhead(std::int32_t table) const;
  // The lock taken ahead becomes its requester's, given back as every other taken lock.
  void HandOver(std::int32_t index) { entries_[index].TakenAhead = false; }
  bool AnyTakenAhead() const;
  // Whether a lock held on the same table makes a request of `type` unnecessary.
  bool IsCoveredByHeldLock(TableLockType type, std::int32_t table) const;

  // The entry's hold (see TableLockEntry::Hold); 0 when the lock is not held.
  std::uint64_t HoldOf(TableLockType type, std::int32_t table) const;
  // The hold of a lock on the table that keeps every other slot from committing a change of
  // it for as long as it is held: a read, transaction, write or exclusive lock held with its
  // own byte (the locks file, for the exclusive lock), the first taken of those held. 0 when
  // the slot holds none of them.
  std::uint64_t HoldKeepingCommitsOff(std::int32_t table) const;
  const std::vector<TableLockEntry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

private:
  std::vector<TableLockEntry> entries_;
  std::uint64_t lastHold_ = 0;
};

}  // namespace ldb
