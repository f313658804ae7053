#include "dbengine/storage/errors_memory/memory_manager.h"

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/address_checker.h"
#include "dbengine/storage/errors_memory/cache_line.h"

namespace ldb {

constinit TLDBMemoryManager EngineMemoryManager;

namespace {

// The time in nanoseconds by the monotonic clock as of the system timer's last tick. The
// memory rules count in hundreds of milliseconds or more, and every statement reads the time:
// on a virtual machine the precise clock costs several times more than this one.
std::int64_t CoarseMonotonicNs() noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

struct AllocationRule {
  std::int64_t threshold;
  AllocationMethod method;
};

// Small and medium blocks come from the heap, the band in between and the very large ones
// from the global allocator; the first row whose threshold covers the block decides.
constexpr std::array<AllocationRule, 4> AllocationMethodTable{{
    {726, AllocationMethod::ProcessHeap},
    {64500, AllocationMethod::GlobalMemory},
    {1048576, AllocationMethod::ProcessHeap},
    {std::numeric_limits<std::int32_t>::max(), AllocationMethod::GlobalMemory},
}};

std::uint8_t* HeadOf(const void* block) {
  return static_cast<std::uint8_t*>(const_cast<void*>(block)) - kBlockHeadSize;
}

template <class T>
T ReadField(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <class T>
void WriteField(std::uint8_t* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

bool HasHeadGuard(const void* block) {
  return ReadField<std::uint32_t>(HeadOf(block) + 5) == kBlockHeadGuard;
}

std::int32_t StoredSize(const void* block) { return ReadField<std::int32_t>(HeadOf(block)); }

// On this platform the process heap and the global allocator are the same system heap, so
// every block, whatever its Method byte, is obtained with malloc and released with free.
std::uint8_t* AllocateRaw(std::int64_t size) {
  if (size < 0 || size > std::numeric_limits<std::int32_t>::max() - kBlockOverhead)
    throw std::length_error("Invalid block size " + std::to_string(size));
  const std::int64_t total = size + kBlockOverhead;
  const AllocationMethod method = AllocationMethodFor(total);
  auto* head = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(total)));
  if (!head) throw std::runtime_error("Out of memory");
  WriteField(head, static_cast<std::int32_t>(size));
  WriteField(head + 4, static_cast<std::uint8_t>(method));
  WriteField(head + 5, kBlockHeadGuard);
  WriteField(head + kBlockHeadSize + size, kBlockTailGuard);
  return head + kBlockHeadSize;
}

}  // namespace

AllocationMethod AllocationMethodFor(std::int64_t totalSize) {
  for (const AllocationRule& rule : AllocationMethodTable)
    if (rule.threshold >= totalSize) return rule.method;
  return AllocationMethodTable.back().method;
}

void TLDBMemoryManager::RequireRoomFor(std::int64_t size) const {
  const std::int32_t limit = memoryLimit_.load();
  if (limit != 0 && !TLDBMemoryLimitLifted::Lifted() && allocatedBytes_.load() + size > limit)
    throw ELDBException::CreateFmt(EngineError::MemoryLimitExceeded, "Memory limit exceeded (Limit = %d bytes)", limit);
}

void TLDBMemoryManager::CountAllocation(std::int64_t size) noexcept {
  const std::int64_t inUse = allocatedBytes_ += size;
  for (std::atomic<std::int64_t>* mark : {&peakAllocatedBytes_, &mostSinceGivenBack_, &mostSinceStatementEnd_}) {
    std::int64_t most = mark->load(std::memory_order_relaxed);
    while (inUse > most && !mark->compare_exchange_weak(most, inUse, std::memory_order_relaxed)) {
    }
  }
}

void TLDBMemoryManager::CountRelease(std::int64_t size) noexcept { allocatedBytes_ -= size; }

void TLDBMemoryManager::GiveBackFreeMemory() noexcept { malloc_trim(0); }

std::int64_t TLDBMemoryManager::Now() const noexcept {
  const Clock clock = clock_.load(std::memory_order_relaxed);
  return clock != nullptr ? clock() : CoarseMonotonicNs();
}

[[gnu::hot]] bool TLDBMemoryManager::GiveBackKeptMemory(StatementKind kind) noexcept {
  const std::int64_t inUse = allocatedBytes_.load();
  std::int64_t most = mostSinceGivenBack_.load(std::memory_order_relaxed);
  const std::int64_t kept = most - inUse;
  // What the statement just ended took of the memory kept before it: what it took above the
  // memory in use at its start and gave back before its end. Memory held before the statement
  // and freed by it (the pages of a dropped table) was not taken by it: the next statements
  // take it again (the inserts into the table made anew), and it goes back by its time.
  const std::int64_t startedWith = inUseAtStatementEnd_.exchange(inUse, std::memory_order_relaxed);
  const std::int64_t retaken =
      mostSinceStatementEnd_.exchange(inUse, std::memory_order_relaxed) - std::max(inUse, startedWith);
  if (kept < kLeastKeptToGiveBack) {
    keptUnusedSince_.store(0, std::memory_order_relaxed);
    return false;
  }
  // The statement took a good share of it again, so it is still wanted; but a change is seldom
  // run again so soon, and what it took goes back at its end, as does what it freed past the
  // working memory limit. Rows let go were in use until now: what they kept is timed from now.
  const bool retakenNow = retaken >= kept / 4 || kind == StatementKind::RowsLetGo;
  bool giveBack = kind == StatementKind::Change && (retakenNow || kept > workingMemoryLimit_.load());
  if (!giveBack) {
    const std::int64_t now = Now();
    lastUseNs_.store(now, std::memory_order_relaxed);
    const std::int64_t since = keptUnusedSince_.load(std::memory_order_relaxed);
    if (since == 0 || retakenNow) {
      keptUnusedSince_.store(now, std::memory_order_relaxed);
      return false;
    }
    giveBack = now - since >= kKeptUnusedNs;
  }
  return giveBack && GiveBackKeptFrom(most, inUse);
}

bool TLDBMemoryManager::GiveBackKeptFrom(std::int64_t most, std::int64_t inUse) noexcept {
  if (!mostSinceGivenBack_.compare_exchange_strong(most, inUse, std::memory_order_relaxed)) return false;
  keptUnusedSince_.store(0, std::memory_order_relaxed);
  GiveBackFreeMemory();
  return true;
}

bool TLDBMemoryManager::KeptMayGoBack() const noexcept {
  // A statement at work, or one that has taken memory since the last one ended, may take what
  // is kept again: its own end decides.
  if (statementsAtWork_.load(std::memory_order_relaxed) > 0 ||
      mostSinceStatementEnd_.load(std::memory_order_relaxed) > inUseAtStatementEnd_.load(std::memory_order_relaxed))
    return false;
  return mostSinceGivenBack_.load(std::memory_order_relaxed) - allocatedBytes_.load() >= kLeastKeptToGiveBack;
}

std::int64_t TLDBMemoryManager::IdleMemoryDueInNs() const noexcept {
  if (!KeptMayGoBack()) return -1;
  return std::max<std::int64_t>(0, lastUseNs_.load(std::memory_order_relaxed) + kKeptUnusedNs - Now());
}

[[gnu::hot]] bool TLDBMemoryManager::GiveBackIdleMemory() noexcept {
  if (IdleMemoryDueInNs() != 0) return false;
  return GiveBackKeptFrom(mostSinceGivenBack_.load(std::memory_order_relaxed), allocatedBytes_.load());
}

void TLDBMemoryManager::SetClock(Clock clock) noexcept { clock_.store(clock, std::memory_order_relaxed); }

void* TLDBMemoryManager::GetMem(std::int64_t size) {
  if (size == 0) throw ELDBException(EngineError::CannotAllocateZeroBytes, "Cannot allocate 0 bytes");
  RequireRoomFor(size);
  void* block =
      GuardPlatformStep(EngineError::AllocationFailed, "GetMem error: %s", [&] { return AllocateRaw(size); });
  CountAllocation(size);
  return block;
}

template <class Allocate>
void* TLDBMemoryManager::CountedArray(std::int64_t size, const Allocate& allocate) {
  RequireRoomFor(size);
  void* array = allocate(static_cast<std::size_t>(size));
  if (array == nullptr && size > 0) throw std::bad_alloc();
  CountAllocation(size);
  return array;
}

void* TLDBMemoryManager::GetArray(std::int64_t size) {
  // Aligned for every fundamental type, which is what arrays of working data hold.
  return CountedArray(size, [](std::size_t bytes) { return ::operator new(bytes, std::nothrow); });
}

void TLDBMemoryManager::FreeArray(void* array, std::int64_t size) noexcept {
  if (array == nullptr) return;
  // Counted first: a caller's size is often worked out from the array's own pointers, which
  // the compiler would otherwise read after the delete (and warn of it).
  CountRelease(size);
  ::operator delete(array);
}

namespace {

// A line-aligned array is cut from a heap block one cache line longer, the byte before the
// array holding how far into the block it starts. The heap's own aligned blocks leave a gap
// before most blocks that it seldom fills again; over a page cache, the gaps came to a
// sixteenth of it.
void* LineAlignedArrayIn(void* block, std::size_t size) {
  if (block == nullptr) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t aligned = (start + kCacheLineBytes) & ~(std::uintptr_t{kCacheLineBytes} - 1);
  auto* array = reinterpret_cast<std::uint8_t*>(aligned);
  array[-1] = static_cast<std::uint8_t>(aligned - start);
  MarkUnusable(array + size, kCacheLineBytes - (aligned - start));
  return array;
}

void* HeapBlockOf(void* array) {
  auto* bytes = static_cast<std::uint8_t*>(array);
  return bytes - bytes[-1];
}

}  // namespace

void* TLDBMemoryManager::GetLineAlignedArray(std::int64_t size) {
  return CountedArray(size, [](std::size_t bytes) { return LineAlignedArrayIn(std::malloc(bytes + kCacheLineBytes), bytes); });
}

void TLDBMemoryManager::FreeLineAlignedArray(void* array, std::int64_t size) noexcept {
  if (array == nullptr) return;
  std::free(HeapBlockOf(array));
  CountRelease(size);
}

void* TLDBMemoryManager::AllocMem(std::int64_t size) {
  void* block = GetMem(size);
  std::memset(block, 0, static_cast<std::size_t>(size));
  return block;
}

std::int32_t TLDBMemoryManager::GetMemSize(const void* block) const {
  if (!block) return 0;
  if (!HasHeadGuard(block)) throw ELDBException(EngineError::InvalidPointerToMeasure, "Invalid pointer");
  return StoredSize(block);
}

[[gnu::hot]] void TLDBMemoryManager::FreeAndNillMem(void*& block) {
  if (!block) return;
  if (!HasHeadGuard(block)) throw ELDBException(EngineError::InvalidPointerToFree, "Invalid pointer");
  const std::int32_t size = StoredSize(block);
  const bool tailIntact =
      ReadField<std::uint32_t>(static_cast<std::uint8_t*>(block) + size) == kBlockTailGuard;
  std::free(HeadOf(block));
  CountRelease(size);
  block = nullptr;
  if (!tailIntact) throw ELDBException(EngineError::MemoryOverrunDetected, "Memory overrun detected");
}

void TLDBMemoryManager::ReallocMem(void*& block, std::int64_t newSize, bool zeroFill) {
  GuardPlatformStep(EngineError::ReallocationFailed, "ReallocMem error: %s", [&] {
    try {
      if (!block) {
        block = zeroFill ? AllocMem(newSize) : GetMem(newSize);
        return;
      }
      if (!HasHeadGuard(block)) throw ELDBException(EngineError::InvalidPointerToReallocate, "Invalid pointer");
      const std::int64_t oldSize = StoredSize(block);
      void* grown = GetMem(newSize);
      std::memcpy(grown, block, static_cast<std::size_t>(std::min(oldSize, newSize)));
      if (zeroFill && newSize > oldSize)
        std::memset(static_cast<std::uint8_t*>(grown) + oldSize, 0,
                    static_cast<std::size_t>(newSize - oldSize));
      try {
        FreeAndNillMem(block);
      } catch (const ELDBException&) {
        // The old block is gone (an overrun is reported after its release) and the variable
        // is null; the new block would be lost with it.
        FreeAndNillMem(grown);
        throw;
      }
      block = grown;
    } catch (const ELDBException& e) {
      // Resizing reports every failure, the engine's own included, under its own code.
      throw std::runtime_error(e.what());
    }
  });
}

namespace {

std::int64_t SystemFreeMemory() {
  std::int64_t available = -1;
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::int64_t kilobytes = 0;
  std::string unit;
  while (meminfo >> key >> kilobytes >> unit) {
    if (key == "MemAvailable:") {
      available = kilobytes * 1024;
      break;
    }
  }
  if (available < 0)
    available = static_cast<std::int64_t>(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  return available;
}

}  // namespace

[[gnu::hot]] std::int64_t TLDBMemoryManager::GetFreeMemory() const {
  constexpr std::int64_t kRereadAfterNs = 1'000'000'000;
  const std::int64_t now = CoarseMonotonicNs();
  std::int64_t available = systemFreeMemory_.load();
  if (available < 0 || now - systemFreeMemoryReadAt_.load() >= kRereadAfterNs) {
    available = SystemFreeMemory();
    systemFreeMemory_.store(available);
    systemFreeMemoryReadAt_.store(now);
  }
  const std::int32_t limit = memoryLimit_.load();
  if (limit != 0 && limit < available) return limit;
  return available;
}

[[gnu::hot]] std::int64_t TLDBMemoryManager::WorkingMemoryBudget() const {
  return std::max<std::int64_t>(1, std::min(GetFreeMemory() / 10, workingMemoryLimit_.load()));
}

void TLDBMemoryManager::MoveBytes(const void* source, void* destination, std::int64_t count) {
  if (count > 0) std::memmove(destination, source, static_cast<std::size_t>(count));
}

EngineMemoryBlock::EngineMemoryBlock(std::int64_t size, bool zeroFilled)
    : data_(zeroFilled ? EngineMemoryManager.AllocMem(size) : EngineMemoryManager.GetMem(size)) {}

[[gnu::hot]] EngineMemoryBlock::~EngineMemoryBlock() {
  try {
    EngineMemoryManager.FreeAndNillMem(data_);
  } catch (const ELDBException&) {
    // A destructor cannot report a damaged block; Free() is the checked release.
  }
}

EngineMemoryBlock& EngineMemoryBlock::operator=(EngineMemoryBlock&& other) noexcept {
  if (this != &other) {
    EngineMemoryBlock old(std::move(*this));
    data_ = other.data_;
    other.data_ = nullptr;
  }
  return *this;
}

void KeepFreedMemoryForReuse() {
  // Blocks below the mapping threshold come from the heap and go back to it; the heap keeps up
  // to the trim threshold of free memory at its top, and free blocks between those in use for
  // good. A set threshold no longer moves with the sizes the program frees. What the heap
  // keeps goes back to the system when nothing is likely to reuse it (GiveBackFreeMemory).
  constexpr int kMappedFromBytes = 32 << 20;
  constexpr int kKeptFreeBytes = 64 << 20;
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  });
}

}  // namespace ldb
