#pragma once
// The idle watch of a memory manager: memory a statement's end leaves kept goes back by its
// time also when the process goes idle, with no statement end to ask for it. One thread of
// the process, started the first time memory is kept, sleeps until the time it was last given
// and then asks the manager (TLDBMemoryManager::GiveBackIdleMemory).

#include <cstdint>

namespace ldb {

class TLDBMemoryManager;

// Asks `manager` at `dueNs` (monotonic clock, ns), in place of any time asked before. Where no
// thread can be started, the memory goes back at the next statement's end, as it does anyway.
void WatchIdleMemory(TLDBMemoryManager& manager, std::int64_t dueNs) noexcept;

}  // namespace ldb
