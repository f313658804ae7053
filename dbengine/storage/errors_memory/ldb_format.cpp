/*
 * Walks the format once, copying plain text and parsing each placeholder into a Placeholder, which
 * Render turns into text with the argument it takes. Width, precision and alignment are worked out
 * here; snprintf writes the bare digits alone. A failure at any placeholder drops the text built
 * so far, so a caller never gets half a message.
 */
#include "dbengine/storage/errors_memory/ldb_format.h"

#include <cctype>
#include <cstdio>

namespace ldb {
namespace {

struct Placeholder {
  bool leftAlign = false;
  int width = 0;
  // -1 means none was given, since 0 is a real precision: "%.0s" takes no characters.
  int precision = -1;
  char type = 0;
};

// Reads a run of decimal digits; false when there is none or it is absurdly long.
bool ReadNumber(std::string_view format, std::size_t& i, int& value) {
  const std::size_t start = i;
  value = 0;
  while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
    // Six digits at most keep the value well within an int. In "%1234567d" the width stops at
    // 123456 and the 7 is then read as the type, which refuses the format.
    if (i - start >= 6) return false;
    value = value * 10 + (format[i] - '0');
    ++i;
  }
  return i > start;
}

std::string Pad(std::string text, const Placeholder& p) {
  if (static_cast<int>(text.size()) >= p.width) return text;
  const std::string fill(p.width - text.size(), ' ');
  return p.leftAlign ? text + fill : fill + text;
}

std::optional<std::string> Render(const Placeholder& p, const LDBFormatArg& arg) {
  if (p.type == 's') {
    const std::string* text = arg.Text();
    if (!text) return std::nullopt;
    std::string value = *text;
    if (p.precision >= 0 && static_cast<int>(value.size()) > p.precision) value.resize(p.precision);
    return Pad(std::move(value), p);
  }
  const std::int64_t* number = arg.Integer();
  if (!number) return std::nullopt;
  char digits[32];
  switch (p.type) {
    case 'd': {
      // Negated as unsigned, since the lowest 64-bit value has no positive counterpart.
      const unsigned long long magnitude =
          *number < 0 ? 0ULL - static_cast<unsigned long long>(*number)
                      : static_cast<unsigned long long>(*number);
      std::snprintf(digits, sizeof digits, "%llu", magnitude);
      break;
    }
    case 'u':
      std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(*number));
      break;
    default:  // 'x'
      std::snprintf(digits, sizeof digits, "%llX", static_cast<unsigned long long>(*number));
      break;
  }
  std::string text = digits;
  // Zeros go in before the sign, which the precision does not count: -42 under "%.5d" gives
  // "-00042".
  if (p.precision > static_cast<int>(text.size())) text.insert(0, p.precision - text.size(), '0');
  if (p.type == 'd' && *number < 0) text.insert(0, 1, '-');
  return Pad(std::move(text), p);
}

}  // namespace

std::optional<std::string> FormatEngineText(std::string_view format,
                                            std::span<const LDBFormatArg> args) {
  std::string out;
  std::size_t nextArg = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    Placeholder p;
    // An optional "index:" chooses the argument; later placeholders continue after it.
    std::size_t look = i;
    // Read through a separate position: in "%5d" no colon follows, so i stays put and the 5 is
    // read again as the width. Indexes count from 0: "%1:s %s" takes the second argument, then the
    // third.
    int index = 0;
    if (ReadNumber(format, look, index) && look < format.size() && format[look] == ':') {
      nextArg = static_cast<std::size_t>(index);
      i = look + 1;
    }
    if (i < format.size() && format[i] == '-') {
      p.leftAlign = true;
      ++i;
    }
    ReadNumber(format, i, p.width);
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (!ReadNumber(format, i, p.precision)) return std::nullopt;
    }
    if (i >= format.size()) return std::nullopt;
    p.type = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i++])));
    if (p.type != 'd' && p.type != 'u' && p.type != 'x' && p.type != 's') return std::nullopt;
    if (nextArg >= args.size()) return std::nullopt;
    std::optional<std::string> piece = Render(p, args[nextArg++]);
    if (!piece) return std::nullopt;
    out += *piece;
  }
  return out;
}

}  // namespace ldb
