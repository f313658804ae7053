#pragma once
// TLDBSpillingEntryStack: a stack of entries of one size whose newest entries are held in
// memory and the older ones in a temporary file, so that what a change keeps to undo its rows
// takes a bounded room however many rows it changes. Entries go to the file a block at a time,
// once two blocks are held, and come back a block at a time as the held ones run out. The file
// is made at the first block written: a change of a few rows never makes one.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dbengine/storage/errors_memory/kept_room.h"
#include "dbengine/storage/streams/file_stream.h"

namespace ldb {

class TLDBSpillingEntryStack {
public:
  // The bytes of a block: two of them stay within what a list keeps once its batch is done.
  static constexpr std::size_t kBlockBytes = kMostKeptRoomBytes / 2;

  explicit TLDBSpillingEntryStack(std::size_t entryBytes);

  std::size_t EntryBytes() const { return entryBytes_; }
  std::size_t Count() const { return static_cast<std::size_t>(filedEntries_) + HeldCount(); }
  bool Empty() const { return Count() == 0; }
  // Holds a copy of the entry's bytes. Nothing goes to the file, so that the entries of one
  // change are all pushed before a write can fail.
  void Push(const std::uint8_t* entry) { held_.insert(held_.end(), entry, entry + entryBytes_); }
  // Writes the oldest held block to the file once two blocks are held; a write that fails
  // leaves the entries held.
  void SpillWhenFull() {
    if (HeldCount() >= 2 * blockEntries_) WriteOldestBlock();
  }
  // The newest entry, read back from the file when none is held; valid until the next change.
  std::uint8_t* Top();
  void Pop();
  // Drops every entry and the file, and the room a large stack took.
  void Clear();

private:
  std::size_t HeldCount() const { return held_.size() / entryBytes_; }
  void WriteOldestBlock();
  void ReadNewestBlock();

  std::size_t entryBytes_;
  std::size_t blockEntries_;  // at least one, however long an entry is
  BatchBytes held_;           // the newest entries, oldest first
  std::unique_ptr<TLDBFileStream> file_;
  std::int64_t filedEntries_ = 0;  // the oldest entries, in the file in the order they came
};

}  // namespace ldb
