#pragma once
// The engine's reserved words. A word's position in SQLReservedWords is its identity: the
// parsers test positions, so the order is fixed. It begins with the SQL-92 words in
// alphabetical order and continues with the engine's own words from position 230. The
// word at position 0 is never reported as reserved.

#include <array>
#include <cstdint>
#include <string_view>

namespace ldb {

inline constexpr std::uint16_t kReservedWordCount = 282;
inline constexpr std::uint16_t kNoReservedWord = kReservedWordCount;  // no particular word

extern const std::array<std::string_view, kReservedWordCount> SQLReservedWords;

// The position of an upper-case word, or kNoReservedWord.
std::uint16_t FindReservedWord(std::string_view upperCaseWord);

// Positions the expression parser tests.
namespace rw {
inline constexpr std::uint16_t All = 3, And = 6, Any = 7, As = 9, Avg = 14, Between = 16,
                               Case = 23, Cast = 24, Count = 44, CurrentDate = 48,
                               CurrentTime = 49, CurrentTimestamp = 50, Distinct = 68,
                               Else = 72, End = 73, Exists = 80, False = 83, For = 87,
                               From = 90, In = 102, Is = 114, Like = 123, Lower = 125, Max = 127,
                               Memory = 128, Min = 129, Not = 140, Null = 141, Or = 150,
                               Position = 157, Select = 179, Some = 185, Substring = 191,
                               Sum = 192, Then = 196, Trim = 207, True = 208, Unknown = 211,
                               Upper = 213, When = 222, LastAutoinc = 234, Ltrim = 239,
                               Rtrim = 240, Pos = 241, Length = 242, Sysdate = 243, Now = 244,
                               ToDate = 245, ToString = 246, MimeToBin = 262, RowNum = 263,
                               Zor = 266, Power = 275;
}  // namespace rw

}  // namespace ldb
