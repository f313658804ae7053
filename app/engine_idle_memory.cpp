#include "app/engine_idle_memory.h"

#include <QAbstractEventDispatcher>
#include <cstdint>

#include "dbengine/storage/errors_memory/memory_manager.h"

EngineIdleMemory::EngineIdleMemory() {
  due_.setSingleShot(true);
  QObject::connect(&due_, &QTimer::timeout, &context_, [] { ldb::EngineMemoryManager.GiveBackIdleMemory(); });
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &context_,
                   [this] { LoopAboutToWait(); });
}

void EngineIdleMemory::LoopAboutToWait() {
  const std::int64_t dueInNs = ldb::EngineMemoryManager.IdleMemoryDueInNs();
  // A timer set already fires at the earliest time it may be due; if a statement has used the
  // engine since, the loop sets it anew once it has fired.
  if (dueInNs < 0 || due_.isActive()) return;
  constexpr std::int64_t kNsPerMs = 1'000'000;
  due_.start(static_cast<int>((dueInNs + kNsPerMs - 1) / kNsPerMs));
}
