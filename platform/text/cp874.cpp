#include "platform/text/cp874.h"

#include <array>
#include <utility>

#include "platform/text/utf8.h"

namespace text {
namespace {

// The Thai block of Unicode sits in two runs of the page in the same order.
constexpr unsigned char kFirstThaiRunStart = 0xA1;  // U+0E01 ko kai .. U+0E3A phinthu
constexpr unsigned char kFirstThaiRunEnd = 0xDA;
constexpr unsigned char kSecondThaiRunStart = 0xDF;  // U+0E3F baht sign .. U+0E5B khomut
constexpr unsigned char kSecondThaiRunEnd = 0xFB;
constexpr char32_t kThaiBlockOffset = 0x0E01 - 0xA1;

// The characters outside ASCII and the Thai block.
constexpr std::array<std::pair<unsigned char, char32_t>, 10> kExtras{{
    {0x80, U'\u20AC'},  // euro sign
    {0x85, U'\u2026'},  // horizontal ellipsis
    {0x91, U'\u2018'},  // left single quotation mark
    {0x92, U'\u2019'},  // right single quotation mark
    {0x93, U'\u201C'},  // left double quotation mark
    {0x94, U'\u201D'},  // right double quotation mark
    {0x95, U'\u2022'},  // bullet
    {0x96, U'\u2013'},  // en dash
    {0x97, U'\u2014'},  // em dash
    {0xA0, U'\u00A0'},  // no-break space
}};

bool InThaiRuns(unsigned b) {
  return (b >= kFirstThaiRunStart && b <= kFirstThaiRunEnd) ||
         (b >= kSecondThaiRunStart && b <= kSecondThaiRunEnd);
}

}  // namespace

std::optional<unsigned char> Cp874ByteOf(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c >= kFirstThaiRunStart + kThaiBlockOffset && c <= kSecondThaiRunEnd + kThaiBlockOffset) {
    const auto b = static_cast<unsigned>(c - kThaiBlockOffset);
    if (InThaiRuns(b)) return static_cast<unsigned char>(b);
    return std::nullopt;
  }
  for (const auto& [byte, code] : kExtras)
    if (code == c) return byte;
  return std::nullopt;
}

std::optional<char32_t> CodePointOfCp874(unsigned char b) {
  if (b < 0x80) return b;
  if (InThaiRuns(b)) return b + kThaiBlockOffset;
  for (const auto& [byte, code] : kExtras)
    if (byte == b) return code;
  return std::nullopt;
}

std::string Utf8ToCp874(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = DecodeUtf8(utf8, pos);
    const auto byte = Cp874ByteOf(c);
    out += byte ? static_cast<char>(*byte) : kCp874Substitute;
  }
  return out;
}

std::string Cp874ToUtf8(std::string_view cp874) {
  std::string out;
  out.reserve(cp874.size() * 3);
  for (const char b : cp874)
    AppendUtf8(out, CodePointOfCp874(static_cast<unsigned char>(b)).value_or(kReplacementCharacter));
  return out;
}

}  // namespace text
