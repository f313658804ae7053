#pragma once
// data::Variant, the value carried by fields, parameters and rows: null, a
// Boolean, a 64-bit integer, a double, UTF-8 text, a date-time or BLOB bytes.
//
// The As... readers convert the way the platform converts: null reads as "",
// 0, false; a float reads as its shortest text ("1.5", "3", "0.1"); text that
// is empty or not a number raises EConvertError when read as a number.

#include <compare>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/data/datetime.h"

namespace data {

using TBytes = std::vector<std::uint8_t>;

enum class TVarType { varNull, varBoolean, varInteger, varFloat, varString, varDateTime, varBlob };

class Variant {
 public:
  Variant() = default;  // null
  Variant(bool value) : value_(value) {}
  Variant(int value) : value_(static_cast<std::int64_t>(value)) {}
  Variant(long value) : value_(static_cast<std::int64_t>(value)) {}
  Variant(long long value) : value_(static_cast<std::int64_t>(value)) {}
  Variant(unsigned value) : value_(static_cast<std::int64_t>(value)) {}
  Variant(unsigned long value) : value_(static_cast<std::int64_t>(value)) {}
  Variant(unsigned long long value) : value_(static_cast<std::int64_t>(value)) {}
  Variant(double value) : value_(value) {}
  Variant(std::string value) : value_(std::move(value)) {}
  Variant(const char* value) : value_(std::string(value)) {}
  // Any other pointer would silently become a Boolean.
  Variant(const void*) = delete;

  static Variant Null() { return Variant(); }
  static Variant FromDateTime(TDateTime value);
  static Variant FromBlob(TBytes bytes);

  TVarType Type() const { return static_cast<TVarType>(value_.index()); }
  bool IsNull() const { return Type() == TVarType::varNull; }
  // Integer, float or date-time.
  bool IsNumeric() const;

  // Converting readers (see the header comment). Reading a BLOB as a number,
  // Boolean or date raises EConvertError; a BLOB reads as text byte for byte.
  std::string AsString() const;
  double AsFloat() const;
  std::int64_t AsInteger() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  TBytes AsBlob() const;

  // Same type and same value; null equals null.
  bool operator==(const Variant& other) const = default;

 private:
  struct DateTimeValue {
    TDateTime days = 0;
    bool operator==(const DateTimeValue&) const = default;
  };
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                               DateTimeValue, TBytes>;
  Storage value_;
};

// Text conversions shared by variants, fields and parameters.
std::string FloatToText(double value);              // 15 significant digits, shortest form
bool TryTextToFloat(const std::string& text, double& result);
bool TryTextToInteger(const std::string& text, std::int64_t& result);
double TextToFloat(const std::string& text);        // raises EConvertError
std::int64_t TextToInteger(const std::string& text);  // raises EConvertError

}  // namespace data
