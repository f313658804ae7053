#pragma once

#include <cstddef>

namespace ldb {

// The bytes the processor reads from memory at once: data read together is laid out to start
// one.
inline constexpr std::size_t kCacheLineBytes = 64;

}  // namespace ldb
