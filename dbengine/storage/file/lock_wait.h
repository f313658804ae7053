#pragma once
// How long a request for a lock waits for other holders to let go of it: at most `Tries` tries,
// `Delay` apart, so at most their product, counted from its first refusal. A type of its own,
// so that a lock call cannot be given the two figures the other way round: the delay is a
// duration, which no count converts to. Tries first, as a cursor's lock calls name them.

#include <chrono>
#include <cstdint>

#include "dbengine/storage/file/lock_deadline.h"

namespace ldb {

struct TLDBLockWait {
  std::int32_t Tries;
  std::chrono::milliseconds Delay;

  // Whether the request tries at all: without a try only a lock the slot holds already, or one
  // a lock it holds covers, is granted.
  constexpr bool Tried() const { return Tries >= 1; }
  TLDBLockDeadline Deadline() const { return TLDBLockDeadline::AfterFirstRefusal(Delay * Tries); }
};

}  // namespace ldb
