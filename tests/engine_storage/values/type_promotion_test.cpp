/*
 * Checks which common type two operand types promote to, first for base types and then for the
 * advanced field types built on them. A value-parameterised test looks up hand-picked pairs, and a
 * sweep over the codes 0 to 25 then ties the arithmetic and comparison results together, so pairs
 * absent from the table are still held to that rule. The lookups share no state, so the tests can
 * run in any order.
 */
#include "dbengine/storage/values/type_promotion.h"

#include <gtest/gtest.h>

#include "dbengine/storage/values/data_types.h"

namespace ldb {
namespace {

// The order of the pair matters: 5 with 10 gives 10, while 10 with 5 gives 7. Nor does a type
// paired with itself always give itself: 21 does, 18 gives 0.
struct PromotionCase {
  int first;
  int second;
  bool comparison;
  int expected;
};

class CommonBaseTypes : public testing::TestWithParam<PromotionCase> {};

TEST_P(CommonBaseTypes, FollowTheTable) {
  const PromotionCase& c = GetParam();
  EXPECT_EQ(CommonBaseType(static_cast<std::uint8_t>(c.first), static_cast<std::uint8_t>(c.second),
                           c.comparison),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommonBaseTypes,
    testing::Values(PromotionCase{7, 8, false, 8}, PromotionCase{5, 9, false, 6},
                    PromotionCase{5, 10, false, 10}, PromotionCase{10, 5, false, 7},
                    PromotionCase{6, 11, false, 11}, PromotionCase{11, 6, false, 8},
                    PromotionCase{7, 22, false, 22}, PromotionCase{22, 7, false, 22},
                    PromotionCase{22, 11, true, 22}, PromotionCase{22, 13, false, 13},
                    PromotionCase{15, 16, false, 17}, PromotionCase{16, 15, false, 17},
                    PromotionCase{3, 15, false, 3}, PromotionCase{3, 15, true, 15},
                    PromotionCase{17, 2, true, 17}, PromotionCase{17, 2, false, 2},
                    PromotionCase{1, 2, false, 2}, PromotionCase{3, 2, false, 2},
                    PromotionCase{2, 3, false, 2}, PromotionCase{4, 1, false, 4},
                    PromotionCase{18, 18, false, 0}, PromotionCase{19, 19, false, 1},
                    PromotionCase{19, 3, true, 3}, PromotionCase{7, 19, false, 0},
                    PromotionCase{21, 7, false, 7}, PromotionCase{21, 21, false, 21},
                    PromotionCase{21, 15, true, 0}, PromotionCase{22, 15, false, 0},
                    PromotionCase{12, 13, false, 13}, PromotionCase{14, 12, false, 14},
                    PromotionCase{23, 23, false, 0}, PromotionCase{0, 7, false, 0},
                    PromotionCase{7, 25, false, 0}));

TEST(CommonBaseTypes, ComparisonDiffersOnlyWhereTextMeetsADate) {
  int differing = 0;
  for (int a = 0; a <= 25; ++a)
    for (int b = 0; b <= 25; ++b) {
      const auto first = static_cast<std::uint8_t>(a), second = static_cast<std::uint8_t>(b);
      const std::uint8_t arithmetic = CommonBaseType(first, second, false);
      const std::uint8_t comparison = CommonBaseType(first, second, true);
      const bool textMeetsDate = (IsStringBaseType(first) && IsDateTimeBaseType(second)) ||
                                 (IsDateTimeBaseType(first) && IsStringBaseType(second));
      if (textMeetsDate) {
        ++differing;
        // A comparison takes the date side, whichever operand it is, while arithmetic stays text:
        // 3 with 15 gives 15 for a comparison and 3 otherwise.
        EXPECT_EQ(comparison, IsDateTimeBaseType(first) ? first : second);
        EXPECT_TRUE(IsStringBaseType(arithmetic));
      } else {
        EXPECT_EQ(comparison, arithmetic) << a << "/" << b;
      }
    }
  // Both orders of a pair are counted, so 24 means 12 text and date combinations. A new text or
  // date type changes this number.
  EXPECT_EQ(differing, 24);
}

// With equal base types the first operand's advanced type is kept, so autoinc survives against
// integer. Otherwise the promoted base type decides: a signed and an unsigned byte need a small
// integer to hold both ranges. Two blobs give none although their types are equal.
TEST(CommonAdvancedTypes, FirstWinsOnEqualBaseTypes) {
  EXPECT_EQ(CommonAdvancedType(aftAutoinc, aftInteger, false), aftAutoinc);
  EXPECT_EQ(CommonAdvancedType(aftSmallInt, aftInteger, false), aftInteger);
  EXPECT_EQ(CommonAdvancedType(aftShortInt, aftByte, false), aftSmallInt);
  EXPECT_EQ(CommonAdvancedType(aftBlob, aftBlob, false), aftNone);
}

}  // namespace
}  // namespace ldb
