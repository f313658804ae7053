/*
 * Orders two stored values and answers with a CompareCode. Null flags are settled first, then
 * values of different types are brought to one common type, and a single switch reads both sides
 * in that type and compares them. Text is measured or decoded up to a character limit and handed
 * to the collation, whose result is mapped back to a CompareCode or raised as an exception.
 * Converted copies belong to the comparing function, so pointers into them hold until the
 * comparison has ended. Text that may be only the beginning of a value has an entry of its own.
 */
#include "dbengine/storage/values/value_compare.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/engine_datetime.h"
#include "dbengine/storage/values/extended80.h"
#include "dbengine/storage/values/type_promotion.h"
#include "dbengine/storage/values/value_conversion.h"

namespace ldb {
namespace {

constexpr std::string_view kUnicodeMessage =
    "Unicode is not supported by your Windows. Please download Microsoft Layer for Unicode on "
    "Windows 95/98/Me Systems from www.microsoft.com";

// Copies the bytes instead of casting the pointer, so a value may lie at any address inside a
// record or key.
template <class T>
T Load(const void* source) {
  T value;
  std::memcpy(&value, source, sizeof value);
  return value;
}

template <class T>
CompareCode Ordered(T first, T second) {
  if (first == second) return cmpEqual;
  return first < second ? cmpLess : cmpGreater;
}

// Unordered pairs (a not-a-number operand) count as equal.
template <class T>
CompareCode OrderedFloat(T first, T second) {
  // A not-a-number fails all three tests and falls through to cmpEqual, where Ordered would answer
  // cmpGreater.
  if (first == second) return cmpEqual;
  if (first > second) return cmpGreater;
  return first < second ? cmpLess : cmpEqual;
}

// A negative length sets no limit. With 5 characters present, length 3 takes 3, while length 10
// and length -1 both take 5.
std::size_t TakenLength(std::size_t actual, std::int32_t length) {
  return length >= 0 && static_cast<std::size_t>(length) < actual
             ? static_cast<std::size_t>(length)
             : actual;
}

std::string_view NarrowText(const void* buffer, std::int32_t length) {
  const auto* text = static_cast<const char*>(buffer);
  // With a limit the scan stops after `length` bytes, so the text needs no terminator within them;
  // without one the terminator is required. The view points into the caller's buffer.
  const std::size_t actual = length >= 0 ? strnlen(text, static_cast<std::size_t>(length))
                                         : std::strlen(text);
  return {text, TakenLength(actual, length)};
}

// Here `length` counts 16-bit units, not bytes: length 3 reads at most 6 bytes. Each unit is put
// together low byte first, so the buffer needs no alignment, and a zero unit ends the text early.
std::u16string ComparedWideText(const void* buffer, std::int32_t length) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::u16string text;
  for (std::size_t i = 0; length < 0 || i < static_cast<std::size_t>(length); ++i) {
    const auto unit = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

CompareCode FromCollation(CollationResult result, bool wide) {
  switch (result) {
    case CollationResult::Less: return cmpLess;
    case CollationResult::Equal: return cmpEqual;
    case CollationResult::Greater: return cmpGreater;
    default:
      // Any result other than the three orders is a failure; `wide` only chooses which exception
      // reports it.
      if (wide) throw ELDBException(EngineError::UnicodeNotSupported, kUnicodeMessage);
      throw ELDBException::CreateFmt(EngineError::UnknownReturnCode, "Unknown return code: %d",
                                     static_cast<int>(result));
  }
}

// Both pointers must be non-null and already hold values in the form of `type`. The length, case
// and locale arguments matter to the text types alone.
CompareCode CompareAs(std::uint8_t type, const void* first, const void* second,
                      std::int32_t length, bool caseInsensitive, std::uint32_t localeId) {
  switch (type) {
    case bdtChar:
    case bdtString: return CompareNarrowTextBuffers(first, second, length, caseInsensitive, localeId);
    case bdtWideChar:
    case bdtWideString:
      return FromCollation(CompareWideText(ComparedWideText(first, length), ComparedWideText(second, length),
                                           caseInsensitive, localeId),
                           true);
    case bdtShortInt: return Ordered(Load<std::int8_t>(first), Load<std::int8_t>(second));
    case bdtSmallInt: return Ordered(Load<std::int16_t>(first), Load<std::int16_t>(second));
    // Dates and times are compared as the plain 32-bit numbers they are stored as.
    case bdtInteger:
    case bdtDate:
    case bdtTime: return Ordered(Load<std::int32_t>(first), Load<std::int32_t>(second));
    case bdtLargeInt: return Ordered(Load<std::int64_t>(first), Load<std::int64_t>(second));
    case bdtByte: return Ordered(Load<std::uint8_t>(first), Load<std::uint8_t>(second));
    case bdtWord: return Ordered(Load<std::uint16_t>(first), Load<std::uint16_t>(second));
    case bdtCardinal: return Ordered(Load<std::uint32_t>(first), Load<std::uint32_t>(second));
    case bdtSingle: return OrderedFloat(Load<float>(first), Load<float>(second));
    case bdtFloat:
    case bdtCurrency: return OrderedFloat(Load<double>(first), Load<double>(second));
    case bdtExtended: return OrderedFloat(LoadExtended80(first), LoadExtended80(second));
    case bdtDateTime: {
      const auto a = Load<EngineTimeStamp>(first);
      const auto b = Load<EngineTimeStamp>(second);
      // The time decides only between equal dates, so date 5 with time 900 comes before date 6
      // with time 100.
      const CompareCode dates = Ordered(a.Date, b.Date);
      return dates != cmpEqual ? dates : Ordered(a.Time, b.Time);
    }
    case bdtLogical:
      // Every non-zero word is true, so 1 and 0xFFFF compare equal, and false comes before true.
      return Ordered(Load<std::uint16_t>(first) != 0, Load<std::uint16_t>(second) != 0);
    default:
      throw ELDBException::CreateFmt(EngineError::UnknownDataTypeToCompare, "Unknown DataType: '%s'",
                                     BaseTypeToName(type));
  }
}

}  // namespace

CompareCode CompareNarrowTextBuffers(const void* first, const void* second, std::int32_t length,
                                     bool caseInsensitive, std::uint32_t localeId) {
  return FromCollation(
      CompareNarrowText(NarrowText(first, length), NarrowText(second, length), caseInsensitive, localeId), false);
}

CompareCode CompareValueBuffers(const void* first, const void* second, std::uint8_t firstType,
                                std::uint8_t secondType, bool firstIsNull, bool secondIsNull,
                                std::int32_t length, bool caseInsensitive,
                                std::uint32_t localeId, std::int32_t firstSize,
                                std::int32_t secondSize) {
  // Nulls are settled before either pointer is looked at, so a null side may come without data.
  if (firstIsNull && secondIsNull) return cmpBothNull;
  if (firstIsNull) return cmpFirstNull;
  if (secondIsNull) return cmpSecondNull;

  std::uint8_t common = firstType;
  // Declared outside the block below because `first` and `second` may point into them until
  // CompareAs returns.
  std::optional<EngineMemoryBlock> firstConverted, secondConverted;
  // CompareAs has no case for MEMO, so even two MEMO values must go through the search for a
  // common type.
  if (firstType != secondType || firstType == bdtMemo) {
    common = CommonBaseType(firstType, secondType, true);
    if (common == bdtNone)
      throw ELDBException::CreateFmt(EngineError::CannotCompareIncompatibleDataTypes,
                                     "Cannot compare Incompatible DataTypes: '%s' and '%s'", BaseTypeToName(firstType),
                                     BaseTypeToName(secondType));
    // Only a side whose type differs from the common one is converted. Missing data is left as it
    // is here and reported after the type check, so incompatible types are raised first.
    if (first && firstType != common) {
      firstConverted = ConvertValueBuffer(first, firstSize, firstType, common);
      first = firstConverted->Bytes();
    }
    if (second && secondType != common) {
      secondConverted = ConvertValueBuffer(second, secondSize, secondType, common);
      second = secondConverted->Bytes();
    }
  }
  // Reached when a side is flagged as not null yet has no data; CompareAs would read through the
  // pointer.
  if (!first || !second) throw ELDBException(EngineError::ComparedValueIsNull, "Value is Null");
  return CompareAs(common, first, second, length, caseInsensitive, localeId);
}

int CompareValueBuffersSign(const void* first, const void* second, std::uint8_t firstType,
                            std::uint8_t secondType, bool firstIsNull, bool secondIsNull,
                            std::int32_t length, bool caseInsensitive, std::uint32_t localeId,
                            std::int32_t firstSize, std::int32_t secondSize) {
  return CompareSign(CompareValueBuffers(first, second, firstType, secondType, firstIsNull, secondIsNull, length,
                                         caseInsensitive, localeId, firstSize, secondSize));
}

int CompareTextBeginningBuffers(const void* first, bool firstCut, const void* second,
                                bool secondCut, std::uint8_t textType, std::int32_t length,
                                bool caseInsensitive, std::uint32_t localeId) {
  // Every type but the two wide ones is read as narrow text and widened, so both widths go through
  // the same CompareTextBeginnings and the cut flags mean the same for each.
  if (textType == bdtWideChar || textType == bdtWideString)
    return CompareTextBeginnings(ComparedWideText(first, length), firstCut,
                                 ComparedWideText(second, length), secondCut, caseInsensitive,
                                 localeId);
  return CompareTextBeginnings(EngineNarrowToWide(NarrowText(first, length)), firstCut,
                               EngineNarrowToWide(NarrowText(second, length)), secondCut,
                               caseInsensitive, localeId);
}

}  // namespace ldb
