#pragma once
// TLDBVariant: the engine's one value. A typed, nullable datum in the storage form of its
// base type, which the value either owns or only refers to (data of a record buffer).
// Field values, defaults, check bounds, SQL parameters and expression results live in it.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/engine_datetime.h"
#include "dbengine/storage/values/value_compare.h"
#include "platform/data/variant.h"

namespace ldb {

class TLDBStream;

// The characters of `unit` bytes each (1 narrow, 2 wide) among the first `size` bytes of
// `text` that come before its first zero character.
std::int32_t TextUnitsBeforeTerminator(const void* text, std::int32_t size, std::int32_t unit);

enum class ArithmeticOperation { Add, Multiply, Divide };

class TLDBVariant {
public:
  explicit TLDBVariant(std::uint8_t dataType = bdtNone) : dataType_(dataType) {}
  virtual ~TLDBVariant() = default;
  // A copy owns its data, also when the original only refers to it.
  TLDBVariant(const TLDBVariant& other) { Assign(other, true); }
  TLDBVariant& operator=(const TLDBVariant& other);
  TLDBVariant(TLDBVariant&& other) noexcept;
  TLDBVariant& operator=(TLDBVariant&& other) noexcept;

  std::uint8_t DataType() const { return dataType_; }
  std::int32_t DataSize() const { return dataSize_; }
  const std::uint8_t* Data() const { return data_; }
  bool IsReference() const { return isReference_; }

  // Lifetime and state.
  void Clear(std::uint8_t newType);  // frees owned data; null, of the new type
  void SetNull() { nullFlag_ = true; }  // keeps type, data and ownership
  bool IsNull() const { return nullFlag_ || data_ == nullptr; }
  void CheckNotNull() const;  // 30016 "Value is Null"
  // A null value only takes the type; a value converts, and becomes a null of the new type
  // when it cannot.
  void SetDataType(std::uint8_t newType);
  void ConvertTo(std::uint8_t newType);
  void Assign(const TLDBVariant& source, bool copy);
  // Takes raw data in storage form: copied (the value owns it) or referred to.
  void SetData(const void* buffer, std::int32_t size, std::uint8_t dataType, bool copy);
  // Copies the raw data out (bufferSize −1: no limit); false for null and for empty text.
  bool GetData(void* buffer, std::int32_t bufferSize) const;
  void LoadFromStream(TLDBStream& stream);
  void SaveToStream(TLDBStream& stream) const;

  // Type tests on DataType.
  bool IsNumeric() const { return IsNumericBaseType(dataType_); }
  bool IsString() const { return IsStringBaseType(dataType_); }
  bool IsWideString() const { return IsWideStringBaseType(dataType_); }
  bool IsBlob() const { return IsBlobBaseType(dataType_); }
  bool IsDateTime() const { return IsDateTimeBaseType(dataType_); }
  // Characters of a non-null text value (without the terminator); −1 otherwise.
  std::int32_t GetStringLength() const;

  // Typed accessors. A setter never changes the type of a typed value: the native value is
  // converted to it; an empty text leaves the value null. A getter converts the stored value
  // to the native type; on a null value it raises 30016.
  std::int8_t AsShortInt() const;
  void SetAsShortInt(std::int8_t value);
  std::int16_t AsSmallInt() const;
  void SetAsSmallInt(std::int16_t value);
  std::int32_t AsInteger() const;
  void SetAsInteger(std::int32_t value);
  std::int64_t AsLargeInt() const;
  void SetAsLargeInt(std::int64_t value);
  std::uint8_t AsByte() const;
  void SetAsByte(std::uint8_t value);
  std::uint16_t AsWord() const;
  void SetAsWord(std::uint16_t value);
  std::uint32_t AsCardinal() const;
  void SetAsCardinal(std::uint32_t value);
  // Narrow text in the engine's code page (see engine_code_page.h).
  std::string AsString() const;
  void SetAsString(std::string_view value);
  std::u16string AsWideString() const;
  void SetAsWideString(std::u16string_view value);
  float AsSingle() const;
  void SetAsSingle(float value);
  double AsDouble() const;
  void SetAsDouble(double value);
  long double AsExtended() const;
  void SetAsExtended(long double value);
  EngineDate AsDateInt() const;
  void SetAsDateInt(EngineDate value);
  TDateTime AsDate() const;
  void SetAsDate(TDateTime value);
  EngineTime AsTimeInt() const;
  void SetAsTimeInt(EngineTime value);
  TDateTime AsTime() const;
  void SetAsTime(TDateTime value);
  EngineTimeStamp AsTimeStamp() const;
  void SetAsTimeStamp(EngineTimeStamp value);
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime value);
  bool AsBoolean() const;
  void SetAsBoolean(bool value);
  double AsCurrency() const;
  void SetAsCurrency(double value);

  // Exchange with the dataset model's value. Text crosses as UTF-8; an integer is stored as
  // INTEGER when it fits, else as LARGEINT; BLOB bytes raise 30113 (only a BLOB value gives
  // them back). Reading MEMO, WIDEMEMO, BYTES, VARBYTES or untyped values raises 30114.
  void SetAsVariant(const data::Variant& value);
  data::Variant GetAsVariant() const;

  // Arithmetic in place, in the common type of both operands (see type_promotion.h).
  void Negate();
  void Add(const TLDBVariant& other);
  void Multiply(const TLDBVariant& other);
  void Divide(const TLDBVariant& other);

  // Compares this value with `other`. Without `rawResult` a null sorts before every value and
  // two nulls are equal (codes 0 to 2); with it the null codes 3 to 5 are kept. With
  // `partialCompare` two texts compare over the length of `other`, the key: a key compares
  // equal to every text that begins with it, and never to a text shorter than itself.
  CompareCode Compare(const TLDBVariant& other, bool rawResult, bool caseInsensitive,
                      bool partialCompare) const;

private:
  void ApplyArithmetic(const TLDBVariant& other, ArithmeticOperation operation, EngineError notNumericCode,
                       char symbol);

  // The core of every setter: `native` is the value in the storage form of `type` (text
  // with its terminator, `size` bytes in all).
  void SetValue(const void* native, std::int32_t size, std::uint8_t type);
  // The core of every getter: the stored value in the storage form of `type`; `converted`
  // keeps a converted copy alive for the returned pointer.
  const std::uint8_t* ValueAs(std::uint8_t type, EngineMemoryBlock& converted,
                              std::int32_t& size) const;
  template <class T>
  T GetFixed(std::uint8_t type) const;
  // GetFixed of a value that is not an integer asked for as one: converted.
  template <class T>
  T GetFixedConverted(std::uint8_t type) const;
  template <class T>
  void SetFixed(T value, std::uint8_t type) { SetValue(&value, sizeof value, type); }
  void TakeBlock(EngineMemoryBlock block);
  // Makes the value own a copy of `size` bytes at `bytes`, which may be its own data: in the
  // block it owns when the size is the same, in the value itself when small enough, else in a
  // new block. Leaves type and null flag alone.
  void StoreCopy(const void* bytes, std::int32_t size);
  void StoreCopyOfAnySize(const void* bytes, std::int32_t size);
  bool HoldsSmallValue() const { return data_ == smallValue_; }
  void ReleaseBlock() {
    if (owned_.Bytes() != nullptr) owned_ = EngineMemoryBlock();
  }

  // A number or a short text lives in the value itself, so that copying, converting and
  // reading values row after row allocates nothing.
  static constexpr std::int32_t kSmallValueSize = 32;

  std::uint8_t dataType_ = bdtNone;
  std::int32_t dataSize_ = 0;
  std::uint8_t* data_ = nullptr;  // smallValue_, owned_.Bytes() or data that belongs to someone else
  bool isReference_ = false;
  bool nullFlag_ = true;
  EngineMemoryBlock owned_;
  alignas(8) std::uint8_t smallValue_[kSmallValueSize];
};

// Clear and SetData run for every field value a query reads, so they are inline.
inline void TLDBVariant::Clear(std::uint8_t newType) {
  ReleaseBlock();
  data_ = nullptr;
  dataSize_ = 0;
  isReference_ = false;
  nullFlag_ = true;
  dataType_ = newType;
}

inline void TLDBVariant::SetData(const void* buffer, std::int32_t size, std::uint8_t dataType,
                                 bool copy) {
  if (!copy || !buffer) {
    // Without copy the value refers to the buffer; nothing to copy from leaves it null.
    Clear(bdtNone);
    data_ = static_cast<std::uint8_t*>(const_cast<void*>(buffer));
  } else {
    StoreCopy(buffer, size);
  }
  dataType_ = dataType;
  dataSize_ = size;
  nullFlag_ = false;
  isReference_ = !copy && data_ != nullptr;
}

inline void TLDBVariant::StoreCopy(const void* bytes, std::int32_t size) {
  // An integer of four or eight bytes, the value read row after row, goes into the value
  // itself without a call; read whole before it is written, the bytes may be its own.
  if (size == static_cast<std::int32_t>(sizeof(std::uint64_t))) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    std::memcpy(smallValue_, &word, sizeof word);
  } else if (size == static_cast<std::int32_t>(sizeof(std::uint32_t))) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    std::memcpy(smallValue_, &word, sizeof word);
  } else {
    StoreCopyOfAnySize(bytes, size);
    return;
  }
  ReleaseBlock();
  data_ = smallValue_;
  dataSize_ = size;
  isReference_ = false;
}

}  // namespace ldb
