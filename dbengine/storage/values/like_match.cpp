/*
 * Decides whether a text fits a LIKE pattern, with one template serving both narrow and UTF-16
 * text. It consumes text and pattern together from the front and recurses only at a "%" that has
 * more than "%" signs after it. Literals are compared through the collation of the user default
 * locale, so the answer follows the engine's locale setting.
 */
#include "dbengine/storage/values/like_match.h"

#include "dbengine/storage/values/text_collation.h"

namespace ldb {
namespace {

bool SameCharacter(char textChar, char patternChar, bool caseInsensitive) {
  if (textChar == patternChar) return true;
  // A failed comparison is not Equal, so it counts as a mismatch.
  return CompareNarrowText({&textChar, 1}, {&patternChar, 1}, caseInsensitive,
                           kUserDefaultLocale) == CollationResult::Equal;
}

bool SameCharacter(char16_t textChar, char16_t patternChar, bool caseInsensitive) {
  if (textChar == patternChar) return true;
  return CompareWideText({&textChar, 1}, {&patternChar, 1}, caseInsensitive,
                         kUserDefaultLocale) == CollationResult::Equal;
}

template <class Char>
bool OnlyPercentSigns(std::basic_string_view<Char> pattern) {
  // An empty pattern passes this test too, so Match rules it out first; otherwise it would match
  // every text.
  return pattern.find_first_not_of(Char('%')) == std::basic_string_view<Char>::npos;
}

template <class Char>
bool Match(std::basic_string_view<Char> text, std::basic_string_view<Char> pattern,
           bool caseInsensitive) {
  while (true) {
    // A rest of "%" signs matches whatever text remains, none included.
    if (!pattern.empty() && OnlyPercentSigns(pattern)) return true;
    if (text.empty()) return pattern.empty();
    if (pattern.empty()) return false;
    const Char p = pattern.front();
    if (p == Char('%')) {
      const auto rest = pattern.substr(1);
      // The rest holds something other than "%" and needs at least one character, so the empty
      // tail is not tried. For "abc" and "%c", starts 0 and 1 fail and start 2 matches.
      for (std::size_t start = 0; start < text.size(); ++start)
        if (Match(text.substr(start), rest, caseInsensitive)) return true;
      return false;
    }
    if (p != Char('_') && !SameCharacter(text.front(), p, caseInsensitive)) return false;
    text.remove_prefix(1);
    pattern.remove_prefix(1);
  }
}

}  // namespace

bool LikeMatch(std::string_view text, std::string_view pattern, bool caseInsensitive) {
  return Match(text, pattern, caseInsensitive);
}

bool LikeMatchWide(std::u16string_view text, std::u16string_view pattern, bool caseInsensitive) {
  return Match(text, pattern, caseInsensitive);
}

}  // namespace ldb
