// A text cut short (a key prefix, a LIKE pattern's fixed beginning) keeps only the part that
// orders every longer text beginning with it as it orders alone: it stops before a character
// that begins a contraction (a Thai leading vowel sorts after the consonant that follows it)
// and before a combining mark, which may be reordered with what follows. Both locales the
// engine names carry the Thai contractions of the common order.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dbengine/storage/values/text_collation.h"

namespace ldb {
namespace {

constexpr std::uint32_t kThai = 1054;
constexpr std::uint32_t kUsEnglish = 1033;

struct StableCase {
  const char* name;
  std::u16string text;
  std::size_t stable;
};

TEST(TextStableLength, StopsBeforeWhatMayJoinTheNextCharacter) {
  const StableCase cases[] = {
      {"printable ASCII", u"P10-x", 5},
      {"empty", u"", 0},
      {"Thai consonants", u"\u0E01\u0E02", 2},
      {"Thai leading vowel last", u"\u0E01\u0E40", 1},
      {"Thai leading vowel alone", u"\u0E40", 0},
      {"two Thai leading vowels", u"\u0E02\u0E40\u0E41", 1},
      {"Thai tone mark last", u"\u0E01\u0E48", 1},
      {"combining acute last", u"ab\u0301", 2},
  };
  for (const std::uint32_t locale : {kThai, kUsEnglish})
    for (const StableCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (locale == kThai ? " (Thai)" : " (US English)"));
      EXPECT_EQ(CollationForLocale(locale).StableLength(c.text), c.stable);
    }
}

}  // namespace
}  // namespace ldb
