#pragma once
// The engine keeps narrow text (CHAR, STRING, MEMO) in the system code page, the Thai code
// page 874, one byte per character, and wide text (WIDECHAR, WIDESTRING, WIDEMEMO) in UTF-16.
// Every conversion between the two, and to and from the UTF-8 of the rest of the program,
// goes through these routines.
//
// A character the code page lacks becomes '?'; a byte the code page leaves undefined
// becomes U+FFFD.

#include <string>
#include <string_view>

namespace ldb {

std::u16string EngineNarrowToWide(std::string_view narrow);
// The same into `wide`, which has room for narrow.size() units: one unit a byte.
void EngineNarrowToWide(std::string_view narrow, char16_t* wide);
std::string EngineWideToNarrow(std::u16string_view wide);

std::string EngineNarrowToUtf8(std::string_view narrow);
std::string Utf8ToEngineNarrow(std::string_view utf8);
// Whether the narrow text comes back byte for byte from UTF-8: no byte is undefined.
bool NarrowSurvivesUtf8(std::string_view narrow);

std::string EngineWideToUtf8(std::u16string_view wide);
std::u16string Utf8ToEngineWide(std::string_view utf8);

}  // namespace ldb
