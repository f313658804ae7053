#pragma once
// The engine's memory limit lowered for one statement of a test: the memory in use when it
// starts and `headroom` bytes more, the limit before it set again when it ends.

#include <cstdint>

#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb::statements_test {

class MemoryLimitForOneStatement {
public:
  explicit MemoryLimitForOneStatement(std::int32_t headroom) : previous_(EngineMemoryManager.MemoryLimit()) {
    EngineMemoryManager.SetMemoryLimit(static_cast<std::int32_t>(EngineMemoryManager.AllocatedBytes()) + headroom);
  }
  ~MemoryLimitForOneStatement() { EngineMemoryManager.SetMemoryLimit(previous_); }
  MemoryLimitForOneStatement(const MemoryLimitForOneStatement&) = delete;
  MemoryLimitForOneStatement& operator=(const MemoryLimitForOneStatement&) = delete;

private:
  std::int32_t previous_;
};

}  // namespace ldb::statements_test
