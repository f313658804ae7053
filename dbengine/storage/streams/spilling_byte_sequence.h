#pragma once
// TLDBSpillingByteSequence: bytes appended one after another and read back from any position,
// of which at most two blocks are held in memory to append to and one to read from: beyond
// those, the bytes go to a temporary file, so that what a batch keeps of each of its pages takes
// a bounded room however many pages it has. The file is made at the first block written: a
// sequence that stays within its held blocks never makes one, and appends and reads of it
// there cost a copy.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "dbengine/storage/errors_memory/kept_room.h"
#include "dbengine/storage/streams/file_stream.h"

namespace ldb {

class TLDBSpillingByteSequence {
public:
  // The bytes of a block: the two held to append to stay within what a list keeps once its
  // batch is done.
  static constexpr std::size_t kBlockBytes = kMostKeptRoomBytes / 2;

  std::uint64_t Size() const { return filedBytes_ + heldBytes_; }
  // Room for `count` bytes more at the end, which the caller fills at once; the bytes held go
  // to the file first when they would pass two blocks: 10104 or 10125 naming the temporary
  // folder when it cannot take them (nothing is added then, and the bytes held stay).
  std::uint8_t* Extend(std::size_t count) {
    if (heldBytes_ + count > held_.size()) return ExtendPastHeldRoom(count);
    std::uint8_t* const at = held_.data() + heldBytes_;
    heldBytes_ += count;
    return at;
  }
  void Append(const void* bytes, std::size_t count) { std::memcpy(Extend(count), bytes, count); }
  // The `count` bytes from `position` on where memory holds them all, else null.
  const std::uint8_t* HeldAt(std::uint64_t position, std::size_t count) const {
    return position >= filedBytes_ && position + count <= Size() ? held_.data() + (position - filedBytes_) : nullptr;
  }
  // Copies `count` bytes from `position` on, all appended before; from the file a block at a
  // time (10129 or 10130 when it cannot be read back).
  void Read(std::uint64_t position, void* bytes, std::size_t count);
  // Drops every byte and the file, and the room beyond what a batch's list keeps.
  void Clear();

private:
  std::uint8_t* ExtendPastHeldRoom(std::size_t count);
  // Brings the block of the file that holds `position` into read_.
  void ReadBlockAt(std::uint64_t position);

  BatchBytes held_;  // the newest bytes, after those in the file, in its first heldBytes_
  std::size_t heldBytes_ = 0;
  std::unique_ptr<TLDBFileStream> file_;
  std::uint64_t filedBytes_ = 0;  // the oldest bytes, in the file in the order they came
  BatchBytes read_;               // a block of the file as read, from readStart_ on
  std::uint64_t readStart_ = 0;
};

}  // namespace ldb
