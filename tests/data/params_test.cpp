/*
 * Checks how one parameter gets its type, value and bound state from its setters, and how a list
 * of parameters finds, refills and copies its entries. The setter table runs one parameterized
 * test per row, each on a new parameter that has a name and no type. The plain tests cover an
 * unset parameter, clearing, a type fixed beforehand and conversion on reading, then the list. No
 * state is shared between tests, so each expectation follows from the calls in its own body.
 */
#include <gtest/gtest.h>

#include "platform/data/errors.h"
#include "platform/data/params.h"

namespace data {
namespace {

struct SetterCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything; the parameter to
  // act on comes in as the argument.
  void (*set)(TParam&);
  TFieldType type;
  Variant value;
};

class ParamSetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(ParamSetterTest, EachSetterGivesItsType) {
  // Built without a type, so the type checked below can come only from the setter.
  TParam param("p");
  GetParam().set(param);
  EXPECT_EQ(param.DataType(), GetParam().type);
  EXPECT_EQ(param.Value(), GetParam().value);
  EXPECT_TRUE(param.Bound());
}

// The type can depend on the value as well as on the setter: SetAsInteger gives ftInteger for 7
// but ftLargeint for 5'000'000'000, which doesn't fit in 32 bits. SetAsDate cuts 45306.5 down to
// 45306, the day without its half-day time. The names end up in the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Setters, ParamSetterTest,
    ::testing::Values(
        SetterCase{"String", [](TParam& p) { p.SetAsString("ชุดไทย"); }, ftString, Variant("ชุดไทย")},
        SetterCase{"Float", [](TParam& p) { p.SetAsFloat(2.5); }, ftFloat, Variant(2.5)},
        SetterCase{"Integer", [](TParam& p) { p.SetAsInteger(7); }, ftInteger, Variant(7)},
        SetterCase{"LargeInteger", [](TParam& p) { p.SetAsInteger(5'000'000'000); }, ftLargeint,
                   Variant(5'000'000'000LL)},
        SetterCase{"Boolean", [](TParam& p) { p.SetAsBoolean(true); }, ftBoolean, Variant(true)},
        SetterCase{"DateTime", [](TParam& p) { p.SetAsDateTime(45306.5); }, ftDateTime,
                   Variant::FromDateTime(45306.5)},
        SetterCase{"DateDropsTheTime", [](TParam& p) { p.SetAsDate(45306.5); }, ftDate,
                   Variant::FromDateTime(45306)},
        SetterCase{"Blob", [](TParam& p) { p.SetAsBlob({1, 2}); }, ftBlob,
                   Variant::FromBlob({1, 2})},
        SetterCase{"ValueOfUnknownTypeGivesItsType", [](TParam& p) { p.SetValue(3.0); }, ftFloat,
                   Variant(3.0)}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

TEST(ParamTest, AnUnsetParameterIsNullAndUnbound) {
  TParam param("p", ftString);
  EXPECT_TRUE(param.IsNull());
  EXPECT_FALSE(param.Bound());
  // Reading a null parameter gives the reader's empty value instead of an error.
  EXPECT_EQ(param.AsString(), "");
  EXPECT_EQ(param.AsInteger(), 0);
}

TEST(ParamTest, ClearKeepsTheType) {
  TParam param("p");
  param.SetAsFloat(1);
  // Clear takes away the value only; ftFloat stays although it came from the setter and not from
  // the constructor.
  param.Clear();
  EXPECT_TRUE(param.IsNull());
  EXPECT_EQ(param.DataType(), ftFloat);
}

TEST(ParamTest, ATypedParameterKeepsItsTypeWhenGivenAValue) {
  TParam param("p", ftString);
  // On an untyped parameter SetValue picks the type from the value; here ftString was given first
  // and wins over the integer.
  param.SetValue(5);
  EXPECT_EQ(param.DataType(), ftString);
}

TEST(ParamTest, ReadingConvertsAsVariantsDo) {
  TParam param("p");
  param.SetAsString("12");
  EXPECT_EQ(param.AsInteger(), 12);
  EXPECT_DOUBLE_EQ(param.AsFloat(), 12);
  // Storing the text succeeds; the error comes only when it is read as a number.
  param.SetAsString("x");
  EXPECT_THROW(param.AsFloat(), EConvertError);
}

TEST(ParamsTest, ParamByNameMatchesWithoutRegardToCase) {
  TParams params;
  params.CreateParam(ftString, "mBegin");
  params.CreateParam(ftString, "mEnd");
  params.ParamByName("MBEGIN").SetAsString("01/01/2567");
  EXPECT_EQ(params[0].AsString(), "01/01/2567");
  // A missing name is a null pointer from FindParam but an exception from ParamByName, so callers
  // choose by whether absence is normal.
  EXPECT_EQ(params.FindParam("nope"), nullptr);
  try {
    params.ParamByName("nope");
    FAIL() << "expected an error";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "Parameter 'nope' not found");
  }
  // "MEND" collides with "mEnd": names must be unique without regard to case, or a lookup by name
  // would be ambiguous.
  EXPECT_THROW(params.CreateParam(ftString, "MEND"), EDatabaseError);
}

TEST(ParamsTest, AssignValuesCarriesOverTheValuesOfNamesKept) {
  TParams old;
  old.CreateParam(ftUnknown, "a").SetAsInteger(1);
  old.CreateParam(ftUnknown, "gone").SetAsInteger(2);
  TParams fresh;
  fresh.CreateParam(ftUnknown, "A");
  fresh.CreateParam(ftUnknown, "b");
  // Values are matched by name, ignoring case: "A" takes the 1 of "a" but keeps its own spelling,
  // and its unknown type becomes ftInteger. "b" has no counterpart in the old list and stays null.
  fresh.AssignValues(old);
  EXPECT_EQ(fresh[0].Name(), "A");
  EXPECT_EQ(fresh[0].AsInteger(), 1);
  EXPECT_EQ(fresh[0].DataType(), ftInteger);
  EXPECT_TRUE(fresh[1].IsNull());
}

TEST(ParamsTest, CopiesAreIndependent) {
  TParams params;
  params.CreateParam(ftString, "p").SetAsString("x");
  TParams copy = params;
  copy[0].SetAsString("y");
  EXPECT_EQ(params[0].AsString(), "x");
}

}  // namespace
}  // namespace data
