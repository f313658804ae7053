#pragma once
// Text that compresses poorly, so that a stored value takes close to its plain size: the same
// seed gives the same text in every run, in the tests and in the long damage runs alike.

#include <cstddef>
#include <cstdint>
#include <string>

namespace testsupport {

inline std::string NoiseText(std::size_t size, std::uint32_t seed) {
  std::string text(size, '\0');
  for (char& c : text) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>('a' + (seed >> 16) % 26);
  }
  return text;
}

}  // namespace testsupport
