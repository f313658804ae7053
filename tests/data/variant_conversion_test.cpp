/*
 * Checks how a Variant reads as text, float, integer, boolean and date, how FloatToText writes
 * numbers, and when two Variants are equal. Each conversion case goes through four readers, and
 * Outcome turns every result into a string, with a conversion error written as "error: " and its
 * message. Values and failures can therefore stand side by side in one table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/data/errors.h"
#include "platform/data/variant.h"

namespace data {
namespace {

// What one reader makes of one value: its result as text, or the conversion
// error's message.
struct ConversionCase {
  const char* name;
  Variant value;
  std::string asString;
  std::string asFloat;
  std::string asInteger;
  std::string asBoolean;
};

// Catches conversion errors only; an exception of another type passes through and fails the test
// instead of being compared as text.
std::string Outcome(const std::function<std::string()>& read) {
  try {
    return read();
  } catch (const EConvertError& error) {
    return std::string("error: ") + error.what();
  }
}

class VariantConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(VariantConversionTest, ReadsAsThePlatformConverts) {
  const ConversionCase& c = GetParam();
  EXPECT_EQ(Outcome([&] { return c.value.AsString(); }), c.asString);
  // Compared through FloatToText, so differences too small for it to write go unnoticed: 0.1 + 0.2
  // counts as "0.3".
  EXPECT_EQ(Outcome([&] { return FloatToText(c.value.AsFloat()); }), c.asFloat);
  EXPECT_EQ(Outcome([&] { return std::to_string(c.value.AsInteger()); }), c.asInteger);
  EXPECT_EQ(Outcome([&] { return std::string(c.value.AsBoolean() ? "true" : "false"); }),
            c.asBoolean);
}

const char kNotFloatAbc[] = "error: 'abc' is not a valid floating point value";
const char kNotIntegerAbc[] = "error: 'abc' is not a valid integer value";

// Halves round to the even neighbour: 1.5 and 2.5 both read as integer 2. Text is stricter than a
// float value: "12.50" reads as 12.5 but is refused as an integer, not rounded. Spaces around " 12
// " are ignored for numbers and kept in the text. Null reads as 0, whereas empty text is an error
// for numbers and false as a boolean. A date reads as its day number, with .5 for noon, but not as
// a boolean; a blob reads only as text.
INSTANTIATE_TEST_SUITE_P(
    ValueTypes, VariantConversionTest,
    ::testing::Values(
        ConversionCase{"Null", Variant(), "", "0", "0", "false"},
        ConversionCase{"True", Variant(true), "True", "1", "1", "true"},
        ConversionCase{"False", Variant(false), "False", "0", "0", "false"},
        ConversionCase{"Integer", Variant(42), "42", "42", "42", "true"},
        ConversionCase{"NegativeInteger", Variant(-7), "-7", "-7", "-7", "true"},
        ConversionCase{"FloatHalf", Variant(1.5), "1.5", "1.5", "2", "true"},
        ConversionCase{"FloatWhole", Variant(3.0), "3", "3", "3", "true"},
        ConversionCase{"FloatTenth", Variant(0.1), "0.1", "0.1", "0", "true"},
        ConversionCase{"FloatSumNoise", Variant(0.1 + 0.2), "0.3", "0.3", "0", "true"},
        ConversionCase{"FloatHalfToEven", Variant(2.5), "2.5", "2.5", "2", "true"},
        ConversionCase{"FloatZero", Variant(0.0), "0", "0", "0", "false"},
        ConversionCase{"TextNumber", Variant("12.50"), "12.50", "12.5",
                       "error: '12.50' is not a valid integer value", "true"},
        ConversionCase{"TextInteger", Variant(" 12 "), " 12 ", "12", "12", "true"},
        ConversionCase{"TextWord", Variant("abc"), "abc", kNotFloatAbc, kNotIntegerAbc,
                       "error: 'abc' is not a valid boolean value"},
        ConversionCase{"TextEmpty", Variant(""), "",
                       "error: '' is not a valid floating point value",
                       "error: '' is not a valid integer value", "false"},
        ConversionCase{"TextTrue", Variant("True"), "True",
                       "error: 'True' is not a valid floating point value",
                       "error: 'True' is not a valid integer value", "true"},
        ConversionCase{"TextThai", Variant("ชุดไทย"), "ชุดไทย",
                       "error: 'ชุดไทย' is not a valid floating point value",
                       "error: 'ชุดไทย' is not a valid integer value",
                       "error: 'ชุดไทย' is not a valid boolean value"},
        ConversionCase{"DateTime", Variant::FromDateTime(45306.5), "15/01/2024 12:00:00",
                       "45306.5", "45306", "error: Invalid variant type conversion"},
        ConversionCase{"Blob", Variant::FromBlob({'h', 'i'}), "hi",
                       "error: Invalid variant type conversion",
                       "error: Invalid variant type conversion",
                       "error: Invalid variant type conversion"}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

struct FloatTextCase {
  double value;
  const char* text;
};

class FloatToTextTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatToTextTest, WritesTheShortestText) {
  EXPECT_EQ(FloatToText(GetParam().value), GetParam().text);
}

// Plain digits give way to an exponent at the extremes: 0.0001 stays as it is but 0.00001 becomes
// "1E-5", and 1e20 becomes "1E20" while a 15-digit whole number is written out. Negative zero
// loses its sign. No name function is given, so the test framework numbers these cases, and a row
// put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Values, FloatToTextTest,
                         ::testing::Values(FloatTextCase{1.5, "1.5"}, FloatTextCase{3, "3"},
                                           FloatTextCase{0.1, "0.1"}, FloatTextCase{-0.0, "0"},
                                           FloatTextCase{-2.25, "-2.25"},
                                           FloatTextCase{1234567.891, "1234567.891"},
                                           FloatTextCase{1e20, "1E20"},
                                           FloatTextCase{0.00001, "1E-5"},
                                           FloatTextCase{0.0001, "0.0001"},
                                           FloatTextCase{123456789012345.0, "123456789012345"}));

TEST(VariantTest, DateTimeReadsFromTextAndRefusesOtherText) {
  // The text is read day first, since 15 can't be a month, and without a time it gives a whole day
  // number. A float is taken as the day number itself, and null gives 0.
  EXPECT_DOUBLE_EQ(Variant("15/01/2024").AsDateTime(), 45306);
  EXPECT_DOUBLE_EQ(Variant(2.25).AsDateTime(), 2.25);
  EXPECT_DOUBLE_EQ(Variant().AsDateTime(), 0);
  try {
    Variant("abc").AsDateTime();
    // Reached only if nothing was thrown; without it a conversion that wrongly succeeded would
    // pass unnoticed.
    FAIL() << "expected a conversion error";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'abc' is not a valid date and time");
  }
}

TEST(VariantTest, EqualityTellsTypesApart) {
  EXPECT_EQ(Variant(), Variant::Null());
  // A string literal must be stored as text. In C++ a character pointer converts to bool more
  // readily than to std::string, so the two constructions could easily drift apart.
  EXPECT_EQ(Variant("1"), Variant(std::string("1")));
  // The type counts as well as the number: an integer 1, a float 1.0, the text "1" and a date of
  // day 1 all differ, although each could be read as the number 1.
  EXPECT_NE(Variant(1), Variant(1.0));
  EXPECT_NE(Variant(1), Variant("1"));
  EXPECT_NE(Variant::FromDateTime(1), Variant(1.0));
}

TEST(VariantTest, IntegerTextOutOfRangeIsAConversionError) {
  // Twenty digits exceed 64 bits, and the result is an error, not a wrapped or clamped number.
  EXPECT_THROW(Variant("99999999999999999999").AsInteger(), EConvertError);
  // The lowest value must still be read. Its magnitude is one more than INT64_MAX, so parsing the
  // digits first and negating afterwards would overflow.
  EXPECT_EQ(Variant("-9223372036854775808").AsInteger(), INT64_MIN);
}

}  // namespace
}  // namespace data
