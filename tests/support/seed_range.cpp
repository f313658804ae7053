/*
 * Reads a seed range from an environment variable: "7,20" gives first 7 and count 20.
 */
#include "tests/support/seed_range.h"

#include <cstdlib>
#include <sstream>

namespace testsupport {

SeedRange SeedsFromEnvironment(const char* variable, SeedRange defaults) {
  const char* text = std::getenv(variable);
  if (text == nullptr) return defaults;
  // Starting from the defaults lets "7" alone keep the default count.
  SeedRange seeds = defaults;
  char comma = 0;
  std::istringstream(text) >> seeds.first >> comma >> seeds.count;
  return seeds;
}

}  // namespace testsupport
