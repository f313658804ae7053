#pragma once
// The engine's own memory manager. Every block it hands out is wrapped in guard words so
// that a pointer it did not hand out, or a write past a block's end, is caught when the
// block is freed or resized. Blocks must go back through the manager that gave them out.

#include <atomic>
#include <cstdint>
#include <cstddef>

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

  // Copies `count` bytes; the two ranges may overlap.
  static void MoveBytes(const void* source, void* destination, std::int64_t count);

  // Most bytes that may be in use at once; 0 means no limit.
  std::int32_t MemoryLimit() const { return memoryLimit_.load(); }
  void SetMemoryLimit(std::int32_t limit) { memoryLimit_.store(limit); }
  // Sum of the sizes of all live blocks.
  std::int64_t AllocatedBytes() const { return allocatedBytes_.load(); }

private:
  std::atomic<std::int32_t> memoryLimit_{0};
  std::atomic<std::int64_t> allocatedBytes_{0};
  mutable std::atomic<std::int64_t> systemFreeMemory_{-1};
  mutable std::atomic<std::int64_t> systemFreeMemoryReadAt_{0};  // steady clock, ns
};

// Asks the C library, once per process, to keep memory the engine frees for its next use
// instead of giving it back to the system: query results, sort keys and held rows take
// megabytes that are freed when each query ends, and memory given back costs a page fault for
// each of its pages when the next query takes it again, more than the query's own work.
void KeepFreedMemoryForReuse();

// The one manager of the process; it exists before any other engine object.
extern constinit TLDBMemoryManager EngineMemoryManager;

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
