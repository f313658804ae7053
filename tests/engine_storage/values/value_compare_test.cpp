/*
 * Checks how two stored values of possibly different types are ordered, which code reports the
 * result, and which errors refuse a comparison. Operands are built as raw bytes in storage form
 * and handed over with their type codes, null flags, a length and a case flag. One table covers
 * ordinary results and another covers failures. Separate tests cover punctuation, nulls and the
 * variant that reduces the codes to a sign.
 */
#include "dbengine/storage/values/value_compare.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/engine_datetime.h"
#include "tests/support/engine_error.h"
#include "value_test_support.h"

namespace ldb {
namespace {

using namespace testing_support;

// A length of -1 compares whole values, and another length limits how much of a text counts: with
// 2, "ab" equals "abd". A length beyond the shorter text is allowed, and with 3 "a" still sorts
// before "abc".
struct CompareCase {
  const char* name;
  Bytes first;
  std::uint8_t firstType;
  Bytes second;
  std::uint8_t secondType;
  std::int32_t length;
  bool caseInsensitive;
  CompareCode expected;
};

class ValueOrder : public testing::TestWithParam<CompareCase> {};

TEST_P(ValueOrder, GivesTheCode) {
  const CompareCase& c = GetParam();
  // The two false arguments are the null flags of the first and second value, so every row of the
  // table compares two present values.
  EXPECT_EQ(CompareValueBuffers(c.first.data(), c.second.data(), c.firstType, c.secondType, false,
                                false, c.length, c.caseInsensitive),
            c.expected);
}

// Mixed types are brought to a common type first. Integer 10 sorts before text "9" because '1'
// precedes '9'. Text "02/01/2024" is read day first as day 738887, one below 738888; month first
// it would be later and the row would fail. Text order is not byte order either: "abc" precedes
// "ABC", and the Thai pair E0 A1 precedes A2 although its first byte is larger. A NaN is neither
// less nor greater, so it reports equal.
INSTANTIATE_TEST_SUITE_P(
    Codes, ValueOrder,
    testing::Values(
        CompareCase{"IntegerAgainstTextComparesAsText", Stored<std::int32_t>(5), bdtInteger,
                    StoredText("5"), bdtString, -1, false, cmpEqual},
        CompareCase{"TextOrderNotNumberOrder", Stored<std::int32_t>(10), bdtInteger,
                    StoredText("9"), bdtString, -1, false, cmpLess},
        CompareCase{"TextDateComparesAsDate", StoredText("02/01/2024"), bdtString,
                    Stored<std::int32_t>(738888), bdtDate, -1, false, cmpLess},
        CompareCase{"CardinalUnsigned", Stored<std::uint32_t>(4294967295u), bdtCardinal,
                    Stored<std::uint32_t>(1), bdtCardinal, -1, false, cmpGreater},
        CompareCase{"ShortIntSigned", Stored<std::int8_t>(-1), bdtShortInt, Stored<std::int8_t>(1),
                    bdtShortInt, -1, false, cmpLess},
        CompareCase{"PrefixLength", StoredText("ab"), bdtString, StoredText("abd"), bdtString, 2,
                    false, cmpEqual},
        CompareCase{"LengthLongerThanOneSide", StoredText("a"), bdtString, StoredText("abc"),
                    bdtString, 3, false, cmpLess},
        CompareCase{"TrailingBlankCounts", StoredText("ab"), bdtString, StoredText("ab "),
                    bdtString, -1, false, cmpLess},
        CompareCase{"CaseSensitive", StoredText("abc"), bdtString, StoredText("ABC"), bdtString,
                    -1, false, cmpLess},
        CompareCase{"CaseInsensitive", StoredText("abc"), bdtString, StoredText("ABC"), bdtString,
                    -1, true, cmpEqual},
        CompareCase{"ThaiDictionaryOrder", StoredText("\xE0\xA1"), bdtString,  // "เก" before "ข"
                    StoredText("\xA2"), bdtString, -1, false, cmpLess},
        CompareCase{"WideText", StoredWide(u"b"), bdtWideString, StoredWide(u"a"), bdtWideString,
                    -1, false, cmpGreater},
        CompareCase{"NarrowAgainstWide", StoredText("\xA1"), bdtString, StoredWide(u"\u0E01"),
                    bdtWideString, -1, false, cmpEqual},
        CompareCase{"MemosAsText", StoredText("abc"), bdtMemo, StoredText("abd"), bdtMemo, -1,
                    false, cmpLess},
        CompareCase{"NotANumberIsEqual", Stored(std::nan("")), bdtFloat, Stored(1.0), bdtFloat, -1,
                    false, cmpEqual},
        CompareCase{"SingleAgainstInteger", Stored(2.5f), bdtSingle, Stored<std::int32_t>(2),
                    bdtInteger, -1, false, cmpGreater},
        CompareCase{"DateTimeByTimeOnEqualDates", Stored(EngineTimeStamp{5, 10}), bdtDateTime,
                    Stored(EngineTimeStamp{5, 20}), bdtDateTime, -1, false, cmpLess},
        CompareCase{"LogicalAnyNonZeroIsTrue", Stored<std::uint16_t>(1), bdtLogical,
                    Stored<std::uint16_t>(0xFFFF), bdtLogical, -1, false, cmpEqual},
        CompareCase{"FalseBeforeTrue", Stored<std::uint16_t>(0), bdtLogical,
                    Stored<std::uint16_t>(1), bdtLogical, -1, false, cmpLess}),
    [](const auto& info) { return info.param.name; });

// Some collations skip a hyphen when they weigh words. Here it must count even with case ignored,
// or "a-b" and "ab" would be taken for the same value.
TEST(ValueOrder, PunctuationIsSignificant) {
  const Bytes dashed = StoredText("a-b"), plain = StoredText("ab");
  EXPECT_NE(CompareValueBuffers(dashed.data(), plain.data(), bdtString, bdtString, false, false,
                                -1, true),
            cmpEqual);
}

// Null flags are looked at before the types. An integer with a blob, or two blobs, would raise an
// error if both were present, yet with a null side they return a code that says which side is
// null.
TEST(ValueOrder, NullsComeFirstWhateverTheTypes) {
  const Bytes blob = StoredText("x");
  EXPECT_EQ(CompareValueBuffers(nullptr, blob.data(), bdtInteger, bdtBlob, true, false, -1, false),
            cmpFirstNull);
  EXPECT_EQ(CompareValueBuffers(blob.data(), nullptr, bdtBlob, bdtInteger, false, true, -1, false),
            cmpSecondNull);
  EXPECT_EQ(CompareValueBuffers(nullptr, nullptr, bdtBlob, bdtBlob, true, true, -1, false),
            cmpBothNull);
}

// The sign form folds the null codes into the order: a null sorts below a present value, giving
// -1, and two nulls count as equal, giving 0. Callers that must tell "both null" from "equal" need
// the full codes.
TEST(ValueOrder, SignFormSortsNullFirst) {
  const Bytes one = Stored<std::int32_t>(1), two = Stored<std::int32_t>(2);
  EXPECT_EQ(CompareValueBuffersSign(one.data(), two.data(), bdtInteger, bdtInteger, false, false,
                                    -1, false),
            -1);
  EXPECT_EQ(CompareValueBuffersSign(two.data(), one.data(), bdtInteger, bdtInteger, false, false,
                                    -1, false),
            1);
  EXPECT_EQ(CompareValueBuffersSign(nullptr, one.data(), bdtInteger, bdtInteger, true, false, -1,
                                    false),
            -1);
  EXPECT_EQ(CompareValueBuffersSign(nullptr, nullptr, bdtInteger, bdtInteger, true, true, -1,
                                    false),
            0);
}

struct CompareFailure {
  const char* name;
  std::uint8_t firstType;
  std::uint8_t secondType;
  // When set, the second data pointer is null while its null flag still says the value is present.
  // That contradiction must raise an error instead of being treated as a null.
  bool secondMissing;
  EngineError code;
  const char* message;
};

class ValueOrderFailure : public testing::TestWithParam<CompareFailure> {};

TEST_P(ValueOrderFailure, Raises) {
  const CompareFailure& c = GetParam();
  // One four-byte integer serves as data for every type in the table, since the expected errors
  // depend on the types or on the missing pointer and not on the content.
  const Bytes value = Stored<std::int32_t>(1);
  try {
    CompareValueBuffers(value.data(), c.secondMissing ? nullptr : value.data(), c.firstType,
                        c.secondType, false, false, -1, false);
    // Reached only if the comparison returned normally. FAIL records the failure and leaves the
    // function, so a silent success cannot pass.
    FAIL() << "no error";
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), c.code);
    // Only a part of the message is searched for, so other text around it does not matter.
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// Two values of the same type without an order give the unknown type error, which names that type.
// A mix without a common type gives the incompatible types error, which names both.
INSTANTIATE_TEST_SUITE_P(Codes, ValueOrderFailure,
                         testing::Values(CompareFailure{"TwoBlobs", bdtBlob, bdtBlob, false,
                                                        EngineError::UnknownDataTypeToCompare,
                                                        "Unknown DataType: 'BLOB'"},
                                         CompareFailure{"TwoBytes", bdtBytes, bdtBytes, false,
                                                        EngineError::UnknownDataTypeToCompare, "'BYTES'"},
                                         CompareFailure{"IntegerAndBlob", bdtInteger, bdtBlob, false,
                                                        EngineError::CannotCompareIncompatibleDataTypes,
                                                        "Cannot compare Incompatible DataTypes: 'INTEGER' and 'BLOB'"},
                                         CompareFailure{"NonNullWithoutData", bdtInteger, bdtInteger, true,
                                                        EngineError::ComparedValueIsNull, "Value is Null"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ldb
