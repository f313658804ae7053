#include "dbengine/storage/file/rollback_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "dbengine/storage/errors_memory/emptied_hash_table.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/database_file.h"
#include "dbengine/storage/file/durable_file_names.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/file/thread_random.h"
#include "dbengine/storage/streams/engine_crc32.h"

namespace ldb {
namespace {

// Journals of the first layout: the header's CRC covers the mark and the size, and a record's
// CRC starts from zero.
constexpr std::array<std::uint8_t, 8> kUnsaltedJournalMark{'L', 'D', 'B', 'J', 'R', 'N', 'L', '1'};
// The journal file is used again from batch to batch without being cut, so records of earlier
// batches may follow the last record of this one: the header holds a salt drawn for the batch,
// which each record's CRC starts from, and a record of another batch fails its CRC.
constexpr std::array<std::uint8_t, 8> kSaltedJournalMark{'L', 'D', 'B', 'J', 'R', 'N', 'L', '2'};
constexpr std::int64_t kJournalHeaderSize = 24;
constexpr std::int64_t kRecordHeaderSize = 16;
// No block of a database is larger than a page, and pages are at most 64 KiB.
constexpr std::int32_t kLargestJournalBlock = 65536;
// Records gathered up to this size are written out before the next sync, bounding the memory a
// commit of many pages holds.
constexpr std::size_t kLargestPendingWrite = std::size_t{256} << 10;
// The longest run of blocks read at once for their old images, bounding the memory they are
// read into whatever the blocks a batch changes.
constexpr std::int64_t kLargestImageRead = std::int64_t{128} << 10;

[[noreturn]] void JournalFailure(EngineError failure, const char* action, const std::string& path, int error) {
  throw ELDBException::CreateFmt(failure, "Cannot %s rollback journal '%s'. ErrorCode:%d. ErrorMessage: %s", action,
                                 path, error, std::strerror(error));
}

bool ReadFully(int handle, void* buffer, std::int64_t count, std::int64_t position) {
  auto* at = static_cast<std::uint8_t*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(handle, at + done, static_cast<std::size_t>(count - done), position + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

std::uint32_t RecordCrc(std::uint32_t salt, const std::uint8_t* recordHeader, const std::uint8_t* image,
                        std::int32_t length) {
  return EngineCrc32(EngineCrc32(salt, recordHeader, 12), image, length);
}

// Fills the header of a record whose image is in place after it. The offset and the length are
// first laid out just before the image, the CRC's place taken by the length, so that the CRC
// goes over the three in one piece; then they move to their places.
void SealRecord(std::uint32_t salt, std::uint8_t* record, std::int64_t offset, std::int32_t length) {
  StoreLE(record + 4, offset);
  StoreLE(record + 12, length);
  const std::uint32_t crc = EngineCrc32(salt, record + 4, 12 + std::int64_t{length});
  StoreLE(record, offset);
  StoreLE(record + 8, length);
  StoreLE(record + 12, crc);
}

// The salt of a sound journal header (0 for the unsalted layout); false for a header that no
// batch wrote whole.
bool ReadJournalHeader(const std::array<std::uint8_t, kJournalHeaderSize>& header, std::uint32_t& salt) {
  const auto marked = [&](const std::array<std::uint8_t, 8>& mark) {
    return std::equal(mark.begin(), mark.end(), header.begin());
  };
  if (marked(kUnsaltedJournalMark)) {
    salt = 0;
    return LoadLE<std::uint32_t>(header.data() + 16) == EngineCrc32(0, header.data(), 16);
  }
  salt = LoadLE<std::uint32_t>(header.data() + 16);
  return marked(kSaltedJournalMark) && LoadLE<std::uint32_t>(header.data() + 20) == EngineCrc32(0, header.data(), 20);
}

// A salt unlike those of the batches before, also of a process forked from this one.
std::uint32_t NewBatchSalt() {
  const auto clock = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return static_cast<std::uint32_t>(Random()()) ^ static_cast<std::uint32_t>(clock) ^
         static_cast<std::uint32_t>(clock >> 32) ^ static_cast<std::uint32_t>(::getpid());
}

}  // namespace

TLDBRollbackJournal::~TLDBRollbackJournal() {
  SyncEmptied();
  Abandon();
}

std::string TLDBRollbackJournal::PathFor(const std::string& databaseFileName) { return databaseFileName + kFileEnding; }

bool TLDBRollbackJournal::LeftOver(const std::string& databaseFileName) {
  return HoldsBatch(PathFor(databaseFileName));
}

bool TLDBRollbackJournal::HoldsBatch(const std::string& path) {
  struct stat info{};
  const bool found = ::stat(path.c_str(), &info) == 0;
  NotifyFileWrite({FileWrite::Kind::LookUp, path});
  if (!found || info.st_size == 0) return false;
  bool unreadable = false;
  const int handle = OpenToLook(path, unreadable);
  if (handle < 0) return unreadable;
  const bool holds = HeaderHoldsBatch(handle, path);
  ::close(handle);
  return holds;
}

int TLDBRollbackJournal::OpenToLook(const std::string& path, bool& unreadable) {
  const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  unreadable = handle < 0 && errno != ENOENT;
  NotifyFileWrite({FileWrite::Kind::Open, path});
  return handle;
}

bool TLDBRollbackJournal::HeaderHoldsBatch(int handle, const std::string& path) {
  std::array<std::uint8_t, kJournalHeaderSize> header{};
  ssize_t read = 0;
  do {
    read = ::pread(handle, header.data(), header.size(), 0);
  } while (read < 0 && errno == EINTR);
  NotifyFileWrite({FileWrite::Kind::Look, path});
  if (read < 0) return true;
  // A batch that ended zeroed the header; anything else in its place (also a header cut
  // short) comes from a batch that did not end.
  return std::any_of(header.begin(), header.begin() + read, [](std::uint8_t byte) { return byte != 0; });
}

bool TLDBRollbackJournal::StillNamed(int handle, struct stat& info) {
  return handle >= 0 && ::fstat(handle, &info) == 0 && info.st_nlink > 0;
}

bool TLDBRollbackJournal::LeftOverBeside() const {
  struct stat info{};
  // Whoever wrote a batch into the journal since, wrote it into this same file.
  if (!active_ && StillNamed(handle_, info)) return HoldsBatchUnlessQuiet(handle_, path_, info);
  const std::string path = PathFor(database_.FileName());
  if (!StillNamed(looked_, info)) {
    // A journal removed since (its writer closed the database, or rolled a batch back) is
    // looked for again by its name.
    if (looked_ >= 0) ::close(looked_);
    bool unreadable = false;
    looked_ = OpenToLook(path, unreadable);
    if (looked_ < 0) return unreadable;
    if (::fstat(looked_, &info) != 0) return HeaderHoldsBatch(looked_, path);
  }
  return HoldsBatchUnlessQuiet(looked_, path, info);
}

bool TLDBRollbackJournal::HoldsBatchUnlessQuiet(int handle, const std::string& path, const struct stat& info) const {
  if (quiet_.Shows(info)) return false;
  quiet_.Forget();
  if (HeaderHoldsBatch(handle, path)) return true;
  quiet_.KeepIfSettled(info);
  return false;
}

void TLDBRollbackJournal::RemoveIfEmptied(const std::string& databaseFileName) {
  // A missing journal holds no batch either: its unlink fails harmlessly.
  const std::string path = PathFor(databaseFileName);
  if (HoldsBatch(path)) return;
  try {
    Remove(path);
  } catch (const ELDBException&) {
    // An emptied journal that stays holds no batch: the next writer uses it again.
  }
}

bool TLDBRollbackJournal::RollBackLeftOver(TLDBDatabaseFile& database,
                                           const std::function<void()>& afterImagesPutBack) {
  const std::string path = PathFor(database.FileName());
  const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  NotifyFileWrite({FileWrite::Kind::Open, path});
  if (handle < 0) {
    if (errno == ENOENT) return false;
    JournalFailure(EngineError::CannotOpenJournal, "open", path, errno);
  }
  struct HandleCloser {
    int handle;
    ~HandleCloser() { ::close(handle); }
  } closer{handle};

  std::array<std::uint8_t, kJournalHeaderSize> header{};
  std::uint32_t salt = 0;
  const bool headerSound = ReadFully(handle, header.data(), kJournalHeaderSize, 0) && ReadJournalHeader(header, salt);
  if (headerSound) {
    const auto databaseSize = LoadLE<std::int64_t>(header.data() + 8);
    std::vector<std::uint8_t> image;
    std::int64_t at = kJournalHeaderSize;
    std::array<std::uint8_t, kRecordHeaderSize> record{};
    while (ReadFully(handle, record.data(), kRecordHeaderSize, at)) {
      const auto offset = LoadLE<std::int64_t>(record.data());
      const auto length = LoadLE<std::int32_t>(record.data() + 8);
      if (offset < 0 || length <= 0 || length > kLargestJournalBlock || offset + length > databaseSize) break;
      image.resize(static_cast<std::size_t>(length));
      if (!ReadFully(handle, image.data(), length, at + kRecordHeaderSize)) break;
      if (LoadLE<std::uint32_t>(record.data() + 12) != RecordCrc(salt, record.data(), image.data(), length)) break;
      database.WriteBuffer(image.data(), EngineError::CannotRollBackLeftOverJournal, offset, length);
      at += kRecordHeaderSize + length;
    }
    database.SetSize(databaseSize);
    afterImagesPutBack();
    database.SyncData();
  }
  // Without a sound header the batch never wrote the database: there is nothing to undo.
  Remove(path);
  SyncFolderOf(path);
  return headerSound;
}

void TLDBRollbackJournal::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) {
    if (errno != ENOENT) JournalFailure(EngineError::CannotRemoveJournal, "remove", path, errno);
    return;
  }
  NotifyFileWrite({FileWrite::Kind::Remove, path});
}

void TLDBRollbackJournal::Discard(const std::string& databaseFileName) { Remove(PathFor(databaseFileName)); }

void TLDBRollbackJournal::OpenFile() {
  path_ = PathFor(database_.FileName());
  handle_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  NotifyFileWrite({FileWrite::Kind::Open, path_});
  nameSynced_ = handle_ < 0;
  if (handle_ < 0 && errno == EEXIST) {
    handle_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    NotifyFileWrite({FileWrite::Kind::Open, path_});
  }
  if (handle_ < 0) JournalFailure(EngineError::CannotCreateJournal, "create", path_, errno);
}

void TLDBRollbackJournal::Begin(std::int64_t databaseSize, bool othersMayRemoveJournal) {
  // The last batch's emptied header reaches the disk before a new batch writes over it; the
  // caller holds the database lock, so that no other writer uses the journal meanwhile.
  if (!SyncEmptied()) RemoveEmptied();
  // The emptied journal of the last batch is used again as it is, neither cut nor grown back,
  // and kept open: its name and its length are already on the disk, so that its syncs write
  // its blocks alone, and a batch walks no path to reach it.
  if (handle_ >= 0 && othersMayRemoveJournal && !KeptFileStillNamed()) {
    ::close(handle_);
    handle_ = -1;
  }
  if (handle_ < 0) OpenFile();
  active_ = true;
  databaseSize_ = databaseSize;
  journalSize_ = 0;
  salt_ = NewBatchSalt();
  ForgetBatch();
  // The header goes to the file with the first records, in one write: nothing of the batch
  // counts before the journal's sync, and the header left there until then is the emptied one.
  pending_.resize(kJournalHeaderSize);
  std::uint8_t* header = pending_.data();
  std::copy(kSaltedJournalMark.begin(), kSaltedJournalMark.end(), header);
  StoreLE(header + 8, databaseSize);
  StoreLE(header + 16, salt_);
  StoreLE(header + 20, EngineCrc32(0, header, 20));
}

void TLDBRollbackJournal::WritePending() {
  NotifyPageWritten(kJournalAppend);
  const std::uint8_t* at = pending_.data();
  const std::size_t count = pending_.size();
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(handle_, at + done, count - done, journalSize_ + static_cast<std::int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) JournalFailure(EngineError::CannotWriteJournal, "write", path_, n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  NotifyFileWrite({FileWrite::Kind::Write, path_, journalSize_, at, static_cast<std::int64_t>(count)});
  journalSize_ += static_cast<std::int64_t>(count);
  pending_.clear();
  unsynced_ = true;
}

std::uint8_t* TLDBRollbackJournal::AppendRecord(std::int32_t length) {
  const std::size_t start = pending_.size();
  const std::size_t end = start + static_cast<std::size_t>(kRecordHeaderSize + length);
  if (end > pending_.capacity()) MakeRoomForRecords(end);
  pending_.resize(end);
  return pending_.data() + start;
}

void TLDBRollbackJournal::MakeRoomForRecords(std::size_t end) {
  // Records are written out once they fill a write, so that they never take more than a write
  // and one record: past half a write they take room for that at once, where doubling would
  // take twice what a write holds and growing by each record would copy them all each time.
  if (end > kLargestPendingWrite / 2)
    ReserveBytes(pending_,
                 std::max(end, kLargestPendingWrite + static_cast<std::size_t>(kRecordHeaderSize + kLargestJournalBlock)));
  else
    ReserveBytes(pending_, std::max(end, 2 * pending_.capacity()));
}

bool TLDBRollbackJournal::MarkSaved(std::int64_t offset) {
  if (saved_.empty()) {
    if (std::find(fewSaved_.begin(), fewSaved_.end(), offset) != fewSaved_.end()) return false;
    if (fewSaved_.size() < kFewSaved) {
      fewSaved_.push_back(offset);
      return true;
    }
    saved_.insert(fewSaved_.begin(), fewSaved_.end());
  }
  return saved_.insert(offset).second;
}

void TLDBRollbackJournal::Save(std::int64_t offset, std::int32_t length) {
  if (offset >= databaseSize_ || !MarkSaved(offset)) return;
  // A block the file ends inside has no image beyond that end: cutting the file back restores it.
  const auto kept = static_cast<std::int32_t>(std::min<std::int64_t>(length, databaseSize_ - offset));
  // The image is read at the next Sync, with the blocks next to it, and the records are
  // written at once: the block is not written over before that.
  unread_.push_back({offset, kept});
  unreadBytes_ += static_cast<std::size_t>(kRecordHeaderSize + kept);
  if (unreadBytes_ >= kLargestPendingWrite) {
    TakeImages();
    WritePending();
  }
}

void TLDBRollbackJournal::SaveImage(std::int64_t offset, const std::uint8_t* image, std::int32_t length) {
  if (offset >= databaseSize_ || !MarkSaved(offset)) return;
  SavePart(offset, image, static_cast<std::int32_t>(std::min<std::int64_t>(length, databaseSize_ - offset)));
}

void TLDBRollbackJournal::SavePart(std::int64_t offset, const std::uint8_t* image, std::int32_t length) {
  std::uint8_t* record = AppendRecord(length);
  std::memcpy(record + kRecordHeaderSize, image, static_cast<std::size_t>(length));
  SealRecord(salt_, record, offset, length);
  if (pending_.size() >= kLargestPendingWrite) WritePending();
}

void TLDBRollbackJournal::TakeImages() {
  std::sort(unread_.begin(), unread_.end(),
            [](const Block& a, const Block& b) { return a.Offset < b.Offset; });
  for (std::size_t first = 0; first < unread_.size();) {
    // A run of blocks that follow each other in the file is read in one piece.
    std::size_t end = first + 1;
    std::int64_t runLength = unread_[first].Length;
    while (end < unread_.size() && unread_[end].Offset == unread_[end - 1].Offset + unread_[end - 1].Length &&
           runLength + unread_[end].Length <= kLargestImageRead) {
      runLength += unread_[end].Length;
      ++end;
    }
    // Room for the run and no more: a vector grown by doubling would hold twice the longest.
    if (images_.capacity() < static_cast<std::size_t>(runLength)) {
      images_ = decltype(images_)();
      images_.reserve(static_cast<std::size_t>(runLength));
    }
    images_.resize(static_cast<std::size_t>(runLength));
    const bool readAtOnce =
        database_.TryReadBuffer(images_.data(), unread_[first].Offset, static_cast<std::int32_t>(runLength));
    std::int64_t at = 0;
    for (std::size_t n = first; n < end; ++n) {
      const Block& block = unread_[n];
      if (pending_.size() >= kLargestPendingWrite) WritePending();
      std::uint8_t* record = AppendRecord(block.Length);
      // A run that cannot be read at once is read block by block, for the error to name the block.
      if (readAtOnce)
        std::memcpy(record + kRecordHeaderSize, images_.data() + at, static_cast<std::size_t>(block.Length));
      else
        database_.ReadBuffer(record + kRecordHeaderSize, EngineError::CannotReadPageImageForJournal, block.Offset,
                             block.Length);
      SealRecord(salt_, record, block.Offset, block.Length);
      at += block.Length;
    }
    first = end;
  }
  unread_.clear();
  unreadBytes_ = 0;
}

void TLDBRollbackJournal::Sync() {
  if (!unread_.empty()) TakeImages();
  if (!pending_.empty()) WritePending();
  if (!unsynced_) return;
  if (::fdatasync(handle_) != 0) JournalFailure(EngineError::CannotSyncJournal, "sync", path_, errno);
  NotifyFileWrite({FileWrite::Kind::Sync, path_});
  unsynced_ = false;
  if (!nameSynced_) {
    SyncFolderOf(path_);
    nameSynced_ = true;
  }
}

void TLDBRollbackJournal::Commit() {
  database_.SyncData();
  // A long journal is cut once emptied, which must not meet the next writer's batch in the
  // same file: it is synced and cut before the database lock goes.
  if (journalSize_ > kKeptJournalBytes) {
    Empty();
    return;
  }
  active_ = false;
  ForgetBatch();
  if (ZeroHeader()) {
    emptiedUnsynced_ = true;
    return;
  }
  RemoveAfterFailedEmpty(false, errno);
}

void TLDBRollbackJournal::Withdraw() { Empty(); }

bool TLDBRollbackJournal::ZeroHeader() {
  constexpr std::array<std::uint8_t, kJournalHeaderSize> kEmptiedHeader{};
  const bool zeroed = ::pwrite(handle_, kEmptiedHeader.data(), kEmptiedHeader.size(), 0) ==
                      static_cast<ssize_t>(kEmptiedHeader.size());
  if (zeroed) NotifyFileWrite({FileWrite::Kind::Write, path_, 0, kEmptiedHeader.data(), kJournalHeaderSize});
  return zeroed;
}

void TLDBRollbackJournal::Empty() {
  // Once the zeroed header is on the disk the batch counts as done, also after a power loss.
  // Zeroing it in place changes no more than one block of the file, where cutting the file
  // would make the sync write the file system's own records too.
  active_ = false;
  ForgetBatch();
  const bool zeroed = ZeroHeader();
  const bool emptied = zeroed && ::fdatasync(handle_) == 0;
  const int error = errno;
  if (!emptied) {
    RemoveAfterFailedEmpty(zeroed, error);
    return;
  }
  NotifyFileWrite({FileWrite::Kind::Sync, path_});
  // A large batch's journal does not stay on the disk beside the database. Any part of the
  // emptied journal that a power loss leaves holds no batch, so the cut needs no sync.
  if (journalSize_ > kKeptJournalBytes && ::ftruncate(handle_, 0) == 0)
    NotifyFileWrite({FileWrite::Kind::Resize, path_, 0});
}

bool TLDBRollbackJournal::SyncEmptied() {
  if (!emptiedUnsynced_ || handle_ < 0) return true;
  if (::fdatasync(handle_) != 0) return false;
  emptiedUnsynced_ = false;
  NotifyFileWrite({FileWrite::Kind::Sync, path_});
  return true;
}

void TLDBRollbackJournal::RemoveEmptied() { RemoveAfterFailedEmpty(true, 0); }

void TLDBRollbackJournal::RemoveAfterFailedEmpty(bool zeroed, int error) {
  ::close(handle_);
  handle_ = -1;
  emptiedUnsynced_ = false;
  // A journal that cannot be emptied goes whole; one whose zeroed header is at least written
  // holds no batch for anyone who reads it. Only a journal that still holds the batch makes
  // the batch fail, and is then rolled back by the caller.
  if (::unlink(path_.c_str()) == 0) {
    NotifyFileWrite({FileWrite::Kind::Remove, path_});
    SyncFolderOf(path_);
    return;
  }
  if (!zeroed) JournalFailure(EngineError::CannotRemoveJournal, "empty", path_, error);
}

void TLDBRollbackJournal::ForgetBatch() {
  fewSaved_.clear();
  EmptyHashTable(saved_);
  pending_.clear();
  unread_.clear();
  // A large batch's buffers (up to a write each) are not kept for the batches after it.
  LetGoOfLargeRoom(pending_);
  LetGoOfLargeRoom(images_);
  LetGoOfLargeRoom(unread_);
  unreadBytes_ = 0;
}

void TLDBRollbackJournal::Abandon() {
  for (int* handle : {&handle_, &looked_}) {
    if (*handle >= 0) ::close(*handle);
    *handle = -1;
  }
  active_ = false;
  emptiedUnsynced_ = false;
  ForgetBatch();
}

}  // namespace ldb
