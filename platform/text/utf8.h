#pragma once
// UTF-8 text measured and cut in characters rather than bytes. A Thai text keeps
// one character per code point (vowel and tone marks included), which is also
// one byte per character in the Thai code page, so a length or a position
// counted here matches the one the stored files and fixed-width columns use.
//
// A byte that does not start a well-formed sequence counts as one character of
// its own, so every function here accepts any byte string without failing.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the character that starts at byte `pos` of `s` and advances `pos`
// past it. A malformed or truncated sequence yields kReplacementCharacter and
// advances by one byte. Requires pos < s.size().
char32_t DecodeUtf8(std::string_view s, std::size_t& pos);

// The characters of `s`, each malformed byte read as kReplacementCharacter.
std::u32string DecodeUtf8(std::string_view s);

// Appends the UTF-8 form of `c` to `out` (kReplacementCharacter for a value
// that is not a Unicode scalar value).
void AppendUtf8(std::string& out, char32_t c);
// The UTF-8 form of `c` on its own.
std::string EncodeUtf8(char32_t c);

// Number of characters in `s`.
std::size_t Utf8Length(std::string_view s);

// Up to `count` characters of `s` starting at the 1-based character `index`.
// An index below 1 counts from the first character; an index past the end or a
// count of 0 or less gives the empty text.
std::string Utf8Copy(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count);

// The first `maxChars` characters of `s` (an entry field's maximum length).
std::string Utf8Left(std::string_view s, std::size_t maxChars);

// `s` without its last character (a backspace).
std::string WithoutLastCharacter(std::string_view s);

// `s` without the blanks and control characters (bytes up to and including the
// space) at its ends; TrimLeft and TrimRight strip one end only.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// `s` without the spaces and tabs at its ends: the blanks a number, a date or
// a yes/no word read from text may carry.
std::string_view TrimBlanks(std::string_view s);

}  // namespace text
