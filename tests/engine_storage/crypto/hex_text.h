/*
 * Converts between bytes and hexadecimal text, in uppercase when writing, so that results can be
 * compared with literals.
 */
#pragma once
// Hexadecimal text of test vectors.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ldb::test_support {

inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  // Stops before an incomplete pair, so an odd last digit is dropped: "ABC" gives the single byte
  // 0xAB.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    // std::stoi throws when a pair does not begin with a number.
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

inline std::string ToHex(const std::uint8_t* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    // The high half comes first: 0x4F becomes "4F".
    text.push_back(kDigits[data[i] >> 4]);
    text.push_back(kDigits[data[i] & 15]);
  }
  return text;
}

inline std::string ToHex(const std::vector<std::uint8_t>& bytes) { return ToHex(bytes.data(), bytes.size()); }

}  // namespace ldb::test_support
