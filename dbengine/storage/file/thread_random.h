#pragma once

#include <random>

namespace ldb {

// This thread's generator for spreading pages and naming files; seeded once per thread.
inline std::mt19937& Random() {
  static thread_local std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace ldb
