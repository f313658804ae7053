#pragma once
// The engine's own memory manager. Every block it hands out is wrapped in guard words so
// that a pointer it did not hand out, or a write past a block's end, is caught when the
// block is freed or resized. Blocks must go back through the manager that gave them out.

#include <atomic>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace ldb {

// Layout of a guarded block (little-endian, back to back): Size (int32), Method (byte),
// head guard, the caller's bytes, tail guard. The caller's pointer lies at kBlockHeadSize.
inline constexpr std::uint32_t kBlockHeadGuard = 0xACCACCACu;
inline constexpr std::uint32_t kBlockTailGuard = 0xACCEACCEu;
inline constexpr std::int64_t kBlockHeadSize = 9;
inline constexpr std::int64_t kBlockOverhead = kBlockHeadSize + 4;

// Which system allocator provided a block; stored in the block's Method byte.
enum class AllocationMethod : std::uint8_t { ProcessHeap = 0, VirtualMemory = 1, GlobalMemory = 2 };

// The allocator for a block of `totalSize` bytes (the caller's size plus kBlockOverhead).
AllocationMethod AllocationMethodFor(std::int64_t totalSize);

class TLDBMemoryManager {
public:
  constexpr TLDBMemoryManager() = default;
  TLDBMemoryManager(const TLDBMemoryManager&) = delete;
  TLDBMemoryManager& operator=(const TLDBMemoryManager&) = delete;

  // A new block of `size` bytes, uninitialised (GetMem) or zero-filled (AllocMem).
  void* GetMem(std::int64_t size);
  void* AllocMem(std::int64_t size);

  // The size a block was asked for; 0 for null.
  std::int32_t GetMemSize(const void* block) const;

  // Releases the block and sets the variable to null (a null variable is left alone).
  void FreeAndNillMem(void*& block);
  template <class T>
  void FreeAndNillMem(T*& block) {
    void* raw = block;
    try {
      FreeAndNillMem(raw);
    } catch (...) {
      block = static_cast<T*>(raw);
      throw;
    }
    block = nullptr;
  }

  // Replaces the block by one of `newSize` bytes holding the old bytes up to the smaller
  // size; with `zeroFill` the grown part is zero. A null variable receives a new block.
  void ReallocMem(void*& block, std::int64_t newSize, bool zeroFill);
  void ReallocMemZeroed(void*& block, std::int64_t newSize) { ReallocMem(block, newSize, true); }
  template <class T>
  void ReallocMem(T*& block, std::int64_t newSize, bool zeroFill) {
    void* raw = block;
    try {
      ReallocMem(raw, newSize, zeroFill);
    } catch (...) {
      // A failure after the old block was released leaves the variable null, not dangling.
      block = static_cast<T*>(raw);
      throw;
    }
    block = static_cast<T*>(raw);
  }

  // Free physical memory the system reports as available, lowered to the limit if one is set.
  // The system's figure is read at most once a second: every table opened sizes its caches by
  // it, and reading it costs opening a file.
  std::int64_t GetFreeMemory() const;

  // The memory that the rows one query holds, and each temporary table, may take before the
  // rest goes to a temporary file: a tenth of the free memory, and no more than the working
  // memory limit (kDefaultWorkingMemoryLimit unless set; 0 sets the default back).
  static constexpr std::int64_t kDefaultWorkingMemoryLimit = 16 << 20;
  std::int64_t WorkingMemoryBudget() const;
  void SetWorkingMemoryLimit(std::int64_t limit) {
    workingMemoryLimit_.store(limit > 0 ? limit : kDefaultWorkingMemoryLimit);
  }

  // Copies `count` bytes; the two ranges may overlap.
  static void MoveBytes(const void* source, void* destination, std::int64_t count);

  // Most bytes that may be in use at once; 0 means no limit.
  std::int32_t MemoryLimit() const { return memoryLimit_.load(); }
  void SetMemoryLimit(std::int32_t limit) { memoryLimit_.store(limit); }
  // Sum of the sizes of all live blocks, the unguarded arrays included.
  std::int64_t AllocatedBytes() const { return allocatedBytes_.load(); }
  // The most AllocatedBytes has been since the last ResetPeakAllocatedBytes.
  std::int64_t PeakAllocatedBytes() const { return peakAllocatedBytes_.load(); }
  void ResetPeakAllocatedBytes() { peakAllocatedBytes_.store(allocatedBytes_.load()); }

  // Memory for an array of working data (the rows a query holds, a sort's order), counted as
  // the blocks are but without guard words, and aligned for any type: such arrays are read
  // too often for a checked block. FreeArray takes the size the array was taken with.
  void* GetArray(std::int64_t size);
  void FreeArray(void* array, std::int64_t size) noexcept;
  // The same starting a cache line, for data read in place whose lines matter: a page image
  // whose header lies in one line with the first bytes after it.
  void* GetLineAlignedArray(std::int64_t size);
  void FreeLineAlignedArray(void* array, std::int64_t size) noexcept;

  // Gives the free memory the heap keeps back to the system, also its free pages between
  // blocks still in use. Freed memory is kept for reuse while the engine works, since memory
  // given back costs a page fault for each page the next query takes again: a query run again
  // takes the same memory its last run freed. It is given back when nothing is likely to reuse
  // it soon: when a session ends (GiveBackFreeMemory), and at the end of a statement
  // (GiveBackKeptMemory) once what is kept has gone unused by every statement for
  // kKeptUnusedNs, or at once after a change (a statement that gives no rows, a committed
  // batch) that took much of it itself and gave it back, or that left more than the working
  // memory limit kept. What a change freed that it had not taken (a dropped table's pages)
  // stays for the statements after it until its time passes. A program that goes idle gets it
  // back by the same time without a thread of the engine's own: its event loop asks
  // GiveBackIdleMemory when IdleMemoryDueInNs says, and the next statement asks as it starts.
  static void GiveBackFreeMemory() noexcept;
  // A statement's end, by what it leaves: rows (a query), none (a change), or the rows of a
  // query let go after its end, whose memory is kept from then on and timed from then.
  enum class StatementKind { Query, Change, RowsLetGo };
  // True when it gave the memory back. The clock is read only when there is memory worth
  // giving back.
  bool GiveBackKeptMemory(StatementKind kind) noexcept;
  // Gives the kept memory back once no statement has used the engine for kKeptUnusedNs and
  // none is at work; true when it did. Cheap while nothing is kept: a host may ask whenever its
  // event loop goes idle.
  bool GiveBackIdleMemory() noexcept;
  // How long from now until GiveBackIdleMemory would give kept memory back (0: it would now);
  // -1 while too little is kept, or a statement is at work and its end decides.
  std::int64_t IdleMemoryDueInNs() const noexcept;
  // The monotonic clock in nanoseconds the manager times kept memory by; a test sets its own
  // (null sets the system's back).
  using Clock = std::int64_t (*)() noexcept;
  void SetClock(Clock clock) noexcept;
  // Marks a statement at work for as long as it lives: the memory it may take again is not
  // given back under it by GiveBackIdleMemory.
  class StatementAtWork {
  public:
    explicit StatementAtWork(TLDBMemoryManager& manager) noexcept : manager_(manager) { ++manager_.statementsAtWork_; }
    ~StatementAtWork() { --manager_.statementsAtWork_; }
    StatementAtWork(const StatementAtWork&) = delete;
    StatementAtWork& operator=(const StatementAtWork&) = delete;

  private:
    TLDBMemoryManager& manager_;
  };
  // Less kept than this is left with the heap whatever its age: giving it back would cost more
  // in page faults than it frees.
  static constexpr std::int64_t kLeastKeptToGiveBack = 1 << 20;
  // How long kept memory may go unused by every statement before it goes back: long enough
  // for a query run again by the program to find it, short enough that a large sort's memory
  // does not stay with a process that went on to small statements.
  static constexpr std::int64_t kKeptUnusedNs = 250'000'000;

private:
  // An array of `size` bytes from `allocate` (null when it failed, raised as bad_alloc), held
  // to the limit and counted as GetArray's are.
  template <class Allocate>
  void* CountedArray(std::int64_t size, const Allocate& allocate);
  // MemoryLimitExceeded when `size` more bytes would pass the limit.
  void RequireRoomFor(std::int64_t size) const;
  // Counts `size` more bytes in use, once they were allocated: a failed allocation counts
  // nothing, neither in use nor towards the most ever in use.
  void CountAllocation(std::int64_t size) noexcept;
  // Counts `size` bytes fewer in use. The memory stays with the heap for the next query.
  void CountRelease(std::int64_t size) noexcept;
  // The time by the clock set, or the system's.
  std::int64_t Now() const noexcept;
  // Gives back what the heap keeps, unless another thread did since `most` was read.
  bool GiveBackKeptFrom(std::int64_t most, std::int64_t inUse) noexcept;
  // Whether what is kept for reuse is worth giving back, and no statement may take it again.
  bool KeptMayGoBack() const noexcept;

  std::atomic<std::int32_t> memoryLimit_{0};
  std::atomic<std::int64_t> allocatedBytes_{0};
  std::atomic<std::int64_t> peakAllocatedBytes_{0};
  std::atomic<std::int64_t> mostSinceGivenBack_{0};
  // The most in use since the last statement's end, what was in use at that end, and since
  // when (monotonic clock, ns; 0 for nothing kept) the memory kept has not been taken again by a
  // statement.
  std::atomic<std::int64_t> mostSinceStatementEnd_{0};
  std::atomic<std::int64_t> inUseAtStatementEnd_{0};
  std::atomic<std::int64_t> keptUnusedSince_{0};
  // When a statement last ended or let go of its rows with memory kept (the clock's ns).
  std::atomic<std::int64_t> lastUseNs_{0};
  std::atomic<std::int32_t> statementsAtWork_{0};
  std::atomic<Clock> clock_{nullptr};
  std::atomic<std::int64_t> workingMemoryLimit_{kDefaultWorkingMemoryLimit};
  mutable std::atomic<std::int64_t> systemFreeMemory_{-1};
  mutable std::atomic<std::int64_t> systemFreeMemoryReadAt_{0};  // monotonic clock, ns
};

// While one lives, the allocations of its thread pass the memory limit. The take-back of a
// change that memory running out cut short needs memory in turn (a key compared with a stored
// record, a page image), and a take-back refused there would leave the change half made; what
// it takes it gives back as it ends.
class TLDBMemoryLimitLifted {
public:
  TLDBMemoryLimitLifted() noexcept { ++depth_; }
  ~TLDBMemoryLimitLifted() { --depth_; }
  TLDBMemoryLimitLifted(const TLDBMemoryLimitLifted&) = delete;
  TLDBMemoryLimitLifted& operator=(const TLDBMemoryLimitLifted&) = delete;

  static bool Lifted() noexcept { return depth_ > 0; }

private:
  static inline thread_local int depth_ = 0;
};

// Asks the C library, once per process, to keep memory the engine frees for its next use
// instead of giving it back to the system: query results, sort keys and held rows take
// megabytes that are freed when each query ends, and memory given back costs a page fault for
// each of its pages when the next query takes it again, more than the query's own work.
void KeepFreedMemoryForReuse();

// The one manager of the process; it exists before any other engine object.
extern constinit TLDBMemoryManager EngineMemoryManager;

// Allocates a container's elements from EngineMemoryManager's arrays, so that the memory a
// query's working data takes shows in the manager's count.
template <class T>
struct EngineAllocator {
  using value_type = T;
  EngineAllocator() = default;
  template <class U>
  EngineAllocator(const EngineAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) {
    return static_cast<T*>(EngineMemoryManager.GetArray(static_cast<std::int64_t>(count * sizeof(T))));
  }
  void deallocate(T* array, std::size_t count) noexcept {
    EngineMemoryManager.FreeArray(array, static_cast<std::int64_t>(count * sizeof(T)));
  }
  template <class U>
  friend bool operator==(const EngineAllocator&, const EngineAllocator<U>&) noexcept {
    return true;
  }
};

// An EngineAllocator whose allocations pass the memory limit: for what a batch of writes holds
// (its page lists, journal records and old images), counted so that the engine's rules about
// memory see it, but never refused, since a batch that could not take it would fail after its
// changes were made.
template <class T>
struct CountedAllocator : EngineAllocator<T> {
  CountedAllocator() = default;
  template <class U>
  CountedAllocator(const CountedAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) {
    const TLDBMemoryLimitLifted lifted;
    return EngineAllocator<T>::allocate(count);
  }
};

// A fixed array of `count` elements from EngineMemoryManager's arrays, left uninitialised:
// for trivial elements that are written before they are read.
template <class T>
class EngineArrayDeleter {
public:
  EngineArrayDeleter() = default;
  explicit EngineArrayDeleter(std::size_t count) : count_(count) {}
  void operator()(T* array) const noexcept { EngineAllocator<T>().deallocate(array, count_); }

private:
  std::size_t count_ = 0;
};
template <class T>
using EngineArray = std::unique_ptr<T[], EngineArrayDeleter<T>>;
template <class T>
EngineArray<T> MakeEngineArray(std::size_t count) {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
  return EngineArray<T>(EngineAllocator<T>().allocate(count), EngineArrayDeleter<T>(count));
}

// Owns one block of EngineMemoryManager and releases it when it goes out of scope.
class EngineMemoryBlock {
public:
  EngineMemoryBlock() = default;
  explicit EngineMemoryBlock(std::int64_t size, bool zeroFilled = false);
  ~EngineMemoryBlock();
  EngineMemoryBlock(EngineMemoryBlock&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }
  EngineMemoryBlock& operator=(EngineMemoryBlock&& other) noexcept;
  EngineMemoryBlock(const EngineMemoryBlock&) = delete;
  EngineMemoryBlock& operator=(const EngineMemoryBlock&) = delete;

  std::uint8_t* Bytes() const { return static_cast<std::uint8_t*>(data_); }
  std::int32_t Size() const { return EngineMemoryManager.GetMemSize(data_); }

  // Releases the block now, reporting a damaged block (which the destructor cannot do).
  void Free() { EngineMemoryManager.FreeAndNillMem(data_); }

private:
  void* data_ = nullptr;
};

}  // namespace ldb
