/*
 * Checks the conversion of stored values from one base type to another, and the storing of
 * variants into record fields that rests on the same rules. Each table feeds raw source bytes with
 * a source and target type through one helper and compares the returned block, either as text or
 * byte for byte. Failure tables separate a value that a rule rejects from a pair of types without
 * a rule. Tests that alter process-wide state, the memory limit or the regional settings, restore
 * it through a guard object, because the tables rely on the default settings. The last two tests
 * compare two routes into a record instead of fixed bytes.
 */
#include "dbengine/storage/values/value_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/tables/field_value_store.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/engine_datetime.h"
#include "dbengine/storage/values/extended80.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "tests/support/engine_error.h"
#include "value_test_support.h"

namespace ldb {
namespace {

using namespace testing_support;

// Drops the last byte of the block, which is the terminating zero of a converted text. The block
// must therefore hold at least one byte; an empty text still has size 1.
std::string AsText(const EngineMemoryBlock& block) {
  return std::string(reinterpret_cast<const char*>(block.Bytes()), block.Size() - 1);
}

// A size of -1 leaves the length to the conversion, which for text reads up to the terminating
// zero. Sources without a terminator must pass their size.
EngineMemoryBlock Convert(const Bytes& source, std::uint8_t from, std::uint8_t to,
                          std::int32_t size = -1) {
  return ConvertValueBuffer(source.data(), size, from, to);
}

// Conversions that give a text.
struct ToTextCase {
  const char* name;
  Bytes source;
  std::uint8_t from;
  std::string expected;
};

class ConversionToText : public testing::TestWithParam<ToTextCase> {};

TEST_P(ConversionToText, GivesTheText) {
  const ToTextCase& c = GetParam();
  const EngineMemoryBlock block = Convert(c.source, c.from, bdtString);
  EXPECT_EQ(AsText(block), c.expected);
  // The size counts the terminator, so "-5" comes back as 3 bytes and an empty result as 1.
  EXPECT_EQ(block.Size(), static_cast<std::int32_t>(c.expected.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ConversionToText,
    testing::Values(
        ToTextCase{"ShortInt", Stored<std::int8_t>(-5), bdtShortInt, "-5"},
        ToTextCase{"Cardinal", Stored<std::uint32_t>(4294967295u), bdtCardinal, "4294967295"},
        ToTextCase{"LargeInt", Stored<std::int64_t>(INT64_MIN), bdtLargeInt,
                   "-9223372036854775808"},
        ToTextCase{"Float", Stored(12.5), bdtFloat, "12.5"},
        ToTextCase{"FloatFifteenDigits", Stored(1.0 / 3), bdtFloat, "0.333333333333333"},
        ToTextCase{"FloatLarge", Stored(1e20), bdtFloat, "1E20"},
        ToTextCase{"Currency", Stored(1.23456), bdtCurrency, "1.2346"},
        ToTextCase{"CurrencyWhole", Stored(-7.0), bdtCurrency, "-7"},
        ToTextCase{"LogicalTrue", Stored<std::uint16_t>(1), bdtLogical, "True"},
        ToTextCase{"LogicalFalse", Stored<std::uint16_t>(0), bdtLogical, "False"},
        ToTextCase{"Date", Stored<std::int32_t>(693594), bdtDate, "30/12/1899"},
        ToTextCase{"EmptyDate", Stored<std::int32_t>(EmptyDateMarker), bdtDate, ""},
        ToTextCase{"Time", Stored<std::int32_t>(45'296'000), bdtTime, "12:34:56"},
        ToTextCase{"ZeroTime", Stored<std::int32_t>(0), bdtTime, ""},
        ToTextCase{"DateTime", Stored(EngineTimeStamp{739251, 36'000'000}), bdtDateTime,
                   "31/12/2024 10:00:00"},
        ToTextCase{"DateTimeMidnight", Stored(EngineTimeStamp{739251, 0}), bdtDateTime,
                   "31/12/2024"},
        ToTextCase{"EmptyDateTime", Stored(EngineTimeStamp{EmptyDateMarker, 0}), bdtDateTime,
                   ""},
        ToTextCase{"MemoUpToZero", StoredText("memo"), bdtMemo, "memo"},
        ToTextCase{"WideNarrowed", StoredWide(u"\u0E01x"), bdtWideString, "\xA1x"}),
    [](const auto& info) { return info.param.name; });

// Conversions from text.
struct FromTextCase {
  const char* name;
  std::string text;
  std::uint8_t to;
  Bytes expected;
};

class ConversionFromText : public testing::TestWithParam<FromTextCase> {};

TEST_P(ConversionFromText, GivesTheStoredValue) {
  const FromTextCase& c = GetParam();
  const EngineMemoryBlock block = Convert(StoredText(c.text), bdtString, c.to);
  // Comparing the whole block checks its size as well as its content, so a result of the right
  // value but the wrong width fails.
  EXPECT_EQ(Bytes(block.Bytes(), block.Bytes() + block.Size()), c.expected);
}

// Integers narrower than the parsed number are cut, not refused: 300 - 256 = 44 for a byte, and -1
// becomes the largest cardinal. Surrounding blanks and a leading $ for hexadecimal are accepted. A
// logical becomes 0xFFFF for "true" or "1", and "abc" gives false instead of an error. A blob
// receives the text together with its terminator, here 3 bytes for "ab".
INSTANTIATE_TEST_SUITE_P(
    Rules, ConversionFromText,
    testing::Values(
        FromTextCase{"ByteCut", "300", bdtByte, Stored<std::uint8_t>(44)},
        FromTextCase{"CardinalFromMinusOne", "-1", bdtCardinal, Stored<std::uint32_t>(4294967295u)},
        FromTextCase{"Integer", " 42 ", bdtInteger, Stored<std::int32_t>(42)},
        FromTextCase{"HexInteger", "$FF", bdtInteger, Stored<std::int32_t>(255)},
        FromTextCase{"LargeInt", "9223372036854775807", bdtLargeInt, Stored<std::int64_t>(INT64_MAX)},
        FromTextCase{"Float", "12.5", bdtFloat, Stored(12.5)},
        FromTextCase{"FloatExponent", "-1.5e3", bdtFloat, Stored(-1500.0)},
        FromTextCase{"Single", "0.1", bdtSingle, Stored(0.1f)},
        FromTextCase{"LogicalTrueWord", "true", bdtLogical, Stored<std::uint16_t>(0xFFFF)},
        FromTextCase{"LogicalOne", "1", bdtLogical, Stored<std::uint16_t>(0xFFFF)},
        FromTextCase{"LogicalAnythingElse", "abc", bdtLogical, Stored<std::uint16_t>(0)},
        FromTextCase{"Currency", "1.23456", bdtCurrency, Stored(1.2346)},
        FromTextCase{"Date", "31/12/2024", bdtDate, Stored<std::int32_t>(739251)},
        FromTextCase{"Time", "12:34:56", bdtTime, Stored<std::int32_t>(45'296'000)},
        FromTextCase{"DateTime", "31/12/2024 10:00:00", bdtDateTime,
                     Stored(EngineTimeStamp{739251, 36'000'000})},
        FromTextCase{"Widened", "\xA1", bdtWideString, StoredWide(u"\u0E01")},
        FromTextCase{"BlobKeepsTerminator", "ab", bdtBlob, StoredText("ab")}),
    [](const auto& info) { return info.param.name; });

// Conversions between plain values.
struct PlainCase {
  const char* name;
  Bytes source;
  std::uint8_t from;
  std::uint8_t to;
  Bytes expected;
};

class PlainConversion : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainConversion, GivesTheStoredValue) {
  const PlainCase& c = GetParam();
  const EngineMemoryBlock block = Convert(c.source, c.from, c.to);
  EXPECT_EQ(Bytes(block.Bytes(), block.Bytes() + block.Size()), c.expected);
}

// Narrowing keeps the low bits: -5 gives 251 as a byte and 65531 as a word, and 70000 - 65536
// gives 4464. Fractions are dropped toward zero, so -2.9 gives -2. A time is the remainder of a
// day of 86,400,000 ms with its sign kept: -90,000,000 leaves -3,600,000. A float date carries the
// time as its fraction, so .5 is 43,200,000 ms. A time without a date gets the empty date marker.
// Logical to logical copies the bytes, so 7 stays 7 and is not turned into 0xFFFF.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlainConversion,
    testing::Values(
        PlainCase{"ShortIntToByte", Stored<std::int8_t>(-5), bdtShortInt, bdtByte, Stored<std::uint8_t>(251)},
        PlainCase{"ShortIntToWord", Stored<std::int8_t>(-5), bdtShortInt, bdtWord, Stored<std::uint16_t>(65531)},
        PlainCase{"ShortIntToCardinal", Stored<std::int8_t>(-5), bdtShortInt, bdtCardinal,
                  Stored<std::uint32_t>(4294967291u)},
        PlainCase{"IntegerToSmallInt", Stored<std::int32_t>(70000), bdtInteger, bdtSmallInt,
                  Stored<std::int16_t>(4464)},
        PlainCase{"CardinalToLargeIntZeroExtends", Stored<std::uint32_t>(4294967295u), bdtCardinal,
                  bdtLargeInt, Stored<std::int64_t>(4294967295)},
        PlainCase{"IntegerToDateTime", Stored<std::int32_t>(5), bdtInteger, bdtDateTime,
                  Stored(EngineTimeStamp{5, 0})},
        PlainCase{"IntegerToLogical", Stored<std::int32_t>(-3), bdtInteger, bdtLogical,
                  Stored<std::uint16_t>(0xFFFF)},
        PlainCase{"FloatToIntegerTruncates", Stored(-2.9), bdtFloat, bdtInteger, Stored<std::int32_t>(-2)},
        PlainCase{"FloatToTimeKeepsSign", Stored(-90'000'000.0), bdtFloat, bdtTime,
                  Stored<std::int32_t>(-3'600'000)},
        PlainCase{"FloatToDateTime", Stored(693594.5), bdtFloat, bdtDateTime,
                  Stored(EngineTimeStamp{693594, 43'200'000})},
        PlainCase{"DateTimeToFloat", Stored(EngineTimeStamp{693594, 43'200'000}), bdtDateTime,
                  bdtFloat, Stored(693594.5)},
        PlainCase{"EmptyDateTimeToFloat", Stored(EngineTimeStamp{EmptyDateMarker, 0}), bdtDateTime,
                  bdtFloat, Stored(0.0)},
        PlainCase{"DateTimeToLogical", Stored(EngineTimeStamp{EmptyDateMarker, 0}), bdtDateTime,
                  bdtLogical, Stored<std::uint16_t>(0)},
        PlainCase{"DateTimeToInteger", Stored(EngineTimeStamp{700000, 5}), bdtDateTime, bdtInteger,
                  Stored<std::int32_t>(700000)},
        PlainCase{"DateToTime", Stored<std::int32_t>(-86'400'001), bdtDate, bdtTime,
                  Stored<std::int32_t>(-1)},
        PlainCase{"TimeToDateTime", Stored<std::int32_t>(1000), bdtTime, bdtDateTime,
                  Stored(EngineTimeStamp{EmptyDateMarker, 1000})},
        PlainCase{"EmptyDateToLogical", Stored<std::int32_t>(EmptyDateMarker), bdtDate, bdtLogical,
                  Stored<std::uint16_t>(0)},
        PlainCase{"LogicalToLogicalIsACopy", Stored<std::uint16_t>(7), bdtLogical, bdtLogical,
                  Stored<std::uint16_t>(7)},
        PlainCase{"LogicalToFloat", Stored<std::uint16_t>(0xFFFF), bdtLogical, bdtFloat, Stored(1.0)},
        PlainCase{"CurrencyToInteger", Stored(-3.99), bdtCurrency, bdtInteger, Stored<std::int32_t>(-3)}),
    [](const auto& info) { return info.param.name; });

TEST(PlainConversion, MemoOfKnownSizeBecomesTextWithTerminator) {
  // There is no terminating zero here, so the size of 3 passed below is what stops the read. The
  // result gains the terminator and becomes 4 bytes.
  const Bytes memo{'a', 'b', 'c'};
  const EngineMemoryBlock block = Convert(memo, bdtMemo, bdtString, 3);
  EXPECT_EQ(block.Size(), 4);
  EXPECT_EQ(AsText(block), "abc");
}

TEST(PlainConversion, ExtendedKeepsTheValue) {
  const EngineMemoryBlock extended = Convert(Stored(1234.5625), bdtFloat, bdtExtended);
  EXPECT_EQ(extended.Size(), kExtended80Size);
  // 1234.5625 is 1234 + 9/16, which binary floating point holds exactly. Exact equality is
  // therefore fair here and on the way back to double.
  EXPECT_EQ(LoadExtended80(extended.Bytes()), 1234.5625L);
  // The source is now an engine block and not a byte vector, so the conversion is called directly.
  // The block has to stay alive during the call because only its pointer is passed.
  const EngineMemoryBlock back = ConvertValueBuffer(extended.Bytes(), -1, bdtExtended, bdtFloat);
  EXPECT_EQ(Read<double>(back.Bytes()), 1234.5625);
}

// Failures: 30051 when a rule fails, 30052 when there is no rule.
struct FailureCase {
  const char* name;
  Bytes source;
  std::uint8_t from;
  std::uint8_t to;
  EngineError code;
  std::string message;
};

class ConversionFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ConversionFailure, RaisesWithBothTypeNames) {
  const FailureCase& c = GetParam();
  try {
    Convert(c.source, c.from, c.to);
    FAIL() << "no error";
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), c.code);
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// The cast error means a rule exists but the value does not fit it; the convert error means the
// pair has no rule. Text 2147483648 is one above the largest 32-bit integer and is refused,
// although smaller targets cut their values. A date-time with the empty marker and a time of 5
// fails, while the same marker with time 0 gives an empty text. A blob cannot be converted even to
// itself.
INSTANTIATE_TEST_SUITE_P(
    Rules, ConversionFailure,
    testing::Values(FailureCase{"TextNotANumber", StoredText("abc"), bdtString, bdtInteger,
                                EngineError::CannotCastValue, "Cannot cast from 'STRING' to 'INTEGER'"},
                    FailureCase{"IntegerOutOfRange", StoredText("2147483648"), bdtString, bdtInteger,
                                EngineError::CannotCastValue, "'STRING' to 'INTEGER'"},
                    FailureCase{"FloatWordRefused", StoredText("nan"), bdtString, bdtFloat,
                                EngineError::CannotCastValue, "'STRING' to 'FLOAT'"},
                    FailureCase{"NotADate", StoredText("2024-12-31"), bdtString, bdtDate, EngineError::CannotCastValue,
                                "'STRING' to 'DATE'"},
                    FailureCase{"FloatBeyondLargeInt", Stored(1e300), bdtFloat, bdtInteger,
                                EngineError::CannotCastValue, "'FLOAT' to 'INTEGER'"},
                    FailureCase{"DateTimeWithoutDate", Stored(EngineTimeStamp{EmptyDateMarker, 5}), bdtDateTime,
                                bdtString, EngineError::CannotCastValue, "'DATETIME' to 'STRING'"},
                    FailureCase{"IntegerToBlob", Stored<std::int32_t>(1), bdtInteger, bdtBlob,
                                EngineError::CannotConvertValue, "Cannot cast from 'INTEGER' to 'BLOB'"},
                    FailureCase{"LogicalToCurrency", Stored<std::uint16_t>(1), bdtLogical, bdtCurrency,
                                EngineError::CannotConvertValue, "'LOGICAL' to 'CURRENCY'"},
                    FailureCase{"BlobToString", StoredText("x"), bdtBlob, bdtString, EngineError::CannotConvertValue,
                                "'BLOB' to 'STRING'"},
                    FailureCase{"BlobToItself", StoredText("x"), bdtBlob, bdtBlob, EngineError::CannotConvertValue,
                                "'BLOB' to 'BLOB'"},
                    FailureCase{"TextToMemo", StoredText("x"), bdtString, bdtMemo, EngineError::CannotConvertValue,
                                "'STRING' to 'MEMO'"},
                    FailureCase{"ToUntyped", Stored<std::int32_t>(1), bdtInteger, bdtNone,
                                EngineError::CannotConvertValue, "'INTEGER' to 'Unknown'"}),
    [](const auto& info) { return info.param.name; });

// A conversion whose result gets no block produced nothing (30052); it is not a value that
// fails to convert (30051).
TEST(ConversionFailure, NoBlockForTheResultRaises30052) {
  // Each of these conversions has a rule and a convertible value, so the missing result block is
  // the only reason left for the error.
  struct Case {
    const char* name;
    Bytes source;
    std::uint8_t from;
    std::uint8_t to;
  };
  const Case cases[] = {
      {"IntegerToText", Stored<std::int32_t>(5), bdtInteger, bdtString},
      {"TextToInteger", StoredText("5"), bdtString, bdtInteger},
      {"FloatToExtended", Stored(1.5), bdtFloat, bdtExtended},
      {"TextWidened", StoredText("a"), bdtString, bdtWideString},
  };
  // The limit belongs to the shared memory manager. The old value is read when the guard is
  // created, before the limit changes, and the destructor puts it back however the test ends;
  // otherwise later tests would fail to get memory.
  struct MemoryLimitGuard {
    std::int32_t saved = EngineMemoryManager.MemoryLimit();
    ~MemoryLimitGuard() { EngineMemoryManager.SetMemoryLimit(saved); }
  } guard;
  // Set after the sources are built and just before the conversions, so that each of them finds no
  // room for its result.
  EngineMemoryManager.SetMemoryLimit(1);
  for (const Case& c : cases)
    EXPECT_EQ(CodeOf([&] { Convert(c.source, c.from, c.to); }), EngineError::CannotConvertValue) << c.name;
}

// Float text is parsed with a point whatever the separator, but written with the regional one.
// Currency uses the regional separator both ways: 1.25 is written "1,25" and "3,5" is read as 3.5.
TEST(RegionalSettings, FloatTextIsReadWithAPointAndWrittenRegionally) {
  RegionalSettingsGuard guard;
  EngineFormatSettings().DecimalSeparator = ',';
  const EngineMemoryBlock parsed = Convert(StoredText("12.5"), bdtString, bdtFloat);
  EXPECT_EQ(Read<double>(parsed.Bytes()), 12.5);
  EXPECT_EQ(AsText(Convert(Stored(12.5), bdtFloat, bdtString)), "12,5");
  EXPECT_EQ(AsText(Convert(Stored(1.25), bdtCurrency, bdtString)), "1,25");
  const EngineMemoryBlock amount = Convert(StoredText("3,5"), bdtString, bdtCurrency);
  EXPECT_EQ(Read<double>(amount.Bytes()), 3.5);
}

TEST(RegionalSettings, DatesFollowTheShortDateFormat) {
  // The guard has to exist before the first change, since it saves the settings as it finds them.
  // Leftover settings would make "2024-12-31" a valid date, and the failure table expects that
  // text to be refused.
  RegionalSettingsGuard guard;
  EngineFormatSettings().ShortDateFormat = "yyyy-mm-dd";
  EngineFormatSettings().DateSeparator = '-';
  EXPECT_EQ(AsText(Convert(Stored<std::int32_t>(739251), bdtDate, bdtString)), "2024-12-31");
  const EngineMemoryBlock day = Convert(StoredText("2024-12-31"), bdtString, bdtDate);
  EXPECT_EQ(Read<std::int32_t>(day.Bytes()), 739251);
}

// An integer stored into an integer field of another width holds what converting it gives,
// cut to the field's width alike.
TEST(IntegerIntoIntegerField, StoresWhatTheConversionGives) {
  const AdvancedFieldType fieldTypes[] = {aftShortInt, aftSmallInt, aftInteger, aftLargeInt,
                                          aftByte,     aftWord,     aftCardinal};
  // The values straddle the field widths: 127 and -129 around the signed byte, 70000 beyond 16
  // bits, 2^40 beyond 32 bits, and the smallest 64-bit number, whose low bytes are all zero.
  const std::int64_t values[] = {0, 1, -1, 127, -129, 70000, -70000, std::int64_t{1} << 40,
                                 std::numeric_limits<std::int64_t>::min()};
  for (const AdvancedFieldType fieldType : fieldTypes) {
    TLDBFieldDefs fields;
    TLDBFieldDef& field = fields.AddFieldDef();
    field.Name = "n";
    field.SetDataType(fieldType, 0);
    // Done once the field has its type, and before the record size and the field's offset are used
    // below.
    fields.CalculateOffsets();
    for (const std::int64_t value : values) {
      TLDBVariant source;
      source.SetAsLargeInt(value);
      // The 0xAA fill makes a byte the store forgot visible. In a zeroed record it could pass for
      // a correct zero.
      std::vector<std::uint8_t> record(static_cast<std::size_t>(fields.GetRecordSize()), 0xAA);
      StoreFieldValue(source, field, 0, record.data());
      // The 64-bit value itself is the source buffer. For a 16-bit field 70000 gives 4464 here,
      // and the store has to write the same bytes.
      const EngineMemoryBlock expected = ConvertValueBuffer(&value, -1, bdtLargeInt, field.BaseType);
      SCOPED_TRACE(std::to_string(fieldType) + " <- " + std::to_string(value));
      EXPECT_FALSE(IsFieldNull(0, record.data()));
      EXPECT_EQ(std::memcmp(record.data() + field.MemoryOffset, expected.Bytes(),
                            static_cast<std::size_t>(field.MemoryDataSize)),
                0);
    }
  }
}

// A value of another type is stored as the variant's own conversion of it would be stored:
// numbers converted in place, everything else through a converted copy.
TEST(ValueIntoFieldOfAnotherType, StoresWhatTheVariantsConversionGives) {
  std::vector<TLDBVariant> sources(8);
  sources[0].SetAsLargeInt(1234567);
  sources[1].SetAsInteger(-5);
  sources[2].SetAsDouble(12.75);
  sources[3].SetAsSingle(2.5F);
  sources[4].SetAsCurrency(-3.5);
  sources[5].SetAsString("42");
  sources[6].SetAsString("");
  sources[7].SetAsSmallInt(300);
  // Only the string type takes a length; the other types have a fixed width and pass 0.
  const std::pair<AdvancedFieldType, std::int32_t> fieldTypes[] = {
      {aftSmallInt, 0}, {aftInteger, 0}, {aftLargeInt, 0},  {aftByte, 0},     {aftSingle, 0},
      {aftFloat, 0},    {aftExtended, 0}, {aftCurrency, 0}, {aftString, 10}, {aftLogical, 0}};
  for (const auto& [fieldType, size] : fieldTypes) {
    TLDBFieldDefs fields;
    TLDBFieldDef& field = fields.AddFieldDef();
    field.Name = "v";
    field.SetDataType(fieldType, size);
    fields.CalculateOffsets();
    for (std::size_t i = 0; i < sources.size(); ++i) {
      SCOPED_TRACE(std::to_string(fieldType) + " <- source " + std::to_string(i));
      std::vector<std::uint8_t> record(static_cast<std::size_t>(fields.GetRecordSize()), 0xAA);
      // Both records start with the same fill, so comparing them whole also catches a store that
      // writes outside its field.
      std::vector<std::uint8_t> expected(record);
      // A copy is converted, because the source has to reach the store below in its original type
      // and is used again for the next field type.
      TLDBVariant converted = sources[i];
      std::int32_t conversionError = 0;
      try {
        converted.ConvertTo(field.BaseType);
      } catch (const ELDBException& e) {
        // A failed conversion is a valid outcome for some pairs. Its code is kept, with 0 for
        // success, and compared with the code of the direct store, so both routes must fail alike
        // or succeed alike.
        conversionError = e.NativeError();
      }
      std::int32_t storeError = 0;
      try {
        StoreFieldValue(sources[i], field, 0, record.data());
      } catch (const ELDBException& e) {
        storeError = e.NativeError();
      }
      EXPECT_EQ(storeError, conversionError);
      // After a matching failure there is no converted value to store, so the records are not
      // compared.
      if (conversionError != 0) continue;
      // The converted copy already has the field's base type, which makes this the reference for
      // the direct store of the unconverted source.
      StoreFieldValue(converted, field, 0, expected.data());
      EXPECT_EQ(record, expected);
    }
  }
}

}  // namespace
}  // namespace ldb
