#include "dbengine/storage/file/table_locks_file.h"

#include <array>
#include <bit>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/file_bytes.h"

namespace ldb {
namespace {

constexpr const char* kNilPointer = "Nil pointer occured";

std::array<std::uint8_t, kStoredRecordIDSize> StoredRecordID(const RecordID& record) {
  std::array<std::uint8_t, kStoredRecordIDSize> bytes{};
  StoreLE(bytes.data(), record.PageNo);
  StoreLE(bytes.data() + 4, record.RowNo);
  return bytes;
}

}  // namespace

TLDBTableLocksFile::TLDBTableLocksFile(TLDBDiskPageFile& file) : pageFile_(file) {}

std::int32_t TLDBTableLocksFile::Create(std::int32_t slots) {
  auto file = std::make_unique<TLDBInternalDBDirectAccessFile>(pageFile_, PageType::TableLocks);
  file->Create(kBytesPerSlot * slots);
  file_ = std::move(file);
  slots_ = slots;
  return file_->StartPage();
}

void TLDBTableLocksFile::Open(std::int32_t startPage) {
  auto file = std::make_unique<TLDBInternalDBDirectAccessFile>(pageFile_, PageType::TableLocks);
  file->Open(startPage);
  file_ = std::move(file);
  slots_ = file_->Size() / kBytesPerSlot;
}

bool TLDBTableLocksFile::IsOpen() const { return file_ && file_->IsOpen(); }

void TLDBTableLocksFile::Close() {
  file_.reset();
  slots_ = 0;
}

void TLDBTableLocksFile::Delete() {
  OpenFile(EngineError::SessionsFileNotOpen).Delete();
  Close();
}

std::int32_t TLDBTableLocksFile::GetStartPageNo() const {
  return OpenFile(EngineError::SessionsFileNotOpen).StartPage();
}

TLDBInternalDBDirectAccessFile& TLDBTableLocksFile::OpenFile(EngineError failure) const {
  if (!file_ || !file_->IsOpen()) throw ELDBException(failure, kNilPointer);
  return *file_;
}

void TLDBTableLocksFile::CheckSlot(std::int32_t slot) const {
  if (slot < 0 || slot >= slots_) {
    throw ELDBException(EngineError::TableLockSlotUnavailable,
                        "Cannot set table lock. Try to repair database or to increase number of allowed connections");
  }
}

std::int32_t TLDBTableLocksFile::BytePosition(std::int32_t slot, TableLockType type) const {
  return static_cast<std::int32_t>(type) * slots_ + slot;
}

bool TLDBTableLocksFile::OthersHoldRange(TLDBInternalDBDirectAccessFile& file, std::int32_t slot,
                                         std::int32_t typeStart, bool onlyExclusiveHolders) {
  // The other slots of this process are known without a look at the system; one look tells
  // for every other process, as the system shows a handle none of its own locks, so that the
  // slot's own byte is not among what it sees.
  return AnyOtherSlot(slot, typeStart, [&](std::int32_t position, std::int32_t count) {
    return file.HoldsRegion(position, count);
  }) || file.IsRegionLockedByOthers(typeStart, slots_, onlyExclusiveHolders);
}

bool TLDBTableLocksFile::LockTableByte(std::int32_t slot, TableLockType type) {
  TLDBInternalDBDirectAccessFile& file = OpenFile(EngineError::LocksFileClosedToLockTable);
  CheckSlot(slot);
  if (type == TableLockType::ExclusiveLock) return false;
  return file.LockByte(BytePosition(slot, type));
}

bool TLDBTableLocksFile::TakeSharedLock(std::int32_t slot, TableLockType type) {
  if (!TakenWithoutTurn(type)) return false;
  ReadBytes bytes(*this, slot, type);
  return TryReadLockOnce(bytes);
}

TLDBTableLocksFile::OpenAndRead TLDBTableLocksFile::TakeOpenAndReadLocks(std::int32_t slot) {
  TLDBInternalDBDirectAccessFile& file = OpenFile(EngineError::LocksFileClosedToLockTable);
  CheckSlot(slot);
  const std::int32_t open = BytePosition(slot, TableLockType::OpenLock);
  const std::int32_t read = BytePosition(slot, TableLockType::ReadLock);
  if (!file.LockByte(open)) return OpenAndRead::Neither;
  bool readHeld = false;
  try {
    readHeld = file.LockByte(read);
    // What stands in the read lock's way includes all that stands in the open lock's.
    if (readHeld && SharedLockInTheWay(file, slot, TableLockType::ReadLock, true) == InTheWay::Nothing)
      return OpenAndRead::Both;
    if (readHeld) {
      readHeld = false;
      file.UnlockByte(read);
    }
    if (SharedLockInTheWay(file, slot, TableLockType::OpenLock, false) == InTheWay::Nothing)
      return OpenAndRead::OpenOnly;
  } catch (...) {
    if (readHeld) file.UnlockByte(read);
    file.UnlockByte(open);
    throw;
  }
  file.UnlockByte(open);
  return OpenAndRead::Neither;
}

TLDBTableLocksFile::InTheWay TLDBTableLocksFile::SharedLockInTheWay(TLDBInternalDBDirectAccessFile& file,
                                                                   std::int32_t slot, TableLockType type,
                                                                   bool heedMark) {
  heedMark = heedMark && type == TableLockType::ReadLock;
  // A writer's mark and a turn of the locks file come first: a read lock that meets either
  // steps back, whatever else it meets.
  if (heedMark ? file.IsFileLockedOrFlagged() : file.IsFileLocked()) return InTheWay::Turn;
  return CanLock(slot, type) ? InTheWay::Nothing : InTheWay::Lock;
}

bool TLDBTableLocksFile::UnlockTableByte(std::int32_t slot, TableLockType type) {
  TLDBInternalDBDirectAccessFile& file = OpenFile(EngineError::LocksFileClosedToUnlockTable);
  CheckSlot(slot);
  if (type == TableLockType::ExclusiveLock) return false;
  return file.UnlockByte(BytePosition(slot, type));
}

bool TLDBTableLocksFile::UnlockOpenAndReadLocks(std::int32_t slot) {
  TLDBInternalDBDirectAccessFile& file = OpenFile(EngineError::LocksFileClosedToUnlockTable);
  CheckSlot(slot);
  return file.UnlockTwoBytes(BytePosition(slot, TableLockType::OpenLock), BytePosition(slot, TableLockType::ReadLock));
}

bool TLDBTableLocksFile::IsLockedByOthers(std::int32_t slot, TableLockType type) {
  TLDBInternalDBDirectAccessFile& file = OpenFile(EngineError::LocksFileClosedToTestTableLock);
  CheckSlot(slot);
  if (type == TableLockType::ExclusiveLock) return false;
  // A write lock is held exclusively, by a station that may write. Its byte is held shared
  // only by the readers that wait for it, each for the moment it wakes as the lock goes: a
  // writer's next request, or another reader, that met those would wait for nothing.
  return OthersHoldRange(file, slot, BytePosition(0, type), type == TableLockType::WriteLock);
}

bool TLDBTableLocksFile::CanLock(std::int32_t slot, TableLockType type) {
  TLDBInternalDBDirectAccessFile& file = OpenFile(EngineError::LocksFileClosedToTestTableLock);
  CheckSlot(slot);
  // An exclusive lock is the lock of the locks file, which has no bytes among the types'.
  const std::uint8_t inTheWay = LockTypesInTheWayOf(type) & ~TypeBit(TableLockType::ExclusiveLock);
  if (inTheWay == 0) return true;
  // The other slots of this process, from what it holds over the bytes of all the types in
  // the way, looked at once: the slot's own bytes, and other types', do not count.
  const int first = std::countr_zero(inTheWay);
  const int last = std::bit_width(inTheWay) - 1;
  if (file.HoldsRegionWhere(BytePosition(0, static_cast<TableLockType>(first)), (last - first + 1) * slots_,
                            [&](std::int32_t position) {
                              return position % slots_ != slot && (inTheWay >> (position / slots_) & 1) != 0;
                            }))
    return false;
  return !OtherProcessesHoldAny(file, inTheWay);
}

bool TLDBTableLocksFile::OtherProcessesHoldAny(TLDBInternalDBDirectAccessFile& file, std::uint8_t types) {
  if (types == 0) return false;
  const int first = std::countr_zero(types);
  const int last = std::bit_width(types) - 1;
  // A write lock's byte held shared is a reader waiting in line for it, which stands in no
  // request's way (IsLockedByOthers); every other holder counts.
  const bool onlyExclusiveHolders = types == TypeBit(TableLockType::WriteLock);
  if (!file.IsRegionLockedByOthers(BytePosition(0, static_cast<TableLockType>(first)), (last - first + 1) * slots_,
                                   onlyExclusiveHolders))
    return false;
  if (first == last) return true;
  // Something is held among the types' bytes, or between them (another slot's edit lock
  // between a write lock's read and transaction bytes), or is a reader waiting in line: the
  // types are looked at apart, the first run of side-by-side types and the rest, a run the
  // first type and the rest.
  const std::uint8_t firstRun = static_cast<std::uint8_t>(types & ~(types + (1u << first)));
  const std::uint8_t apart = firstRun == types ? static_cast<std::uint8_t>(1u << first) : firstRun;
  return OtherProcessesHoldAny(file, apart) || OtherProcessesHoldAny(file, static_cast<std::uint8_t>(types & ~apart));
}

bool TLDBTableLocksFile::LockRecordSlot(std::int32_t slot, const RecordID& record) {
  TLDBInternalDBDirectAccessFile& file = OpenFile(EngineError::LocksFileClosedToLockRecord);
  CheckSlot(slot);
  if (!file.LockByte(BytePosition(slot, TableLockType::RecordLock))) return false;
  const auto bytes = StoredRecordID(record);
  file.DirectWriteBuffer(bytes.data(), kStoredRecordIDSize, RecordSlotPosition(slot));
  return true;
}

bool TLDBTableLocksFile::UnlockRecordSlot(std::int32_t slot) {
  TLDBInternalDBDirectAccessFile& file = OpenFile(EngineError::LocksFileClosedToUnlockRecord);
  CheckSlot(slot);
  return file.UnlockByte(BytePosition(slot, TableLockType::RecordLock));
}

bool TLDBTableLocksFile::IsRecordLockedByOthers(std::int32_t slot, const RecordID& record) {
  TLDBInternalDBDirectAccessFile& file = OpenFile(EngineError::LocksFileClosedToTestRecordLock);
  CheckSlot(slot);
  const std::int32_t typeStart = BytePosition(0, TableLockType::RecordLock);
  if (!OthersHoldRange(file, slot, typeStart)) return false;
  const auto wanted = StoredRecordID(record);
  for (std::int32_t other = 0; other < slots_; ++other) {
    if (other == slot || !file.IsByteLocked(typeStart + other)) continue;
    std::array<std::uint8_t, kStoredRecordIDSize> held{};
    file.DirectReadBuffer(held.data(), kStoredRecordIDSize, RecordSlotPosition(other));
    if (held == wanted) return true;
  }
  return false;
}

bool TLDBTableLocksFile::LockLocksFile() { return OpenFile(EngineError::SessionsFileNotOpen).LockFile(); }

bool TLDBTableLocksFile::UnlockLocksFile() { return OpenFile(EngineError::SessionsFileNotOpen).UnlockFile(); }

void TLDBTableLocksFile::WaitForLocksFile(std::chrono::steady_clock::time_point deadline) {
  OpenFile(EngineError::LocksFileClosedToLockTable).WaitWhileStartLocked(1, deadline);
}

bool TLDBTableLocksFile::MarkWriterWaiting() { return OpenFile(EngineError::SessionsFileNotOpen).LockFlag(); }

bool TLDBTableLocksFile::UnmarkWriterWaiting() { return OpenFile(EngineError::SessionsFileNotOpen).UnlockFlag(); }

void TLDBTableLocksFile::WaitForWay(std::int32_t slot, TableLockType type, bool heedsMark,
                                    std::chrono::steady_clock::time_point deadline) {
  TLDBInternalDBDirectAccessFile& file = OpenFile(EngineError::LocksFileClosedToLockTable);
  CheckSlot(slot);
  const bool heedingMark = heedsMark && type == TableLockType::ReadLock;
  if (!file.WaitWhileStartLocked(heedingMark ? 2 : 1, deadline)) return;
  // What keeps a shared lock waiting are writers' locks, which writers take exclusively: its
  // wait looks for exclusive holders alone, so that readers never wait for one another.
  const bool sharedWait = TakenWithoutTurn(type);
  if (type != TableLockType::ExclusiveLock && !file.HoldsRegion(BytePosition(slot, type), 1) &&
      !file.WaitWhileRegionLocked(BytePosition(slot, type), 1, deadline, sharedWait))
    return;
  // A read lock held off by a writer's mark tries again as soon as the mark goes, which is as
  // the writer's hold begins: it then waits in line for the hold to end, its byte held, and goes
  // before the writer's next. Asleep until the hold ended, it would still be waking when the
  // writer asks again, and lose its turn to it.
  if (heedingMark) return;
  const std::uint8_t inTheWay = LockTypesInTheWayOf(type);
  for (int held = 0; held < kTableLockTypeCount; ++held) {
    const auto heldType = static_cast<TableLockType>(held);
    if ((inTheWay >> held & 1) == 0 || heldType == TableLockType::ExclusiveLock) continue;
    if (AnyOtherSlot(slot, BytePosition(0, heldType), [&](std::int32_t position, std::int32_t count) {
          return count > 0 && !file.WaitWhileRegionLocked(position, count, deadline, sharedWait);
        }))
      return;
  }
}

TLDBTableLocksFile::ReadBytes::ReadBytes(TLDBTableLocksFile& locksFile, std::int32_t slot, TableLockType type)
    : locksFile_(locksFile), file_(locksFile.OpenFile(EngineError::LocksFileClosedToLockTable)), slot_(slot),
      type_(type) {
  locksFile_.CheckSlot(slot);
}

bool TLDBTableLocksFile::ReadBytes::WriterWaiting() {
  // A writer's mark and a turn of the locks file come first: a read lock that meets either
  // steps back, whatever else it meets.
  return type_ == TableLockType::ReadLock ? file_.IsFileLockedOrFlagged() : file_.IsFileLocked();
}

void TLDBTableLocksFile::ReadBytes::WaitWhileWriterWaiting(Clock::time_point deadline) {
  locksFile_.WaitForWay(slot_, type_, true, deadline);
}

TLDBReaderBytes::Take TLDBTableLocksFile::ReadBytes::TakeByte() {
  return file_.LockByte(locksFile_.BytePosition(slot_, type_)) ? Take::Held : Take::Refused;
}

void TLDBTableLocksFile::ReadBytes::LetByteGo() { file_.UnlockByte(locksFile_.BytePosition(slot_, type_)); }

bool TLDBTableLocksFile::ReadBytes::WriterHoldsLock() {
  // Only a read lock waits in line; an open lock has no writer's lock in its way but the locks
  // file, its mark.
  return type_ == TableLockType::ReadLock && !locksFile_.CanLock(slot_, type_);
}

bool TLDBTableLocksFile::ReadBytes::TryFromLine() {
  // In line, only the locks file's turn and the locks in its way count: a writer's mark came
  // after it.
  return locksFile_.SharedLockInTheWay(file_, slot_, type_, false) == InTheWay::Nothing;
}

bool TLDBTableLocksFile::ReadBytes::WaitInLine(Clock::time_point deadline) {
  locksFile_.WaitForWay(slot_, type_, false, deadline);
  return false;
}

void TLDBTableLocksFile::ReadBytes::LeaveLine(bool granted) {
  if (!granted) LetByteGo();
}

}  // namespace ldb
