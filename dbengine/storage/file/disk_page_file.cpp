#include "dbengine/storage/file/disk_page_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#include "dbengine/storage/errors_memory/invariant.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/byte_range_wait.h"
#include "dbengine/storage/file/database_free_space_manager.h"
#include "dbengine/storage/file/database_lock_area.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/file_step_observer.h"
#include "dbengine/storage/file/page_read_observer.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/file/thread_random.h"
#include "dbengine/storage/streams/engine_crc32.h"

namespace ldb {
namespace {

constexpr const char* kNotOpened = "Error - database file is not opened.";
constexpr const char* kLocked = "Database is locked";
constexpr std::int32_t kNextObjectIDCellSize = 4;
// The largest change counter a write stores; the values above it mark freed pages.
constexpr std::int32_t kLastWrittenChangeCounter = 2147483644;
// Held by a writer whose failed batch is not undone yet, for as long as its journal waits for
// the undo: the system lets it go when the writer ends, which tells a journal whose writer
// lives on from one whose writer is gone. It lies far beyond any database's end, with the
// markers of the file's share modes.
constexpr std::int64_t kJournalKeptLock = 0x7FFFFFFFFFFF0010;
// Held by a writer that waits for the database lock to begin a batch, beside the one above.
constexpr std::int64_t kBatchWriterWaitingLock = 0x7FFFFFFFFFFF0011;
// Held, shared, by readers of an owned file that wait in line through a batch for the
// database lock, beside the ones above.
constexpr std::int64_t kReadersInLineLock = 0x7FFFFFFFFFFF0012;
// Held by the owner of a file through a batch whose journal it writes before it takes the
// database lock: a journal holding a batch while the mark is held elsewhere is one whose
// batch has not touched the file yet, beside the ones above.
constexpr std::int64_t kJournalBeforeLockLock = 0x7FFFFFFFFFFF0013;
// Held, shared, by a writer of a file shared with other programs from the moment it has found
// no batch left over beside the file, under the database lock, until its own batch is out of
// the journal: a journal holding a batch while the database lock and this mark are held
// elsewhere is a live writer's, which keeps readers out of what it writes. A batch that the
// lock's holder does not mark is a gone writer's, which its holder undoes. Beside the ones above.
constexpr std::int64_t kLiveBatchLock = 0x7FFFFFFFFFFF0014;
// The database lock taken shared, as readers of an owned file take it.
constexpr bool kSharedLock = true;
// How long a reader opening a file its owner has open waits for the owner's batch to end.
constexpr auto kOwnerBatchWait = std::chrono::seconds(2);
// How long a batch of a shared file waits for its readers' locks with its journal synced and the
// database lock held: a reader may itself wait for the database lock, so a longer wait runs
// without them.
constexpr auto kReadersLockOutWhileJournaled = std::chrono::milliseconds(100);
// The smallest page that holds a page header and an internal file's header.
constexpr std::uint16_t kSmallestPageSize = kPageHeaderSize + 16;

void CheckPageGeometry(std::uint16_t pageSize, std::uint16_t pagesPerExtent) {
  if (pageSize < kSmallestPageSize || pagesPerExtent < 1) {
    throw ELDBException::CreateFmt(EngineError::InvalidPageGeometry, "Invalid page size %d or pages per extent %d",
                                   static_cast<int>(pageSize), static_cast<int>(pagesPerExtent));
  }
}

// A byte of the lock area's marks, held from Take until the wait it marks ends however it ends,
// a lock call that raises included: the other side would otherwise make way for a wait that
// is over.
class WaitMark {
public:
  WaitMark(TLDBDatabaseFile& file, std::int64_t position, bool shared = false)
      : file_(file), position_(position), shared_(shared) {}
  WaitMark(const WaitMark&) = delete;
  WaitMark& operator=(const WaitMark&) = delete;
  ~WaitMark() {
    try {
      LetGo();
    } catch (const ELDBException&) {
      // Only a file whose locks fail altogether refuses the unlock; the wait's own error is
      // the one to report, and the mark goes with the handle.
    }
  }
  // True once the mark is held.
  bool Take() { return held_ = held_ || file_.LockByte(TLDBFileRange::Byte(position_), shared_); }
  // Lets the mark go before the wait it marks has ended: that part of it is over.
  void LetGo() {
    if (!held_) return;
    held_ = false;
    file_.UnlockByte(TLDBFileRange::Byte(position_));
  }

private:
  TLDBDatabaseFile& file_;
  std::int64_t position_;
  bool shared_;
  bool held_ = false;
};

[[noreturn]] void InvalidFormat() {
  throw ELDBException(EngineError::InvalidDatabaseFormat, "Invalid database format");
}

}  // namespace

TLDBDiskPageFile::TLDBDiskPageFile() = default;

TLDBDiskPageFile::~TLDBDiskPageFile() {
  try {
    CloseDatabase();
  } catch (const ELDBException&) {
    // The handle is gone either way; a destructor has no one to tell.
  }
}

void TLDBDiskPageFile::RequireOpened(EngineError failure) const {
  if (!file_.IsOpened()) throw ELDBException(failure, kNotOpened);
}

void TLDBDiskPageFile::ResetPositions() {
  headerPosition_ = 0;
  securityBlockPosition_ = DatabaseFileHeader::kSize;
  lockAreaPosition_ = securityBlockPosition_ + DatabaseSecurityBlock::kSize;
  nextObjectIDPosition_ = lockAreaPosition_ + DatabaseLockArea::kSize;
  page0Position_ = nextObjectIDPosition_ + kNextObjectIDCellSize;
}

void TLDBDiskPageFile::CreateDatabase(const std::string& fileName, const TLDBPassword& password,
                                      std::uint16_t pagesPerExtent, std::uint16_t pageSize) {
  if (file_.IsOpened())
    throw ELDBException::CreateFmt(EngineError::DatabaseFileToCreateInUse, "Error - database file %s is in use.",
                                   file_.FileName());
  CheckPageGeometry(pageSize, pagesPerExtent);
  // The check block is made before the file, so that a cipher code the engine does not know
  // is refused before anything is written.
  DatabaseSecurityBlock security;
  if (password.IsEncrypted()) {
    security.Cipher = password.Cipher;
    security.Check = MakePasswordCheckBlock(password);
  }
  password_ = password;
  pageSize_ = pageSize;
  ResetPositions();
  header_ = DatabaseFileHeader::ForNewFile();
  header_.Encrypted = password.IsEncrypted() ? DatabaseFileHeader::kEncryptedMark : 0;
  header_.PageSize = pageSize;
  header_.PagesPerExtent = pagesPerExtent;
  security_ = security;
  lockAreaLength_ = DatabaseLockArea::kSize;
  databaseLockDepth_ = 0;
  exclusive_ = false;
  multiUser_ = false;
  headerOnDisk_.reset();
  file_.CreateFile(fileName);
  file_.KeepSizeHeld(true);
  try {
    // A journal left beside a file of this name belongs to the file just replaced.
    if (TLDBRollbackJournal::LeftOver(fileName)) TLDBRollbackJournal::Discard(fileName);
    WriteHeader();
    WriteSecurityBlock();
    WriteLockArea();
    InitNextObjectID();
    freeSpace_ = std::make_unique<TLDBDatabaseFreeSpaceManager>(*this);
  } catch (...) {
    CloseDatabase();
    throw;
  }
}

bool TLDBDiskPageFile::IsFileReadOnly(const std::string& fileName, bool& multiUser) {
  struct stat info{};
  if (::stat(fileName.c_str(), &info) != 0) return false;  // the open itself reports a missing file
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    multiUser = false;
    return true;
  }
  if (::chmod(fileName.c_str(), info.st_mode & 07777) != 0) return true;
  // Every opener reads, so a probe that lets nobody else read fails whenever anyone has the
  // file open: a single-user opener then works read-only.
  TLDBDatabaseFile probe;
  try {
    probe.OpenFile(fileName, TLDBDatabaseFile::kAccessReadWrite,
                   multiUser ? TLDBDatabaseFile::kShareReadWrite : TLDBDatabaseFile::kShareExclusive);
  } catch (const ELDBException&) {
    return true;
  }
  probe.CloseFile();
  return false;
}

void TLDBDiskPageFile::TakeDatabaseLock(EngineError failure) {
  LockDatabaseForChange(failure);
  try {
    UndoBatchLeftOver();
  } catch (...) {
    UnlockDatabase();
    throw;
  }
}

void TLDBDiskPageFile::LockDatabaseForChange(EngineError failure) {
  const bool taken = IsReadOnly() ? RetryUntil(LockWaitDeadline(), [this] { return LockDatabase(); })
                                  : LockDatabaseAheadOfReaders(nullptr, LockWaitDeadline());
  if (!taken) throw ELDBException(failure, kLocked);
}

bool TLDBDiskPageFile::UndoBatchLeftOver() {
  if (!multiUser_ || undoPending_ || journal_.Active() || !journal_.LeftOverBeside()) return false;
  const bool outermost = databaseLockDepth_ == 0;
  if (outermost && !LockDatabase()) {
    // A live writer's batch: it keeps readers out of what it writes, and ends or undoes it.
    if (file_.IsRegionLockedByOthers(TLDBFileRange::Byte(kLiveBatchLock))) return false;
    if (!LockDatabaseWhenFree(LockWaitDeadline())) RaiseWrittenByOther();
  }
  bool undone = false;
  try {
    // Looked at again under the lock: its holder may have ended the batch or undone it meanwhile.
    undone = RollBackLeftOverJournal();
  } catch (...) {
    if (outermost) UnlockDatabase();
    throw;
  }
  if (outermost) UnlockDatabase();
  return undone;
}

void TLDBDiskPageFile::FollowStoredHeader(const DatabaseFileHeader& stored) {
  const bool putBackElsewhere = headerCounterSeen_ && stored.ChangeCounter != *headerCounterSeen_ &&
                                stored.State == DatabaseFileHeader::kStateWriting;
  headerCounterSeen_ = stored.ChangeCounter;
  if (putBackElsewhere) PutBackLearnt();
}

void TLDBDiskPageFile::PutBackLearnt() {
  ++putBacksLearnt_;
  lastBatch_.reset();
  if (onPutBack_) onPutBack_();
}

bool TLDBDiskPageFile::LockDatabaseAheadOfReaders(TLDBReadersTurn* readersTurn, TLDBLockDeadline deadline) {
  // The readers of a file the writer owns share the lock and may hold it without a break
  // between them: the writer marks itself waiting, and they step back from the mark until it
  // is in.
  class WriterBytes final : public TLDBWriterBytes {
  public:
    explicit WriterBytes(TLDBDiskPageFile& file) : file_(file) {}
    bool Try() override { return file_.LockDatabase(); }
    bool MarkWaiting() override { return file_.file_.LockByte(TLDBFileRange::Byte(kBatchWriterWaitingLock)); }
    void UnmarkWaiting() override { file_.file_.UnlockByte(TLDBFileRange::Byte(kBatchWriterWaitingLock)); }
    void WaitForReadersInLine(Clock::time_point until) override {
      file_.file_.WaitWhileRegionLocked(TLDBFileRange::Byte(kReadersInLineLock), until);
    }
    // Readers step back from the mark: the writer waits for the last to let go.
    bool WaitForWay(Clock::time_point until) override { return file_.LockDatabaseWhenFree(until); }

  private:
    TLDBDiskPageFile& file_;
  } bytes(*this);
  return TakeWriteLockInTurn(bytes, readersTurn, deadline);
}

void TLDBDiskPageFile::TakeDatabaseLockForBatch() {
  if (databaseLockDepth_ > 0) {
    LockDatabase();  // held already: it nests
    return;
  }
  if (!LockDatabaseAheadOfReaders(&batchReadersTurn_, LockWaitDeadline()))
    throw ELDBException(EngineError::DatabaseLockedForBatchWrite, kLocked);
}

bool TLDBDiskPageFile::WriterWaitsForBatch() {
  return file_.IsRegionLockedByOthers(TLDBFileRange::Byte(kBatchWriterWaitingLock));
}

void TLDBDiskPageFile::TakeDatabaseLockToRead() {
  if (databaseLockDepth_ > 0) {
    LockDatabase();  // held already: it nests
    return;
  }
  GiveWayBeforeRead(readersGiveWay_);
  // Readers share the lock: only the writer's batch keeps them out, and its mark. A reader
  // the batch keeps out waits in line with the readers' in-line mark held: a writer whose batch
  // keeps readers waiting finds the mark as its batch ends, and leaves them their turn before
  // its next.
  class ReaderBytes final : public TLDBReaderBytes {
  public:
    explicit ReaderBytes(TLDBDiskPageFile& file) : file_(file) {}
    bool WriterWaiting() override { return file_.WriterWaitsForBatch(); }
    void WaitWhileWriterWaiting(Clock::time_point deadline) override {
      file_.file_.WaitWhileRegionLocked(TLDBFileRange::Byte(kBatchWriterWaitingLock), deadline);
    }
    Take TakeByte() override { return file_.LockDatabase(kSharedLock) ? Take::Held : Take::WriterHolds; }
    void LetByteGo() override { file_.UnlockDatabase(); }
    bool WriterHoldsLock() override { return false; }
    void StandInLine() override {
      inLine_ = file_.file_.LockByte(TLDBFileRange::Byte(kReadersInLineLock), kSharedLock);
    }
    bool TryFromLine() override { return file_.LockDatabase(kSharedLock); }
    bool WaitInLine(Clock::time_point deadline) override { return file_.LockDatabaseWhenFree(deadline, kSharedLock); }
    void LeaveLine(bool) override {
      if (inLine_) file_.file_.UnlockByte(TLDBFileRange::Byte(kReadersInLineLock));
      inLine_ = false;
    }

  private:
    TLDBDiskPageFile& file_;
    bool inLine_ = false;
  } bytes(*this);
  TLDBLockDeadline deadline = LockWaitDeadline();
  if (!TakeReadLockInTurn(bytes, deadline))
    throw ELDBException(EngineError::CannotLockDatabaseToOpen, kLocked);
}

void TLDBDiskPageFile::TakeDatabaseLockToOpen() {
  if (!IsReadOnly() || multiUser_) {
    TakeDatabaseLock(EngineError::CannotLockDatabaseToOpen);
    return;
  }
  // A reader of an owned file opens beside the readers reading it.
  std::optional<std::chrono::steady_clock::time_point> batchSeenAt;
  const bool taken = RetryUntil(LockWaitDeadline(), [this, &batchSeenAt] {
    if (LockDatabase(kSharedLock)) return true;
    if (TLDBRollbackJournal::LeftOver(file_.FileName())) {
      const auto now = std::chrono::steady_clock::now();
      if (!batchSeenAt) batchSeenAt = now;
      if (now - *batchSeenAt >= kOwnerBatchWait) RaiseWrittenByOther();
    }
    return false;
  });
  if (!taken) throw ELDBException(EngineError::CannotLockDatabaseToOpen, kLocked);
}

void TLDBDiskPageFile::OpenDatabase(const std::string& fileName, const TLDBPassword& password, bool& multiUser,
                                    bool exclusive, bool& needsRepair, bool& readOnly) {
  if (file_.IsOpened())
    throw ELDBException::CreateFmt(EngineError::DatabaseFileInUse, "Error - database file %s is in use.",
                                   file_.FileName());
  password_ = password;
  if (!readOnly) readOnly = IsFileReadOnly(fileName, multiUser);
  multiUser_ = multiUser;
  exclusive_ = exclusive;
  databaseLockDepth_ = 0;
  std::uint8_t access = TLDBDatabaseFile::kAccessRead;
  std::uint8_t share = TLDBDatabaseFile::kShareReadWrite;
  if (!readOnly) {
    access = TLDBDatabaseFile::kAccessReadWrite;
    if (exclusive) {
      share = TLDBDatabaseFile::kShareExclusive;
      multiUser_ = false;
    }
  }
  headerOnDisk_.reset();
  file_.OpenFile(fileName, access, share);
  // The length changes only through this object where no other process writes the file.
  file_.KeepSizeHeld(!readOnly && !SharedWithOtherProcesses());
  try {
    ResetPositions();
    TakeDatabaseLockToOpen();
    std::int64_t fileSize = 0;
    try {
      const auto [found, position] = file_.FindDatabaseHeader();
      headerPosition_ = found ? position : 0;
      RollBackLeftOverJournal();
      ReadHeader();
      fileSize = file_.GetSize();
    } catch (...) {
      UnlockDatabase();
      throw;
    }
    UnlockDatabase();
    needsRepair = header_.NeedsRepair();
    if (!header_.HasSignature()) {
      throw ELDBException::CreateFmt(EngineError::InvalidFileSignature,
                                     "Invalid file format. Found signature: '%s', expected: '%s'",
                                     header_.SignatureText(), DatabaseFileHeader::kSignature);
    }
    if (header_.HeaderSize != DatabaseFileHeader::kSize) InvalidFormat();
    if (header_.PageSize < kSmallestPageSize || header_.PagesPerExtent < 1) InvalidFormat();
    pageSize_ = header_.PageSize;
    securityBlockPosition_ = headerPosition_ + header_.HeaderSize;
    lockAreaPosition_ = securityBlockPosition_ + DatabaseSecurityBlock::kSize;
    ReadSecurityBlock();
    if (header_.IsEncrypted()) {
      password_.Cipher = security_.Cipher;
      VerifyPasswordCheckBlock(security_.Cipher, password_.Password, security_.Check);
    }
    if (securityBlockPosition_ + security_.BlockLength != lockAreaPosition_) InvalidFormat();
    lockAreaLength_ = ReadLockAreaLength();
    if (lockAreaLength_ < DatabaseLockArea::kSmallestValidLength) InvalidFormat();
    nextObjectIDPosition_ = lockAreaPosition_ + lockAreaLength_;
    page0Position_ = nextObjectIDPosition_ + kNextObjectIDCellSize;
    // Counters that no sound file holds would send the free-space manager off the file. The
    // header counts no page before the length holding it is on the disk, and stops counting
    // pages on the disk before the file is cut, also across a power loss.
    const bool countersSound = header_.PageCount >= 0 && header_.LastUsedPage >= -1 &&
                               header_.LastUsedPage < header_.PageCount &&
                               page0Position_ + static_cast<std::int64_t>(header_.PageCount) * pageSize_ <= fileSize;
    if (!countersSound) InvalidFormat();
    freeSpace_ = std::make_unique<TLDBDatabaseFreeSpaceManager>(*this);
    if (!readOnly) freeSpace_->MendAfterStop();
  } catch (...) {
    CloseDatabase();
    throw;
  }
}

void TLDBDiskPageFile::CloseDatabase() {
  try {
    if (freeSpace_ && file_.IsOpened() && !IsReadOnly()) freeSpace_->WriteKept();
  } catch (const ELDBException&) {
    // Every batch wrote what was kept before it: what is left are pages of changes never
    // committed, which the file may as well keep as free.
  }
  freeSpace_.reset();
  journal_.Abandon();
  // The emptied journal of the last batch goes with the last writer; while another process is
  // inside a batch the lock is not had and the journal stays.
  try {
    if (file_.IsOpened() && !IsReadOnly() && databaseLockDepth_ == 0 && LockDatabase()) {
      TLDBRollbackJournal::RemoveIfEmptied(file_.FileName());
      UnlockDatabase();
    }
  } catch (const ELDBException&) {
    // A file without locks keeps its emptied journal; the file is closed all the same.
  }
  databaseLockDepth_ = 0;
  if (file_.IsOpened()) file_.CloseFile();
}

[[gnu::hot]] TLDBDatabaseFreeSpaceManager& TLDBDiskPageFile::FreeSpace() {
  if (!freeSpace_) throw ELDBException(EngineError::FreeSpaceOfClosedFile, kNotOpened);
  return *freeSpace_;
}

void TLDBDiskPageFile::ReadHeader() {
  RequireOpened(EngineError::CannotReadHeaderOfClosedFile);
  // The counters of allocations the free-space manager kept back reach the file first.
  if (freeSpace_) freeSpace_->WriteKept();
  std::array<std::uint8_t, DatabaseFileHeader::kSize> bytes{};
  headerOnDisk_.reset();
  file_.ReadBuffer(bytes.data(), EngineError::CannotReadDatabaseHeader, headerPosition_, DatabaseFileHeader::kSize);
  header_ = DatabaseFileHeader::FromBytes(bytes.data());
  headerOnDisk_ = bytes;
  FollowStoredHeader(header_);
}

void TLDBDiskPageFile::WriteHeader() {
  RequireOpened(EngineError::CannotWriteHeaderOfClosedFile);
  // The header never counts pages the file does not have, also across a power loss: outside a
  // batch a length set since the last sync reaches the disk before a header that may count its
  // pages. Inside one the journal puts back the header the batch found, until the batch's
  // sync has made the length durable with everything else.
  if (!journal_.Active() && file_.LengthUnsynced()) file_.SyncData();
  SaveOldImages(headerPosition_, DatabaseFileHeader::kSize);
  const auto bytes = header_.ToBytes();
  headerOnDisk_.reset();
  file_.WriteBuffer(bytes.data(), EngineError::DatabaseFileInUse, headerPosition_, DatabaseFileHeader::kSize);
  headerOnDisk_ = bytes;
  headerCounterSeen_ = header_.ChangeCounter;
  if (!journal_.Active()) NotifyFileStep("header written");
}

void TLDBDiskPageFile::ReadSecurityBlock() {
  RequireOpened(EngineError::CannotReadSecurityBlockOfClosedFile);
  std::array<std::uint8_t, DatabaseSecurityBlock::kSize> bytes{};
  file_.ReadBuffer(bytes.data(), EngineError::CannotReadSecurityBlock, securityBlockPosition_,
                   DatabaseSecurityBlock::kSize);
  security_ = DatabaseSecurityBlock::FromBytes(bytes.data());
}

void TLDBDiskPageFile::WriteSecurityBlock() {
  RequireOpened(EngineError::CannotWriteSecurityBlockOfClosedFile);
  const auto bytes = security_.ToBytes();
  file_.WriteBuffer(bytes.data(), EngineError::CannotWriteSecurityBlock, securityBlockPosition_,
                    DatabaseSecurityBlock::kSize);
}

std::int16_t TLDBDiskPageFile::ReadLockAreaLength() {
  RequireOpened(EngineError::CannotReadLockAreaOfClosedFile);
  std::array<std::uint8_t, 2> bytes{};
  file_.ReadBuffer(bytes.data(), EngineError::CannotReadLockArea, lockAreaPosition_, 2);
  return LoadLE<std::int16_t>(bytes.data());
}

void TLDBDiskPageFile::WriteLockArea() {
  RequireOpened(EngineError::CannotWriteLockAreaOfClosedFile);
  const auto bytes = DatabaseLockArea::ToBytes();
  file_.WriteBuffer(bytes.data(), EngineError::CannotWriteLockArea, lockAreaPosition_, DatabaseLockArea::kSize);
}

void TLDBDiskPageFile::RaiseInvalidPageNo(std::int32_t pageNo) {
  throw ELDBException::CreateFmt(EngineError::InvalidPageNo, "Invalid PageNo = %d", pageNo);
}

void TLDBDiskPageFile::ReadPageBytes(void* buffer, std::int32_t pageNo, std::uint16_t count, std::uint16_t offset) {
  FinishFailedBatchUndo();
  if (offset + count > pageSize_) {
    throw ELDBException::CreateFmt(EngineError::ReadBeyondPageEnd, "Error - invalid page offset = %d, page size = %d",
                                   offset + count, static_cast<int>(pageSize_));
  }
  file_.ReadBuffer(buffer, EngineError::CannotReadPageBytes, GetPageOffset(pageNo) + offset, count);
}

void TLDBDiskPageFile::WritePageBytes(const void* buffer, std::int32_t pageNo, std::uint16_t count,
                                      std::uint16_t offset) {
  if (offset + count > pageSize_) {
    throw ELDBException::CreateFmt(EngineError::WriteBeyondPageEnd, "Error - invalid page offset = %d, page size = %d",
                                   offset + count, static_cast<int>(pageSize_));
  }
  SaveOldImages(GetPageOffset(pageNo) + offset, count);
  file_.WriteBuffer(buffer, EngineError::CannotWritePageBytes, GetPageOffset(pageNo) + offset, count);
}

std::int32_t TLDBDiskPageFile::ReadPageChangeCounter(std::int32_t pageNo) {
  // Only another program's writes change a page under this one: of a shared file, or of a
  // file read while its owner has it open.
  if (!multiUser_ && !IsReadOnly()) return kFreedPageChangeCounter;
  std::array<std::uint8_t, 4> bytes{};
  try {
    file_.ReadBuffer(bytes.data(), EngineError::CannotReadPageChangeCounter,
                     GetPageOffset(pageNo) + PageHeader::kChangeCounterOffset, 4);
  } catch (const ELDBException&) {
    return kFreedPageChangeCounter;
  }
  return LoadLE<std::int32_t>(bytes.data());
}

void TLDBDiskPageFile::WritePageChangeCounter(std::int32_t pageNo, std::int32_t value) {
  std::array<std::uint8_t, 4> bytes{};
  StoreLE(bytes.data(), value);
  SaveOldImages(GetPageOffset(pageNo) + PageHeader::kChangeCounterOffset, 4);
  file_.WriteBuffer(bytes.data(), EngineError::CannotWritePageChangeCounter,
                    GetPageOffset(pageNo) + PageHeader::kChangeCounterOffset, 4);
}

bool TLDBDiskPageFile::IsFreeSpacePage(std::int32_t pageNo) const {
  return freeSpace_ && freeSpace_->IsSystemPage(pageNo);
}

std::uint32_t TLDBDiskPageFile::PageCheckSeed(std::int32_t pageNo, const PageHeader& pageHeader) const {
  if (header_.PageCheckScope != DatabaseFileHeader::kPageCheckBound) return 0;
  // The change counter is left out (freeing a page rewrites it alone), and so is the check
  // itself; everything else of the header counts, and the page's own number.
  PageHeader covered = pageHeader;
  covered.ChangeCounter = 0;
  covered.DataCrc = 0;
  std::array<std::uint8_t, kPageHeaderSize + 4> bytes{};
  covered.ToBytes(bytes.data());
  StoreLE(bytes.data() + kPageHeaderSize, pageNo);
  return EngineCrc32(0, bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

bool TLDBDiskPageFile::ReadPage(std::int32_t pageNo, std::uint8_t* page) {
  FinishFailedBatchUndo();
  NotifyPageRead(pageNo);
  if (!file_.TryReadBuffer(page, GetPageOffset(pageNo), pageSize_)) {
    StoreLE(page + PageHeader::kChangeCounterOffset, kFreedPageChangeCounter);
    return false;
  }
  if (header_.IsEncrypted() && !IsFreeSpacePage(pageNo)) {
    const PageHeader pageHeader = PageHeader::FromBytes(page);
    DecryptPageRegion(pageHeader.Cipher, page + kPageHeaderSize, PageDataSize(), password_.Password,
                      pageHeader.DataCrc, pageNo, PageCheckSeed(pageNo, pageHeader));
  }
  return true;
}

void TLDBDiskPageFile::WritePage(std::int32_t pageNo, std::uint8_t* page, bool encrypt) {
  const PageToWrite one{page, encrypt};
  WritePages(pageNo, &one, 1);
}

void TLDBDiskPageFile::WritePages(std::int32_t firstPageNo, const PageToWrite* pages, std::size_t count) {
  for (std::size_t first = 0; first < count;) {
    const auto pageNo = static_cast<std::int32_t>(firstPageNo + first);
    if (const std::optional<std::span<const PageSpan>> spans = journaledParts_.Find(pageNo)) {
      WriteChangedParts(pageNo, pages[first].Bytes, *spans);
      ++first;
      continue;
    }
    std::size_t end = first + 1;
    while (end < count && !journaledParts_.Contains(static_cast<std::int32_t>(firstPageNo + end))) ++end;
    WriteWholePages(pageNo, pages + first, end - first);
    first = end;
  }
}

bool TLDBDiskPageFile::PrepareForWrite(std::int32_t pageNo, std::uint8_t* page, bool encrypt) {
  // The counter alone changes in place; the rest of the header only where the page is enciphered.
  const auto counter = LoadLE<std::int32_t>(page + PageHeader::kChangeCounterOffset);
  StoreLE(page + PageHeader::kChangeCounterOffset, counter >= kLastWrittenChangeCounter ? 0 : counter + 1);
  if (!encrypt || !header_.IsEncrypted() || IsFreeSpacePage(pageNo)) return false;
  PageHeader pageHeader = PageHeader::FromBytes(page);
  pageHeader.Cipher = password_.Cipher;
  pageHeader.DataCrc = EncryptPageRegion(password_.Cipher, page + kPageHeaderSize, PageDataSize(),
                                         password_.Password, PageCheckSeed(pageNo, pageHeader));
  pageHeader.ToBytes(page);
  return true;
}

void TLDBDiskPageFile::WriteWholePages(std::int32_t firstPageNo, const PageToWrite* pages, std::size_t count) {
  SaveOldImages(GetPageOffset(firstPageNo), static_cast<std::int32_t>(count * pageSize_));
  std::vector<iovec>& parts = wholePageWrites_.Parts;
  std::vector<char>& encrypted = wholePageWrites_.Encrypted;  // each buffer goes back to plain data after the write
  parts.resize(count);
  encrypted.assign(count, 0);
  const auto decryptAll = [&] {
    for (std::size_t i = 0; i < count; ++i)
      if (encrypted[i]) DecryptBuffer(password_.Cipher, pages[i].Bytes + kPageHeaderSize, PageDataSize(), password_.Password);
  };
  for (std::size_t i = 0; i < count; ++i) {
    encrypted[i] = PrepareForWrite(static_cast<std::int32_t>(firstPageNo + i), pages[i].Bytes, pages[i].Encrypt) ? 1 : 0;
    parts[i] = {pages[i].Bytes, pageSize_};
  }
  try {
    file_.WriteBuffers(parts, EngineError::CannotWritePages, GetPageOffset(firstPageNo));
  } catch (...) {
    decryptAll();
    throw;
  }
  decryptAll();
  for (std::size_t i = 0; i < count; ++i) NotifyPageWritten(static_cast<std::int32_t>(firstPageNo + i));
}

void TLDBDiskPageFile::WriteChangedParts(std::int32_t pageNo, std::uint8_t* page, std::span<const PageSpan> spans) {
  // Parts are journaled of files that are not encrypted only: the page is written as it is held.
  PrepareForWrite(pageNo, page, false);
  const std::int64_t offset = GetPageOffset(pageNo);
  for (const PageSpan& span : spans)
    file_.WriteBuffer(page + span.Start, EngineError::CannotWritePages, offset + span.Start, span.Length);
  NotifyPageWritten(pageNo);
}

void TLDBDiskPageFile::JournalChangedPages(const NewPageImages& newImages) {
  if (!newImages.ForEach) return;
  // Pages a few apart are read in one piece with those between: a read costs more than the
  // copy of a few pages.
  constexpr std::int32_t kPagesPerRead = 64;
  constexpr std::int32_t kLargestSkip = 4;
  // The walk's state, which its visit reaches through one reference: a std::function holds
  // such a call without allocating.
  struct Walk {
    TLDBDiskPageFile& File;
    // Any change of an enciphered page's data changes all of it.
    bool InParts;
    // The pages of one read, in order, with their new images.
    BatchList<NewPageImage>& Read;
    std::int32_t LastPageNo = -1;

    void JournalWhole(std::int32_t pageNo) { File.journal_.Save(File.GetPageOffset(pageNo), File.pageSize_); }
    void JournalRead() {
      if (!File.JournalPartsOfRead(Read))
        for (const NewPageImage& page : Read) JournalWhole(page.PageNo);
      Read.clear();
    }
    void Take(const NewPageImage& image) {
      if (!InParts || image.Bytes == nullptr || image.PageNo <= LastPageNo) {
        // Journaled whole, unless its parts are journaled already.
        if (image.PageNo > LastPageNo || !File.journaledParts_.Contains(image.PageNo)) JournalWhole(image.PageNo);
        return;
      }
      LastPageNo = image.PageNo;
      if (!Read.empty() &&
          (image.PageNo - Read.back().PageNo > kLargestSkip || image.PageNo - Read.front().PageNo >= kPagesPerRead))
        JournalRead();
      Read.push_back(image);
    }
  } walk{*this, !header_.IsEncrypted(), journalReads_.Pages};
  walk.Read.clear();
  newImages.ForEach([&walk](const NewPageImage& image) { walk.Take(image); });
  if (!walk.Read.empty()) walk.JournalRead();
}

bool TLDBDiskPageFile::JournalPartsOfRead(std::span<const NewPageImage> pages) {
  // A part costs the journal a record header of 16 bytes and the file a write of its own.
  constexpr std::int32_t kJoinGap = 64;
  constexpr std::size_t kMostParts = 4;
  const std::int32_t firstPageNo = pages.front().PageNo;
  const std::size_t readSize = static_cast<std::size_t>(pages.back().PageNo - firstPageNo + 1) * pageSize_;
  BatchBytes& oldImages = journalReads_.OldImages;
  if (oldImages.size() < readSize) {
    // Room for the read and no more: a list grown by doubling would hold twice the longest.
    if (oldImages.capacity() < readSize) BatchBytes().swap(oldImages);
    oldImages.reserve(readSize);
    oldImages.resize(readSize);
  }
  if (!file_.TryReadBuffer(oldImages.data(), GetPageOffset(firstPageNo), static_cast<std::int32_t>(readSize)))
    return false;
  const std::int32_t blockSize = file_.WriteBackBlockSize();
  for (const NewPageImage& page : pages) {
    const std::uint8_t* oldImage = oldImages.data() + static_cast<std::size_t>(page.PageNo - firstPageNo) * pageSize_;
    std::vector<ByteRange>& parts = journalReads_.Parts;
    // The write raises the page's change counter (PrepareForWrite), which the image held
    // does not show yet; nothing else of a page that is not enciphered changes as it goes.
    const ByteRange counter{PageHeader::kChangeCounterOffset, 4};
    if (!page.Changed || !RangesOfToldChanges(*page.Changed, counter, pageSize_, kJoinGap, kMostParts, parts)) {
      ChangedByteRanges(oldImage, page.Bytes, pageSize_, kJoinGap, kMostParts, parts);
      AddChangedRange(parts, counter, kJoinGap, kMostParts);
    }
    LDB_INVARIANT(ChangedOnlyIn(oldImage, page.Bytes, pageSize_, parts),
                  "a page whose changes were told changed nowhere else");
    const std::int64_t offset = GetPageOffset(page.PageNo);
    for (const ByteRange& part : parts) journal_.SavePart(offset + part.Start, oldImage + part.Start, part.Length);
    WrittenSpans(parts, offset, blockSize, journalReads_.Spans);
    journaledParts_.Add(page.PageNo, journalReads_.Spans);
  }
  return true;
}

bool TLDBDiskPageFile::JournalLeftOverInFile() {
  return journal_.LeftOverBeside() && !file_.IsRegionLockedByOthers(TLDBFileRange::Byte(kJournalBeforeLockLock));
}

bool TLDBDiskPageFile::RollBackLeftOverJournal() {
  if (!JournalLeftOverInFile()) return false;
  if (IsReadOnly()) RaiseJournalLeftOver();
  // This object's own allocations stay marked: the journal puts back only what it holds.
  if (freeSpace_) freeSpace_->WriteKept();
  if (!RollBackJournal()) return false;
  if (freeSpace_) freeSpace_->ForgetKept();
  // The batch is undone; the file still counts as not closed cleanly until the next batch
  // ends or a repair, as after any writer that stopped in the middle.
  ReadHeader();
  header_.State = DatabaseFileHeader::kStateWriting;
  WriteHeader();
  PutBackLearnt();
  return true;
}

bool TLDBDiskPageFile::RollBackJournal() {
  headerOnDisk_.reset();
  return TLDBRollbackJournal::RollBackLeftOver(file_, [this] {
    std::array<std::uint8_t, DatabaseFileHeader::kSize> bytes{};
    file_.ReadBuffer(bytes.data(), EngineError::CannotRollBackLeftOverJournal, headerPosition_,
                     DatabaseFileHeader::kSize);
    DatabaseFileHeader restored = DatabaseFileHeader::FromBytes(bytes.data());
    if (!restored.HasSignature()) return;  // no database header to mark; the open refuses the file
    restored.ChangeCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(restored.ChangeCounter) + 2);
    const auto raised = restored.ToBytes();
    file_.WriteBuffer(raised.data(), EngineError::CannotRollBackLeftOverJournal, headerPosition_,
                      DatabaseFileHeader::kSize);
  });
}

std::optional<std::int32_t> TLDBDiskPageFile::CounterAfterOwnBatchesFrom(std::int32_t counter) const {
  if (!lastBatch_) return std::nullopt;
  // Counted round the 32 bits, as the counter rises.
  const auto steps = [&](std::int32_t to) {
    return static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(lastBatch_->From);
  };
  if (steps(counter) > steps(lastBatch_->To)) return std::nullopt;
  return lastBatch_->To;
}

std::optional<std::int32_t> TLDBDiskPageFile::ReadSettledChangeCounter() {
  if ((!multiUser_ && !IsReadOnly()) || undoPending_) return std::nullopt;
  UndoBatchLeftOver();
  std::array<std::uint8_t, DatabaseFileHeader::kSize> bytes{};
  if (!file_.TryReadBuffer(bytes.data(), headerPosition_, DatabaseFileHeader::kSize)) return std::nullopt;
  const DatabaseFileHeader stored = DatabaseFileHeader::FromBytes(bytes.data());
  FollowStoredHeader(stored);
  if (stored.State != DatabaseFileHeader::kStateConsistent) return std::nullopt;
  // A counter this object's own batches did not take there from the one it last knew is another
  // program's commit.
  const std::int32_t known = settledCounterSeen_.value_or(header_.ChangeCounter);
  if (stored.ChangeCounter != known && CounterAfterOwnBatchesFrom(known) != stored.ChangeCounter)
    readersGiveWay_.OthersCommitSeen(std::chrono::steady_clock::now());
  settledCounterSeen_ = stored.ChangeCounter;
  return stored.ChangeCounter;
}

void TLDBDiskPageFile::SaveOldImages(std::int64_t position, std::int32_t count) {
  if (!journal_.Active()) return;
  if (position < page0Position_) {
    // Of the start area only the header belongs to a batch: the object-number cell must never
    // go back (numbers would be handed out twice), and the rest is written at creation only.
    if (position < headerPosition_ + DatabaseFileHeader::kSize && headerPosition_ < position + count)
      journal_.Save(headerPosition_, DatabaseFileHeader::kSize);
  } else {
    for (std::int64_t page = (position - page0Position_) / pageSize_;
         page0Position_ + page * pageSize_ < position + count; ++page) {
      if (journaledParts_.Contains(static_cast<std::int32_t>(page)))
        throw ELDBException::CreateFmt(EngineError::PageWrittenBeyondJournaledParts,
                                       "Page %d of database file '%s' is written beyond the parts its commit journaled",
                                       static_cast<std::int32_t>(page), file_.FileName());
      journal_.Save(page0Position_ + page * pageSize_, pageSize_);
    }
  }
  journal_.Sync();
}

void TLDBDiskPageFile::RaiseWrittenByOther() {
  throw ELDBException::CreateFmt(EngineError::DatabaseFileWrittenByOther,
                                 "Database file '%s' is being written by another program. Try again when it has "
                                 "finished",
                                 file_.FileName());
}

void TLDBDiskPageFile::RaiseCommitOverUndoneBatch() {
  throw ELDBException::CreateFmt(EngineError::CommitOverUndoneBatch,
                                 "Database file '%s' was put back as it was before the unfinished commit of a program "
                                 "that stopped, which this commit may have read: nothing was written. Run it again",
                                 file_.FileName());
}

void TLDBDiskPageFile::RaiseJournalLeftOver() {
  if (file_.IsRegionLocked(TLDBFileRange::Byte(kJournalKeptLock))) RaiseWrittenByOther();
  throw ELDBException::CreateFmt(EngineError::DatabaseFileLeftMidCommit,
                                 "Database file '%s' was left in the middle of a commit. It must be opened for "
                                 "writing once, so that the unfinished commit is undone",
                                 file_.FileName());
}

bool TLDBDiskPageFile::BeginOwnedRead() {
  const bool outermost = databaseLockDepth_ == 0;
  TakeDatabaseLockToRead();
  if (!outermost) return false;
  try {
    if (JournalLeftOverInFile()) RaiseJournalLeftOver();
    const std::int32_t seen = header_.ChangeCounter;
    ReadHeader();
    if (header_.ChangeCounter == seen) return false;
    readersGiveWay_.OthersCommitSeen(std::chrono::steady_clock::now());
    return true;
  } catch (...) {
    UnlockDatabase();
    throw;
  }
}

void TLDBDiskPageFile::FinishFailedBatchUndo() {
  if (!undoPending_) return;
  // Reading the header back reads the file, which must not start the undo again.
  undoPending_ = false;
  LockDatabaseForChange(EngineError::DatabaseLockedForBatchWrite);
  try {
    RollBackJournal();
    // What the free-space manager held of its pages came from the batch; the file's are as
    // before it again.
    if (freeSpace_) freeSpace_->ForgetKept();
    ReadHeader();
    file_.UnlockByte(TLDBFileRange::Byte(kJournalKeptLock));  // not held when the first try succeeded
  } catch (const ELDBException& error) {
    undoPending_ = true;
    try {
      file_.LockByte(TLDBFileRange::Byte(kJournalKeptLock));  // held already after an earlier try
    } catch (const ELDBException&) {
      // Without locks the journal's writer cannot be told apart; the undo error stays the one.
    }
    UnlockDatabase();
    throw ELDBException::CreateFmt(EngineError::DatabaseFileAwaitsCommit,
                                   "Database file '%s' cannot be used until the commit that failed is undone: %s",
                                   file_.FileName(), error.what());
  }
  UnlockDatabase();
}

void TLDBDiskPageFile::RunBatchWrite(const std::function<void()>& writes, const PageNumbers& pages,
                                     const PageNumbers& freshPages,
                                     const NewPageImages& newImages) {
  if (IsReadOnly())
    throw ELDBException::CreateFmt(EngineError::DatabaseFileReadOnly,
                                   "Cannot change database file '%s': it is open read-only", file_.FileName());
  const bool outermost = databaseLockDepth_ == 0;
  // No other process writes a file this one owns, so its pages stay as they are while the
  // journal takes their images and is synced: readers go on reading through that sync, and the
  // lock is held only while the file itself changes. The mark tells them the journal beside
  // the file holds a batch not begun on the file yet.
  WaitMark journalFirst(file_, kJournalBeforeLockLock);
  const bool prepared = outermost && !SharedWithOtherProcesses() && !undoPending_ && journalFirst.Take();
  WaitMark liveBatch(file_, kLiveBatchLock, kSharedLock);
  bool locked = false;
  bool begun = false;
  const auto lockAndJournal = [&] {
    TakeDatabaseLockForBatch();
    locked = true;
    if (outermost) batchReadersTurn_.WriterGranted();
    FinishFailedBatchUndo();
    // Of a file no other process writes, the header held is the one the file is to get: the
    // counters of allocations kept back are written with the batch, not before it. Nor can a
    // journal holding a batch appear beside it while it is open here: the open rolled back
    // what a writer left, and a failed batch of this object is undone by FinishFailedBatchUndo.
    // Another process that shares the file may die inside its batch at any moment, and only its
    // journal tells; another may have undone such a batch since this one last looked, which only
    // the header tells. Pages of that batch may have been read for this one: it writes nothing.
    if (SharedWithOtherProcesses()) {
      const std::uint64_t putBacksBefore = putBacksLearnt_;
      UndoBatchLeftOver();
      ReadHeader();
      if (putBacksLearnt_ != putBacksBefore) RaiseCommitOverUndoneBatch();
      if (outermost) liveBatch.Take();
    }
    begun = true;
    JournalBatch(pages, freshPages, newImages);
  };
  try {
    if (prepared) {
      begun = true;
      JournalBatch(pages, freshPages, newImages);
      TakeDatabaseLockForBatch();
      locked = true;
      batchReadersTurn_.WriterGranted();
    } else {
      lockAndJournal();
    }
    TLDBLockDeadline firstLockOut = TLDBLockDeadline::AfterFirstRefusal(kReadersLockOutWhileJournaled);
    if (outermost && readersLockOut_ && !(*readersLockOut_)(firstLockOut, false)) {
      // The file is as it was: the journal and the lock go while the batch waits for its
      // readers, one of whom may wait for the lock, and it journals again once they are out.
      journal_.Withdraw();
      ForgetJournaledParts();
      begun = false;
      UnlockDatabase();
      locked = false;
      liveBatch.LetGo();
      TLDBLockDeadline lastLockOut = LockWaitDeadline();
      (*readersLockOut_)(lastLockOut, true);
      lockAndJournal();
    }
    // The header is written once, as the batch ends: until then the file's header is the one
    // the journal holds, which a writer that stops in the batch gets back with the pages, marked
    // as not closed cleanly by the undo.
    writes();
    // Pages the writes allocated are marked in the file inside the batch, journal and all; the
    // counters go with the header written next.
    if (freeSpace_) freeSpace_->WriteKept(TLDBDatabaseFreeSpaceManager::KeptCounters::InHeaderHeld);
    const std::int32_t from = header_.ChangeCounter;
    ++header_.ChangeCounter;
    header_.State = DatabaseFileHeader::kStateConsistent;
    WriteHeader();
    journal_.Commit();
    ForgetJournaledParts();
    lastBatch_ = CounterStep{lastBatch_ && lastBatch_->To == from ? lastBatch_->From : from, header_.ChangeCounter};
  } catch (...) {
    lastBatch_.reset();
    ForgetJournaledParts();
    if (journal_.Active()) journal_.Abandon();
    if (begun) {
      undoPending_ = true;
      try {
        FinishFailedBatchUndo();
      } catch (const ELDBException&) {
        // The error of the batch is the one to report; the undo is tried again before the
        // file is used next.
      }
    }
    if (locked) EndBatchHold(outermost);
    throw;
  }
  EndBatchHold(outermost);
  if (!journalSyncedByCommit_) SyncEmptiedJournal();
}

void TLDBDiskPageFile::ForgetJournaledParts() {
  journaledParts_.Clear();
  LetGoOfLargeRoom(journalReads_.OldImages);
}

void TLDBDiskPageFile::JournalBatch(const PageNumbers& pages, const PageNumbers& freshPages,
                                    const NewPageImages& newImages) {
  journal_.Begin(file_.GetSize(), SharedWithOtherProcesses());
  if (headerOnDisk_)
    journal_.SaveImage(headerPosition_, headerOnDisk_->data(), DatabaseFileHeader::kSize);
  else
    journal_.Save(headerPosition_, DatabaseFileHeader::kSize);
  for (const std::int32_t pageNo : freshPages) journal_.SkipImage(GetPageOffset(pageNo));
  JournalChangedPages(newImages);
  for (const std::int32_t pageNo : pages)
    if (!journaledParts_.Contains(pageNo)) journal_.Save(GetPageOffset(pageNo), pageSize_);
  // The free-space pages of allocations kept back are written at the batch's end; their
  // images go with the others, in the same sync.
  if (freeSpace_)
    for (const std::int32_t pageNo : freeSpace_->KeptPages()) journal_.Save(GetPageOffset(pageNo), pageSize_);
  journal_.Sync();
}

void TLDBDiskPageFile::EndBatchHold(bool outermost) {
  bool readersInLine = false;
  // An owned file's readers read under this lock: every batch's end looks for those in line. A
  // shared file's readers read under its tables' locks, and only a walk of the file waits here:
  // its batches look once they have met readers lately, as a table's write lock does.
  if (outermost && (!SharedWithOtherProcesses() || batchReadersTurn_.ReadersMayBeInLine())) {
    try {
      readersInLine = file_.IsRegionLockedByOthers(TLDBFileRange::Byte(kReadersInLineLock));
    } catch (const ELDBException&) {
      // A file whose locks fail altogether has no readers in line; the lock still goes.
    }
  }
  UnlockDatabase();
  if (outermost) batchReadersTurn_.WriterReleased(readersInLine);
}

void TLDBDiskPageFile::SyncEmptiedJournal() noexcept {
  if (journal_.SyncEmptied()) return;
  // The emptied header may never reach the disk, where the journal would still hold the batch
  // after a power loss: it goes, under the database lock, so that it is no other writer's
  // batch that goes with it.
  // Without the lock the journal stays, emptied: the next batch syncs it again as it begins.
  try {
    if (!LockDatabaseWhenFree(LockWaitDeadline())) return;
  } catch (const ELDBException&) {
    return;
  }
  try {
    journal_.RemoveEmptied();
  } catch (const ELDBException&) {
    // Removed, and only its name's sync failed: a power loss may bring back the emptied file.
  }
  try {
    UnlockDatabase();
  } catch (const ELDBException&) {
    // The lock goes with the file's handle at the latest.
  }
}

std::int32_t TLDBDiskPageFile::AllocatePage() {
  FinishFailedBatchUndo();
  return FreeSpace().AllocatePage();
}

void TLDBDiskPageFile::RemovePage(std::int32_t pageNo) {
  FinishFailedBatchUndo();
  FreeSpace().CheckNotSystemPage(pageNo);
  WritePageChangeCounter(pageNo, kFreedPageChangeCounter);
  FreeSpace().FreePage(pageNo, journal_.Active());
}

bool TLDBDiskPageFile::LockPageRegion(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count) {
  return file_.LockByte({.Position = GetPageOffset(pageNo) + offset, .Count = count});
}

bool TLDBDiskPageFile::UnlockPageRegion(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count) {
  return file_.UnlockByte({.Position = GetPageOffset(pageNo) + offset, .Count = count});
}

bool TLDBDiskPageFile::UnlockTwoPageBytes(std::int32_t pageNo, std::uint16_t first, std::uint16_t second) {
  const std::int64_t page = GetPageOffset(pageNo);
  return file_.UnlockTwoBytes(page + first, page + second);
}

bool TLDBDiskPageFile::IsPageByteLocked(std::int32_t pageNo, std::uint16_t offset) {
  return file_.IsByteLocked(GetPageOffset(pageNo) + offset);
}

bool TLDBDiskPageFile::IsPageRegionLocked(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count) {
  return file_.IsRegionLocked({.Position = GetPageOffset(pageNo) + offset, .Count = count});
}

bool TLDBDiskPageFile::HoldsPageRegion(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count) const {
  return file_.HoldsAnyOf({.Position = GetPageOffset(pageNo) + offset, .Count = count});
}

bool TLDBDiskPageFile::IsPageRegionLockedByOthers(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count,
                                                  bool onlyExclusiveHolders) {
  return file_.IsRegionLockedByOthers({.Position = GetPageOffset(pageNo) + offset, .Count = count},
                                      onlyExclusiveHolders);
}

bool TLDBDiskPageFile::WaitWhilePageRegionLocked(std::int32_t pageNo, std::uint16_t offset, std::uint16_t count,
                                                 std::chrono::steady_clock::time_point deadline,
                                                 bool onlyExclusiveHolders) {
  return file_.WaitWhileRegionLocked({.Position = GetPageOffset(pageNo) + offset, .Count = count}, deadline,
                                     onlyExclusiveHolders);
}

bool TLDBDiskPageFile::LockDatabase(bool shared) {
  if (databaseLockDepth_ == 0 &&
      !file_.LockByte(TLDBFileRange::Byte(lockAreaPosition_ + DatabaseLockArea::kDatabaseLockOffset), shared)) {
    return false;
  }
  ++databaseLockDepth_;
  return true;
}

bool TLDBDiskPageFile::LockDatabaseWhenFree(TLDBLockDeadline deadline, bool shared) {
  if (databaseLockDepth_ == 0 &&
      !file_.LockByteWhenFree(TLDBFileRange::Byte(lockAreaPosition_ + DatabaseLockArea::kDatabaseLockOffset), deadline,
                              shared)) {
    return false;
  }
  ++databaseLockDepth_;
  return true;
}

bool TLDBDiskPageFile::UnlockDatabase() {
  if (databaseLockDepth_ == 0) return false;
  if (--databaseLockDepth_ > 0) return true;
  if (SharedWithOtherProcesses()) headerOnDisk_.reset();
  return file_.UnlockByte(TLDBFileRange::Byte(lockAreaPosition_ + DatabaseLockArea::kDatabaseLockOffset));
}

bool TLDBDiskPageFile::LockTableList() {
  return file_.LockByte(TLDBFileRange::Byte(lockAreaPosition_ + DatabaseLockArea::kTableListLockOffset));
}

bool TLDBDiskPageFile::UnlockTableList() {
  return file_.UnlockByte(TLDBFileRange::Byte(lockAreaPosition_ + DatabaseLockArea::kTableListLockOffset));
}

bool TLDBDiskPageFile::LockObjectIDCell() { return file_.LockByte(TLDBFileRange::Byte(nextObjectIDPosition_)); }

bool TLDBDiskPageFile::UnlockObjectIDCell() { return file_.UnlockByte(TLDBFileRange::Byte(nextObjectIDPosition_)); }

std::int32_t TLDBDiskPageFile::GetNextObjectID() {
  RequireOpened(EngineError::FreeSpaceOfClosedFile);
  if (!RetryUntil(LockWaitDeadline(), [this] { return LockObjectIDCell(); })) {
    throw ELDBException(EngineError::NextObjectIdLocked, "Cannot get NextObjectID. File area is Locked.");
  }
  std::int32_t result = 0;
  try {
    std::array<std::uint8_t, 4> bytes{};
    file_.ReadBuffer(bytes.data(), EngineError::CannotReadNextObjectID, nextObjectIDPosition_, 4);
    result = LoadLE<std::int32_t>(bytes.data()) + 1;
    if (IsReadOnly()) {
      // A reader cannot advance the counter; a random step keeps two readers apart.
      result += std::uniform_int_distribution<std::int32_t>(0, 9999)(Random());
    } else {
      StoreLE(bytes.data(), result);
      file_.WriteBuffer(bytes.data(), EngineError::CannotWriteNextObjectID, nextObjectIDPosition_, 4);
    }
  } catch (...) {
    UnlockObjectIDCell();
    throw;
  }
  UnlockObjectIDCell();
  return result;
}

void TLDBDiskPageFile::InitNextObjectID() {
  if (!RetryUntil(LockWaitDeadline(), [this] { return LockObjectIDCell(); })) {
    throw ELDBException(EngineError::NextObjectIdLocked, "Cannot get NextObjectID. File area is Locked.");
  }
  try {
    if (!IsReadOnly()) {
      const std::array<std::uint8_t, 4> zero{};
      file_.WriteBuffer(zero.data(), EngineError::CannotInitNextObjectID, nextObjectIDPosition_, 4);
    }
  } catch (...) {
    UnlockObjectIDCell();
    throw;
  }
  UnlockObjectIDCell();
}

void TLDBDiskPageFile::GrowFile(std::int32_t pages) {
  if (pages <= 0) return;
  // The length is set from the counted pages, so that pages a cut left past them are not
  // counted twice. It is synced by the next write of the header (see WriteHeader), not here:
  // a transaction that grows the file many times pays one sync with its commit.
  file_.SetSize(GetPageOffset(header_.PageCount + pages));
  header_.PageCount += pages;
  NotifyFileStep("grow: file lengthened");
}

void TLDBDiskPageFile::ShrinkFile(std::int32_t pages) {
  if (pages <= 0 || pages > header_.PageCount) return;
  // The header never counts pages the file no longer has: it is written before the cut, with
  // the last used page its caller has already lowered, so that a kill between the two leaves
  // free pages past the counted ones, which an open ignores. Outside a batch it reaches the
  // disk before the cut, for a power loss to leave the same; inside one the journal puts back
  // the header and the length the batch found.
  header_.PageCount -= pages;
  WriteHeader();
  if (!journal_.Active()) file_.SyncData();
  NotifyFileStep("shrink: header written");
  file_.SetSize(GetPageOffset(header_.PageCount));
  NotifyFileStep("shrink: file cut");
}

void TLDBDiskPageFile::TruncateFreePages() {
  // The counters are read again under the lock: another process may have taken pages since.
  TakeDatabaseLock(EngineError::DatabaseLockedForTruncation);
  try {
    ReadHeader();
    ShrinkFile(header_.PageCount - 1 - header_.LastUsedPage);
  } catch (...) {
    UnlockDatabase();
    throw;
  }
  UnlockDatabase();
}

std::int32_t TLDBDiskPageFile::GetPageCount() {
  if (!LockDatabase()) throw ELDBException(EngineError::DatabaseLocked, kLocked);
  try {
    ReadHeader();
  } catch (...) {
    UnlockDatabase();
    throw;
  }
  UnlockDatabase();
  return header_.PageCount;
}

}  // namespace ldb
