/*
 * Converts a stored value to another storage type, either into a new block or, for plain numbers,
 * into a small buffer of the caller. ConvertValueBuffer has Convert decode the source by its type
 * and pass the value to the function for that kind of source, which picks the rule by destination.
 * An empty Result means the pair has no rule, while an exception means this value does not fit the
 * rule, and ConvertValueBuffer reports the two under different error codes. Both routes write
 * numbers through StoreInteger and StoreFloat, so they produce the same bytes.
 */
#include "dbengine/storage/values/value_conversion.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/engine_datetime.h"
#include "dbengine/storage/values/engine_text_format.h"
#include "dbengine/storage/values/extended80.h"

namespace ldb {
namespace {

using Result = std::optional<EngineMemoryBlock>;  // nothing: the pair has no rule

// The exception type and text never reach the caller: ConvertValueBuffer replaces whatever it
// catches with its own cast error.
[[noreturn]] void Fail() { throw std::invalid_argument("value does not convert"); }

// Raised when the block for a converted value cannot be had: the conversion then produced
// nothing, which is told apart from a value that does not convert.
struct NoBlock {};

EngineMemoryBlock NewBlock(std::int64_t size) {
  try {
    return EngineMemoryBlock(size);
  } catch (const ELDBException&) {
    // Without this change of type, the catch-all in ConvertValueBuffer would report a failed
    // allocation as a value that does not convert.
    throw NoBlock{};
  }
}

template <class T>
T LoadStoredValue(const void* source) {
  T value;
  std::memcpy(&value, source, sizeof value);
  return value;
}

EngineMemoryBlock BytesBlock(const void* bytes, std::size_t size) {
  EngineMemoryBlock block = NewBlock(static_cast<std::int64_t>(size));
  std::memcpy(block.Bytes(), bytes, size);
  return block;
}

template <class T>
EngineMemoryBlock FixedBlock(T value) {
  return BytesBlock(&value, sizeof value);
}

// Copies by size, so zero bytes inside the text are kept, and adds one byte for the terminator; an
// empty text gives a block of one byte.
EngineMemoryBlock NarrowBlock(std::string_view text) {
  EngineMemoryBlock block = NewBlock(static_cast<std::int64_t>(text.size()) + 1);
  std::memcpy(block.Bytes(), text.data(), text.size());
  block.Bytes()[text.size()] = 0;
  return block;
}

// Sizes are in bytes: two characters take 4 bytes and the zero unit 2 more, 6 in all.
EngineMemoryBlock WideBlock(std::u16string_view text) {
  const std::size_t bytes = text.size() * 2;
  EngineMemoryBlock block = NewBlock(static_cast<std::int64_t>(bytes) + 2);
  std::memcpy(block.Bytes(), text.data(), bytes);
  block.Bytes()[bytes] = block.Bytes()[bytes + 1] = 0;
  return block;
}

// True is written as 0xFFFF, but the readers here accept any non-zero word as true.
EngineMemoryBlock LogicalBlock(bool value) {
  return FixedBlock<std::uint16_t>(value ? 0xFFFF : 0);
}

bool IsTextType(std::uint8_t type) { return IsStringBaseType(type); }

// Text produced by a rule, in the destination's width.
EngineMemoryBlock TextBlock(std::string_view narrow, std::uint8_t destination) {
  return IsWideStringBaseType(destination) ? WideBlock(EngineNarrowToWide(narrow))
                                           : NarrowBlock(narrow);
}

// The caller must provide room for sizeof(T) bytes; the returned size is what StoredBlock and
// ConvertNumberInPlace pass on.
template <class T>
std::int32_t StoreFixed(T value, std::uint8_t* destination) {
  std::memcpy(destination, &value, sizeof value);
  return sizeof value;
}

// Stores an integer cut to the destination's width and gives its size; 0 when the
// destination is not an integer type.
std::int32_t StoreInteger(std::int64_t value, std::uint8_t destination, std::uint8_t* out) {
  // There is no range check, only a cut to the low bits: 300 stored as BYTE becomes 44, and 70000
  // stored as SMALLINT becomes 4464.
  switch (destination) {
    case bdtShortInt: return StoreFixed(static_cast<std::int8_t>(value), out);
    case bdtSmallInt: return StoreFixed(static_cast<std::int16_t>(value), out);
    case bdtInteger: return StoreFixed(static_cast<std::int32_t>(value), out);
    case bdtLargeInt: return StoreFixed(value, out);
    case bdtByte: return StoreFixed(static_cast<std::uint8_t>(value), out);
    case bdtWord: return StoreFixed(static_cast<std::uint16_t>(value), out);
    case bdtCardinal: return StoreFixed(static_cast<std::uint32_t>(value), out);
    default: return 0;
  }
}

// Stores a floating-point number at the destination's precision (CURRENCY holds a double)
// and gives its size; 0 when the destination is not a floating type or CURRENCY.
std::int32_t StoreFloat(long double value, std::uint8_t destination, std::uint8_t* out) {
  switch (destination) {
    case bdtSingle: return StoreFixed(static_cast<float>(value), out);
    case bdtFloat:
    case bdtCurrency: return StoreFixed(static_cast<double>(value), out);
    // EXTENDED has its own encoding, so its size is the constant and not the size of long double,
    // which depends on the platform.
    case bdtExtended: StoreExtended80(value, out); return kExtended80Size;
    default: return 0;
  }
}

// Size 0 is how the Store functions say that the destination is not theirs. The bytes are then
// unset and must not be read, so the answer is an empty Result.
Result StoredBlock(const std::uint8_t* bytes, std::int32_t size) {
  if (size == 0) return std::nullopt;
  return BytesBlock(bytes, static_cast<std::size_t>(size));
}

// An integer cut to the destination's width, or nothing when the destination is not one.
Result IntegerBlock(std::int64_t value, std::uint8_t destination) {
  std::uint8_t stored[kSmallNumberSize];
  return StoredBlock(stored, StoreInteger(value, destination, stored));
}

// A floating-point number at the destination's precision (CURRENCY holds a double).
Result FloatBlock(long double value, std::uint8_t destination) {
  std::uint8_t stored[kSmallNumberSize];
  return StoredBlock(stored, StoreFloat(value, destination, stored));
}

std::int64_t TruncChecked(long double value) {
  const long double truncated = std::trunc(value);
  // The lower bound is included and the upper one, 2 to the power 63, is not, as it no longer
  // fits. Written as a negated test so that a not-a-number, which fails both comparisons, is
  // refused too. In range, 2.7 gives 2 and -2.7 gives -2.
  if (!(truncated >= -9223372036854775808.0L && truncated < 9223372036854775808.0L)) Fail();
  return static_cast<std::int64_t>(truncated);
}

// Keeps the low 32 bits without a range check: 4294967297 becomes 1.
std::int32_t Low32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Turns a parser's empty answer into a failed value. Returning an empty Result instead would
// wrongly say that the pair of types has no rule.
template <class T>
T Required(const std::optional<T>& value) {
  if (!value) Fail();
  return *value;
}

// ---- sources ----

Result FromText(std::string_view narrow, std::u16string_view wide, bool isWide, bool isMemo,
                std::uint8_t destination) {
  // Only one of `narrow` and `wide` holds the text, as `isWide` tells. Wide destinations are
  // served before any narrowing, so wide text stays wide and does not pass through the engine's
  // code page.
  if (destination == bdtWideChar || destination == bdtWideString)
    return isWide ? WideBlock(wide) : WideBlock(EngineNarrowToWide(narrow));
  // A BLOB takes the characters in the source's own width, and the terminator is part of the
  // block.
  if (destination == bdtBlob) return isWide ? WideBlock(wide) : NarrowBlock(narrow);
  // The parsers below take narrow text, so wide text is narrowed once here for all of them.
  const std::string narrowed = isWide ? EngineWideToNarrow(wide) : std::string(narrow);
  switch (destination) {
    case bdtChar:
    case bdtString: return NarrowBlock(narrowed);
    case bdtShortInt:
    case bdtSmallInt:
    case bdtInteger:
    case bdtByte:
    case bdtWord:
    // All of these types are parsed as a 32-bit integer and then cut to their width, so the text
    // "300" gives 44 as BYTE.
    case bdtCardinal: return IntegerBlock(Required(ParseInt32(narrowed)), destination);
    case bdtLargeInt:
      // MEMO text is parsed with the 32-bit rule even for LARGEINT; other text gets the full
      // 64-bit one.
      return isMemo ? FixedBlock(std::int64_t{Required(ParseInt32(narrowed))})
                    : FixedBlock(Required(ParseInt64(narrowed)));
    case bdtSingle:
    case bdtFloat:
    case bdtExtended: return FloatBlock(Required(ParseFloat(narrowed)), destination);
    case bdtDate: return FixedBlock(DateTimeToEngineDate(Required(ParseDate(narrowed))));
    case bdtTime: return FixedBlock(DateTimeToEngineTime(Required(ParseTime(narrowed))));
    case bdtDateTime:
      return FixedBlock(DateTimeToEngineTimeStamp(Required(ParseDateTime(narrowed))));
    case bdtLogical: {
      std::string upper = narrowed;
      for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      // Only "1" and "TRUE", in any mix of ASCII case, are true. Other text, such as "yes" or an
      // empty one, is false and does not fail.
      return LogicalBlock(upper == "1" || upper == "TRUE");
    }
    case bdtCurrency: return FixedBlock(Required(ParseCurrency(narrowed)));
    default: return std::nullopt;
  }
}

Result FromInteger(std::int64_t value, std::uint8_t destination) {
  if (IsTextType(destination)) return TextBlock(std::to_string(value), destination);
  if (IsIntegerBaseType(destination)) return IntegerBlock(value, destination);
  switch (destination) {
    case bdtSingle:
    case bdtFloat:
    case bdtExtended:
    case bdtCurrency: return FloatBlock(static_cast<long double>(value), destination);
    case bdtDate:
    // The number is taken as the stored day or millisecond count itself, cut to 32 bits.
    case bdtTime: return FixedBlock(Low32(value));
    case bdtDateTime: return FixedBlock(EngineTimeStamp{Low32(value), 0});
    case bdtLogical: return LogicalBlock(value != 0);
    default: return std::nullopt;
  }
}

Result FromFloat(long double value, std::uint8_t destination) {
  if (IsTextType(destination)) return TextBlock(FormatFloat(value), destination);
  // The fraction is dropped and a number beyond 64 bits fails, but the result is then cut to the
  // destination's width without a check.
  if (IsIntegerBaseType(destination)) return IntegerBlock(TruncChecked(value), destination);
  // FloatBlock is empty for other destinations, which lets the switch below handle them.
  if (Result block = FloatBlock(value, destination)) return block;
  switch (destination) {
    case bdtDate: return FixedBlock(Low32(TruncChecked(value)));
    // The whole part counts milliseconds and is reduced to within one day, so 90000000.5 becomes
    // 3600000, one o'clock.
    case bdtTime: return FixedBlock(Low32(TruncChecked(value) % MillisecondsPerDay));
    case bdtDateTime: {
      long double whole;
      // The whole part is the day and the fraction is the share of a day: 2.25 gives day 2 and
      // 21600000 milliseconds, six o'clock.
      const long double fraction = std::modf(value, &whole);
      return FixedBlock(EngineTimeStamp{Low32(TruncChecked(value)),
                                        Low32(TruncChecked(fraction * MillisecondsPerDay))});
    }
    case bdtLogical: return LogicalBlock(value != 0);
    default: return std::nullopt;
  }
}

Result FromDate(EngineDate day, std::uint8_t destination) {
  // The empty date marker becomes an empty text here and false as LOGICAL; the numeric
  // destinations receive the marker's own number through FromInteger.
  if (IsTextType(destination))
    return TextBlock(day == EmptyDateMarker ? "" : FormatDate(EngineDateToDateTime(day)),
                     destination);
  switch (destination) {
    case bdtDate: return FixedBlock(day);
    case bdtTime: return FixedBlock(static_cast<EngineTime>(day % MillisecondsPerDay));
    case bdtDateTime: return FixedBlock(EngineTimeStamp{day, 0});
    case bdtLogical: return LogicalBlock(day != EmptyDateMarker);
    default: return FromInteger(day, destination);
  }
}

Result FromTime(EngineTime time, std::uint8_t destination) {
  // Time 0 counts as empty, so midnight gives an empty text, and false as LOGICAL.
  if (IsTextType(destination))
    return TextBlock(time == 0 ? "" : FormatTime(EngineTimeToDateTime(time)), destination);
  switch (destination) {
    case bdtDate:
    case bdtTime: return FixedBlock(time);
    // The date part is set to the empty marker, so FromDateTime later treats the stamp as empty
    // only if its time is 0 as well.
    case bdtDateTime: return FixedBlock(EngineTimeStamp{EmptyDateMarker, time});
    case bdtLogical: return LogicalBlock(time != 0);
    default: return FromInteger(time, destination);
  }
}

Result FromDateTime(EngineTimeStamp stamp, std::uint8_t destination) {
  // Both parts must be empty; a real date at midnight is not.
  const bool empty = stamp.Date == EmptyDateMarker && stamp.Time == 0;
  if (IsTextType(destination))
    return TextBlock(empty ? "" : FormatDateTime(EngineTimeStampToDateTime(stamp)), destination);
  // Integers receive the date alone. The time is dropped, and an empty date gives the marker's own
  // number, not 0.
  if (IsIntegerBaseType(destination)) return IntegerBlock(stamp.Date, destination);
  switch (destination) {
    case bdtSingle:
    case bdtFloat:
    case bdtExtended:
    case bdtCurrency: {
      // An empty date counts as 0 days here, so a stamp with only the time 21600000 gives 0.25.
      long double days = stamp.Date == EmptyDateMarker ? 0 : stamp.Date;
      if (stamp.Time != 0) days += static_cast<long double>(stamp.Time) / MillisecondsPerDay;
      return FloatBlock(days, destination);
    }
    case bdtDate: return FixedBlock(stamp.Date);
    case bdtTime: return FixedBlock(stamp.Time);
    case bdtDateTime: return FixedBlock(stamp);
    case bdtLogical: return LogicalBlock(!empty);
    default: return std::nullopt;
  }
}

Result FromLogical(std::uint16_t raw, std::uint8_t destination) {
  const bool value = raw != 0;
  if (IsTextType(destination)) return TextBlock(value ? "True" : "False", destination);
  // True becomes 1 and not the stored word, which may be 0xFFFF.
  if (IsIntegerBaseType(destination)) return IntegerBlock(value ? 1 : 0, destination);
  switch (destination) {
    case bdtSingle:
    case bdtFloat:
    case bdtExtended: return FloatBlock(value ? 1.0L : 0.0L, destination);
    // The stored word is copied as it is, so a true value held as 1 stays 1.
    case bdtLogical: return FixedBlock(raw);
    default: return std::nullopt;
  }
}

Result FromCurrency(double amount, std::uint8_t destination) {
  if (IsTextType(destination)) {
    // FormatCurrency receives the amount as a whole number of ten-thousandths. Rounding before the
    // cut keeps binary error from losing a unit: 1.2345 may scale to just under 12345, and
    // truncation alone would give 12344.
    const long double scaled = std::nearbyint(static_cast<long double>(amount) * 10000.0L);
    return TextBlock(FormatCurrency(TruncChecked(scaled)), destination);
  }
  if (IsIntegerBaseType(destination)) return IntegerBlock(TruncChecked(amount), destination);
  switch (destination) {
    case bdtSingle:
    case bdtFloat:
    case bdtExtended:
    case bdtCurrency: return FloatBlock(amount, destination);
    case bdtLogical: return LogicalBlock(amount != 0);
    default: return std::nullopt;
  }
}

// A bound keeps the scan inside the source; with a negative one the text must have its terminator.
std::size_t NarrowLength(const char* text, std::int32_t bound) {
  return bound >= 0 ? strnlen(text, static_cast<std::size_t>(bound)) : std::strlen(text);
}

std::u16string StoredWideText(const void* source, std::int32_t sizeInBytes) {
  const auto* bytes = static_cast<const unsigned char*>(source);
  // The size is in bytes and two make a unit, so 7 bytes allow 3 units and the odd byte is not
  // read. A negative size leaves only the zero unit to end the text.
  const std::size_t limit = sizeInBytes >= 0 ? static_cast<std::size_t>(sizeInBytes) / 2 : SIZE_MAX;
  std::u16string text;
  for (std::size_t i = 0; i < limit; ++i) {
    const auto unit = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

Result Convert(const void* source, std::int32_t sourceSize, std::uint8_t sourceType,
               std::uint8_t destination) {
  switch (sourceType) {
    case bdtChar:
    case bdtString: {
      const auto* text = static_cast<const char*>(source);
      return FromText({text, NarrowLength(text, sourceSize)}, {}, false, false, destination);
    }
    case bdtMemo: {
      const auto* text = static_cast<const char*>(source);
      // A MEMO may hold zero bytes. With a known size they are all kept for CHAR and STRING, while
      // the other destinations stop at the first zero.
      const bool keepAllBytes =
          sourceSize >= 0 && (destination == bdtChar || destination == bdtString);
      if (keepAllBytes) return NarrowBlock({text, static_cast<std::size_t>(sourceSize)});
      return FromText({text, NarrowLength(text, sourceSize)}, {}, false, true, destination);
    }
    case bdtWideChar:
    case bdtWideString: {
      // Kept in a local because FromText receives only a view of it.
      const std::u16string text = StoredWideText(source, sourceSize);
      return FromText({}, text, true, false, destination);
    }
    case bdtShortInt:
    case bdtSmallInt:
    case bdtInteger:
    case bdtLargeInt:
    case bdtByte:
    case bdtWord:
    // The result can be dereferenced unchecked because these seven cases are exactly the types
    // LoadStoredInteger knows.
    case bdtCardinal: return FromInteger(*LoadStoredInteger(source, sourceType), destination);
    case bdtSingle: return FromFloat(LoadStoredValue<float>(source), destination);
    case bdtFloat: return FromFloat(LoadStoredValue<double>(source), destination);
    case bdtExtended: return FromFloat(LoadExtended80(source), destination);
    case bdtDate: return FromDate(LoadStoredValue<EngineDate>(source), destination);
    case bdtTime: return FromTime(LoadStoredValue<EngineTime>(source), destination);
    case bdtDateTime: return FromDateTime(LoadStoredValue<EngineTimeStamp>(source), destination);
    case bdtLogical: return FromLogical(LoadStoredValue<std::uint16_t>(source), destination);
    case bdtCurrency: return FromCurrency(LoadStoredValue<double>(source), destination);
    default: return std::nullopt;  // BLOB, WIDEMEMO, BYTES, VARBYTES and untyped
  }
}

// Both error codes share this text, so only the code tells a value that does not convert from a
// pair without a rule.
ELDBException CastError(EngineError code, std::uint8_t from, std::uint8_t to) {
  return ELDBException::CreateFmt(code, "Cannot cast from '%s' to '%s'", BaseTypeToName(from),
                                  BaseTypeToName(to));
}

}  // namespace

// A return of 0 means that this shortcut does not cover the pair, not that the value is bad;
// ConvertValueBuffer may still convert it. EXTENDED is accepted as a destination but not as a
// source.
[[gnu::hot]]
std::int32_t ConvertNumberInPlace(const void* source, std::uint8_t sourceType, std::uint8_t destinationType,
                                  std::uint8_t (&destination)[kSmallNumberSize]) {
  // The same rules as FromInteger, FromFloat and FromCurrency for these pairs.
  const bool toInteger = IsIntegerBaseType(destinationType);
  // The load also serves as the type test: it is empty when the source is not an integer type.
  if (const std::optional<std::int64_t> integer = LoadStoredInteger(source, sourceType))
    return toInteger ? StoreInteger(*integer, destinationType, destination)
                     : StoreFloat(static_cast<long double>(*integer), destinationType, destination);
  // A floating-point number may be too large for an integer, which would have to be raised as an
  // error, so these pairs are left to ConvertValueBuffer.
  if (toInteger) return 0;
  switch (sourceType) {
    case bdtSingle: return StoreFloat(LoadStoredValue<float>(source), destinationType, destination);
    case bdtFloat:
    case bdtCurrency: return StoreFloat(LoadStoredValue<double>(source), destinationType, destination);
    default: return 0;
  }
}

EngineMemoryBlock ConvertValueBuffer(const void* source, std::int32_t sourceSize,
                                     std::uint8_t sourceType, std::uint8_t destinationType) {
  Result converted;
  try {
    // Convert reads through `source` without a null test, so the caller must pass a value that is
    // present.
    converted = Convert(source, sourceSize, sourceType, destinationType);
  } catch (const NoBlock&) {
    // An empty result leads to the CannotConvertValue error below. This handler must stand before
    // the catch-all, which would otherwise take NoBlock as a failed value.
    converted.reset();
  } catch (...) {
    throw CastError(EngineError::CannotCastValue, sourceType, destinationType);
  }
  if (!converted) throw CastError(EngineError::CannotConvertValue, sourceType, destinationType);
  // Moves the block out, so the caller becomes its owner.
  return std::move(*converted);
}

}  // namespace ldb
