/*
 * Exercises the memory manager from the bytes around a single block up to the moment unused memory
 * goes back to the system. The early tests read the head and tail guards directly, damage them on
 * purpose, and check that the count of allocated bytes stays right through refusals, overruns and
 * reallocations. The later ones replace the clock with a variable they set, so ageing of kept
 * memory is tested without waiting. Most use a manager of their own; the last one uses the
 * engine's global manager and therefore compares with the count it found.
 */
#include "dbengine/storage/errors_memory/memory_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using ::testing::HasSubstr;

// Gives byte access, which the tests need to reach the head before a block and the guard behind
// it.
std::uint8_t* Raw(void* block) { return static_cast<std::uint8_t*>(block); }

using test_support::CaughtFrom;

// A manager of its own per test, so counters and limits start from zero.
class MemoryManagerTest : public ::testing::Test {
protected:
  TLDBMemoryManager manager;
};

TEST_F(MemoryManagerTest, BlockCarriesSizeMethodAndGuards) {
  struct Case {
    std::int64_t size;
    AllocationMethod method;
  };
  // The pairs 713/714 and 64487/64488 sit on both sides of a change of method. The last two sizes
  // show that the method changes once more somewhere between 100000 and 2000000 bytes.
  const Case cases[] = {
      {100, AllocationMethod::ProcessHeap},   {713, AllocationMethod::ProcessHeap},
      {714, AllocationMethod::GlobalMemory},  {1000, AllocationMethod::GlobalMemory},
      {64487, AllocationMethod::GlobalMemory}, {64488, AllocationMethod::ProcessHeap},
      {100000, AllocationMethod::ProcessHeap}, {2000000, AllocationMethod::GlobalMemory},
  };
  for (const Case& c : cases) {
    void* block = manager.GetMem(c.size);
    // The head lies directly before the address the caller gets: four bytes of size, one byte of
    // method, then four bytes of guard.
    const std::uint8_t* head = Raw(block) - kBlockHeadSize;
    std::int32_t size;
    std::uint32_t headGuard, tailGuard;
    // Copied rather than read through a cast pointer, because the guards can lie at addresses not
    // aligned for a 32-bit integer.
    std::memcpy(&size, head, 4);
    std::memcpy(&headGuard, head + 5, 4);
    std::memcpy(&tailGuard, Raw(block) + c.size, 4);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(head[4], static_cast<std::uint8_t>(c.method)) << c.size;
    EXPECT_EQ(headGuard, kBlockHeadGuard);
    EXPECT_EQ(tailGuard, kBlockTailGuard);
    EXPECT_EQ(manager.GetMemSize(block), c.size);
    // Only the requested bytes are counted, not the head or the tail guard.
    EXPECT_EQ(manager.AllocatedBytes(), c.size);
    manager.FreeAndNillMem(block);
    EXPECT_EQ(block, nullptr);
    // The manager is shared by all cases, so the exact count expected of the next one depends on
    // this return to zero.
    EXPECT_EQ(manager.AllocatedBytes(), 0);
  }
}

TEST_F(MemoryManagerTest, AllocMemZeroFills) {
  void* block = manager.AllocMem(5000);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(Raw(block)[i], 0) << i;
  manager.FreeAndNillMem(block);
}

TEST_F(MemoryManagerTest, RefusedAllocations) {
  // Zero bytes has an error code of its own, while a negative or too large size is reported as a
  // failed allocation.
  EXPECT_EQ(CaughtFrom([&] { manager.GetMem(0); }).NativeError(), EngineError::CannotAllocateZeroBytes);
  EXPECT_EQ(CaughtFrom([&] { manager.AllocMem(0); }).NativeError(), EngineError::CannotAllocateZeroBytes);
  const ELDBException negative = CaughtFrom([&] { manager.GetMem(-5); });
  EXPECT_EQ(negative.NativeError(), EngineError::AllocationFailed);
  EXPECT_THAT(negative.what(), HasSubstr("GetMem error: "));
  // One more than the largest value 32 bits can hold, so the four-byte size in the head could not
  // record it.
  EXPECT_EQ(CaughtFrom([&] { manager.GetMem(std::int64_t{1} << 32); }).NativeError(), EngineError::AllocationFailed);

  manager.SetMemoryLimit(1000);
  void* block = manager.GetMem(600);
  // 600 + 401 = 1001 passes the limit of 1000 by one byte. The 400 bytes taken below reach it
  // exactly and are granted, which also shows that the refused request was not counted.
  const ELDBException limit = CaughtFrom([&] { manager.GetMem(401); });
  EXPECT_EQ(limit.NativeError(), EngineError::MemoryLimitExceeded);
  EXPECT_STREQ(limit.what(), "Memory limit exceeded (Limit = 1000 bytes) - Native error: 30004");
  void* rest = manager.GetMem(400);
  manager.FreeAndNillMem(rest);
  manager.FreeAndNillMem(block);
  EXPECT_EQ(manager.AllocatedBytes(), 0);
}

// An allocation that fails leaves the count as it was: neither the bytes in use nor the most
// ever in use take the block that never was.
TEST_F(MemoryManagerTest, FailedAllocationsCountNothing) {
  // Being constexpr, it can be used in the lambdas below without a capture.
  constexpr std::int64_t kPastTheLargestBlock = std::int64_t{1} << 32;
  struct Case {
    const char* name;
    // The block is passed by reference for the case that reallocates it; the other cases ignore
    // it.
    std::function<void(TLDBMemoryManager&, void*&)> allocate;
  };
  const Case cases[] = {
      {"a block past the largest", [](TLDBMemoryManager& m, void*&) { m.GetMem(kPastTheLargestBlock); }},
      {"a zeroed block past the largest", [](TLDBMemoryManager& m, void*&) { m.AllocMem(kPastTheLargestBlock); }},
      {"a negative size", [](TLDBMemoryManager& m, void*&) { m.GetMem(-5); }},
      {"a block grown past the largest",
       [](TLDBMemoryManager& m, void*& block) { m.ReallocMem(block, kPastTheLargestBlock, false); }},
      {"a block past the memory limit",
       [](TLDBMemoryManager& m, void*&) {
         // The test already holds 100 bytes, so 1000 more make 1100 and break the limit.
         m.SetMemoryLimit(1000);
         m.GetMem(1000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh manager for each case keeps the limit set by one of them away from the others.
    TLDBMemoryManager counted;
    void* block = counted.GetMem(100);
    // Starts the peak anew with 100 bytes in use, so a failed request that was counted would show
    // as a higher peak.
    counted.ResetPeakAllocatedBytes();
    EXPECT_ANY_THROW(c.allocate(counted, block));
    EXPECT_EQ(counted.AllocatedBytes(), 100);
    EXPECT_EQ(counted.PeakAllocatedBytes(), 100);
    // After the failed reallocation the old block is still valid, with its old size, and still has
    // to be freed.
    EXPECT_EQ(counted.GetMemSize(block), 100);
    counted.FreeAndNillMem(block);
  }
}

TEST_F(MemoryManagerTest, OverrunIsReportedAfterRelease) {
  char* block = static_cast<char*>(manager.GetMem(16));
  // Index 16 is the first byte behind a 16-byte block, which is where the tail guard begins.
  block[16] = 'x';
  // The error comes after the release: the pointer is null and the count is zero, so the caller
  // must not free the block again.
  const ELDBException e = CaughtFrom([&] { manager.FreeAndNillMem(block); });
  EXPECT_EQ(e.NativeError(), EngineError::MemoryOverrunDetected);
  EXPECT_STREQ(e.what(), "Memory overrun detected - Native error: 30137");
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(manager.AllocatedBytes(), 0);
}

TEST_F(MemoryManagerTest, ReallocOfAnOverrunBlockReportsItAndKeepsNoBlock) {
  // Tries both a shrinking and a growing size, since each must notice the damaged tail.
  for (const std::int64_t newSize : {8, 64}) {
    char* block = static_cast<char*>(manager.GetMem(16));
    block[16] = 'x';
    const ELDBException e = CaughtFrom([&] { manager.ReallocMem(block, newSize, false); });
    // The overrun appears only in the text; the code is that of the reallocation. Unlike other
    // failed reallocations, this one releases the block and nulls the pointer.
    EXPECT_EQ(e.NativeError(), EngineError::ReallocationFailed);
    EXPECT_THAT(e.what(), HasSubstr("Memory overrun detected"));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(manager.AllocatedBytes(), 0) << "new size " << newSize;
  }
}

TEST_F(MemoryManagerTest, DamagedHeadGuardIsRefusedEverywhere) {
  void* block = manager.GetMem(32);
  // Changes the last byte of the head, which belongs to its guard. Flipping every bit is certain
  // to alter it, and the same step repeated restores it.
  Raw(block)[-1] ^= 0xFF;
  void* kept = block;
  EXPECT_EQ(CaughtFrom([&] { manager.FreeAndNillMem(block); }).NativeError(), EngineError::InvalidPointerToFree);
  // A damaged head, unlike a damaged tail, means nothing is released: the pointer and the count
  // stay as they were.
  EXPECT_EQ(block, kept);
  EXPECT_EQ(CaughtFrom([&] { manager.GetMemSize(block); }).NativeError(), EngineError::InvalidPointerToMeasure);
  const ELDBException realloc = CaughtFrom([&] { manager.ReallocMem(block, 64, false); });
  EXPECT_EQ(realloc.NativeError(), EngineError::ReallocationFailed);
  // The inner message is embedded whole, so the text carries two codes, that of the cause first
  // and that of the reallocation last.
  EXPECT_STREQ(realloc.what(),
               "ReallocMem error: Invalid pointer - Native error: 30002 - Native error: 30014");
  EXPECT_EQ(block, kept);
  EXPECT_EQ(manager.AllocatedBytes(), 32);
  // Without repairing the guard, the free below would be refused as well and the block would leak.
  Raw(block)[-1] ^= 0xFF;
  manager.FreeAndNillMem(block);
}

TEST_F(MemoryManagerTest, ReallocKeepsContentsAndCountsTheDifference) {
  struct Case {
    std::int64_t from;
    std::int64_t to;
    bool zeroFill;
  };
  // The last case goes from 1000 to 100000 bytes, sizes that the first test shows to use different
  // allocation methods, so the contents must survive a change between them.
  const Case cases[] = {{10, 20, true}, {20, 10, true}, {10, 20, false}, {1000, 100000, true}};
  for (const Case& c : cases) {
    std::uint8_t* block = static_cast<std::uint8_t*>(manager.GetMem(c.from));
    // Starting at 1 keeps the first bytes nonzero, so a block that was merely cleared would not
    // pass.
    for (std::int64_t i = 0; i < c.from; ++i) block[i] = static_cast<std::uint8_t>(i + 1);
    manager.ReallocMem(block, c.to, c.zeroFill);
    EXPECT_EQ(manager.GetMemSize(block), c.to);
    EXPECT_EQ(manager.AllocatedBytes(), c.to);
    // Only the part common to both sizes can survive: 10 bytes both for 10 to 20 and for 20 to 10.
    for (std::int64_t i = 0; i < std::min(c.from, c.to); ++i)
      ASSERT_EQ(block[i], static_cast<std::uint8_t>(i + 1)) << i;
    // Without zero filling the added bytes have no promised value, so they are not checked.
    if (c.zeroFill) {
      for (std::int64_t i = c.from; i < c.to; ++i) ASSERT_EQ(block[i], 0) << i;
    }
    manager.FreeAndNillMem(block);
  }
}

TEST_F(MemoryManagerTest, ReallocToZeroEmbedsTheAllocationError) {
  void* block = manager.GetMem(10);
  // A new size of zero does not act as a free; it is refused, and the block keeps its 10 bytes.
  const ELDBException e = CaughtFrom([&] { manager.ReallocMemZeroed(block, 0); });
  EXPECT_EQ(e.NativeError(), EngineError::ReallocationFailed);
  EXPECT_THAT(e.what(), HasSubstr("Cannot allocate 0 bytes"));
  EXPECT_EQ(manager.GetMemSize(block), 10);
  manager.FreeAndNillMem(block);
}

TEST_F(MemoryManagerTest, NullBlocks) {
  void* none = nullptr;
  // Null counts as a block of size zero: measuring gives 0, freeing does nothing, and reallocating
  // allocates a new block.
  EXPECT_EQ(manager.GetMemSize(none), 0);
  manager.FreeAndNillMem(none);
  manager.ReallocMemZeroed(none, 8);
  EXPECT_EQ(manager.GetMemSize(none), 8);
  EXPECT_EQ(Raw(none)[7], 0);
  manager.FreeAndNillMem(none);
}

TEST_F(MemoryManagerTest, FreeMemoryIsLoweredToTheLimit) {
  const std::int64_t free = manager.GetFreeMemory();
  EXPECT_GT(free, 0);
  manager.SetMemoryLimit(4096);
  // Nothing is allocated at this point, so the whole limit is reported as free.
  EXPECT_EQ(manager.GetFreeMemory(), 4096);
}

// The time the manager of a test reads, set by the test.
std::int64_t testNowNs = 0;
// Has no parameters or captures, so the time it returns must live outside the test that sets it.
std::int64_t TestClock() noexcept { return testNowNs; }

// Each step frees what the step before it held, takes and frees `taken` bytes (the memory the
// statement used), takes `holds` bytes that stay in use (the pages of a table it fills), then
// ends a statement of its kind at a time given in quarters of the time kept memory may stay
// unused; an idle step ends no statement, and asks as a program's event loop does when it
// goes idle.
TEST_F(MemoryManagerTest, KeptMemoryGoesBackOnceUnusedOrAfterAChange) {
  using Kind = TLDBMemoryManager::StatementKind;
  // An empty kind marks an idle step, which asks through GiveBackIdleMemory instead of ending a
  // statement.
  constexpr std::optional<Kind> kIdle;
  // Twice the least amount worth giving back, so one such block is enough; the cases that must
  // keep a little use half that least amount.
  constexpr std::int64_t kKept = 2 * TLDBMemoryManager::kLeastKeptToGiveBack;
  constexpr std::int64_t kPastWorkingMemory = TLDBMemoryManager::kDefaultWorkingMemoryLimit + kKept;
  struct Step {
    std::int64_t taken;
    std::optional<Kind> kind;
    std::int64_t atQuarters;
    bool givesBack;
    std::int64_t holds = 0;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Age runs from the last statement that used the memory, and four quarters are enough. Rows let
  // go at quarter 3 are still kept at 6 and go back at 7, since 7 - 3 = 4. Once given back,
  // nothing is left, so asking again at quarter 9 yields false.
  const Case cases[] = {
      {"a query run again within the time keeps it",
       {{kKept, Kind::Query, 0, false}, {kKept, Kind::Query, 3, false}, {kKept, Kind::Query, 6, false},
        {kKept, Kind::Query, 9, false}}},
      {"no statement took it again for the time",
       {{kKept, Kind::Query, 0, false}, {0, Kind::Query, 2, false}, {0, Kind::Query, 3, false},
        {0, Kind::Query, 4, true}, {0, Kind::Query, 9, false}}},
      {"a little is kept whatever its age",
       {{TLDBMemoryManager::kLeastKeptToGiveBack / 2, Kind::Query, 0, false}, {0, Kind::Query, 100, false}}},
      {"a change gives back what it took itself", {{kKept, Kind::Change, 0, true}}},
      {"a change leaves what queries keep to the time",
       {{kKept, Kind::Query, 0, false}, {0, Kind::Change, 1, false}, {0, Kind::Change, 4, true}}},
      {"a change after more than the working memory was freed",
       {{kPastWorkingMemory, Kind::Query, 0, false}, {0, Kind::Change, 1, true}}},
      {"a change that frees what it did not take leaves it to the time",
       {{0, Kind::Change, 0, false, kKept}, {0, Kind::Change, 1, false}, {0, Kind::Change, 4, false},
        {0, Kind::Change, 5, true}}},
      {"a change that frees a table's pages gives back what it took above them",
       {{0, Kind::Change, 0, false, kKept}, {2 * kKept, Kind::Change, 1, true}}},
      {"an idle program gives it back once the time has passed",
       {{kKept, Kind::Query, 0, false}, {0, kIdle, 2, false}, {0, kIdle, 4, true},
        {0, kIdle, 9, false}}},
      {"not while a statement is at work on it, whose end starts the time anew",
       {{kKept, Kind::Query, 0, false}, {kKept, kIdle, 4, false}, {0, Kind::Query, 5, false},
        {0, kIdle, 8, false}, {0, kIdle, 9, true}}},
      {"rows let go after their query's end keep their memory from then",
       {{0, Kind::Query, 0, false, kKept}, {0, Kind::RowsLetGo, 3, false}, {0, kIdle, 6, false},
        {0, kIdle, 7, true}}},
      {"an idle program keeps a little whatever its age",
       {{TLDBMemoryManager::kLeastKeptToGiveBack / 2, Kind::Query, 0, false}, {0, kIdle, 100, false}}},
      {"memory kept anew is timed from its own start",
       {{kKept, Kind::Query, 0, false}, {0, Kind::Query, 4, true}, {kKept, Kind::Query, 5, false},
        {0, Kind::Query, 8, false}, {0, Kind::Query, 9, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLDBMemoryManager counted;
    counted.SetClock(TestClock);
    void* held = nullptr;
    std::int64_t heldBytes = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const Step& step = c.steps[i];
      counted.FreeArray(held, heldBytes);
      // If this step holds nothing, the old address would otherwise remain and be passed to
      // FreeArray again in the next step.
      held = nullptr;
      if (step.taken > 0) counted.FreeArray(counted.GetArray(step.taken), step.taken);
      heldBytes = step.holds;
      if (heldBytes > 0) held = counted.GetArray(heldBytes);
      // Multiplying before dividing makes four quarters exactly the full time. The added 1 is the
      // same for every step and cancels out, so a difference of four quarters tests the very
      // moment memory falls due.
      const std::int64_t at = step.atQuarters * TLDBMemoryManager::kKeptUnusedNs / 4 + 1;
      // Set only after the memory was taken and freed, so those calls still see the time of the
      // step before; the question below sees the new one.
      testNowNs = at;
      EXPECT_EQ(step.kind ? counted.GiveBackKeptMemory(*step.kind) : counted.GiveBackIdleMemory(), step.givesBack);
    }
    counted.FreeArray(held, heldBytes);
  }
}

// A program's event loop learns when to ask: not while too little is kept or a statement is at
// work, and from a statement's end the time kept memory may stay unused.
TEST_F(MemoryManagerTest, IdleMemoryFallsDueTheUnusedTimeAfterTheLastStatement) {
  constexpr std::int64_t kKept = 2 * TLDBMemoryManager::kLeastKeptToGiveBack;
  TLDBMemoryManager counted;
  counted.SetClock(TestClock);
  testNowNs = 1000;
  // -1 means that there is nothing to wait for, as distinct from 0, which means due now.
  EXPECT_EQ(counted.IdleMemoryDueInNs(), -1);
  {
    // Marks a statement as running until the closing brace, so the object needs a name to live
    // that long.
    const TLDBMemoryManager::StatementAtWork atWork(counted);
    counted.FreeArray(counted.GetArray(kKept), kKept);
    EXPECT_EQ(counted.IdleMemoryDueInNs(), -1);
  }
  // Ends the statement, and the unused time counts from here.
  counted.GiveBackKeptMemory(TLDBMemoryManager::StatementKind::Query);
  EXPECT_EQ(counted.IdleMemoryDueInNs(), TLDBMemoryManager::kKeptUnusedNs);
  testNowNs += TLDBMemoryManager::kKeptUnusedNs / 4;
  EXPECT_EQ(counted.IdleMemoryDueInNs(), 3 * TLDBMemoryManager::kKeptUnusedNs / 4);
  testNowNs += TLDBMemoryManager::kKeptUnusedNs;
  // A time and a quarter have now passed. The result stops at 0, as a negative one could be
  // confused with -1.
  EXPECT_EQ(counted.IdleMemoryDueInNs(), 0);
  {
    const TLDBMemoryManager::StatementAtWork atWork(counted);
    EXPECT_FALSE(counted.GiveBackIdleMemory());
  }
  // The clock has not moved since the refusal above, so a statement that took no memory did not
  // start the time anew.
  EXPECT_TRUE(counted.GiveBackIdleMemory());
  EXPECT_EQ(counted.IdleMemoryDueInNs(), -1);
}

TEST(MoveBytesTest, HandlesOverlappingRanges) {
  char text[] = "abcdefgh";
  // Source comes first, then target. Copying upwards byte by byte would reread bytes already
  // overwritten and give "abababah"; the second move overlaps the other way and would suffer from
  // copying downwards.
  TLDBMemoryManager::MoveBytes(text, text + 2, 5);
  EXPECT_STREQ(text, "ababcdeh");
  TLDBMemoryManager::MoveBytes(text + 2, text, 5);
  EXPECT_STREQ(text, "abcdedeh");
}

TEST(EngineMemoryBlockTest, ReleasesThroughTheEngineManager) {
  // The global manager may already hold blocks, so the checks are relative to this count.
  const std::int64_t before = EngineMemoryManager.AllocatedBytes();
  {
    EngineMemoryBlock block(300, true);
    EXPECT_EQ(block.Size(), 300);
    EXPECT_EQ(block.Bytes()[299], 0);
    EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), before + 300);
  }
  EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), before);
  EngineMemoryBlock damaged(8);
  damaged.Bytes()[8] = 1;
  // Freed explicitly so that the exception reaches the test. The pointer is null afterwards, which
  // leaves the destructor nothing to release.
  EXPECT_THROW(damaged.Free(), ELDBException);
  EXPECT_EQ(damaged.Bytes(), nullptr);
}

}  // namespace
}  // namespace ldb
