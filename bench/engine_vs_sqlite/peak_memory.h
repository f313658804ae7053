#pragma once
// The peak resident memory of a piece of work, measured in a child process of its own so that
// nothing the benchmarks hold counts: the child prepares, forgets its peak so far, does the
// work and reports its new peak.

#include <cstdint>
#include <functional>

namespace bench {

// A preparation the child keeps alive while the work runs; it returns the work.
using PreparedWork = std::function<std::function<void()>()>;

// Bytes; -1 when the child failed (its message on stderr).
std::int64_t PeakResidentBytes(const PreparedWork& prepare);

}  // namespace bench
