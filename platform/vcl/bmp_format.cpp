// Windows bitmaps: uncompressed, 1, 4, 8, 24 or 32 bits per pixel (32 also
// with bit-field masks), bottom-up or top-down rows.

#include <cstddef>
#include <cstdint>

#include "platform/vcl/errors.h"
#include "platform/vcl/picture_formats.h"

namespace vcl {
namespace {

// Turns the bytes of a BMP file into a TBitmap whose first row is the top one. DecodeBmp reads the
// header, refuses sizes and formats it does not handle, loads the palette or the channel masks,
// checks that the rows fit in the file and then converts pixel by pixel. Its reads go through
// Reader, which checks bounds and raises EInvalidGraphic naming the source.
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::int64_t kMaxPixels = 1 << 28;

class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& bytes, const std::string& source)
      : bytes_(bytes), source_(source) {}

  // Numbers are stored low byte first; a number that straddles the end of the file raises, as each
  // byte is checked.
  std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
  std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  std::uint32_t Byte(std::size_t at) const {
    if (at >= bytes_.size()) Fail("the file is cut short");
    return bytes_[at];
  }
  [[noreturn]] void Fail(const std::string& why) const {
    throw EInvalidGraphic("\"" + source_ + "\" is not a valid BMP picture: " + why);
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  const std::string& source_;
};

// One colour channel of a bit-field pixel, scaled to 0..255.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // A zero mask has no set bit, so the search below for the lowest one would never end properly;
  // the channel reads as 0.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // The largest value the mask can hold maps to 255: mask 0xF800 gives shift 11 and max 31, so a
  // field of 16 becomes 16 * 255 / 31 = 131.
  const std::uint32_t max = mask >> shift;
  return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

bool LooksLikeBmp(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

TBitmap DecodeBmp(const std::vector<std::uint8_t>& bytes, const std::string& source) {
  const Reader in(bytes, source);
  const std::size_t pixelsAt = in.U32(10);
  const std::size_t headerSize = in.U32(14);
  if (headerSize < 40) in.Fail("unsupported header of " + std::to_string(headerSize) + " bytes");
  const std::int32_t width = in.I32(18);
  const std::int32_t signedHeight = in.I32(22);
  const std::uint32_t bits = in.U16(28);
  const std::uint32_t compression = in.U32(30);
  const std::uint32_t colorsUsed = in.U32(46);
  const bool topDown = signedHeight < 0;
  // Widened to 64 bits before negating, as the lowest 32-bit value has no positive counterpart in
  // 32 bits.
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(signedHeight) : signedHeight;
  if (width <= 0 || height <= 0 || width * height > kMaxPixels) in.Fail("bad size");

  const bool paletted = bits == 1 || bits == 4 || bits == 8;
  const bool supported = (compression == kUncompressed && (paletted || bits == 24 || bits == 32)) ||
                         (compression == kBitFields && bits == 32);
  if (!supported) {
    in.Fail("unsupported format (" + std::to_string(bits) + " bits, compression " +
            std::to_string(compression) + ")");
  }

  std::vector<TRgb> palette;
  if (paletted) {
    // A stored count of 0 means the full palette, 16 entries at 4 bits.
    const std::uint32_t count = colorsUsed != 0 ? colorsUsed : 1u << bits;
    if (count > 256) in.Fail("bad palette");
    const std::size_t paletteAt = 14 + headerSize;
    for (std::uint32_t i = 0; i < count; ++i) {
      // An entry takes four bytes: blue, green, red and one that is skipped.
      const std::size_t at = paletteAt + 4 * i;
      palette.push_back({static_cast<std::uint8_t>(in.Byte(at + 2)),
                         static_cast<std::uint8_t>(in.Byte(at + 1)),
                         static_cast<std::uint8_t>(in.Byte(at))});
    }
  }
  std::uint32_t redMask = 0x00FF0000, greenMask = 0x0000FF00, blueMask = 0x000000FF;
  if (compression == kBitFields) {
    redMask = in.U32(54);
    greenMask = in.U32(58);
    blueMask = in.U32(62);
  }

  TBitmap bitmap;
  bitmap.width = width;
  bitmap.height = static_cast<int>(height);
  bitmap.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3,
  // so 12 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(bits) * width + 31) / 32) * 4;
  if (pixelsAt + stride * static_cast<std::size_t>(height) > bytes.size()) in.Fail("the file is cut short");

  for (std::int64_t row = 0; row < height; ++row) {
    // A bottom-up file stores the last picture row first: with height 5, stored row 0 goes to y =
    // 4.
    const std::size_t y = static_cast<std::size_t>(topDown ? row : height - 1 - row);
    const std::size_t rowAt = pixelsAt + static_cast<std::size_t>(row) * stride;
    TRgb* out = &bitmap.pixels[y * static_cast<std::size_t>(width)];
    for (std::int32_t x = 0; x < width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      if (paletted) {
        const std::size_t bitAt = ux * bits;
        const std::uint32_t byte = in.Byte(rowAt + bitAt / 8);
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        const std::uint32_t index = (byte >> (8 - bits - bitAt % 8)) & ((1u << bits) - 1);
        // The file may declare fewer colours than the index bits can name, so the index needs its
        // own check.
        if (index >= palette.size()) in.Fail("a pixel names a colour outside the palette");
        out[x] = palette[index];
      } else if (bits == 24) {
        const std::size_t at = rowAt + ux * 3;
        out[x] = {static_cast<std::uint8_t>(in.Byte(at + 2)), static_cast<std::uint8_t>(in.Byte(at + 1)),
                  static_cast<std::uint8_t>(in.Byte(at))};
      } else {
        const std::uint32_t pixel = in.U32(rowAt + ux * 4);
        out[x] = {Channel(pixel, redMask), Channel(pixel, greenMask), Channel(pixel, blueMask)};
      }
    }
  }
  return bitmap;
}

}  // namespace vcl
