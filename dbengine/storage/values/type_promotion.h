#pragma once
// Which storage type two operands meet in. The arithmetic variant and the comparison variant
// differ only where text meets a date, time or time stamp: text is added to a date as text
// but compared with it as a date.

#include <cstdint>

namespace ldb {

// The base type both operands are brought to; 0 when they have none.
std::uint8_t CommonBaseType(std::uint8_t first, std::uint8_t second, bool comparison);

// The declared type of the result: the first operand's when the common base type is its own,
// else the second's when it is that one's, else the common base type's own declared type.
std::uint8_t CommonAdvancedType(std::uint8_t first, std::uint8_t second, bool comparison);

}  // namespace ldb
