// The entries a stack sends to its temporary file come back as they were pushed, newest first,
// from the file as from memory, whatever their size; the memory it holds stays within a few
// blocks however many entries it keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/memory/spilling_entry_stack.h"

namespace ldb {
namespace {

// Entry `number` of `size` bytes: bytes that differ from entry to entry and along the entry.
std::vector<std::uint8_t> Entry(std::size_t number, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(number * 31 + i * 7 + number / 251);
  return bytes;
}

TEST(SpillingEntryStack, EntriesComeBackNewestFirstFromTheFileAsFromMemory) {
  constexpr std::size_t kBlock = TLDBSpillingEntryStack::kBlockBytes;
  struct Case {
    std::size_t EntryBytes;
    std::size_t First;   // entries pushed, of which half are then popped
    std::size_t Second;  // entries pushed after
  };
  // Entries held only, entries that go to the file block by block, and entries longer than a
  // block, a block each.
  for (const Case& c : {Case{5, 10, 10}, Case{5, 9 * kBlock / 5, 5 * kBlock / 5}, Case{13, 7 * kBlock / 13 + 1, 3},
                        Case{kBlock + 3, 9, 4}}) {
    SCOPED_TRACE("entries of " + std::to_string(c.EntryBytes) + " bytes, " + std::to_string(c.First) + " then " +
                 std::to_string(c.Second));
    const std::int64_t before = EngineMemoryManager.AllocatedBytes();
    std::int64_t mostHeld = 0;
    TLDBSpillingEntryStack stack(c.EntryBytes);
    std::vector<std::size_t> pushed;  // the numbers of the entries the stack holds, oldest first
    std::size_t next = 0;
    const auto push = [&](std::size_t count) {
      for (std::size_t i = 0; i < count; ++i, ++next) {
        stack.Push(Entry(next, c.EntryBytes).data());
        stack.SpillWhenFull();
        pushed.push_back(next);
        mostHeld = std::max(mostHeld, EngineMemoryManager.AllocatedBytes() - before);
      }
    };
    const auto pop = [&](std::size_t count) {
      for (std::size_t i = 0; i < count; ++i) {
        ASSERT_FALSE(stack.Empty());
        const std::vector<std::uint8_t> expected = Entry(pushed.back(), c.EntryBytes);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), stack.Top())) << "entry " << pushed.back();
        stack.Pop();
        pushed.pop_back();
        ASSERT_EQ(stack.Count(), pushed.size());
      }
    };
    push(c.First);
    pop(c.First / 2);
    push(c.Second);
    pop(pushed.size());
    EXPECT_TRUE(stack.Empty());
    EXPECT_LE(mostHeld, static_cast<std::int64_t>(4 * std::max(kBlock, c.EntryBytes)));
    // Cleared with entries in the file, it starts again from nothing, keeping no more room than
    // a batch's list keeps.
    push(c.First);
    stack.Clear();
    pushed.clear();
    EXPECT_TRUE(stack.Empty());
    EXPECT_LE(EngineMemoryManager.AllocatedBytes() - before, static_cast<std::int64_t>(kMostKeptRoomBytes));
    push(2);
    pop(2);
  }
}

}  // namespace
}  // namespace ldb
