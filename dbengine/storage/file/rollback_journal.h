#pragma once
// The rollback journal of a database file: a file beside it (the database's name followed by
// kFileEnding) that holds the old image of every block a batch of writes changes (a block may
// be a part of a page, where only that part changes), so that a batch is all or nothing.
// Within a batch the old image of a block reaches the journal, and the journal the disk,
// before the block is written over; the batch ends by syncing the database and then emptying
// the journal by zeroing its header (three syncs in all). The emptied file stays open for the
// next batch, which writes over it without cutting it, while the database is open; a batch
// whose journal passed kKeptJournalBytes cuts it to nothing once emptied. A journal
// holding a header that is not all zero bytes when the next writer takes the database lock
// belongs to a writer that died in its batch: its images are put back and the file is cut to
// the size it had, which is the file as the last complete batch left it.
//
// Journal layout (little-endian): a 24-byte header of the mark "LDBJRNL2", the database size
// before the batch (int64), the batch's salt (uint32) and a CRC-32 of the 20 bytes before it,
// then one record per block: offset (int64), length (int32), CRC-32 of the offset, length and
// image started from the salt, the image. A record that is cut short or fails its CRC ends the
// journal: its block was never written, and what follows it in the file belongs to earlier
// batches. Journals of the earlier layout ("LDBJRNL1": no salt, the header's CRC over 16
// bytes, record CRCs started from zero) are rolled back too.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "dbengine/storage/errors_memory/kept_room.h"
#include "dbengine/storage/file/quiet_file_look.h"

namespace ldb {

class TLDBDatabaseFile;

class TLDBRollbackJournal {
public:
  static constexpr const char* kFileEnding = ".ldbjournal";
  // The longest journal an emptied journal stays, its blocks ready for the next batch.
  static constexpr std::int64_t kKeptJournalBytes = std::int64_t{4} << 20;

  explicit TLDBRollbackJournal(TLDBDatabaseFile& database) : database_(database) {}
  TLDBRollbackJournal(const TLDBRollbackJournal&) = delete;
  TLDBRollbackJournal& operator=(const TLDBRollbackJournal&) = delete;
  ~TLDBRollbackJournal();

  static std::string PathFor(const std::string& databaseFileName);

  // Whether the database has a journal left by a batch that did not end (one neither empty
  // nor with its header zeroed).
  static bool LeftOver(const std::string& databaseFileName);
  // Puts back the images of a journal left over, cuts the database to its former size, runs
  // `afterImagesPutBack`, syncs the database and removes the journal; false when nothing had
  // to be put back. A journal whose header never became complete is only removed: its batch
  // wrote nothing. Run under the database lock, on a database opened for writing.
  static bool RollBackLeftOver(TLDBDatabaseFile& database, const std::function<void()>& afterImagesPutBack);
  // Removes the emptied journal of the last batch; run under the database lock when the
  // database is closed.
  static void RemoveIfEmptied(const std::string& databaseFileName);

  // Removes the journal of a database file that is being replaced.
  static void Discard(const std::string& databaseFileName);

  // Whether the database's journal holds a batch left over, as LeftOver tells; read through
  // the journal kept open by this object's last batch while it is still the file of that name,
  // else through one this object opened to be read at an earlier look and keeps while it is
  // still the file of that name: a reader of a file that another program writes looks before
  // each of its reads, and a look then takes one call, not a walk of the path and an open, while
  // the journal stays as it was when its header was last read and found empty (the header is
  // read again only when the journal changed since).
  bool LeftOverBeside() const;

  // Starts a batch on a database of `databaseSize` bytes: an empty journal with its header.
  // The journal kept open from the last batch is looked at by its name again only where
  // `othersMayRemoveJournal`: another process that shares the database removes an emptied
  // journal as it closes; no one else removes the journal of a file no other process writes.
  void Begin(std::int64_t databaseSize, bool othersMayRemoveJournal);
  bool Active() const { return active_; }
  // Keeps the old image of a block in the journal, once per batch; blocks beyond the size
  // the database had at Begin have none. Call Sync before writing over the block.
  void Save(std::int64_t offset, std::int32_t length);
  // Save of a block whose old image the caller holds, exactly as the file has it now.
  void SaveImage(std::int64_t offset, const std::uint8_t* image, std::int32_t length);
  // Keeps the old bytes of a part of a block, as the caller read them: the caller then writes
  // nothing of the block in the batch but such parts. Call Sync before writing over them.
  void SavePart(std::int64_t offset, const std::uint8_t* image, std::int32_t length);
  // A block that nothing committed refers to (a page taken from free space for this batch):
  // what it held before does not matter, so it is written over without an image.
  void SkipImage(std::int64_t offset) { MarkSaved(offset); }
  // Makes the images saved so far durable (and the journal's name, the first time).
  void Sync();
  // Ends the batch as written: syncs the database, then empties the journal. Raises only while
  // the journal still holds the batch. A short journal's emptied header is synced by
  // SyncEmptied, which the caller runs once it has let its readers go on (the next Begin runs it
  // at the latest): the batch is in the file and the journal no longer holds it for any reader
  // or writer, and only a power loss before that sync could still undo it. A long journal is
  // synced and cut at once, while no other writer may use it.
  void Commit();
  // Syncs the header that Commit emptied, if it is not synced yet; false when the sync fails,
  // when the emptied header may never reach the disk: the caller then removes the journal
  // with RemoveEmptied while no other writer can be using it.
  bool SyncEmptied();
  // Removes the emptied journal whose sync failed, with its name synced away.
  void RemoveEmptied();
  // Ends a batch that wrote nothing to the database yet: the journal is emptied as by Commit,
  // without the database's sync.
  void Withdraw();
  // Lets go of the journal file, and of the one kept to be looked at. A batch that failed is
  // left beside the file: the next writer or opener rolls it back.
  void Abandon();

private:
  static bool HoldsBatch(const std::string& path);
  // The journal at `path` opened to read its header; -1 where the open fails, and then
  // `unreadable` where a journal is there that cannot be read. Such a journal counts as holding
  // a batch: the rollback that follows reports why it cannot be read.
  static int OpenToLook(const std::string& path, bool& unreadable);
  // Whether the journal open as `handle`, the file at `path`, holds a batch (its header is not
  // all zero bytes).
  static bool HeaderHoldsBatch(int handle, const std::string& path);
  // HeaderHoldsBatch, unless `info` (the journal's look as the caller found it) shows the journal
  // as the last read found it holding none.
  bool HoldsBatchUnlessQuiet(int handle, const std::string& path, const struct stat& info) const;
  // The journal kept open since the last batch when it is still the file of its name: another
  // process that shares the database removes an emptied journal as it closes.
  bool KeptFileStillNamed() const {
    struct stat info{};
    return StillNamed(handle_, info);
  }
  // Whether `handle` is open on a file that still has a name; `info` is what the look found.
  static bool StillNamed(int handle, struct stat& info);
  // Opens the journal file by its name, making it when it is not there.
  void OpenFile();
  // Removes a journal file; one that is not there is removed already.
  static void Remove(const std::string& path);
  // Marks the block at `offset` as saved in the batch; false when it was already.
  bool MarkSaved(std::int64_t offset);
  // A block saved whose image is not read yet.
  struct Block {
    std::int64_t Offset;
    std::int32_t Length;
  };

  // Reads the images of the blocks saved since, in order of the file, into records.
  void TakeImages();
  // Appends the records gathered since the last write to the journal file.
  void WritePending();
  // Room for a record of `length` bytes after the records gathered; returns where it starts.
  std::uint8_t* AppendRecord(std::int32_t length);
  // Room for records up to `end` bytes, where the records gathered have less.
  [[gnu::noinline]] void MakeRoomForRecords(std::size_t end);
  // Empties the journal, synced: the batch counts as done, also after a power loss.
  void Empty();
  // Zeroes the journal's header: from then on it holds no batch for anyone who reads it. False
  // when the write fails.
  bool ZeroHeader();
  // Closes and removes a journal that could not be emptied, synced; raises when it still holds
  // the batch (its header was not zeroed) and stays.
  void RemoveAfterFailedEmpty(bool zeroed, int error);
  // Drops what the batch kept in memory, as it ends either way.
  void ForgetBatch();

  TLDBDatabaseFile& database_;
  std::string path_;
  int handle_ = -1;  // open from the first batch on, until the database closes or a batch fails
  mutable int looked_ = -1;  // the journal as LeftOverBeside last found it by its name, open to be read
  mutable TLDBQuietFileLook quiet_;  // of the journal LeftOverBeside last read and found holding no batch
  bool active_ = false;
  std::int64_t databaseSize_ = 0;
  std::int64_t journalSize_ = 0;  // the end of this batch's records
  std::uint32_t salt_ = 0;
  bool unsynced_ = false;
  bool emptiedUnsynced_ = false;  // the header Commit zeroed, until SyncEmptied
  bool nameSynced_ = false;
  // What a batch holds is counted as the engine's memory, never refused (CountedAllocator).
  // The blocks saved in the batch: a few in a list looked through (a commit of a row or two
  // saves its header and a page or two), more in a hash table.
  static constexpr std::size_t kFewSaved = 16;
  BatchList<std::int64_t> fewSaved_;
  std::unordered_set<std::int64_t, std::hash<std::int64_t>, std::equal_to<std::int64_t>, CountedAllocator<std::int64_t>>
      saved_;
  BatchList<Block> unread_;
  std::size_t unreadBytes_ = 0;  // the records of the blocks unread
  BatchBytes pending_;  // records not yet written to the file
  BatchList<std::uint8_t> images_;  // a run of blocks as read
};

}  // namespace ldb
