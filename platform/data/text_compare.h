#pragma once
// Comparing names and values without regard to case. Only the Latin letters
// have case here; Thai and other text compares as it is.

#include <string_view>

namespace data {

bool SameTextAscii(std::string_view a, std::string_view b);
bool StartsWithText(std::string_view text, std::string_view prefix, bool ignoreCase);
// <0, 0, >0 as a sorts before, with or after b (byte order, optionally folding case).
int CompareText(std::string_view a, std::string_view b, bool ignoreCase);

}  // namespace data
