#pragma once
// Inputs for the codec tests: text-like data that compresses, and noise that does not.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ldb::test_support {

inline std::vector<std::uint8_t> TextLike(std::size_t size, unsigned seed = 1) {
  static const char* const kWords[] = {"rent ", "deposit ", "return ", "fine ", "42 ", "\n", "ค่าเช่า "};
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) text += kWords[random() % 7];
  text.resize(size);
  return {text.begin(), text.end()};
}

inline std::vector<std::uint8_t> Noise(std::size_t size, unsigned seed = 2) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

}  // namespace ldb::test_support
