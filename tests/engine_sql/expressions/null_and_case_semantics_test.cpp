// Null logic, comparisons, IN, BETWEEN and LIKE of search conditions, evaluated over the
// rows of a small table.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/expression_eval.h"
#include "support/test_table.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using namespace testing_support;

// Short names keep the truth tables below readable; an empty optional stands for a condition that
// is null.
constexpr std::optional<bool> T = true;
constexpr std::optional<bool> F = false;
constexpr std::optional<bool> N = std::nullopt;

// One row: n is null, five is 5, name is 'abc'.
class OneRow : public ::testing::Test {
protected:
  OneRow() : table({{"n", aftInteger}, {"five", aftInteger}, {"name", aftString, 10}}) {
    table.AddRow({Null(), Int(5), Text("abc")});
  }
  std::optional<bool> Condition(const std::string& sql) { return EvalCondition(sql, &table); }
  TestTable table;
};

// Writes a condition with the wanted outcome as SQL text. The parentheses keep it whole when it is
// joined with AND, OR or NOT, and the null form needs the column n, so it works only on this
// fixture's table.
std::string Operand(std::optional<bool> value) {
  if (!value) return "(n IN (1))";  // null: a null tested value
  return *value ? "(1 = 1)" : "(1 = 2)";
}

TEST_F(OneRow, AndOrNotCarryNulls) {
  const std::vector<std::optional<bool>> values{T, F, N};
  // Rows: first operand; columns: second operand (true, false, null).
  const std::vector<std::vector<std::optional<bool>>> andTable{{T, F, N}, {F, F, F}, {N, F, N}};
  const std::vector<std::vector<std::optional<bool>>> orTable{{T, T, T}, {T, F, N}, {T, N, N}};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      const std::string a = Operand(values[i]), b = Operand(values[j]);
      EXPECT_EQ(Condition(a + " AND " + b), andTable[i][j]) << a << " AND " << b;
      EXPECT_EQ(Condition(a + " OR " + b), orTable[i][j]) << a << " OR " << b;
    }
    // NOT turns true and false around but leaves a null as null.
    EXPECT_EQ(Condition("NOT " + Operand(values[i])), values[i] ? std::optional<bool>(!*values[i]) : N);
  }
}

TEST_F(OneRow, ComparisonsWithANullAreTwoValued) {
  // A null compared with =, <, >, <= or >= gives false and with <> gives true, even against
  // itself. NOT (n = 5) is therefore true as well. The IS UNKNOWN cases need an IN on a null to
  // get a null condition, as a comparison would not give one.
  const std::vector<std::pair<std::string, std::optional<bool>>> cases{
      {"n = 5", F},  {"n <> 5", T}, {"n < 5", F},      {"n > 5", F},     {"n >= 5", F},
      {"n <= 5", F}, {"5 <> n", T}, {"n = NULL", F},   {"n <> n", T},    {"NOT (n = 5)", T},
      {"five = 5", T}, {"five <> 5", F}, {"n IS NULL", T}, {"five IS NOT NULL", T},
      {"n IS NOT NULL", F}, {"(n IN (1)) IS UNKNOWN", T}, {"(n IN (1)) IS NOT UNKNOWN", F},
      {"(1 = 1) IS FALSE", F}, {"(1 = 1) IS NOT FALSE", T}, {"(1 = 2) IS NOT TRUE", T},
  };
  for (const auto& [sql, expected] : cases) EXPECT_EQ(Condition(sql), expected) << sql;
}

TEST_F(OneRow, InBetweenAndLike) {
  // A null among the listed values simply does not match, but a null as the tested value makes the
  // result null. BETWEEN also gives null for a null bound, unlike a plain comparison, and ignores
  // case, so 'abc' meets the lower bound 'ABC'.
  const std::vector<std::pair<std::string, std::optional<bool>>> cases{
      {"5 IN (1, NULL)", F},
      {"NULL IN (1, 2)", N},
      {"five IN (1, 5)", T},
      {"five NOT IN (1, 5)", F},
      {"five NOT IN (1, 2)", T},
      {"five IN (1 2 5)", T},  // commas may be left out
      {"'abc' IN ('ABC')", T},  // IN lists ignore case
      {"'abc' = 'ABC'", F},     // "=" does not
      {"'abc' BETWEEN 'ABC' AND 'ABD'", T},
      {"5 BETWEEN 5 AND 5", T},
      {"five NOT BETWEEN 1 AND 4", T},
      {"five BETWEEN n AND 9", N},
      {"name LIKE 'a%'", T},
      {"name LIKE 'A%'", F},  // LIKE counts case
      {"name LIKE '_b_'", T},
      {"name NOT LIKE '%c'", F},
      {"n LIKE 'a%'", N},
      {"10 < '9'", T},  // a number meets text as text
  };
  for (const auto& [sql, expected] : cases) EXPECT_EQ(Condition(sql), expected) << sql;
  // The pattern has to be text; a number is refused with an error and not converted.
  EXPECT_EQ(ErrorCodeOf([&] { Condition("five LIKE 5"); }), EngineError::LikeArgumentNotString);
}

TEST(Conditions, NullRowsAreRejectedAndUnequalRowsIncluded) {
  TestTable table({{"x", aftInteger}});
  for (const auto& value : {Int(5), Null(), Int(7)}) table.AddRow({value});
  // Results are row positions, not values: row 0 holds 5, row 1 the null and row 2 holds 7. The
  // null row is included because a null counts as unequal to 5.
  EXPECT_EQ(MatchingRows("x <> 5", table), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(MatchingRows("NOT (x = 5)", table), (std::vector<std::int32_t>{1, 2}));
  // For the null row the IN test gives null and not false, and a row whose condition is null is
  // rejected.
  EXPECT_EQ(MatchingRows("x IN (5, 7)", table), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(MatchingRows("NOT (x IN (5))", table), (std::vector<std::int32_t>{2}));  // null stays null
}

}  // namespace
}  // namespace ldb
