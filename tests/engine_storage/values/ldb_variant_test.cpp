/*
 * Runs one engine value, TLDBVariant, through its state changes, conversions, stream format,
 * arithmetic, comparison and exchange with the dataset's variant. A typical test builds a value
 * through a setter, applies one operation and reads type, null state, size and content back, since
 * an operation can get the number right and still lose the type or the storage. CodeOf turns a
 * raised engine error into a code to compare. Two concerns recur: whether a value owns its bytes
 * or refers to a caller's buffer, and whether the shared EngineMemoryManager counter returns to
 * where it started.
 */
#include "dbengine/storage/values/ldb_variant.h"

#include <gtest/gtest.h>

#include <type_traits>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "value_test_support.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using namespace testing_support;


// The variant starts without a type, so the setter gives it bdtInteger; a variant typed beforehand
// would keep its own type and convert the number instead.
TLDBVariant IntegerValue(std::int32_t value) {
  TLDBVariant v;
  v.SetAsInteger(value);
  return v;
}

TLDBVariant StringValue(std::string_view text) {
  TLDBVariant v;
  v.SetAsString(text);
  return v;
}

TEST(VariantState, NewValueIsNull) {
  TLDBVariant v(bdtInteger);
  EXPECT_TRUE(v.IsNull());
  EXPECT_EQ(v.DataType(), bdtInteger);
  EXPECT_EQ(CodeOf([&] { v.AsInteger(); }), EngineError::ValueIsNull);
}

TEST(VariantState, SettersKeepTheTypeOfATypedValue) {
  TLDBVariant integer(bdtInteger);
  // Empty text stored into an integer means null and is no cast error, and the type stays
  // bdtInteger. Text that is not a number raises CannotCastValue and leaves the value null as it
  // was.
  integer.SetAsString("");
  EXPECT_TRUE(integer.IsNull());
  EXPECT_EQ(integer.DataType(), bdtInteger);
  EXPECT_EQ(CodeOf([&] { integer.SetAsString("abc"); }), EngineError::CannotCastValue);
  EXPECT_TRUE(integer.IsNull());

  TLDBVariant text(bdtString);
  text.SetAsInteger(5);
  EXPECT_EQ(text.DataType(), bdtString);
  EXPECT_EQ(text.DataSize(), 2);
  EXPECT_EQ(text.AsString(), "5");

  TLDBVariant wide;
  // U+0100 has a zero low byte. Code that looked for the end of wide text byte by byte would stop
  // at once on a little-endian machine and take the value for null.
  wide.SetAsWideString(u"\u0100");
  EXPECT_FALSE(wide.IsNull());
  EXPECT_EQ(wide.DataType(), bdtWideString);
  EXPECT_EQ(wide.GetStringLength(), 1);
}

// Text is stored up to its first terminator, whatever follows it; no characters before it
// leave the value null.
TEST(VariantState, TextIsStoredUpToItsFirstTerminator) {
  // Expected results for one stored text. dataSize is in bytes with the terminator, length in
  // characters without it: "ab\0cd" keeps "ab", so 3 and 2, and the wide "a\0b" keeps one
  // character in 4 bytes. A text that starts with a terminator gives size 0 and length -1, yet the
  // type is still set.
  struct Case {
    const char* name;
    std::function<void(TLDBVariant&)> store;
    std::uint8_t type;
    bool null;
    std::int32_t dataSize;
    std::int32_t length;
  };
  const Case cases[] = {
      {"NarrowWithZeroInside", [](auto& v) { v.SetAsString(std::string("ab\0cd", 5)); },
       bdtString, false, 3, 2},
      {"NarrowStartingWithZero", [](auto& v) { v.SetAsString(std::string("\0x", 2)); },
       bdtString, true, 0, -1},
      {"WideWithZeroInside", [](auto& v) { v.SetAsWideString(std::u16string(u"a\0b", 3)); },
       bdtWideString, false, 4, 1},
      {"WideStartingWithZero", [](auto& v) { v.SetAsWideString(std::u16string(u"\0b", 2)); },
       bdtWideString, true, 0, -1},
      // A zero high byte is not a terminator of wide text.
      {"WideLowByteZero", [](auto& v) { v.SetAsWideString(u"\u0100\u0E00"); }, bdtWideString,
       false, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLDBVariant v;
    c.store(v);
    EXPECT_EQ(v.DataType(), c.type);
    EXPECT_EQ(v.IsNull(), c.null);
    EXPECT_EQ(v.DataSize(), c.dataSize);
    EXPECT_EQ(v.GetStringLength(), c.length);
  }
}

TEST(VariantState, NullValueReusesItsBlock) {
  TLDBVariant v = IntegerValue(3);
  // The address is taken before SetNull so that the comparison below can show the same storage in
  // use again: clearing marks the value null without giving up its room.
  const std::uint8_t* block = v.Data();
  v.SetNull();
  EXPECT_TRUE(v.IsNull());
  v.SetAsInteger(7);
  EXPECT_EQ(v.Data(), block);
  EXPECT_EQ(v.AsInteger(), 7);
}

TEST(VariantState, GetDataChecksTheBufferSize) {
  const TLDBVariant v = IntegerValue(9);
  std::uint8_t small[2];
  // An integer needs 4 bytes, so a stated buffer size of 2 is refused. A size of -1 turns the
  // check off, and then the caller must provide enough room itself.
  EXPECT_EQ(CodeOf([&] { v.GetData(small, 2); }), EngineError::BufferSizeExceeded);
  std::int32_t out = 0;
  EXPECT_TRUE(v.GetData(&out, -1));
  EXPECT_EQ(out, 9);
  TLDBVariant emptyText;
  emptyText.SetData("", 1, bdtString, true);
  char c = 'x';
  EXPECT_FALSE(emptyText.GetData(&c, -1));
}

TEST(VariantState, ReferenceAndCopy) {
  std::int32_t record = 41;
  TLDBVariant reference;
  // With false as the last argument the variant keeps the address of record and no bytes of its
  // own. The change to 42 is therefore seen through it, and record must outlive the reference.
  reference.SetData(&record, 4, bdtInteger, false);
  EXPECT_TRUE(reference.IsReference());
  record = 42;
  EXPECT_EQ(reference.AsInteger(), 42);

  TLDBVariant copy;
  // The true asks for a copy of the bytes even though the source is a reference. The copy takes
  // the 42 present at this moment, so the later 43 does not reach it.
  copy.Assign(reference, true);
  record = 43;
  EXPECT_FALSE(copy.IsReference());
  EXPECT_EQ(copy.AsInteger(), 42);

  TLDBVariant nothing;
  nothing.SetData(nullptr, 4, bdtInteger, false);
  EXPECT_TRUE(nothing.IsNull());
}

TEST(VariantState, CopiesIntoOneVariantKeepEachValueAndType) {
  // A variant copied into again and again, with values of the size it holds and others.
  TLDBVariant target;
  TLDBVariant number;
  number.SetAsInteger(7);
  target.Assign(number, true);
  TLDBVariant single;
  const float half = 0.5F;
  single.SetData(&half, 4, bdtSingle, true);  // the same size, another type
  // Both values take 4 bytes, so a copy could reuse the room and forget the type; the 0.5 would
  // then be read as an integer. The check on number shows that target did not share storage with
  // its first source.
  target.Assign(single, true);
  EXPECT_EQ(target.DataType(), bdtSingle);
  EXPECT_DOUBLE_EQ(target.AsDouble(), 0.5);
  EXPECT_EQ(number.AsInteger(), 7);

  std::int32_t record = 9;
  TLDBVariant reference;
  reference.SetData(&record, 4, bdtInteger, false);
  target.Assign(reference, true);
  record = 10;
  EXPECT_FALSE(target.IsReference());
  EXPECT_EQ(target.AsInteger(), 9);
  target.Assign(TLDBVariant(bdtInteger), true);
  EXPECT_TRUE(target.IsNull());
  target.Assign(StringValue("abc"), true);
  EXPECT_EQ(target.AsString(), "abc");
  target.Assign(StringValue("xyz"), true);
  EXPECT_EQ(target.AsString(), "xyz");
}

// Numbers and short texts are copied, converted and read without a block of the memory
// manager; what they hold stays right through moves and copies of the value.
TEST(VariantState, SmallValuesTakeNoBlock) {
  // The counter is compared with this starting value while the variants are still alive, at the
  // end of the inner scope. Comparing after they are gone would also pass if blocks had been taken
  // and given back.
  const std::int64_t before = EngineMemoryManager.AllocatedBytes();
  {
    std::int32_t record = 41;
    TLDBVariant reference;
    reference.SetData(&record, 4, bdtInteger, false);
    TLDBVariant copy;
    copy.Assign(reference, true);
    record = 0;
    EXPECT_EQ(copy.AsLargeInt(), 41);   // converted while read
    EXPECT_DOUBLE_EQ(copy.AsDouble(), 41.0);
    copy.ConvertTo(bdtLargeInt);
    EXPECT_EQ(copy.DataType(), bdtLargeInt);
    EXPECT_EQ(copy.DataSize(), 8);
    copy.Add(IntegerValue(1));
    EXPECT_EQ(copy.AsLargeInt(), 42);
    TLDBVariant moved(std::move(copy));
    EXPECT_EQ(moved.AsLargeInt(), 42);
    std::vector<TLDBVariant> values;
    // The vector grows as it is filled and relocates its elements. A value whose bytes lie inside
    // the object must point at its new inside afterwards, or the read of element 7 would go to the
    // old place. "code 19" with its terminator is 8 bytes, the longest text here.
    for (int i = 0; i < 20; ++i) values.push_back(StringValue("code " + std::to_string(i)));
    EXPECT_EQ(values[7].AsString(), "code 7");  // after the vector moved its values
    moved = values[19];
    EXPECT_EQ(moved.AsString(), "code 19");
    EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), before);
  }
  // A long text still gets a block of its own, and gives it back.
  {
    const std::string longText(100, 'x');
    TLDBVariant text = StringValue(longText);
    EXPECT_GT(EngineMemoryManager.AllocatedBytes(), before);
    TLDBVariant moved(std::move(text));
    EXPECT_EQ(moved.AsString(), longText);
    moved = StringValue("short");
    EXPECT_EQ(moved.AsString(), "short");
  }
  EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), before);
}

// A value copied from data it refers to in its own storage keeps the bytes, of any size.
TEST(VariantState, CopiesOfItsOwnDataKeepTheBytes) {
  for (const std::string& text : {std::string("abc"), std::string(60, 'y')}) {
    TLDBVariant owner = StringValue(text);
    TLDBVariant reference;
    reference.Assign(owner, false);
    // The source points into the storage of the target. An assignment that freed or overwrote its
    // old data before copying would read bytes already lost, so the source bytes have to be taken
    // first.
    owner.Assign(reference, true);
    EXPECT_EQ(owner.AsString(), text);
    // Source and target are the same object here. It refers to owner's bytes before the call and
    // must hold its own copy after it, so an early return on self-assignment would leave it a
    // reference.
    reference.Assign(reference, true);  // a reference made to own its data
    EXPECT_FALSE(reference.IsReference());
    EXPECT_EQ(reference.AsString(), text);
  }
}

// An integer copied into a value that owns a block (a long text) takes the value's own room,
// gives the block back and keeps the number after its source changed.
TEST(VariantState, IntegerCopiesIntoAValueWithABlockGiveTheBlockBack) {
  struct IntegerCase {
    std::int32_t size;
    std::uint8_t type;
    std::int64_t number;
  };
  const std::int64_t before = EngineMemoryManager.AllocatedBytes();
  for (const IntegerCase& c : {IntegerCase{4, bdtInteger, -70000}, IntegerCase{8, bdtLargeInt, 5000000000}}) {
    SCOPED_TRACE(c.size);
    TLDBVariant target = StringValue(std::string(100, 'x'));
    alignas(8) std::uint8_t record[8] = {};
    const auto narrow = static_cast<std::int32_t>(c.number);
    // The source imitates raw record data, so 4 bytes must come from a 32-bit copy of the number
    // and 8 bytes from the number itself. narrow is computed in both cases; 5000000000 does not
    // fit it, but there it is not used.
    std::memcpy(record, c.size == 4 ? static_cast<const void*>(&narrow) : &c.number, static_cast<std::size_t>(c.size));
    target.SetData(record, c.size, c.type, true);
    // Wiping the source proves the copy: a variant still referring to record would read 0 now.
    std::memset(record, 0, sizeof record);
    EXPECT_FALSE(target.IsReference());
    EXPECT_EQ(target.DataType(), c.type);
    EXPECT_EQ(target.DataSize(), c.size);
    EXPECT_EQ(target.AsLargeInt(), c.number);
    EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), before);
  }
}

// A getter of another numeric type converts in place: every width of the asked type reads
// the whole number, and the bytes past a narrower one stay zero.
TEST(VariantState, NumericGettersConvertEveryWidth) {
  struct Case {
    const char* name;
    std::function<void(TLDBVariant&)> set;
    std::int64_t integer;
  };
  // The numbers are picked so that some fit a narrower type and some do not: 200 fits a byte but
  // not a signed one, 60000 a word but not a smallint, 5000000000 no 32-bit type.
  const std::vector<Case> cases = {
      {"shortint", [](TLDBVariant& v) { v.SetDataType(bdtShortInt); v.SetAsShortInt(-5); }, -5},
      {"smallint", [](TLDBVariant& v) { v.SetDataType(bdtSmallInt); v.SetAsSmallInt(-300); }, -300},
      {"integer", [](TLDBVariant& v) { v.SetDataType(bdtInteger); v.SetAsInteger(-70000); }, -70000},
      {"largeint", [](TLDBVariant& v) { v.SetDataType(bdtLargeInt); v.SetAsLargeInt(5000000000); }, 5000000000},
      {"byte", [](TLDBVariant& v) { v.SetDataType(bdtByte); v.SetAsByte(200); }, 200},
      {"word", [](TLDBVariant& v) { v.SetDataType(bdtWord); v.SetAsWord(60000); }, 60000},
      {"cardinal", [](TLDBVariant& v) { v.SetDataType(bdtCardinal); v.SetAsCardinal(4000000000u); }, 4000000000},
  };
  for (const Case& c : cases) {
    TLDBVariant value;
    c.set(value);
    EXPECT_EQ(value.AsLargeInt(), c.integer) << c.name;
    EXPECT_EQ(value.AsDouble(), static_cast<double>(c.integer)) << c.name;
    EXPECT_EQ(value.AsSingle(), static_cast<float>(c.integer)) << c.name;
    EXPECT_EQ(value.AsCurrency(), static_cast<double>(c.integer)) << c.name;
    if (c.integer >= -32768 && c.integer <= 32767) {
      EXPECT_EQ(value.AsSmallInt(), c.integer) << c.name;
      EXPECT_EQ(value.AsInteger(), c.integer) << c.name;
    }
    if (c.integer >= 0 && c.integer <= 255) {
      EXPECT_EQ(value.AsByte(), c.integer) << c.name;
    }
    // An integer asked for at any width keeps the low bits, as integer arithmetic wraps.
    EXPECT_EQ(value.AsShortInt(), static_cast<std::int8_t>(c.integer)) << c.name;
    // Cutting works as a C++ cast does: 60000 becomes 60000 - 65536 = -5536, and -70000 becomes
    // -70000 + 65536 = -4464. Nothing is raised for a number that does not fit, so a caller that
    // needs the range checked must do it before asking.
    EXPECT_EQ(value.AsSmallInt(), static_cast<std::int16_t>(c.integer)) << c.name;
    EXPECT_EQ(value.AsInteger(), static_cast<std::int32_t>(c.integer)) << c.name;
    EXPECT_EQ(value.AsByte(), static_cast<std::uint8_t>(c.integer)) << c.name;
    EXPECT_EQ(value.AsWord(), static_cast<std::uint16_t>(c.integer)) << c.name;
    EXPECT_EQ(value.AsCardinal(), static_cast<std::uint32_t>(c.integer)) << c.name;
  }
  TLDBVariant nullInteger;
  nullInteger.Clear(bdtInteger);
  EXPECT_ANY_THROW(nullInteger.AsLargeInt()) << "a null has no integer to give";
  TLDBVariant real;
  real.SetDataType(bdtFloat);
  real.SetAsDouble(-1.25);
  EXPECT_EQ(real.AsSingle(), -1.25f);
  EXPECT_EQ(real.AsCurrency(), -1.25);
  TLDBVariant single;
  single.SetDataType(bdtSingle);
  single.SetAsSingle(2.5f);
  EXPECT_EQ(single.AsDouble(), 2.5);
}

TEST(VariantState, SetDataTypeFallsBackToANullOfTheNewType) {
  TLDBVariant v = StringValue("abc");
  // Changing the type tries to convert what is there. "abc" gives no integer, and instead of
  // raising, the call leaves a null of the asked type; "12" converts and keeps its number.
  // SetAsString on an integer value differs from this, as it raises for "abc".
  v.SetDataType(bdtInteger);
  EXPECT_TRUE(v.IsNull());
  EXPECT_EQ(v.DataType(), bdtInteger);
  TLDBVariant n = StringValue("12");
  n.SetDataType(bdtInteger);
  EXPECT_EQ(n.AsInteger(), 12);
}

TEST(VariantState, MemoToStringGainsATerminator) {
  const char memo[3] = {'a', 'b', 'c'};
  TLDBVariant v;
  // Memo data has no terminator, and this one refers to three bytes of a caller's array. A string
  // needs a fourth byte, which cannot be written into that array, so the conversion has to move
  // the text into storage of the variant; hence the size 4 and the lost reference.
  v.SetData(memo, 3, bdtMemo, false);
  v.ConvertTo(bdtString);
  EXPECT_EQ(v.DataType(), bdtString);
  EXPECT_EQ(v.DataSize(), 4);
  EXPECT_EQ(v.Data()[3], 0);
  EXPECT_FALSE(v.IsReference());
  EXPECT_EQ(v.AsString(), "abc");
}

// A MEMO value is not terminated: comparing and converting it must stop at its size, even
// when the bytes after it are not zero (here the rest of a record buffer).
TEST(VariantState, MemoIsReadOnlyUpToItsSize) {
  const char record[] = {'1', '2', 'x', 'y', 'z', '9'};
  TLDBVariant memo;
  // The memo is "12" with 'x' directly behind it. Reading to the next zero would run past the memo
  // and off the array, as no zero is there.
  memo.SetData(record, 2, bdtMemo, false);
  TLDBVariant text;
  text.SetAsString("12");
  EXPECT_EQ(memo.Compare(text, false, false, false), cmpEqual);
  EXPECT_EQ(text.Compare(memo, false, false, false), cmpEqual);
  TLDBVariant otherMemo;
  otherMemo.SetData(record, 3, bdtMemo, false);
  EXPECT_EQ(memo.Compare(otherMemo, false, false, false), cmpLess);
  EXPECT_EQ(memo.AsInteger(), 12);
  EXPECT_EQ(memo.AsString(), "12");
}

static_assert(std::has_virtual_destructor_v<TLDBVariant>,
              "values are extended by field and parameter classes and deleted through the base");

// Every accessor's value survives a store and a read, and a round trip through a stream.
struct RoundTripCase {
  const char* name;
  std::function<void(TLDBVariant&)> store;
  std::function<void(const TLDBVariant&)> check;
  std::uint8_t type;
};

class VariantRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(VariantRoundTrip, StoresReadsAndStreams) {
  const RoundTripCase& c = GetParam();
  TLDBVariant v;
  c.store(v);
  EXPECT_EQ(v.DataType(), c.type);
  c.check(v);

  TLDBMemoryStream stream;
  v.SaveToStream(stream);
  // Writing leaves the position at the end, so it goes back to 0 before loading; without that the
  // first read would find no bytes.
  stream.SetPosition(0);
  TLDBVariant loaded;
  loaded.LoadFromStream(stream);
  EXPECT_EQ(loaded.DataType(), c.type);
  EXPECT_EQ(loaded.DataSize(), v.DataSize());
  c.check(loaded);
  // The blob's check looks at the size alone, so the raw bytes are compared as well and a change
  // in the stored form shows for any type.
  EXPECT_EQ(Bytes(loaded.Data(), loaded.Data() + loaded.DataSize()),
            Bytes(v.Data(), v.Data() + v.DataSize()));
}

INSTANTIATE_TEST_SUITE_P(
    Accessors, VariantRoundTrip,
    testing::Values(
        RoundTripCase{"ShortInt", [](auto& v) { v.SetAsShortInt(-100); },
                      [](const auto& v) { EXPECT_EQ(v.AsShortInt(), -100); }, bdtShortInt},
        RoundTripCase{"SmallInt", [](auto& v) { v.SetAsSmallInt(-30000); },
                      [](const auto& v) { EXPECT_EQ(v.AsSmallInt(), -30000); }, bdtSmallInt},
        RoundTripCase{"Integer", [](auto& v) { v.SetAsInteger(INT32_MIN); },
                      [](const auto& v) { EXPECT_EQ(v.AsInteger(), INT32_MIN); }, bdtInteger},
        RoundTripCase{"LargeInt", [](auto& v) { v.SetAsLargeInt(INT64_MAX); },
                      [](const auto& v) { EXPECT_EQ(v.AsLargeInt(), INT64_MAX); }, bdtLargeInt},
        RoundTripCase{"Byte", [](auto& v) { v.SetAsByte(250); },
                      [](const auto& v) { EXPECT_EQ(v.AsByte(), 250); }, bdtByte},
        RoundTripCase{"Word", [](auto& v) { v.SetAsWord(65000); },
                      [](const auto& v) { EXPECT_EQ(v.AsWord(), 65000); }, bdtWord},
        RoundTripCase{"Cardinal", [](auto& v) { v.SetAsCardinal(4000000000u); },
                      [](const auto& v) { EXPECT_EQ(v.AsCardinal(), 4000000000u); }, bdtCardinal},
        RoundTripCase{"String", [](auto& v) { v.SetAsString("\xA1\xA2 abc"); },
                      [](const auto& v) { EXPECT_EQ(v.AsString(), "\xA1\xA2 abc"); }, bdtString},
        RoundTripCase{"WideString", [](auto& v) { v.SetAsWideString(u"\u0E01\u0E02"); },
                      [](const auto& v) { EXPECT_EQ(v.AsWideString(), u"\u0E01\u0E02"); },
                      bdtWideString},
        RoundTripCase{"Single", [](auto& v) { v.SetAsSingle(0.25f); },
                      [](const auto& v) { EXPECT_EQ(v.AsSingle(), 0.25f); }, bdtSingle},
        RoundTripCase{"Double", [](auto& v) { v.SetAsDouble(-1.0 / 3); },
                      [](const auto& v) { EXPECT_EQ(v.AsDouble(), -1.0 / 3); }, bdtFloat},
        RoundTripCase{"Extended", [](auto& v) { v.SetAsExtended(1e300L); },
                      [](const auto& v) { EXPECT_EQ(v.AsExtended(), 1e300L); }, bdtExtended},
        RoundTripCase{"Date", [](auto& v) { v.SetAsDate(45657.0); },
                      [](const auto& v) {
                        EXPECT_EQ(v.AsDate(), 45657.0);
                        // The integer form of a date counts from an earlier start: 45657 + 693594
                        // = 739251. The same distance gives the day of the time stamp in the
                        // date-time case.
                        EXPECT_EQ(v.AsDateInt(), 739251);
                      },
                      bdtDate},
        RoundTripCase{"Time", [](auto& v) { v.SetAsTime(0.75); },
                      [](const auto& v) {
                        EXPECT_EQ(v.AsTime(), 0.75);
                        // Time is a fraction of a day in one form and milliseconds in the other:
                        // 0.75 * 86,400,000 = 64,800,000.
                        EXPECT_EQ(v.AsTimeInt(), 64'800'000);
                      },
                      bdtTime},
        RoundTripCase{"DateTime", [](auto& v) { v.SetAsDateTime(45657.5); },
                      [](const auto& v) {
                        EXPECT_EQ(v.AsDateTime(), 45657.5);
                        EXPECT_EQ(v.AsTimeStamp(), (EngineTimeStamp{739251, 43'200'000}));
                      },
                      bdtDateTime},
        RoundTripCase{"Boolean", [](auto& v) { v.SetAsBoolean(true); },
                      [](const auto& v) {
                        EXPECT_TRUE(v.AsBoolean());
                        // True is stored as 0xFF and not as 1, so code that reads the raw byte may
                        // not compare it with 1.
                        EXPECT_EQ(v.Data()[0], 0xFF);
                      },
                      bdtLogical},
        RoundTripCase{"Currency", [](auto& v) { v.SetAsCurrency(12.3456); },
                      [](const auto& v) { EXPECT_EQ(v.AsCurrency(), 12.3456); }, bdtCurrency},
        RoundTripCase{"Blob", [](auto& v) { v.SetData("\x01\x00\x02", 3, bdtBlob, true); },
                      [](const auto& v) { EXPECT_EQ(v.DataSize(), 3); }, bdtBlob}),
    [](const auto& info) { return info.param.name; });

TEST(VariantStream, NullValueIsTwoBytes) {
  TLDBVariant v(bdtInteger);
  TLDBMemoryStream stream;
  v.SaveToStream(stream);
  // A null is written as its type and a null flag, with no size or data after them, so loading it
  // can still restore the type.
  ASSERT_EQ(stream.GetSize(), 2);
  EXPECT_EQ(stream.Memory()[0], 7);
  EXPECT_EQ(stream.Memory()[1], 255);
  stream.SetPosition(0);
  TLDBVariant loaded = IntegerValue(5);
  loaded.LoadFromStream(stream);
  EXPECT_TRUE(loaded.IsNull());
  EXPECT_EQ(loaded.DataType(), bdtInteger);
}

TEST(VariantStream, ValueWithoutDataIsSavedAsNull) {
  TLDBVariant v;
  v.SetData(nullptr, 4, bdtInteger, false);
  TLDBMemoryStream stream;
  v.SaveToStream(stream);
  EXPECT_EQ(stream.GetSize(), 2);
}

TEST(VariantStream, ShortReadsRaiseTheStepsCode) {
  const TLDBVariant v = IntegerValue(5);
  TLDBMemoryStream full;
  v.SaveToStream(full);
  // The full form is type (1 byte), null flag (1), size (4) and data (4). Each cut ends just where
  // one of these parts should start: 0 before the type, 1 before the flag, 2 before the size, 6
  // before the data. The distinct codes tell a caller how far the stream got.
  for (std::int64_t cut : {0, 1, 2, 6}) {
    TLDBMemoryStream stream;
    stream.Write(full.Memory(), static_cast<std::int32_t>(cut));
    stream.SetPosition(0);
    TLDBVariant loaded;
    EXPECT_EQ(CodeOf([&] { loaded.LoadFromStream(stream); }), cut == 0   ? EngineError::CannotReadValueType
                                                              : cut == 1 ? EngineError::CannotReadValueNullFlag
                                                              : cut == 2 ? EngineError::CannotReadValueSize
                                                                         : EngineError::CannotReadValueData);
  }
}

// A stored size that no block can have is refused by the memory manager, as any allocation.
TEST(VariantStream, ImpossibleSizesAreRefused) {
  struct Case {
    std::int32_t size;
    EngineError code;
  };
  for (const Case& c : {Case{0, EngineError::CannotAllocateZeroBytes}, Case{-5, EngineError::AllocationFailed}}) {
    TLDBMemoryStream stream;
    // A header made by hand: type, then 0 for not null, then a 4-byte size and no data. The load
    // must fail while it gets room for the data, before it could notice that the data is absent.
    const std::uint8_t head[2] = {bdtInteger, 0};
    stream.Write(head, 2);
    stream.Write(&c.size, 4);
    stream.SetPosition(0);
    TLDBVariant loaded;
    EXPECT_EQ(CodeOf([&] { loaded.LoadFromStream(stream); }), c.code) << c.size;
  }
}

// Arithmetic.
TEST(VariantArithmetic, AddFollowsTheNullAndTypeRules) {
  TLDBVariant nullPlus;
  // A null on the left takes over type and value of the other side, while an integer plus null
  // becomes null. Text differs again: adding a null leaves "ab" as it was. So the order of the
  // operands matters.
  nullPlus.Add(IntegerValue(5));
  EXPECT_EQ(nullPlus.DataType(), bdtInteger);
  EXPECT_EQ(nullPlus.AsInteger(), 5);

  TLDBVariant plusNull = IntegerValue(5);
  plusNull.Add(TLDBVariant(bdtInteger));
  EXPECT_TRUE(plusNull.IsNull());

  TLDBVariant textPlusNull = StringValue("ab");
  textPlusNull.Add(TLDBVariant());
  EXPECT_EQ(textPlusNull.AsString(), "ab");

  TLDBVariant mixed = IntegerValue(5);
  // With text on the right the result becomes a string and the two are joined: 5 and "7" give
  // "57", not 12.
  mixed.Add(StringValue("7"));
  EXPECT_EQ(mixed.DataType(), bdtString);
  EXPECT_EQ(mixed.AsString(), "57");

  TLDBVariant small;
  small.SetAsShortInt(100);
  TLDBVariant other;
  other.SetAsShortInt(100);
  // The sum stays a shortint and wraps: 200 - 256 = -56.
  small.Add(other);
  EXPECT_EQ(small.AsShortInt(), -56);

  TLDBVariant stamp;
  stamp.SetAsTimeStamp({10, 80'000'000});
  TLDBVariant more;
  more.SetAsTimeStamp({1, 10'000'000});
  // Milliseconds carry into the day: 80,000,000 + 10,000,000 = 90,000,000, which is one day of
  // 86,400,000 and 3,600,000 left, and the days are 10 + 1 + 1 = 12.
  stamp.Add(more);
  EXPECT_EQ(stamp.AsTimeStamp(), (EngineTimeStamp{12, 3'600'000}));

  TLDBVariant blob;
  blob.SetData("x", 1, bdtBlob, true);
  EXPECT_EQ(CodeOf([&] { blob.Add(IntegerValue(1)); }), EngineError::CannotConvertValue);
}

TEST(VariantArithmetic, Negate) {
  struct Case {
    const char* name;
    std::function<void(TLDBVariant&)> store;
    std::function<void(const TLDBVariant&)> check;
  };
  // Narrow types wrap: -(-128) is 128, which a signed 8-bit number shows as -128 again; 5 as a
  // byte gives 256 - 5 = 251, and 5 as a word gives 65536 - 5 = 65531. A logical flips, and a date
  // number just changes sign.
  const Case cases[] = {
      {"ShortIntCut", [](auto& v) { v.SetAsShortInt(-128); },
       [](const auto& v) { EXPECT_EQ(v.AsShortInt(), -128); }},
      {"Byte", [](auto& v) { v.SetAsByte(5); }, [](const auto& v) { EXPECT_EQ(v.AsByte(), 251); }},
      {"Byte200", [](auto& v) { v.SetAsByte(200); },
       [](const auto& v) { EXPECT_EQ(v.AsByte(), 56); }},
      {"Word", [](auto& v) { v.SetAsWord(5); }, [](const auto& v) { EXPECT_EQ(v.AsWord(), 65531); }},
      {"CardinalZero", [](auto& v) { v.SetAsCardinal(0); },
       [](const auto& v) { EXPECT_EQ(v.AsCardinal(), 0u); }},
      {"Logical", [](auto& v) { v.SetAsBoolean(true); },
       [](const auto& v) { EXPECT_FALSE(v.AsBoolean()); }},
      {"Float", [](auto& v) { v.SetAsDouble(2.5); },
       [](const auto& v) { EXPECT_EQ(v.AsDouble(), -2.5); }},
      {"Date", [](auto& v) { v.SetAsDateInt(7); },
       [](const auto& v) { EXPECT_EQ(v.AsDateInt(), -7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLDBVariant v;
    c.store(v);
    v.Negate();
    c.check(v);
  }
  TLDBVariant cardinal;
  cardinal.SetAsCardinal(5);
  // These 32-bit values raise instead of wrapping: -5 has no unsigned form, and 2147483648 is one
  // more than an integer holds. A cardinal of 0 passes in the table above because it is its own
  // negative.
  EXPECT_THROW(cardinal.Negate(), std::overflow_error);
  TLDBVariant smallest = IntegerValue(INT32_MIN);
  EXPECT_THROW(smallest.Negate(), std::overflow_error);
  TLDBVariant time;
  time.SetAsTimeInt(5);
  EXPECT_EQ(CodeOf([&] { time.Negate(); }), EngineError::CannotInvertNonNumeric);
  TLDBVariant text = StringValue("a");
  EXPECT_EQ(CodeOf([&] { text.Negate(); }), EngineError::CannotInvertNonNumeric);
}

TEST(VariantArithmetic, MultiplyAndDivide) {
  TLDBVariant seven = IntegerValue(7);
  seven.Divide(IntegerValue(2));
  EXPECT_EQ(seven.AsInteger(), 3);

  TLDBVariant negative = IntegerValue(-7);
  negative.Divide(IntegerValue(2));
  // Integer division cuts towards zero: -3.5 becomes -3, where rounding down would give -4.
  EXPECT_EQ(negative.AsInteger(), -3);

  TLDBVariant product = IntegerValue(6);
  product.Multiply(IntegerValue(7));
  EXPECT_EQ(product.AsInteger(), 42);

  TLDBVariant byNull = IntegerValue(6);
  byNull.Multiply(TLDBVariant());
  EXPECT_TRUE(byNull.IsNull());

  TLDBVariant byZero = IntegerValue(7);
  EXPECT_EQ(CodeOf([&] { byZero.Divide(IntegerValue(0)); }), EngineError::DivisionFailed);
  TLDBVariant floatByZero;
  floatByZero.SetAsDouble(1);
  EXPECT_EQ(CodeOf([&] { floatByZero.Divide(IntegerValue(0)); }), EngineError::DivisionFailed);
  TLDBVariant largest;
  largest.SetAsLargeInt(INT64_MIN);
  TLDBVariant minusOne;
  minusOne.SetAsLargeInt(-1);
  // Despite its name, largest holds the smallest 64-bit number. The quotient would be 2^63, one
  // above INT64_MAX, and some processors trap on this division, so the case must be recognised
  // before dividing.
  EXPECT_EQ(CodeOf([&] { largest.Divide(minusOne); }), EngineError::DivisionFailed);

  TLDBVariant text = StringValue("a");
  EXPECT_EQ(CodeOf([&] { text.Divide(IntegerValue(2)); }), EngineError::CannotDivideValues);
  TLDBVariant textTimes = StringValue("a");
  EXPECT_EQ(CodeOf([&] { textTimes.Multiply(IntegerValue(2)); }), EngineError::CannotMultiplyValues);
}

// Comparison.
TEST(VariantCompare, NullCodesWithAndWithoutRawResult) {
  const TLDBVariant null(bdtInteger);
  const TLDBVariant one = IntegerValue(1);
  // Without the raw result a null sorts below a value and two nulls are equal, which gives a
  // usable order. With the second argument true the codes say which side was null, so a caller can
  // tell a null from a real difference.
  EXPECT_EQ(null.Compare(one, false, false, false), cmpLess);
  EXPECT_EQ(null.Compare(one, true, false, false), cmpFirstNull);
  EXPECT_EQ(one.Compare(null, true, false, false), cmpSecondNull);
  EXPECT_EQ(null.Compare(null, false, false, false), cmpEqual);
  EXPECT_EQ(null.Compare(null, true, false, false), cmpBothNull);
}

TEST(VariantCompare, PartialCompareRunsOverTheKeysLength) {
  struct Case {
    const char* field;
    const char* key;
    bool partial;
    CompareCode expected;
  };
  for (const Case& c : {Case{"abd", "ab", true, cmpEqual}, Case{"ab", "ab", true, cmpEqual},
                        Case{"abd", "ab", false, cmpGreater}, Case{"ab", "abd", false, cmpLess},
                        // A field shorter than the key never matches it.
                        Case{"a", "abc", true, cmpLess}, Case{"ab", "abd", true, cmpLess},
                        Case{"Smith", "Sm", true, cmpEqual}, Case{"Sa", "Sm", true, cmpLess}}) {
    // Partial limits the comparison to the length of the key, the right side: "Smith" against "Sm"
    // compares two characters and is equal, while "Sa" already differs within the key. Without it
    // "abd" is longer than "ab" and so greater.
    EXPECT_EQ(StringValue(c.field).Compare(StringValue(c.key), false, false, c.partial),
              c.expected)
        << c.field << " / " << c.key;
  }
  // A partial compare of a number and a text compares the whole texts.
  EXPECT_EQ(IntegerValue(12).Compare(StringValue("1"), false, false, true), cmpGreater);
}

// Exchange with the dataset model's value.
TEST(VariantExchange, ValuesComeAndGo) {
  TLDBVariant v;
  // The dataset side holds the letter in UTF-8, three bytes, and the engine in its code page as
  // the single byte 0xA1. Both directions convert, so the text comes back equal though its stored
  // length differs.
  v.SetAsVariant(data::Variant(std::string("ก")));
  EXPECT_EQ(v.DataType(), bdtString);
  EXPECT_EQ(v.AsString(), "\xA1");
  EXPECT_EQ(v.GetAsVariant(), data::Variant(std::string("ก")));

  TLDBVariant number;
  number.SetAsVariant(data::Variant(5));
  EXPECT_EQ(number.DataType(), bdtInteger);
  // Clearing to bdtNone drops the integer type. A variant that kept it would have to convert
  // 5,000,000,000 to a type too small for it; without a type it picks bdtLargeInt.
  number.Clear(bdtNone);
  number.SetAsVariant(data::Variant(5'000'000'000LL));
  EXPECT_EQ(number.DataType(), bdtLargeInt);

  TLDBVariant date;
  date.SetAsDateInt(693595);
  // The day is moved to the dataset's starting point: 693595 - 693594 = 1.0.
  EXPECT_EQ(date.GetAsVariant(), data::Variant(1.0));
  TLDBVariant stamp;
  stamp.SetAsVariant(data::Variant::FromDateTime(1.5));
  EXPECT_EQ(stamp.DataType(), bdtDateTime);
  EXPECT_EQ(stamp.GetAsVariant(), data::Variant::FromDateTime(1.5));

  TLDBVariant null = IntegerValue(3);
  null.SetAsVariant(data::Variant::Null());
  EXPECT_TRUE(null.GetAsVariant().IsNull());

  TLDBVariant wide;
  wide.SetAsWideString(u"\u0E01x");
  EXPECT_EQ(wide.GetAsVariant(), data::Variant(std::string("กx")));

  EXPECT_EQ(CodeOf([&] { v.SetAsVariant(data::Variant::FromBlob({1, 2})); }), EngineError::UnsupportedVariantTypeToSet);
  TLDBVariant memo;
  memo.SetData("ab", 2, bdtMemo, true);
  EXPECT_EQ(CodeOf([&] { memo.GetAsVariant(); }), EngineError::UnsupportedVariantTypeToGet);
}

}  // namespace
}  // namespace ldb
