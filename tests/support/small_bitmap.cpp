/*
 * Writes a complete 70-byte BMP file field by field, headers first and then two padded rows of one
 * colour.
 */
#include "tests/support/small_bitmap.h"

#include <cstdint>
#include <fstream>

namespace testsupport {

namespace {

// Shifting makes the byte order independent of the host: 70 in four bytes becomes 46 00 00 00 in
// hex.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteSmallBitmap(const std::filesystem::path& path) {
  // Rows of 6 bytes padded to 8, bottom row first.
  std::ofstream out(path, std::ios::binary);
  // The file header and the info header; the pixels start right after them, at byte 54.
  constexpr std::uint32_t kHeaders = 14 + 40;
  constexpr std::uint32_t kPixels = 2 * 8;
  out << "BM";
  PutLittleEndian(out, kHeaders + kPixels, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, kHeaders, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, 2, 4);
  PutLittleEndian(out, 2, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  // The rest of the info header, from compression to the colour counts; zero compression means
  // plain pixels.
  for (int i = 0; i < 6; ++i) PutLittleEndian(out, 0, 4);
  for (int row = 0; row < 2; ++row) {
    // Low byte first gives CC 66 33, the blue, green, red order BMP uses.
    for (int x = 0; x < 2; ++x) PutLittleEndian(out, 0x3366CC, 3);
    PutLittleEndian(out, 0, 2);
  }
}

}  // namespace testsupport
