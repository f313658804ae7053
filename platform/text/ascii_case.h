#pragma once
// Letter case as names and codes use it: only the Latin letters A-Z and a-z
// have case; Thai and every other character is kept and compared as it is.
// Component, field and parameter names, filter words and typed codes all
// compare by these rules.

#include <string>
#include <string_view>

namespace text {

char32_t AsciiLower(char32_t c);
char32_t AsciiUpper(char32_t c);
std::string AsciiLowerCase(std::string_view s);
std::string AsciiUpperCase(std::string_view s);

// <0, 0 or >0 as `a` sorts before, with or after `b`: byte order, with the
// Latin capitals read as small letters when `ignoreCase` is set.
int CompareText(std::string_view a, std::string_view b, bool ignoreCase);
// Equal but for the case of Latin letters.
bool SameText(std::string_view a, std::string_view b);
// Whether `s` begins with `prefix` (an empty prefix begins every text).
bool StartsWithText(std::string_view s, std::string_view prefix, bool ignoreCase);

}  // namespace text
