#pragma once
// The one way a child process that a test forked ends. An expectation that fails in the child
// is kept in the child's copy of the test's results, which the test's own process never sees:
// a child with a failed expectation therefore ends with kChildExpectationFailed, whatever it
// meant to end with, a code no child ends with on purpose, so that the parent's check of how
// its child ended fails the test.

#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {

inline constexpr int kChildExpectationFailed = 86;

[[noreturn]] inline void EndChild(int code) {
  ::_exit(::testing::Test::HasFailure() ? kChildExpectationFailed : code);
}

}  // namespace testsupport
