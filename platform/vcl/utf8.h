#pragma once
// The text helpers the components need: texts are UTF-8, and lengths,
// deletion and typing work on characters (code points), so that a Thai
// letter with its vowel and tone marks counts as the characters it is made of.

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

// The characters of a UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& text, char32_t character);
std::string EncodeUtf8(char32_t character);
std::size_t CharacterCount(std::string_view text);
// The text without its last character.
std::string WithoutLastCharacter(std::string_view text);

// Letter case of the ASCII letters; other characters are kept.
std::string AsciiUpperCase(std::string_view text);
std::string AsciiLowerCase(std::string_view text);
char32_t AsciiLower(char32_t character);
char32_t AsciiUpper(char32_t character);
// Equal but for the case of ASCII letters (component and class names).
bool SameText(std::string_view a, std::string_view b);

}  // namespace vcl
