#pragma once
// How much of the process's memory the system holds in its pages now: what a program costs the
// machine, as the benchmarks report it and the tests of memory given back check it.

#include <cstdint>

namespace process {

// The process's resident size now, in bytes; 0 when the system does not tell.
std::int64_t ResidentBytesNow();

}  // namespace process
