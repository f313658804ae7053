/*
 * Checks that a parameter list emptied by Clear behaves like a new one, whatever it held before.
 * Names, values and counts left from an earlier filling would show up in the next. Lookup by name
 * ignores case and returns the first match.
 */
#include "dbengine/sql/lexer/sql_params.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ldb {
namespace {

TEST(SQLParams, ClearedListFillsAgainWithFreshParameters) {
  TLDBSQLParams params;
  // The runs add two, one and two parameters, so the list is refilled after both a longer and a
  // shorter filling.
  for (int run = 0; run < 3; ++run) {
    params.Clear();
    EXPECT_EQ(params.Count(), 0);
    EXPECT_EQ(params.FindParam("text"), nullptr) << run;
    EXPECT_THROW(params.Items(0), std::out_of_range) << run;
    TLDBSQLParam& first = params.AddParam();
    EXPECT_TRUE(first.IsNull()) << run;
    EXPECT_EQ(first.DataType(), bdtNone) << run;
    EXPECT_TRUE(first.Name.empty()) << run;
    first.Name = "text";
    first.SetAsString(std::string(100, 'x'));  // a value held in a block of its own
    if (run == 1) continue;  // the next run finds a longer list than it fills
    TLDBSQLParam& second = params.AddParam();
    EXPECT_TRUE(second.IsNull()) << run;
    EXPECT_TRUE(second.Name.empty()) << run;
    second.Name = "Number";
    second.SetAsLargeInt(run);
    EXPECT_EQ(params.Count(), 2);
    EXPECT_EQ(params.FindParam("NUMBER"), &second);
    EXPECT_EQ(&params.Items(1), &second);
    EXPECT_THROW(params.Items(2), std::out_of_range);
  }
  params.Clear();
  // The last run left two parameters; the second one must now be unreachable by name and by index.
  params.AddParam().Name = "only";
  EXPECT_EQ(params.Count(), 1);
  EXPECT_EQ(params.FindParam("number"), nullptr);
  EXPECT_THROW(params.Items(1), std::out_of_range);
}

TEST(SQLParams, FirstOfTwoEqualNamesIsFound) {
  TLDBSQLParams params;
  TLDBSQLParam& first = params.AddParam();
  first.Name = "p";
  params.AddParam().Name = "P";
  // Comparing addresses relies on the first parameter staying in place when the second is added.
  EXPECT_EQ(params.FindParam("p"), &first);
  EXPECT_EQ(params.FindParam("P"), &first);
  EXPECT_EQ(params.FindParam("pp"), nullptr);
}

}  // namespace
}  // namespace ldb
