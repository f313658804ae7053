/*
 * Turns the raw bytes of stored values into printable text. StoredValueText picks a reading by
 * base type and hands it to a helper for numbers, wide text, dates, times or hex, while BlobText
 * does the same for bytes held in a vector. Text from either passes through EscapedText last,
 * after any conversion to UTF-8. The functions keep no state between calls.
 */
#include "dbengine/tools/file_dump/value_text.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "dbengine/tools/file_dump/byte_load.h"
#include "platform/text/utf8.h"

namespace ldb::file_dump {

namespace {

// std::to_chars ignores the locale and gives a floating value the shortest text that reads back
// the same. T must stay the stored type: a float 0.1 prints as 0.1, but widened to double it would
// show extra digits. Eight-bit integers print as numbers, not characters.
template <class T>
std::string Number(T value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// 16-bit units up to the first zero unit (or `units`), as UTF-8.
std::string WideText(const std::uint8_t* at, std::size_t units) {
  std::string out;
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t code = Load<std::uint16_t>(at + 2 * i);
    if (code == 0) break;
    // A high unit followed by a low one forms a single code point: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600. A unit without its partner is passed on as it stands.
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < units) {
      const std::uint32_t low = Load<std::uint16_t>(at + 2 * (i + 1));
      if (low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    text::AppendUtf8(out, static_cast<char32_t>(code));
  }
  return out;
}

// Day 1 is 0001-01-01 of the proleptic Gregorian calendar.
std::string DateText(std::int32_t day) {
  // Counting from 1 March puts the leap day at the end of a year. Day 1 gives z = 306, which the
  // steps below turn into mp 10, d 1, m 1 and y 1.
  std::int64_t z = static_cast<std::int64_t>(day) - 719163 + 719468;  // days since 0000-03-01
  // Division truncates toward zero, so a negative z is lowered first to round the 400-year era
  // (146097 days) down; doe then stays within 0 to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // Months run from March as 0, so 10 and 11 are January and February, which belong to the next
  // calendar year.
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(y), static_cast<long long>(m),
                static_cast<long long>(d));
  return text;
}

// For example, 3723004 prints as 01:02:03.004.
std::string TimeText(std::int32_t milliseconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", milliseconds / 3600000, milliseconds / 60000 % 60,
                milliseconds / 1000 % 60, milliseconds % 1000);
  return text;
}

std::string Hex(const std::uint8_t* at, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += kDigits[at[i] >> 4];
    out += kDigits[at[i] & 15];
  }
  return out;
}

}  // namespace

std::string EscapedText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        // The cast keeps bytes from 0x80 up out of this branch where char is signed; they must
        // pass unchanged, being parts of UTF-8 or code-page text.
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[5];
          std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
          out += code;
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Only text and hex types use size; the others read their own fixed width, so that many bytes must
// be present at `at`.
std::string StoredValueText(std::uint8_t baseType, const std::uint8_t* at, std::int32_t size) {
  switch (baseType) {
    case 1: case 3: {
      const auto* text = reinterpret_cast<const char*>(at);
      // The text ends at the first zero byte, or at size when the field is filled completely.
      return EscapedText(std::string_view(text, strnlen(text, static_cast<std::size_t>(size))));
    }
    case 2: case 4: return EscapedText(WideText(at, static_cast<std::size_t>(size / 2)));
    case 5: return Number(Load<std::int8_t>(at));
    case 6: return Number(Load<std::int16_t>(at));
    case 7: return Number(Load<std::int32_t>(at));
    case 8: return Number(Load<std::int64_t>(at));
    case 9: return Number(Load<std::uint8_t>(at));
    case 10: return Number(Load<std::uint16_t>(at));
    case 11: return Number(Load<std::uint32_t>(at));
    case 12: return Number(Load<float>(at));
    case 13: case 22: return Number(Load<double>(at));
    case 14: {
      long double value = 0;
      std::memcpy(&value, at, 10);
      return Number(static_cast<double>(value));
    }
    case 15: return DateText(Load<std::int32_t>(at));
    case 16: return TimeText(Load<std::int32_t>(at));
    case 17: {
      const auto date = Load<std::int32_t>(at);
      const std::string time = TimeText(Load<std::int32_t>(at + 4));
      // The smallest date value marks an absent date, and then only the time is printed.
      return date == INT32_MIN ? time : DateText(date) + " " + time;
    }
    case 21: return Load<std::uint16_t>(at) != 0 ? "true" : "false";
    case 23: case 24: return Hex(at, static_cast<std::size_t>(size));
    default: throw std::invalid_argument("base type " + std::to_string(baseType) + " is no stored value");
  }
}

// Narrow text keeps its full length, so an embedded zero byte appears as \x00, whereas wide text
// stops at its first zero unit and ignores an odd last byte.
std::string BlobText(std::uint8_t baseType, const std::vector<std::uint8_t>& plain) {
  if (baseType == 19) return EscapedText(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
  if (baseType == 20) return EscapedText(WideText(plain.data(), plain.size() / 2));
  return Hex(plain.data(), plain.size());
}

}  // namespace ldb::file_dump
