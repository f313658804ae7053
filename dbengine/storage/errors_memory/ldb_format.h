#pragma once
// The printf-like formatting of the engine's messages.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace ldb {

// One argument of an engine message: a signed integer (for "%d", "%u", "%x") or a text
// (for "%s"). A single character is a text of one character, as the engine passes
// operator characters. Booleans are refused at compile time: callers choose the number.
class LDBFormatArg {
public:
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  LDBFormatArg(T value) : value_(static_cast<std::int64_t>(value)) {}
  LDBFormatArg(char value) : value_(std::string(1, value)) {}
  LDBFormatArg(const char* value) : value_(std::string(value ? value : "")) {}
  LDBFormatArg(std::string_view value) : value_(std::string(value)) {}
  LDBFormatArg(const std::string& value) : value_(value) {}
  LDBFormatArg(bool) = delete;

  const std::int64_t* Integer() const { return std::get_if<std::int64_t>(&value_); }
  const std::string* Text() const { return std::get_if<std::string>(&value_); }

private:
  std::variant<std::int64_t, std::string> value_;
};

// Applies `format` to `args`. Placeholders: "%" [index ":"] ["-"] [width] ["." precision]
// type, with the types d (signed decimal; the precision is the least number of digits),
// u (unsigned decimal), x (hexadecimal) and s (text; the precision is the most characters
// taken), and "%%" for a percent sign. Arguments beyond those the format uses are ignored.
// Returns nothing when the format cannot be applied: a placeholder without an argument, an
// argument of the wrong kind, or a placeholder the language does not know.
std::optional<std::string> FormatEngineText(std::string_view format,
                                            std::span<const LDBFormatArg> args);

}  // namespace ldb
