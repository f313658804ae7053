#pragma once
// The Thai code page 874: ASCII, the Thai letters, vowels, tone marks and digits
// of TIS-620 at 0xA1-0xFB, and the extras of the Windows form of the page
// (euro sign, ellipsis, curly quotes, bullet, dashes, no-break space). Files and
// columns that other programs read in this code page are converted at the edge;
// text in memory is UTF-8.
//
// Rule for what does not fit: a character that has no byte in the code page
// (and each byte of malformed UTF-8) is written as kCp874Substitute; a byte
// that the code page leaves undefined reads as U+FFFD.

#include <optional>
#include <string>
#include <string_view>

namespace text {

inline constexpr char kCp874Substitute = '?';

// The byte of `c` in the code page, or nothing when the page has no such character.
std::optional<unsigned char> Cp874ByteOf(char32_t c);

// The character of byte `b`, or nothing for the bytes the page leaves undefined.
std::optional<char32_t> CodePointOfCp874(unsigned char b);

std::string Utf8ToCp874(std::string_view utf8);
std::string Cp874ToUtf8(std::string_view cp874);

}  // namespace text
