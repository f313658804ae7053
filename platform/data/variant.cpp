/*
 * Converts variant values between their types and holds the number and text conversions behind
 * that. Each As... reader switches on Type(), which is the index of the alternative held in
 * value_, so TVarType and Storage must list their types in the same order. Null reads as an empty
 * or zero value, while a conversion with no meaning raises EConvertError. The Try... functions
 * report failure by returning false and leave the result untouched; the TextTo... functions turn
 * that failure into an exception.
 */
#include "platform/data/variant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/data/errors.h"
#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"

namespace data {
namespace {

[[noreturn]] void InvalidCast() { throw EConvertError("Invalid variant type conversion"); }

std::int64_t RoundToInteger(double value) {
  // Halves go to the even neighbour, as the platform rounds.
  double rounded = std::nearbyint(value);
  // The limits are -2^63 and 2^63, the upper one excluded because it does not fit in 64 bits. The
  // test is written as a negation so that NaN, which fails every comparison, is refused too;
  // casting such values would be undefined.
  if (!(rounded >= -9.2233720368547758e18 && rounded < 9.2233720368547758e18)) InvalidCast();
  return static_cast<std::int64_t>(rounded);
}

}  // namespace

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
std::string FloatToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Also catches negative zero, which would otherwise print as "-0".
  if (value == 0) return "0";
  char buffer[64];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, end);
  // "1e+20" -> "1E20", "1e-05" -> "1E-5"
  std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  std::string_view exponent(text);
  exponent.remove_prefix(e + 1);
  bool negative = !exponent.empty() && exponent.front() == '-';
  if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
    exponent.remove_prefix(1);
  }
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  return mantissa + "E" + (negative ? "-" : "") + std::string(exponent);
}

bool TryTextToFloat(const std::string& text, double& result) {
  std::string_view trimmed = text::TrimBlanks(text);
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
  // The character list keeps out "inf" and "nan", which from_chars would accept as numbers.
  if (trimmed.empty() || trimmed.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
    return false;
  }
  double value = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // The whole text must be used up: "1.5.2" stops at the second point and fails. A value out of
  // range, such as "1e999", fails as well.
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) return false;
  result = value;
  return true;
}

// Takes whole numbers only: "12.0" fails because parsing stops at the point, and a value beyond 64
// bits fails instead of wrapping.
bool TryTextToInteger(const std::string& text, std::int64_t& result) {
  std::string_view trimmed = text::TrimBlanks(text);
  if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
  if (trimmed.empty()) return false;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) return false;
  result = value;
  return true;
}

double TextToFloat(const std::string& text) {
  double value = 0;
  if (!TryTextToFloat(text, value)) {
    throw EConvertError("'" + text + "' is not a valid floating point value");
  }
  return value;
}

std::int64_t TextToInteger(const std::string& text) {
  std::int64_t value = 0;
  if (!TryTextToInteger(text, value)) {
    throw EConvertError("'" + text + "' is not a valid integer value");
  }
  return value;
}

// The DateTimeValue wrapper keeps a date-time apart from a plain double, so the two differ in
// Type() and never compare equal.
Variant Variant::FromDateTime(TDateTime value) {
  Variant result;
  result.value_ = DateTimeValue{value};
  return result;
}

Variant Variant::FromBlob(TBytes bytes) {
  Variant result;
  result.value_ = std::move(bytes);
  return result;
}

// A Boolean does not count as numeric, although AsFloat and AsInteger read it as 1 or 0.
bool Variant::IsNumeric() const {
  TVarType type = Type();
  return type == TVarType::varInteger || type == TVarType::varFloat ||
         type == TVarType::varDateTime;
}

std::string Variant::AsString() const {
  switch (Type()) {
    case TVarType::varNull: return {};
    case TVarType::varBoolean: return std::get<bool>(value_) ? "True" : "False";
    case TVarType::varInteger: return std::to_string(std::get<std::int64_t>(value_));
    case TVarType::varFloat: return FloatToText(std::get<double>(value_));
    case TVarType::varString: return std::get<std::string>(value_);
    case TVarType::varDateTime: return DateTimeToText(std::get<DateTimeValue>(value_).days);
    case TVarType::varBlob: {
      const TBytes& bytes = std::get<TBytes>(value_);
      return std::string(bytes.begin(), bytes.end());
    }
  }
  return {};
}

double Variant::AsFloat() const {
  switch (Type()) {
    case TVarType::varNull: return 0;
    case TVarType::varBoolean: return std::get<bool>(value_) ? 1 : 0;
    // Integers beyond 2^53 may lose their last digits here, as a double cannot hold them all.
    case TVarType::varInteger: return static_cast<double>(std::get<std::int64_t>(value_));
    case TVarType::varFloat: return std::get<double>(value_);
    case TVarType::varString: return TextToFloat(std::get<std::string>(value_));
    case TVarType::varDateTime: return std::get<DateTimeValue>(value_).days;
    case TVarType::varBlob: InvalidCast();
  }
  return 0;
}

// A float is rounded, so 2.5 reads as 2 and 3.5 as 4, but the text "2.5" raises because text must
// be a whole number. A date-time rounds to the nearest day: 10.75 gives 11.
std::int64_t Variant::AsInteger() const {
  switch (Type()) {
    case TVarType::varNull: return 0;
    case TVarType::varBoolean: return std::get<bool>(value_) ? 1 : 0;
    case TVarType::varInteger: return std::get<std::int64_t>(value_);
    case TVarType::varFloat: return RoundToInteger(std::get<double>(value_));
    case TVarType::varString: return TextToInteger(std::get<std::string>(value_));
    case TVarType::varDateTime: return RoundToInteger(std::get<DateTimeValue>(value_).days);
    case TVarType::varBlob: InvalidCast();
  }
  return 0;
}

// Text is tried as empty, then as a word in any case, then as a number: "Y" and "2" are true,
// "no", "0.0" and blanks are false, and "maybe" raises.
bool Variant::AsBoolean() const {
  switch (Type()) {
    case TVarType::varNull: return false;
    case TVarType::varBoolean: return std::get<bool>(value_);
    case TVarType::varInteger: return std::get<std::int64_t>(value_) != 0;
    case TVarType::varFloat: return std::get<double>(value_) != 0;
    case TVarType::varString: {
      const std::string& text = std::get<std::string>(value_);
      std::string_view trimmed = text::TrimBlanks(text);
      if (trimmed.empty()) return false;
      if (text::SameText(trimmed, "true") || text::SameText(trimmed, "t") ||
          text::SameText(trimmed, "yes") || text::SameText(trimmed, "y")) {
        return true;
      }
      if (text::SameText(trimmed, "false") || text::SameText(trimmed, "f") ||
          text::SameText(trimmed, "no") || text::SameText(trimmed, "n")) {
        return false;
      }
      double number = 0;
      if (TryTextToFloat(text, number)) return number != 0;
      throw EConvertError("'" + text + "' is not a valid boolean value");
    }
    case TVarType::varDateTime:
    case TVarType::varBlob: InvalidCast();
  }
  return false;
}

// Numbers are taken directly as a count of days; a Boolean or a BLOB is refused.
TDateTime Variant::AsDateTime() const {
  switch (Type()) {
    case TVarType::varNull: return 0;
    case TVarType::varInteger: return static_cast<double>(std::get<std::int64_t>(value_));
    case TVarType::varFloat: return std::get<double>(value_);
    case TVarType::varDateTime: return std::get<DateTimeValue>(value_).days;
    case TVarType::varString: {
      const std::string& text = std::get<std::string>(value_);
      TDateTime result = 0;
      if (!TryTextToDateTime(text, result)) {
        throw EConvertError("'" + text + "' is not a valid date and time");
      }
      return result;
    }
    case TVarType::varBoolean:
    case TVarType::varBlob: InvalidCast();
  }
  return 0;
}

// Other types give the bytes of their text: the integer 12 becomes the two characters "1" and "2",
// and null gives no bytes.
TBytes Variant::AsBlob() const {
  if (Type() == TVarType::varBlob) return std::get<TBytes>(value_);
  std::string text = AsString();
  return TBytes(text.begin(), text.end());
}

}  // namespace data
