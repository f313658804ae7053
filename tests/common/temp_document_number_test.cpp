/*
 * Draws temporary document numbers and checks their form, their upper limit and that they vary.
 */
#include "common/temp_document_number.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

TEST(TempDocumentNumber, IsTempFollowedByANumberBelow999999WithoutLeadingZeros) {
  const std::regex shape("TEMP(0|[1-9][0-9]{0,5})");
  std::set<std::string> drawn;
  for (int i = 0; i < 200; ++i) {
    const std::string number = NewTempDocumentNumber();
    ASSERT_TRUE(std::regex_match(number, shape)) << number;
    EXPECT_LE(std::stoi(number.substr(4)), 999'998);
    drawn.insert(number);
  }
  // Repeats are allowed: 200 draws need only 151 distinct numbers.
  EXPECT_GT(drawn.size(), 150u);
}

}  // namespace
