#pragma once
// A 5 x 7 dot font for the printable ASCII characters, enough for the
// human-readable text of every symbology here, so that an image of a barcode
// carries its text without a font engine.

#include <array>
#include <cstdint>

namespace barcode {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;

// One column per byte, left to right; bit 0 is the top row.
using Glyph = std::array<std::uint8_t, kGlyphColumns>;

// The glyph of `c`; a character outside printable ASCII gets that of "?".
const Glyph& GlyphOf(char c);

}  // namespace barcode
