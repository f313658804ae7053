/*
 * Reports the broken condition with its place on stderr, then aborts, so no caller resumes.
 */
#include "dbengine/storage/errors_memory/invariant.h"

#include <cstdio>
#include <cstdlib>

namespace ldb {

void InvariantBroken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "Storage invariant broken: %s (%s:%d)\n", what, file, line);
  std::abort();
}

}  // namespace ldb
