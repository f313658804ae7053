#pragma once
// The operating-system file of a database: every byte of a database file is read and written
// through it. It opens with an access mode and a share mode that keep other openers out as the
// share mode says, and takes exclusive byte-range locks that no other opener (another process
// or another file object of this process) and not even the same object can take twice.

#include <sys/uio.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/file/held_byte_ranges.h"
#include "dbengine/storage/file/lock_deadline.h"

struct flock;

namespace ldb {

// `Count` bytes of a database file from `Position`, as its byte-range locks take them: a type of
// its own, so that a lock call cannot be given the two numbers the other way round. Position
// first, as everywhere else a range is given.
struct TLDBFileRange {
  std::int64_t Position;
  std::int32_t Count;

  static constexpr TLDBFileRange Byte(std::int64_t position) { return {position, 1}; }
};

class TLDBDatabaseFile {
public:
  static constexpr std::uint8_t kAccessRead = 0;
  static constexpr std::uint8_t kAccessReadWrite = 1;
  static constexpr std::uint8_t kShareExclusive = 0;
  static constexpr std::uint8_t kShareReadWrite = 1;
  static constexpr std::uint8_t kShareRead = 2;

  TLDBDatabaseFile() = default;
  TLDBDatabaseFile(const TLDBDatabaseFile&) = delete;
  TLDBDatabaseFile& operator=(const TLDBDatabaseFile&) = delete;
  ~TLDBDatabaseFile();

  // Creates the file anew for reading and writing, shared with nobody; a file of that name is
  // replaced (also a read-only one), unless another opener has it open.
  void CreateFile(const std::string& fileName);
  void OpenFile(const std::string& fileName, std::uint8_t accessMode, std::uint8_t shareMode);
  void CloseFile();

  bool Seek(std::int64_t position);
  void SetPosition(std::int64_t position);
  std::int64_t GetPosition();
  std::int64_t GetSize();
  void SetSize(std::int64_t size);
  // While set, the length is asked of the system once and then followed through this object's
  // own writes and length changes: for a file no other program changes while it is open here.
  void KeepSizeHeld(bool held) {
    sizeHeld_ = held;
    heldSize_ = -1;
  }
  // The blocks the system keeps and writes the file's data back in (at least 512 bytes): a
  // block with any byte written reaches the disk whole.
  std::int32_t WriteBackBlockSize();

  // True only when all `count` bytes at `position` were read: a file that ends before is a
  // failed read.
  bool TryReadBuffer(void* buffer, std::int64_t position, std::int32_t count);
  // Raise `failure` with the file's state when the bytes cannot be read or written.
  void ReadBuffer(void* buffer, EngineError failure, std::int64_t position, std::int32_t count);
  void WriteBuffer(const void* buffer, EngineError failure, std::int64_t position, std::int32_t count);
  // The parts one after the other from `position`, in one system call where it takes them all.
  void WriteBuffers(const std::vector<iovec>& parts, EngineError failure, std::int64_t position);
  void FlushFileBuffers();
  // Makes the written bytes and the size durable (what a power loss must not undo).
  void SyncData();
  // Whether SetSize changed the length since the file was last synced: a power loss may then
  // leave any of the lengths it had.
  bool LengthUnsynced() const { return lengthUnsynced_; }

  // Byte-range locks. False when another holder has a byte of the range; a file on which the
  // system keeps no locks at all raises 30495 instead of pretending the lock was had.
  // A handle that may write takes the range exclusive, unless `shared`; one that may only read
  // takes it shared.
  bool LockByte(TLDBFileRange range, bool shared = false);
  // LockByte, tried again while another holder keeps the range, until `deadline`
  // (LockRangeWhenFree): the range is held from the moment a try takes it.
  bool LockByteWhenFree(TLDBFileRange range, TLDBLockDeadline deadline, bool shared = false);
  bool UnlockByte(TLDBFileRange range);
  // Two single bytes held, `first` before `second`, let go of in one call where this object
  // holds nothing between them (else one after the other): true when both were held.
  bool UnlockTwoBytes(std::int64_t first, std::int64_t second);
  // Whether a byte of the range is locked by another holder or already by this object: asked
  // of the system in one call, without taking the range.
  bool IsByteLocked(std::int64_t position);
  bool IsRegionLocked(TLDBFileRange range);
  // The two halves of IsRegionLocked: whether this object holds a byte of the range, known
  // without the system; whether another holder does, asked of the system. With
  // `onlyExclusiveHolders`, holders of shared locks on the range are not counted.
  bool HoldsAnyOf(TLDBFileRange range) const;
  bool IsRegionLockedByOthers(TLDBFileRange range, bool onlyExclusiveHolders = false);
  // HoldsAnyOf, counting only the ranges held that `counts` (first byte, length) takes.
  template <class Counts>
  bool HoldsAnyOfWhere(TLDBFileRange range, Counts&& counts) const {
    return held_.AnyOverlapping(range.Position, range.Count, counts);
  }
  // Waits until no other holder (another process, or another object or slot of this one)
  // keeps LockByte from the range, or until `deadline`: true when it was free at a moment.
  // With `onlyExclusiveHolders`, the wait looks for exclusive holders alone: readers waiting
  // for a writer's byte do not wait for one another.
  bool WaitWhileRegionLocked(TLDBFileRange range, std::chrono::steady_clock::time_point deadline,
                             bool onlyExclusiveHolders = false);

  // The position of the first database header in the file, if any.
  std::pair<bool, std::int64_t> FindDatabaseHeader();

  const std::string& FileName() const { return fileName_; }
  bool IsOpened() const { return opened_; }
  std::uint8_t AccessMode() const { return accessMode_; }
  std::uint8_t ShareMode() const { return shareMode_; }
  bool LocksUnsupported() const { return locksUnsupported_; }

private:
  void RequireOpened(const char* operation) const;
  void RequireClosed(const char* operation) const;
  void OpenHandle(const std::string& fileName, std::uint8_t accessMode, std::uint8_t shareMode, EngineError failure,
                  const char* format);
  bool TakeShareMode(std::uint8_t accessMode, std::uint8_t shareMode);
  bool SetLock(short type, std::int64_t position, std::int64_t count);
  // The system's lock type LockByte takes.
  short LockTypeFor(bool shared) const;
  // Runs the lock command (taking, releasing or testing a range) on `lock`: false when another
  // holder has a byte of the range in the way; 30495 where the system keeps no locks.
  bool RunLockCommand(int command, struct flock& lock);
  // Reads at the current position; the bytes read, fewer at the file's end, or -1.
  std::int64_t ReadHere(void* buffer, std::int64_t count);
  // Reads at `position` without moving the current position, in one call where the system
  // allows (page reads are the engine's most frequent file operation); as ReadHere.
  std::int64_t ReadAt(void* buffer, std::int64_t position, std::int64_t count);
  // Follows the held length through a write that reached `end`; one not `whole` makes it unknown.
  void FollowWrite(std::int64_t end, bool whole);
  void RememberError(int code);
  void RememberShortRead(std::int64_t done, std::int64_t wanted);
  std::int64_t SizeForMessage();
  std::int64_t PositionForMessage();

  std::string fileName_;
  std::uint8_t accessMode_ = kAccessReadWrite;
  std::uint8_t shareMode_ = kShareExclusive;
  int handle_ = -1;
  bool handleWritable_ = false;
  bool opened_ = false;
  bool locksUnsupported_ = false;
  bool lengthUnsynced_ = false;
  std::int32_t writeBackBlockSize_ = 0;  // 0 until asked of the open handle
  bool sizeHeld_ = false;
  std::int64_t heldSize_ = -1;  // the length while sizeHeld_, -1 until known or after a failed change
  // The ranges this object holds: a lock overlapping one of them is refused.
  TLDBHeldByteRanges held_;
  int lastErrorCode_ = 0;
  std::string lastErrorText_;
};

}  // namespace ldb
