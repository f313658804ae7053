#pragma once
// The locks file of one table: for each of its N connection slots one lock byte per lock type
// 0 to 5 (type t of slot s at t × N + s) and a 6-byte record-lock slot (at 6 × N + 6 × s) that
// names the record the slot has locked. The lock of the whole file stands for lock type 6 and
// makes each check-and-lock step of the lock manager atomic between processes (open and read
// locks take their byte before they look, and need no such step). The file's flag marks a
// writer waiting for the table, before which new readers step back; readers that waited for a
// writer's lock go ahead of it.

#include <chrono>
#include <cstdint>
#include <memory>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/file/internal_db_direct_access_file.h"
#include "dbengine/storage/file/lock_turns.h"
#include "dbengine/storage/file/table_lock_type.h"

namespace ldb {

class TLDBDiskPageFile;

class TLDBTableLocksFile {
public:
  static constexpr std::int32_t kBytesPerSlot = 12;

  explicit TLDBTableLocksFile(TLDBDiskPageFile& file);

  // A new locks file for `slots` connection slots, left open; the result is its start page.
  std::int32_t Create(std::int32_t slots);
  void Open(std::int32_t startPage);
  bool IsOpen() const;
  void Close();
  void Delete();
  std::int32_t GetStartPageNo() const;
  std::int32_t SlotCount() const { return slots_; }

  bool LockTableByte(std::int32_t slot, TableLockType type);
  // An open or read lock taken at the first try or not at all, waiting in no line
  // (TryReadLockOnce of its ReadBytes): true when it is held.
  bool TakeSharedLock(std::int32_t slot, TableLockType type);
  // The open lock and the read lock of the slot at once, as ReadBytes takes each, with
  // one look at what stands in their way where both are free: both, the open lock alone (the
  // read lock was in the way) or neither.
  enum class OpenAndRead { Neither, OpenOnly, Both };
  OpenAndRead TakeOpenAndReadLocks(std::int32_t slot);
  static bool TakenWithoutTurn(TableLockType type) {
    return type == TableLockType::OpenLock || type == TableLockType::ReadLock;
  }
  bool UnlockTableByte(std::int32_t slot, TableLockType type);
  // The slot's open and read locks let go of at once: one release where the process holds no
  // byte between them (the open locks of the slots after it, the read locks of those before).
  bool UnlockOpenAndReadLocks(std::int32_t slot);
  // Whether another slot holds the byte of the type.
  bool IsLockedByOthers(std::int32_t slot, TableLockType type);
  // Whether no other slot holds a lock that stands in the way of the type.
  bool CanLock(std::int32_t slot, TableLockType type);
  bool LockRecordSlot(std::int32_t slot, const RecordID& record);
  bool UnlockRecordSlot(std::int32_t slot);
  bool IsRecordLockedByOthers(std::int32_t slot, const RecordID& record);
  bool LockLocksFile();
  bool UnlockLocksFile();
  // Sleeps until the lock of the locks file (another request's check, or an exclusive lock) is
  // let go, or until `deadline`.
  void WaitForLocksFile(std::chrono::steady_clock::time_point deadline);
  // A writer of this process waits for the table: readers of other processes that come after
  // it let it go first.
  bool MarkWriterWaiting();
  bool UnmarkWriterWaiting();
  // Sleeps until what may have stood in the way of the slot's request of the type has been
  // let go, each part at a moment of its own, or until `deadline`: the lock of the locks file,
  // the writer's mark (for a read lock that `heedsMark`), the slot's own byte where another
  // holder has it, and the bytes of the other slots' locks in its way; a read lock that heeds
  // the mark waits for the first two only, and then takes its place in line. The request is
  // then tried again.
  void WaitForWay(std::int32_t slot, TableLockType type, bool heedsMark,
                  std::chrono::steady_clock::time_point deadline);

  // An open or read lock of a slot as its reader takes turns (lock_turns.h), without a turn of
  // the locks file: the slot's byte is taken first and what stands in its way looked at after,
  // where every other request looks under the locks file and takes its byte before letting the
  // file go, so that of two requests in each other's way one always meets the other. The
  // lock of the locks file (an exclusive lock, or another request's check) counts as a writer's
  // mark, and so does the writer's flag for a read lock. A read lock that only a lock another
  // slot holds stands in the way of (a writer's, committing) keeps its byte as its place in
  // line, so that the writer finds it in the way of its next request.
  class ReadBytes : public TLDBReaderBytes {
  public:
    ReadBytes(TLDBTableLocksFile& locksFile, std::int32_t slot, TableLockType type);
    bool WriterWaiting() override;
    void WaitWhileWriterWaiting(Clock::time_point deadline) override;
    Take TakeByte() override;
    void LetByteGo() override;
    bool WriterHoldsLock() override;
    void StandInLine() override {}
    bool TryFromLine() override;
    bool WaitInLine(Clock::time_point deadline) override;
    void LeaveLine(bool granted) override;

  private:
    TLDBTableLocksFile& locksFile_;
    TLDBInternalDBDirectAccessFile& file_;
    std::int32_t slot_;
    TableLockType type_;
  };

private:
  TLDBInternalDBDirectAccessFile& OpenFile(EngineError failure) const;
  void CheckSlot(std::int32_t slot) const;
  std::int32_t BytePosition(std::int32_t slot, TableLockType type) const;
  std::int32_t RecordSlotPosition(std::int32_t slot) const { return 6 * slots_ + 6 * slot; }
  bool OthersHoldRange(TLDBInternalDBDirectAccessFile& file, std::int32_t slot, std::int32_t typeStart,
                       bool onlyExclusiveHolders = false);
  // Whether another process holds a byte of one of the `types` (bit t for type t) that stands
  // in a request's way. Types that lie side by side in the file are looked at in one call: a
  // write lock's request, in the way of which stand read, transaction and write locks, asks
  // the system once where nothing is held.
  bool OtherProcessesHoldAny(TLDBInternalDBDirectAccessFile& file, std::uint8_t types);
  static constexpr std::uint8_t TypeBit(TableLockType type) {
    return static_cast<std::uint8_t>(1u << static_cast<int>(type));
  }
  // Whether `test` (position, count) holds for the bytes of the type's other slots, the ones
  // before the slot and the ones after it.
  template <class Test>
  bool AnyOtherSlot(std::int32_t slot, std::int32_t typeStart, Test&& test) const {
    return test(typeStart, slot) || test(typeStart + slot + 1, slots_ - slot - 1);
  }
  // What stands in the way of the slot's open or read lock, its byte taken: nothing; a turn
  // (a writer's mark, heeded by a read lock where `heedMark`, or the locks file: another
  // request's check or an exclusive lock); or else a lock another slot holds. The one look of
  // TakeOpenAndReadLocks for both its locks.
  enum class InTheWay { Nothing, Turn, Lock };
  InTheWay SharedLockInTheWay(TLDBInternalDBDirectAccessFile& file, std::int32_t slot, TableLockType type,
                              bool heedMark);

  TLDBDiskPageFile& pageFile_;
  std::unique_ptr<TLDBInternalDBDirectAccessFile> file_;
  std::int32_t slots_ = 0;
};

}  // namespace ldb
