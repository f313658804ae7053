#pragma once
// The peak resident memory of a piece of work, measured in a child process of its own so that
// nothing the benchmarks hold counts: the child prepares, forgets its peak so far, does the
// work and reports its new peak.

#include <cstdint>
#include <functional>
#include <vector>

namespace bench {

// A preparation the child keeps alive while the work runs; it returns the work.
using PreparedWork = std::function<std::function<void()>()>;

// Bytes; -1 when the child failed (its message on stderr).
std::int64_t PeakResidentBytes(const PreparedWork& prepare);

// The numbers the work gives back, worked out in a child process of its own; empty when the
// child failed (its message on stderr).
std::vector<double> NumbersFromChild(const std::function<std::vector<double>()>& work);
// Sets the process's peak resident size back to its current size.
void ForgetPeakResident();
// The process's peak resident size since it began or was last forgotten, in bytes; -1 when
// the system does not tell.
std::int64_t PeakResidentSoFar();

}  // namespace bench
