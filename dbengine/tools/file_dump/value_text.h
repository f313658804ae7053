#pragma once
// Stored values as the dump prints them: numbers in decimal, narrow text as its code-page
// bytes and wide text as UTF-8, with backslash, tab, line ends and other control bytes
// escaped, a BLOB as hex, dates and times as ISO text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ldb::file_dump {

std::string EscapedText(std::string_view text);
// The value of a field of `baseType` stored in `size` bytes at `at` (not a BLOB type).
std::string StoredValueText(std::uint8_t baseType, const std::uint8_t* at, std::int32_t size);
// A BLOB, MEMO or WIDEMEMO value's plain bytes.
std::string BlobText(std::uint8_t baseType, const std::vector<std::uint8_t>& plain);

}  // namespace ldb::file_dump
