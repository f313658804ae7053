/*
 * Finds the type two operands are brought to, by looking up their base type codes in a fixed
 * table. Comparisons settle text against a date or time type before the table is consulted.
 * Declared types are first reduced to base types, go through the same lookup, and are then mapped
 * back so that an operand's own declared type is kept where possible. The functions hold no state,
 * but the order of the operands can change the result.
 */
#include "dbengine/storage/values/type_promotion.h"

#include <array>

#include "dbengine/storage/values/data_types.h"

namespace ldb {
namespace {

// Rows: first operand's base type 1 to 24; columns: the second's. Not symmetric on purpose,
// except that money meets every integer type as money, whichever side it stands on, so that
// neither arithmetic nor a comparison drops its satang.
constexpr std::array<std::array<std::uint8_t, 24>, 24> kArithmetic{{
    // 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17 18  19 20  21  22 23 24
    {{ 1,  2,  3,  4,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1, 0,  1, 0,  1,  1, 0, 0}},
    {{ 2,  2,  2,  4,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2, 0,  2, 0,  2,  2, 0, 0}},
    {{ 3,  2,  3,  4,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, 0,  3, 0,  3,  3, 0, 0}},
    {{ 4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4, 0,  4, 0,  4,  4, 0, 0}},
    {{ 1,  2,  3,  4,  5,  6,  7,  8,  6, 10, 11, 12, 13, 14, 15, 16, 17, 0,  0, 0,  5, 22, 0, 0}},
    {{ 1,  2,  3,  4,  6,  6,  7,  8,  6, 10, 11, 12, 13, 14, 15, 16, 17, 0,  0, 0,  6, 22, 0, 0}},
    {{ 1,  2,  3,  4,  7,  7,  7,  8,  7,  7,  8, 12, 13, 14, 15, 16, 17, 0,  0, 0,  7, 22, 0, 0}},
    {{ 1,  2,  3,  4,  8,  8,  8,  8,  8,  8,  8, 12, 13, 14, 15, 16, 17, 0,  0, 0,  8, 22, 0, 0}},
    {{ 1,  2,  3,  4,  6,  6,  7,  8,  9, 10, 11, 12, 13, 14, 15, 16, 17, 0,  0, 0,  9, 22, 0, 0}},
    {{ 1,  2,  3,  4,  7,  7,  7,  8, 10, 10, 11, 12, 13, 14, 15, 16, 17, 0,  0, 0, 10, 22, 0, 0}},
    {{ 1,  2,  3,  4,  8,  8,  8,  8, 11, 11, 11, 12, 13, 14, 15, 16, 17, 0,  0, 0, 11, 22, 0, 0}},
    {{ 1,  2,  3,  4, 12, 12, 12, 12, 12, 12, 12, 12, 13, 14, 15, 16, 17, 0,  0, 0, 12, 22, 0, 0}},
    {{ 1,  2,  3,  4, 13, 13, 13, 13, 13, 13, 13, 13, 13, 14, 15, 16, 17, 0,  0, 0, 13, 22, 0, 0}},
    {{ 1,  2,  3,  4, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 15, 16, 17, 0,  0, 0, 14, 22, 0, 0}},
    {{ 1,  2,  3,  4, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 17, 17, 0,  0, 0,  0,  0, 0, 0}},
    {{ 1,  2,  3,  4, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 17, 16, 17, 0,  0, 0,  0,  0, 0, 0}},
    {{ 1,  2,  3,  4, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 0,  0, 0,  0,  0, 0, 0}},
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0,  0, 0,  0,  0, 0, 0}},
    {{ 1,  2,  3,  4,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0,  1, 0,  0,  0, 0, 0}},
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0,  0, 0,  0,  0, 0, 0}},
    {{ 1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13, 14,  0,  0,  0, 0,  0, 0, 21,  0, 0, 0}},
    {{ 1,  2,  3,  4, 22, 22, 22, 22, 22, 22, 22, 12, 13, 14,  0,  0,  0, 0,  0, 0,  0, 22, 0, 0}},
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0,  0, 0,  0,  0, 0, 0}},
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0,  0, 0,  0,  0, 0, 0}},
}};

// Guards the table index: code 0 would give index -1. The table has 24 rows and columns, so
// kBaseDataTypeCount must not grow past 24 unless the table grows with it.
bool IsValidCode(std::uint8_t type) { return type >= 1 && type <= kBaseDataTypeCount; }

}  // namespace

std::uint8_t CommonBaseType(std::uint8_t first, std::uint8_t second, bool comparison) {
  if (!IsValidCode(first) || !IsValidCode(second)) return bdtNone;
  // The two mirrored tests make the date or time type win on whichever side it stands. They must
  // run before the lookup, which answers such a pair with the text type.
  if (comparison) {
    if (IsStringBaseType(first) && IsDateTimeBaseType(second)) return second;
    if (IsDateTimeBaseType(first) && IsStringBaseType(second)) return first;
  }
  // Codes start at 1 and indexes at 0. Operand order matters: 12 then 22 gives 22, while 22 then
  // 12 gives 12. An entry of 0 means the pair has no common type, as with 15 and 21.
  return kArithmetic[first - 1][second - 1];
}

std::uint8_t CommonAdvancedType(std::uint8_t first, std::uint8_t second, bool comparison) {
  const std::uint8_t firstBase = AdvancedTypeToBaseType(first);
  const std::uint8_t secondBase = AdvancedTypeToBaseType(second);
  const std::uint8_t common = CommonBaseType(firstBase, secondBase, comparison);
  // The first operand is tested first, so when both declared types share a base type that the
  // table keeps, such as 6 with 6, the first one's declared type is the result.
  if (common == firstBase) return first;
  if (common == secondBase) return second;
  // Reached when the operands meet in a type that belongs to neither: base types 5 and 9 meet in
  // 6, and 15 and 16 in 17. A pair without a common type can also come here, with bdtNone.
  return BaseTypeToAdvancedType(common);
}

}  // namespace ldb
