#include "dbengine/sql/functions/text_functions.h"

#include <unicode/uchar.h>

#include "dbengine/storage/values/engine_code_page.h"

namespace ldb {
namespace {

std::u16string MapWide(std::u16string_view text, bool upper) {
  std::u16string mapped(text);
  for (char16_t& unit : mapped) {
    const UChar32 c = unit;
    if (U16_IS_SURROGATE(c)) continue;
    unit = static_cast<char16_t>(upper ? u_toupper(c) : u_tolower(c));
  }
  return mapped;
}

}  // namespace

// Narrow text goes through UTF-16 so that every letter of the code page is mapped.
std::string UpperNarrow(std::string_view text) { return EngineWideToNarrow(MapWide(EngineNarrowToWide(text), true)); }
std::string LowerNarrow(std::string_view text) { return EngineWideToNarrow(MapWide(EngineNarrowToWide(text), false)); }
std::u16string UpperWide(std::u16string_view text) { return MapWide(text, true); }
std::u16string LowerWide(std::u16string_view text) { return MapWide(text, false); }

}  // namespace ldb
