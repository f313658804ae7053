#pragma once

#include <cstddef>

namespace ldb {

// Longest name a stored definition keeps (table, field, index, constraint); longer ones are cut.
inline constexpr std::size_t kMaxNameLength = 255;

}  // namespace ldb
