/*
 * Implements a typed, nullable value whose bytes sit in a small buffer inside the object, in a
 * block it owns, or in memory it only refers to; data_ points at whichever applies. The typed
 * setters end in SetValue, which converts to the type already set, and the typed getters in
 * GetFixed or ValueAs, which leave the stored value alone. Binary arithmetic converts the left
 * operand to the common type, reads both sides through the getters and writes back through a
 * setter. Type, size, pointer and flags describe one another and must change together.
 */
#include "dbengine/storage/values/ldb_variant.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/streams/checked_stream_io.h"
#include "dbengine/storage/values/extended80.h"
#include "dbengine/storage/values/type_promotion.h"
#include "dbengine/storage/values/value_conversion.h"

namespace ldb {

// Counts only whole units that fit in `size`, so text without a terminator gives all of them and
// an odd last byte of wide text is ignored: 5 bytes hold at most 2 wide units. A wide unit ends
// the text only when both its bytes are zero, since one zero byte is common in UTF-16.
[[gnu::hot]] std::int32_t TextUnitsBeforeTerminator(const void* text, std::int32_t size, std::int32_t unit) {
  const auto* bytes = static_cast<const std::uint8_t*>(text);
  std::int32_t units = 0;
  while ((units + 1) * unit <= size) {
    const std::uint8_t* at = bytes + units * unit;
    if (at[0] == 0 && (unit == 1 || at[1] == 0)) break;
    ++units;
  }
  return units;
}

namespace {

// Written for a null; LoadFromStream takes any non-zero flag as null.
constexpr std::uint8_t kStoredNullFlag = 255;
// True is stored with all 16 bits set, but AsBoolean accepts any non-zero word.
constexpr std::uint16_t kTrue = 0xFFFF;

bool IsNarrowTextType(std::uint8_t type) { return type == bdtChar || type == bdtString; }

std::string NarrowUpToZero(const std::uint8_t* data, std::int32_t size) {
  return std::string(reinterpret_cast<const char*>(data),
                     static_cast<std::size_t>(TextUnitsBeforeTerminator(data, size, 1)));
}

// The bytes are copied rather than read through a char16_t pointer, so the source needs no
// alignment.
std::u16string WideUpToZero(const std::uint8_t* data, std::int32_t size) {
  std::u16string text(static_cast<std::size_t>(TextUnitsBeforeTerminator(data, size, 2)), u'\0');
  std::memcpy(text.data(), data, text.size() * 2);
  return text;
}

[[noreturn]] void RaiseVariantIntegerOverflow() { throw std::overflow_error("Integer overflow"); }

}  // namespace

[[gnu::hot]] TLDBVariant& TLDBVariant::operator=(const TLDBVariant& other) {
  if (this != &other) Assign(other, true);
  return *this;
}

TLDBVariant::TLDBVariant(TLDBVariant&& other) noexcept { *this = std::move(other); }

// Takes over the other value's block or reference without allocating, and leaves the other null
// with its type unchanged.
TLDBVariant& TLDBVariant::operator=(TLDBVariant&& other) noexcept {
  if (this != &other) {
    dataType_ = other.dataType_;
    dataSize_ = other.dataSize_;
    data_ = other.data_;
    isReference_ = other.isReference_;
    nullFlag_ = other.nullFlag_;
    owned_ = std::move(other.owned_);
    // Small bytes lie inside `other`, so the pointer copied above still aims at that object; they
    // are copied and data_ is aimed at this value's own buffer. The test must come before
    // other.data_ is reset.
    if (other.HoldsSmallValue()) {
      std::memcpy(smallValue_, other.smallValue_, static_cast<std::size_t>(dataSize_));
      data_ = smallValue_;
    }
    other.data_ = nullptr;
    other.dataSize_ = 0;
    other.isReference_ = false;
    other.nullFlag_ = true;
  }
  return *this;
}

void TLDBVariant::CheckNotNull() const {
  if (IsNull()) throw ELDBException(EngineError::ValueIsNull, "Value is Null");
}

// StoreCopy comes here for sizes other than 4 and 8. The copies use memmove because source and
// target may overlap when a value is given its own data.
void TLDBVariant::StoreCopyOfAnySize(const void* bytes, std::int32_t size) {
  // Bytes of the same size are overwritten in place, but not behind a reference, where the memory
  // belongs to someone else.
  if (data_ != nullptr && !isReference_ && dataSize_ == size) {
    std::memmove(data_, bytes, static_cast<std::size_t>(size));
    return;
  }
  if (size > 0 && size <= kSmallValueSize) {
    // The bytes may be this value's own data: its block goes only once they are copied.
    std::memmove(smallValue_, bytes, static_cast<std::size_t>(size));
    ReleaseBlock();
    data_ = smallValue_;
  } else {
    // The new block is filled before it replaces the old one, because `bytes` may point into the
    // old one. Sizes of 0 or less also come here and are left to the block's constructor.
    EngineMemoryBlock block(size);
    std::memmove(block.Bytes(), bytes, static_cast<std::size_t>(size));
    owned_ = std::move(block);
    data_ = owned_.Bytes();
  }
  dataSize_ = size;
  isReference_ = false;
}

// The size is read before the block is moved from. dataType_ is not touched, so the caller has to
// see to the type.
void TLDBVariant::TakeBlock(EngineMemoryBlock block) {
  dataSize_ = block.Size();
  owned_ = std::move(block);
  data_ = owned_.Bytes();
  isReference_ = false;
  nullFlag_ = false;
}

// Every failure of ConvertTo ends here as a null of the new type; a caller that has to notice a
// failed conversion must call ConvertTo itself.
void TLDBVariant::SetDataType(std::uint8_t newType) {
  if (IsNull()) {
    // SetNull leaves the old bytes in place. They are in the form of the old type, so they are
    // dropped rather than relabelled.
    if (data_)
      Clear(newType);
    else
      dataType_ = newType;
    return;
  }
  try {
    ConvertTo(newType);
  } catch (...) {
    Clear(newType);
  }
}

// Tries the cheapest way first: nothing for the same type, an added terminator for MEMO to STRING,
// a stack buffer for numbers, and ConvertValueBuffer for the rest. If that last call throws, the
// value still has its old type and data.
void TLDBVariant::ConvertTo(std::uint8_t newType) {
  if (newType == dataType_) return;
  if (IsNull()) {
    Clear(newType);
    return;
  }
  // A MEMO of 5 bytes becomes a STRING of 6. The new size is computed in 64 bits so that adding 1
  // cannot overflow.
  if (dataType_ == bdtMemo && newType == bdtString) {
    // The text gains its terminator; data that belongs to someone else is copied first.
    EngineMemoryBlock grown(std::int64_t{dataSize_} + 1);
    std::memcpy(grown.Bytes(), data_, static_cast<std::size_t>(dataSize_));
    grown.Bytes()[dataSize_] = 0;
    TakeBlock(std::move(grown));
    dataType_ = bdtString;
    return;
  }
  std::uint8_t number[kSmallNumberSize];
  if (const std::int32_t size = ConvertNumberInPlace(data_, dataType_, newType, number); size > 0) {
    StoreCopy(number, size);
    dataType_ = newType;
    return;
  }
  // The result is complete before Clear frees the source bytes, and Clear sets the type, which
  // TakeBlock leaves alone.
  EngineMemoryBlock converted = ConvertValueBuffer(data_, dataSize_, dataType_, newType);
  Clear(newType);
  TakeBlock(std::move(converted));
}

// With `copy` the value owns its bytes afterwards. Without it data_ points at the source's bytes,
// which may lie inside the source object itself, so the source must outlive this value and keep
// its data meanwhile.
[[gnu::hot]] void TLDBVariant::Assign(const TLDBVariant& source, bool copy) {
  if (this == &source) {
    // Copying a reference onto itself turns it into a value that owns its bytes.
    if (copy && isReference_ && data_) SetData(data_, dataSize_, dataType_, true);
    return;
  }
  // A value copied into one that owns storage of its size takes that storage: a variant read
  // into row after row allocates once, or never for a small value.
  if (copy && !source.IsNull()) {
    StoreCopy(source.data_, source.dataSize_);
    dataType_ = source.dataType_;
    nullFlag_ = false;
    return;
  }
  // Only a reference or a null source gets this far. A null source passes on its type and size but
  // no pointer, so old bytes behind its null flag are not carried over.
  Clear(bdtNone);
  dataType_ = source.dataType_;
  dataSize_ = source.dataSize_;
  nullFlag_ = source.nullFlag_;
  isReference_ = !copy;
  if (source.IsNull()) return;
  data_ = source.data_;
}

// A buffer that is too small raises an error instead of receiving cut data, and a result of false
// leaves the buffer untouched.
bool TLDBVariant::GetData(void* buffer, std::int32_t bufferSize) const {
  if (IsNull()) return false;
  if (bufferSize != -1 && bufferSize < dataSize_)
    throw ELDBException(EngineError::BufferSizeExceeded, "Buffer size exceeded");
  if (IsStringBaseType(dataType_) && dataSize_ <= 1) return false;
  std::memcpy(buffer, data_, static_cast<std::size_t>(dataSize_));
  return true;
}

// Reads one byte of type, one of null flag and, for a value that is not null, four bytes of size
// and then the data. A four-byte integer thus takes 1 + 1 + 4 + 4 = 10 bytes and a null takes 2.
// The value stops being null only in TakeBlock, so a read that throws leaves it null.
void TLDBVariant::LoadFromStream(TLDBStream& stream) {
  Clear(bdtNone);
  std::uint8_t type = 0, nullFlag = 0;
  ReadStreamBuffer(&type, 1, stream, EngineError::CannotReadValueType);
  dataType_ = type;
  ReadStreamBuffer(&nullFlag, 1, stream, EngineError::CannotReadValueNullFlag);
  if (nullFlag != 0) return;
  std::int32_t size = 0;
  ReadStreamBuffer(&size, 4, stream, EngineError::CannotReadValueSize);
  // The memory manager refuses a size of 0 (30286) and a negative one (30015).
  EngineMemoryBlock block(size);
  ReadStreamBuffer(block.Bytes(), size, stream, EngineError::CannotReadValueData);
  TakeBlock(std::move(block));
}

// Order and widths must match LoadFromStream. Old bytes kept behind a null flag are not written.
void TLDBVariant::SaveToStream(TLDBStream& stream) const {
  const std::uint8_t nullFlag = IsNull() ? kStoredNullFlag : 0;
  WriteStreamBuffer(&dataType_, 1, stream, EngineError::CannotWriteValueType);
  WriteStreamBuffer(&nullFlag, 1, stream, EngineError::CannotWriteValueNullFlag);
  if (nullFlag != 0) return;
  WriteStreamBuffer(&dataSize_, 4, stream, EngineError::CannotWriteValueSize);
  WriteStreamBuffer(data_, dataSize_, stream, EngineError::CannotWriteValueData);
}

std::int32_t TLDBVariant::GetStringLength() const {
  if (IsNull() || !IsStringBaseType(dataType_)) return -1;
  // Worked out from the stored size without looking for a terminator: wide text of 6 bytes gives 6
  // / 2 - 1 = 2, narrow text of 3 bytes gives 3 - 1 = 2.
  return IsWideStringBaseType(dataType_) ? dataSize_ / 2 - 1 : dataSize_ - 1;
}

// ---- setters and getters ----

[[gnu::hot]] void TLDBVariant::SetValue(const void* native, std::int32_t size, std::uint8_t type) {
  const bool text = IsStringBaseType(type);
  // Text is kept out of this shortcut because its real length is only found below, and an empty
  // text has to become null.
  if (dataType_ == type && data_ && !isReference_ && !text && dataSize_ == size) {
    std::memcpy(data_, native, static_cast<std::size_t>(size));  // reuse the block
  } else {
    // The old data goes before `native` is read, so `native` must not point into this value; the
    // setters here pass local copies. The type survives, so a conversion that throws below leaves
    // a null of that type.
    if (data_) Clear(dataType_);
    // An untyped value takes the type of the first value set; after that, values are converted to
    // it.
    if (dataType_ == bdtNone) dataType_ = type;
    if (text) {
      // Text is taken up to its first terminator, which it keeps.
      const std::int32_t unit = IsWideStringBaseType(type) ? 2 : 1;
      // Adding one takes in the terminator, which must lie within `size`: "ab", a zero and further
      // text are stored as 3 bytes.
      size = (TextUnitsBeforeTerminator(native, size, unit) + 1) * unit;
      if (size == unit) {
        isReference_ = false;
        return;  // an empty text leaves the value null
      }
    }
    std::uint8_t number[kSmallNumberSize];
    if (dataType_ == type) {
      StoreCopy(native, size);
    } else if (const std::int32_t converted = ConvertNumberInPlace(native, type, dataType_, number); converted > 0) {
      StoreCopy(number, converted);
    } else {
      TakeBlock(ConvertValueBuffer(native, -1, type, dataType_));
    }
  }
  nullFlag_ = false;
  isReference_ = false;
}

// Without a conversion the pointer leads to this value's own bytes and `converted` stays empty,
// which is how AsString and AsWideString tell the two cases apart. The pointer is good only while
// `converted` lives and this value keeps its data.
const std::uint8_t* TLDBVariant::ValueAs(std::uint8_t type, EngineMemoryBlock& converted,
                                         std::int32_t& size) const {
  CheckNotNull();
  if (type == dataType_) {
    size = dataSize_;
    return data_;
  }
  converted = ConvertValueBuffer(data_, dataSize_, dataType_, type);
  size = converted.Size();
  return converted.Bytes();
}

template <class T>
[[gnu::hot]] T TLDBVariant::GetFixed(std::uint8_t type) const {
  // The cast keeps the low bits without a range check: a stored integer of 300 read as a byte
  // gives 300 - 256 = 44.
  if constexpr (std::is_integral_v<T>) {
    // An integer asked of an integer: the type asked for is T itself.
    if (!IsNull() && IsIntegerBaseType(type))
      if (const std::optional<std::int64_t> integer = LoadStoredInteger(data_, dataType_))
        return static_cast<T>(*integer);
  }
  return GetFixedConverted<T>(type);
}

// Out of line, so that an integer read as one needs none of the room a conversion takes.
template <class T>
[[gnu::noinline]] T TLDBVariant::GetFixedConverted(std::uint8_t type) const {
  // Starts at zero, so a result shorter than T leaves the remaining bytes zero.
  T value{};
  std::uint8_t number[kSmallNumberSize];
  if (!IsNull() && type != dataType_) {
    if (const std::int32_t size = ConvertNumberInPlace(data_, dataType_, type, number); size > 0) {
      // A number of the asked type fills the value: a copy of a fixed size, done in place.
      if (static_cast<std::size_t>(size) >= sizeof value)
        std::memcpy(&value, number, sizeof value);
      else
        std::memcpy(&value, number, static_cast<std::size_t>(size));
      return value;
    }
  }
  // What is left is a null, which ValueAs refuses, data already in the asked type, and conversions
  // that ConvertNumberInPlace does not do.
  EngineMemoryBlock converted;
  std::int32_t size = 0;
  const std::uint8_t* bytes = ValueAs(type, converted, size);
  std::memcpy(&value, bytes, std::min<std::size_t>(sizeof value, static_cast<std::size_t>(size)));
  return value;
}

std::int8_t TLDBVariant::AsShortInt() const { return GetFixed<std::int8_t>(bdtShortInt); }
void TLDBVariant::SetAsShortInt(std::int8_t value) { SetFixed(value, bdtShortInt); }
std::int16_t TLDBVariant::AsSmallInt() const { return GetFixed<std::int16_t>(bdtSmallInt); }
void TLDBVariant::SetAsSmallInt(std::int16_t value) { SetFixed(value, bdtSmallInt); }
std::int32_t TLDBVariant::AsInteger() const { return GetFixed<std::int32_t>(bdtInteger); }
void TLDBVariant::SetAsInteger(std::int32_t value) { SetFixed(value, bdtInteger); }
[[gnu::hot]] std::int64_t TLDBVariant::AsLargeInt() const { return GetFixed<std::int64_t>(bdtLargeInt); }
[[gnu::hot]] void TLDBVariant::SetAsLargeInt(std::int64_t value) { SetFixed(value, bdtLargeInt); }
std::uint8_t TLDBVariant::AsByte() const { return GetFixed<std::uint8_t>(bdtByte); }
void TLDBVariant::SetAsByte(std::uint8_t value) { SetFixed(value, bdtByte); }
std::uint16_t TLDBVariant::AsWord() const { return GetFixed<std::uint16_t>(bdtWord); }
void TLDBVariant::SetAsWord(std::uint16_t value) { SetFixed(value, bdtWord); }
std::uint32_t TLDBVariant::AsCardinal() const { return GetFixed<std::uint32_t>(bdtCardinal); }
void TLDBVariant::SetAsCardinal(std::uint32_t value) { SetFixed(value, bdtCardinal); }
float TLDBVariant::AsSingle() const { return GetFixed<float>(bdtSingle); }
void TLDBVariant::SetAsSingle(float value) { SetFixed(value, bdtSingle); }
double TLDBVariant::AsDouble() const { return GetFixed<double>(bdtFloat); }
void TLDBVariant::SetAsDouble(double value) { SetFixed(value, bdtFloat); }
EngineDate TLDBVariant::AsDateInt() const { return GetFixed<EngineDate>(bdtDate); }
void TLDBVariant::SetAsDateInt(EngineDate value) { SetFixed(value, bdtDate); }
// The TDateTime accessors go through the engine's own date, time and time stamp forms, so the
// stored bytes never hold a TDateTime.
TDateTime TLDBVariant::AsDate() const { return EngineDateToDateTime(AsDateInt()); }
void TLDBVariant::SetAsDate(TDateTime value) { SetAsDateInt(DateTimeToEngineDate(value)); }
EngineTime TLDBVariant::AsTimeInt() const { return GetFixed<EngineTime>(bdtTime); }
void TLDBVariant::SetAsTimeInt(EngineTime value) { SetFixed(value, bdtTime); }
TDateTime TLDBVariant::AsTime() const { return EngineTimeToDateTime(AsTimeInt()); }
void TLDBVariant::SetAsTime(TDateTime value) { SetAsTimeInt(DateTimeToEngineTime(value)); }
EngineTimeStamp TLDBVariant::AsTimeStamp() const {
  return GetFixed<EngineTimeStamp>(bdtDateTime);
}
void TLDBVariant::SetAsTimeStamp(EngineTimeStamp value) { SetFixed(value, bdtDateTime); }
TDateTime TLDBVariant::AsDateTime() const { return EngineTimeStampToDateTime(AsTimeStamp()); }
void TLDBVariant::SetAsDateTime(TDateTime value) {
  SetAsTimeStamp(DateTimeToEngineTimeStamp(value));
}
bool TLDBVariant::AsBoolean() const { return GetFixed<std::uint16_t>(bdtLogical) != 0; }
void TLDBVariant::SetAsBoolean(bool value) {
  SetFixed<std::uint16_t>(value ? kTrue : 0, bdtLogical);
}
double TLDBVariant::AsCurrency() const { return GetFixed<double>(bdtCurrency); }
void TLDBVariant::SetAsCurrency(double value) { SetFixed(value, bdtCurrency); }

// The ten stored bytes are decoded rather than copied into a long double as GetFixed would do,
// because the host's layout may differ.
long double TLDBVariant::AsExtended() const {
  EngineMemoryBlock converted;
  std::int32_t size = 0;
  const std::uint8_t* bytes = ValueAs(bdtExtended, converted, size);
  std::uint8_t raw[kExtended80Size] = {};
  std::memcpy(raw, bytes, std::min<std::size_t>(kExtended80Size, static_cast<std::size_t>(size)));
  return LoadExtended80(raw);
}

void TLDBVariant::SetAsExtended(long double value) {
  std::uint8_t raw[kExtended80Size];
  StoreExtended80(value, raw);
  SetValue(raw, kExtended80Size, bdtExtended);
}

std::string TLDBVariant::AsString() const {
  EngineMemoryBlock converted;
  std::int32_t size = 0;
  const std::uint8_t* bytes = ValueAs(bdtString, converted, size);
  // A STRING read as stored is cut at its first zero, since bytes may follow the terminator.
  // Converted text is taken to end in one terminator, which size - 1 drops.
  if (IsNarrowTextType(dataType_) && converted.Bytes() == nullptr)
    return NarrowUpToZero(bytes, size);
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size - 1));
}

// The copy supplies the terminator that a view may lack. A zero inside the text ends what is
// stored, because SetValue stops there.
void TLDBVariant::SetAsString(std::string_view value) {
  std::string text(value);  // with its terminator
  SetValue(text.c_str(), static_cast<std::int32_t>(text.size()) + 1, bdtString);
}

std::u16string TLDBVariant::AsWideString() const {
  EngineMemoryBlock converted;
  std::int32_t size = 0;
  const std::uint8_t* bytes = ValueAs(bdtWideString, converted, size);
  if (converted.Bytes() == nullptr) return WideUpToZero(bytes, size);
  std::u16string text(static_cast<std::size_t>(size / 2 - 1), u'\0');
  std::memcpy(text.data(), bytes, text.size() * 2);
  return text;
}

// SetValue expects bytes, terminator included: two characters are passed as (2 + 1) * 2 = 6.
void TLDBVariant::SetAsWideString(std::u16string_view value) {
  std::u16string text(value);
  SetValue(text.c_str(), static_cast<std::int32_t>(text.size() + 1) * 2, bdtWideString);
}

// ---- arithmetic ----

namespace {

// Adds as unsigned, where overflow wraps, while signed overflow would be undefined for the wider
// types. In 8 bits 100 + 100 makes 200, which reads back as -56.
template <class T>
T WrappingAdd(T a, T b) {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}

// Narrow types are multiplied as unsigned, because their usual promotion to int would overflow for
// 65535 * 65535. The product is then cut to the width of T.
template <class T>
T WrappingMultiply(T a, T b) {
  using U = std::make_unsigned_t<T>;
  using Wide = std::conditional_t<(sizeof(U) < sizeof(unsigned)), unsigned, U>;
  return static_cast<T>(static_cast<U>(static_cast<Wide>(a) * static_cast<Wide>(b)));
}

// Integer division truncating toward zero; the errors become 30128 in Divide.
template <class T>
T CheckedDivide(T a, T b) {
  if (b == 0) throw std::domain_error("Division by zero");
  // The lowest value divided by -1 does not fit the type, and the division itself would be
  // undefined. Narrower types divide as int and are cut back, so -128 / -1 gives -128 in 8 bits.
  if constexpr (std::is_signed_v<T> && sizeof(T) >= 4) {
    if (a == std::numeric_limits<T>::min() && b == -1) RaiseVariantIntegerOverflow();
  }
  return static_cast<T>(a / b);
}

// Raises errors where floating-point division would quietly return NaN or infinity: 0 / 0 is
// invalid, 1 / 0 a division by zero, and an infinite result from a finite dividend an overflow. An
// infinite dividend may give an infinite result.
template <class T>
T FloatDivide(T a, T b) {
  if (b == 0) {
    if (a == 0 || std::isnan(a)) throw std::domain_error("Invalid floating point operation");
    throw std::domain_error("Floating point division by zero");
  }
  const T result = a / b;
  if (std::isinf(result) && !std::isinf(a)) throw std::overflow_error("Floating point overflow");
  return result;
}

// A time stamp with its time of a day or more carried into the date.
EngineTimeStamp CarryTime(std::int64_t date, std::int64_t time) {
  // With 86,400,000 milliseconds in a day, date 10 and time 90,000,000 become date 11 and time
  // 3,600,000. A negative time is left as it is.
  if (time >= MillisecondsPerDay) {
    date += time / MillisecondsPerDay;
    time %= MillisecondsPerDay;
  }
  return {static_cast<EngineDate>(date), static_cast<EngineTime>(time)};
}

}  // namespace

// INTEGER, DATE and LARGEINT raise an error for their lowest value, which has no positive
// counterpart; SHORTINT and SMALLINT cut the result back, so -128 stays -128.
void TLDBVariant::Negate() {
  if (IsNull()) return;
  switch (dataType_) {
    case bdtShortInt: SetAsShortInt(static_cast<std::int8_t>(-AsShortInt())); break;
    case bdtSmallInt: SetAsSmallInt(static_cast<std::int16_t>(-AsSmallInt())); break;
    case bdtInteger:
    case bdtDate: {
      const std::int32_t value = GetFixed<std::int32_t>(dataType_);
      if (value == INT32_MIN) RaiseVariantIntegerOverflow();
      SetFixed<std::int32_t>(-value, dataType_);
      break;
    }
    case bdtLargeInt: {
      const std::int64_t value = AsLargeInt();
      if (value == INT64_MIN) RaiseVariantIntegerOverflow();
      SetAsLargeInt(-value);
      break;
    }
    // Negated through the signed type of the width, and so cut back (5 gives 251).
    case bdtByte: SetAsShortInt(static_cast<std::int8_t>(-static_cast<int>(AsByte()))); break;
    case bdtWord: SetAsSmallInt(static_cast<std::int16_t>(-static_cast<int>(AsWord()))); break;
    case bdtCardinal:
      // An unsigned value has no negative, so only zero passes, and it needs no change.
      if (AsCardinal() != 0) RaiseVariantIntegerOverflow();
      break;
    case bdtSingle: SetAsSingle(-AsSingle()); break;
    case bdtFloat: SetAsDouble(-AsDouble()); break;
    case bdtExtended: SetAsExtended(-AsExtended()); break;
    case bdtCurrency: SetAsCurrency(-AsCurrency()); break;
    case bdtLogical: SetAsBoolean(!AsBoolean()); break;
    default:
      throw ELDBException::CreateFmt(EngineError::CannotInvertNonNumeric,
                                     "Cannot invert value with not numeric type '%s'", BaseTypeToName(dataType_));
  }
}

namespace {

// Applies one integer operation in the width of T.
template <class T>
T Combine(T a, T b, ArithmeticOperation operation) {
  switch (operation) {
    case ArithmeticOperation::Add: return WrappingAdd(a, b);
    case ArithmeticOperation::Multiply: return WrappingMultiply(a, b);
    default: return CheckedDivide(a, b);
  }
}

// Sums and products may come out infinite or NaN; only division is checked.
template <class T>
T CombineFloat(T a, T b, ArithmeticOperation operation) {
  switch (operation) {
    case ArithmeticOperation::Add: return a + b;
    case ArithmeticOperation::Multiply: return a * b;
    default: return FloatDivide(a, b);
  }
}

}  // namespace

// A null on the right leaves text as it is but makes a value of another type null. A null on the
// left takes a copy of the right operand, type included.
void TLDBVariant::Add(const TLDBVariant& other) {
  if (other.IsNull()) {
    if (!IsString()) SetNull();
    return;
  }
  if (IsNull()) {
    Assign(other, true);
    return;
  }
  ConvertTo(CommonBaseType(dataType_, other.dataType_, false));
  switch (dataType_) {
    case bdtChar:
    // The joined text is complete before the setter drops the old data, so a value can be added to
    // itself.
    case bdtString: SetAsString(AsString() + other.AsString()); return;
    case bdtWideChar:
    case bdtWideString: SetAsWideString(AsWideString() + other.AsWideString()); return;
    default: break;
  }
  ApplyArithmetic(other, ArithmeticOperation::Add, EngineError::CannotAddValues, '+');
}

// A null on either side gives null. Only the left operand changes its type; `other` stays as it is
// and is converted by its getters while being read.
void TLDBVariant::Multiply(const TLDBVariant& other) {
  if (other.IsNull()) {
    SetNull();
    return;
  }
  if (IsNull()) return;
  ConvertTo(CommonBaseType(dataType_, other.dataType_, false));
  ApplyArithmetic(other, ArithmeticOperation::Multiply, EngineError::CannotMultiplyValues, '*');
}

void TLDBVariant::Divide(const TLDBVariant& other) {
  if (other.IsNull()) {
    SetNull();
    return;
  }
  if (IsNull()) return;
  // The conversion and the division both run inside the guard, which is given the code and message
  // for their failures. The conversion comes first, so after a failed division the value may
  // already have the common type.
  GuardPlatformStep(EngineError::DivisionFailed, "Division error: %s", [&] {
    ConvertTo(CommonBaseType(dataType_, other.dataType_, false));
    ApplyArithmetic(other, ArithmeticOperation::Divide, EngineError::CannotDivideValues, '/');
  });
}

void TLDBVariant::ApplyArithmetic(const TLDBVariant& other, ArithmeticOperation operation, EngineError notNumericCode,
                                  char symbol) {
  // The callers have converted this value to the common type, which now sets the width of the
  // calculation: in BYTE, 200 + 100 gives 300 - 256 = 44. Both operands are read before the setter
  // writes.
  switch (dataType_) {
    case bdtShortInt: SetAsShortInt(Combine(AsShortInt(), other.AsShortInt(), operation)); break;
    case bdtSmallInt: SetAsSmallInt(Combine(AsSmallInt(), other.AsSmallInt(), operation)); break;
    case bdtInteger: SetAsInteger(Combine(AsInteger(), other.AsInteger(), operation)); break;
    case bdtLargeInt: SetAsLargeInt(Combine(AsLargeInt(), other.AsLargeInt(), operation)); break;
    case bdtByte: SetAsByte(Combine(AsByte(), other.AsByte(), operation)); break;
    case bdtWord: SetAsWord(Combine(AsWord(), other.AsWord(), operation)); break;
    case bdtCardinal: SetAsCardinal(Combine(AsCardinal(), other.AsCardinal(), operation)); break;
    case bdtDate: SetAsDateInt(Combine(AsDateInt(), other.AsDateInt(), operation)); break;
    case bdtTime: SetAsTimeInt(Combine(AsTimeInt(), other.AsTimeInt(), operation)); break;
    case bdtDateTime: {
      const EngineTimeStamp a = AsTimeStamp();
      const EngineTimeStamp b = other.AsTimeStamp();
      // Dates and times are combined separately, each in its own width, and only then is a time of
      // a day or more carried into the date.
      SetAsTimeStamp(CarryTime(Combine(a.Date, b.Date, operation),
                               Combine(a.Time, b.Time, operation)));
      break;
    }
    case bdtSingle: SetAsSingle(CombineFloat(AsSingle(), other.AsSingle(), operation)); break;
    case bdtFloat: SetAsDouble(CombineFloat(AsDouble(), other.AsDouble(), operation)); break;
    case bdtExtended:
      SetAsExtended(CombineFloat(AsExtended(), other.AsExtended(), operation));
      break;
    case bdtCurrency:
      SetAsCurrency(CombineFloat(AsCurrency(), other.AsCurrency(), operation));
      break;
    case bdtLogical: SetAsBoolean(AsBoolean() || other.AsBoolean()); break;
    default:
      throw ELDBException::CreateFmt(notNumericCode,
                                     "Not numeric argument in numeric operator '%s'", symbol);
  }
}

CompareCode TLDBVariant::Compare(const TLDBVariant& other, bool rawResult, bool caseInsensitive,
                                 bool partialCompare) const {
  // Stays -1 unless a partial comparison finds text on the left. The length counts the key's
  // characters, not bytes, so the key "And" gives 3; a key that is null or not text gives -1
  // again.
  std::int32_t length = -1;
  if (partialCompare && GetStringLength() >= 0) length = other.GetStringLength();
  const CompareCode code =
      CompareValueBuffers(data_, other.data_, dataType_, other.dataType_, IsNull(),
                          other.IsNull(), length, caseInsensitive, kUserDefaultLocale,
                          dataSize_, other.dataSize_);
  // Callers that must tell nulls apart get the code unchanged. Otherwise the null codes fold into
  // an order, so a null compared with 5 gives cmpLess.
  if (rawResult) return code;
  switch (code) {
    case cmpFirstNull: return cmpLess;
    case cmpSecondNull: return cmpGreater;
    case cmpBothNull: return cmpEqual;
    default: return code;
  }
}

}  // namespace ldb
