#pragma once
// Invariants the storage code keeps by construction (the layout of a B-tree page, the order of
// its entries, the links between neighbours, the counts a page-number index keeps), checked
// where they must hold in the sanitized build, which defines LDB_CHECK_INVARIANTS: a broken
// one stops the run at the change that broke it and says what broke. Other builds leave the
// checks out; what a file may hold wrongly is checked as it is read, in every build.

namespace ldb {

[[noreturn]] void InvariantBroken(const char* what, const char* file, int line);

}  // namespace ldb

#ifdef LDB_CHECK_INVARIANTS
#define LDB_INVARIANT(condition, what)                                          \
  do {                                                                          \
    if (!(condition)) ::ldb::InvariantBroken(what, __FILE__, __LINE__);         \
  } while (false)
#else
// Not evaluated, yet its names count as used.
#define LDB_INVARIANT(condition, what) \
  do {                                 \
    (void)sizeof(condition);           \
  } while (false)
#endif
