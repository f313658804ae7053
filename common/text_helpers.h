#pragma once
// Small text helpers shared by the windows.

#include <string>
#include <string_view>

// The trimmed text with "0"s put in front up to `width` characters; never cut
// when longer; the empty text when only blanks were given. Builds the six-digit
// running part of document numbers.
std::string ZeroPad(std::string_view text, int width);

// The characters before the first blank; the whole text when it has none.
std::string FirstWord(std::string_view text);

inline constexpr std::string_view kInvalidNumberMessage = "ตัวเลข...ไม่ถูกต้อง ";

// Whether the text reads as a number; otherwise shows kInvalidNumberMessage
// and gives false.
bool IsValidNumber(std::string_view text);
