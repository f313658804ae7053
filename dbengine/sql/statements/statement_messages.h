#pragma once
// Parse errors that several statements report in the same words.

#include <string_view>

namespace ldb {

inline constexpr std::string_view kTableNameExpected =
    "Table name expected, but '%s' found at line %d, column %d";

}  // namespace ldb
