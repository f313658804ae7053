/*
 * Encodes three bytes as four characters and decodes by first filtering the text down to code
 * characters and padding. The first 64 characters of Alphabet() serve both directions, a
 * character's index being its six-bit value, while the inherited validity test uses the whole
 * string.
 */
#include "dbengine/storage/crypto/string_format_hex.h"

namespace ldb {

namespace {

constexpr std::size_t kBase64CodeCount = 64;
constexpr char kPad = '=';

}  // namespace

// The "=" stands at index 64, just past the codes, so validation accepts it but a search among the
// codes does not find it.
std::string_view TStringFormat_MIME64::Alphabet() const {
  return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= $()[]{},;:-_\\*\"'\t\n\r";
}

std::string TStringFormat_MIME64::ToText(std::string_view value) const {
  const std::string_view codes = Alphabet().substr(0, kBase64CodeCount);
  std::string text;
  // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
  text.reserve((value.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= value.size(); i += 3) {
    // Without the uint8_t casts, a byte from 0x80 up could be sign-extended where char is signed
    // and spoil the bits of its neighbours.
    const std::uint32_t group = (static_cast<std::uint8_t>(value[i]) << 16) |
                                (static_cast<std::uint8_t>(value[i + 1]) << 8) | static_cast<std::uint8_t>(value[i + 2]);
    text.push_back(codes[(group >> 18) & 63]);
    text.push_back(codes[(group >> 12) & 63]);
    text.push_back(codes[(group >> 6) & 63]);
    text.push_back(codes[group & 63]);
  }
  const std::size_t rest = value.size() - i;
  // One byte left gives two codes and two pads: 0x4D becomes 0x4D0000, whose top sextets 19 and 16
  // give "TQ==".
  if (rest > 0) {
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<std::uint8_t>(value[i])) << 16;
    if (rest == 2) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(value[i + 1])) << 8;
    text.push_back(codes[(group >> 18) & 63]);
    text.push_back(codes[(group >> 12) & 63]);
    text.push_back(rest == 2 ? codes[(group >> 6) & 63] : kPad);
    text.push_back(kPad);
  }
  return text;
}

std::string TStringFormat_MIME64::FromText(std::string_view value) const {
  const std::string_view codes = Alphabet().substr(0, kBase64CodeCount);
  std::string kept;
  kept.reserve(value.size() + 3);
  for (char c : value) {
    if (c == kPad || codes.find(c) != std::string_view::npos) kept.push_back(c);
  }
  while (kept.size() % 4 != 0) kept.push_back(kPad);

  // Every "=" lowers the number of output bytes by one as its group is decoded.
  auto total = static_cast<std::int64_t>(kept.size() / 4 * 3);
  std::string bytes;
  bytes.reserve(kept.size() / 4 * 3);
  // The count is signed because pads can take it below zero: "====" starts at 3 and ends at -1,
  // and no byte is written.
  for (std::size_t i = 0; i < kept.size() && static_cast<std::int64_t>(bytes.size()) < total; i += 4) {
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = kept[i + j];
      std::uint32_t sextet = 0;
      if (c == kPad) {
        --total;
      } else {
        sextet = static_cast<std::uint32_t>(codes.find(c));
      }
      // A pad still shifts in six zero bits, which keeps the earlier sextets at the top of the
      // 24-bit group.
      group = (group << 6) | sextet;
    }
    // The limit is tested per byte as well: "TQ==" lowers the total from 3 to 1, so only 0x4D is
    // written and the two zero bytes are left out.
    for (int shift = 16; shift >= 0 && static_cast<std::int64_t>(bytes.size()) < total; shift -= 8) {
      bytes.push_back(static_cast<char>((group >> shift) & 0xFF));
    }
  }
  return bytes;
}

const TStringFormat_MIME64& TStringFormat_MIME64::Class() {
  static const TStringFormat_MIME64 instance;
  return instance;
}

}  // namespace ldb
