#pragma once
// LIKE matching: "%" matches any run of characters, the empty run included, "_" exactly one
// character; every other pattern character matches a text character that the engine's
// collation finds equal to it (so case is ignored when asked). There is no escape character;
// neither text nor pattern is trimmed.

#include <string_view>

namespace ldb {

// Narrow engine text (code page 874).
bool LikeMatch(std::string_view text, std::string_view pattern, bool caseInsensitive);
// UTF-16 text, unit by unit.
bool LikeMatchWide(std::u16string_view text, std::u16string_view pattern, bool caseInsensitive);

}  // namespace ldb
