// The bytes a sequence sends to its temporary file come back as they were appended, from the
// file as from memory, read in order or from anywhere, in pieces that cross its blocks; the
// memory it holds stays within a few blocks however many bytes it keeps, and a folder that
// cannot take its file refuses the append that would go there, the bytes held staying.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/streams/spilling_byte_sequence.h"

namespace ldb {
namespace {

constexpr std::size_t kBlock = TLDBSpillingByteSequence::kBlockBytes;

// The byte at `position` of every sequence of these tests.
std::uint8_t ByteAt(std::uint64_t position) { return static_cast<std::uint8_t>(position * 131 + position / 257); }

// Appends `count` bytes in pieces of `piece` bytes, the last one shorter.
void AppendBytes(TLDBSpillingByteSequence& sequence, std::uint64_t count, std::size_t piece) {
  std::vector<std::uint8_t> bytes;
  for (std::uint64_t at = sequence.Size(), end = at + count; at < end;) {
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(piece, end - at)));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ByteAt(at + i);
    sequence.Append(bytes.data(), bytes.size());
    at += bytes.size();
  }
}

// Reads `count` bytes from `position` and tells whether they are the ones appended there.
bool ReadsBack(TLDBSpillingByteSequence& sequence, std::uint64_t position, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  sequence.Read(position, bytes.data(), count);
  for (std::size_t i = 0; i < count; ++i)
    if (bytes[i] != ByteAt(position + i)) return false;
  return true;
}

TEST(SpillingByteSequence, BytesComeBackAsAppendedFromTheFileAsFromMemory) {
  struct Case {
    std::uint64_t Bytes;
    std::size_t Piece;
  };
  // Bytes held only, bytes that go to the file in pieces of a record, and pieces longer than
  // the blocks held.
  for (const Case& c : {Case{100, 12}, Case{2 * kBlock, 8}, Case{9 * kBlock + 5, 12}, Case{5 * kBlock, 3 * kBlock}}) {
    SCOPED_TRACE(std::to_string(c.Bytes) + " bytes in pieces of " + std::to_string(c.Piece));
    const std::int64_t before = EngineMemoryManager.AllocatedBytes();
    EngineMemoryManager.ResetPeakAllocatedBytes();
    TLDBSpillingByteSequence sequence;
    AppendBytes(sequence, c.Bytes, c.Piece);
    ASSERT_EQ(sequence.Size(), c.Bytes);
    // In order, in pieces that cross blocks, then from anywhere, back and forth.
    for (std::uint64_t at = 0; at < c.Bytes; at += 12)
      ASSERT_TRUE(ReadsBack(sequence, at, static_cast<std::size_t>(std::min<std::uint64_t>(12, c.Bytes - at))))
          << "at " << at;
    std::mt19937 random(11);
    for (int read = 0; read < 200; ++read) {
      const std::uint64_t at = random() % c.Bytes;
      const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(random() % (2 * kBlock), c.Bytes - at));
      ASSERT_TRUE(ReadsBack(sequence, at, count)) << count << " at " << at;
    }
    // Two blocks held, the room they outgrew while it is copied, a block read, and a piece
    // longer than them.
    EXPECT_LE(EngineMemoryManager.PeakAllocatedBytes() - before,
              static_cast<std::int64_t>(5 * kBlock + std::max(c.Piece, kBlock)));
    // Cleared, it starts again from nothing, keeping no more room than a batch's list keeps.
    sequence.Clear();
    EXPECT_EQ(sequence.Size(), 0u);
    EXPECT_LE(EngineMemoryManager.AllocatedBytes() - before, static_cast<std::int64_t>(2 * kMostKeptRoomBytes));
    AppendBytes(sequence, 40, 8);
    EXPECT_TRUE(ReadsBack(sequence, 0, 40));
  }
}

TEST(SpillingByteSequence, AFolderThatCannotTakeItsFileRefusesTheAppendThatGoesThere) {
  const char* folder = std::getenv("TMPDIR");
  const std::optional<std::string> previous = folder != nullptr ? std::optional<std::string>(folder) : std::nullopt;
  ::setenv("TMPDIR", "/nonexistent-folder-of-a-test", 1);
  TLDBSpillingByteSequence sequence;
  AppendBytes(sequence, 2 * kBlock, 8);
  std::int32_t code = 0;
  try {
    AppendBytes(sequence, 8, 8);
  } catch (const ELDBException& e) {
    code = e.NativeError();
  }
  if (previous)
    ::setenv("TMPDIR", previous->c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_EQ(code, static_cast<std::int32_t>(EngineError::CannotCreateStreamFile));
  EXPECT_EQ(sequence.Size(), 2 * kBlock);
  EXPECT_TRUE(ReadsBack(sequence, 0, 2 * kBlock));
  // With a folder that takes it, the same append goes through.
  AppendBytes(sequence, 8, 8);
  EXPECT_TRUE(ReadsBack(sequence, 2 * kBlock - 4, 12));
}

}  // namespace
}  // namespace ldb
