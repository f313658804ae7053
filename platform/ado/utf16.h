#pragma once
// UTF-8 <-> UTF-16 conversion for the wide ODBC calls. Text is UTF-8 everywhere
// in the system; the drivers are spoken to in UTF-16 so that Thai text survives
// whatever locale the process runs under.

#include <string>
#include <string_view>

namespace ado {

// Malformed UTF-8 becomes U+FFFD rather than being dropped silently.
std::u16string Utf8ToUtf16(std::string_view text);

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace ado
