#pragma once
// The seeds a randomized test runs: a few fixed ones by default, so that a
// run is short and the same every time, and others by hand through an
// environment variable holding "first,count".

#include <cstdint>

namespace testsupport {

struct SeedRange {
  std::uint32_t first = 1;
  std::uint32_t count = 1;
};

// `defaults`, or the range `variable` names when it is set.
SeedRange SeedsFromEnvironment(const char* variable, SeedRange defaults);

}  // namespace testsupport
