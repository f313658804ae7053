// Texts of printable ASCII alone order without calling the collator; the order must be the
// collator's own, for every mix of letter case, digits, punctuation and length, with and
// without letter case, and on narrow text as on wide.

#include <gtest/gtest.h>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/text_collation.h"

namespace ldb {
namespace {

// The collator as the engine's collation sets it up, called directly.
class ReferenceCollator {
public:
  explicit ReferenceCollator(bool caseInsensitive) {
    UErrorCode status = U_ZERO_ERROR;
    collator_ = ucol_open(EngineCollationLocale().c_str(), &status);
    ucol_setAttribute(collator_, UCOL_STRENGTH, caseInsensitive ? UCOL_SECONDARY : UCOL_TERTIARY, &status);
    ucol_setAttribute(collator_, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    ucol_setAttribute(collator_, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    EXPECT_TRUE(U_SUCCESS(status));
  }
  ~ReferenceCollator() { ucol_close(collator_); }
  ReferenceCollator(const ReferenceCollator&) = delete;
  ReferenceCollator& operator=(const ReferenceCollator&) = delete;

  CollationResult Compare(const std::string& first, const std::string& second) const {
    return Compare(std::u16string(first.begin(), first.end()), std::u16string(second.begin(), second.end()));
  }
  CollationResult Compare(const std::u16string& a, const std::u16string& b) const {
    switch (ucol_strcoll(collator_, a.data(), static_cast<int32_t>(a.size()), b.data(),
                         static_cast<int32_t>(b.size()))) {
      case UCOL_LESS: return CollationResult::Less;
      case UCOL_GREATER: return CollationResult::Greater;
      default: return CollationResult::Equal;
    }
  }

private:
  UCollator* collator_ = nullptr;
};

void ExpectSameOrder(const std::string& first, const std::string& second) {
  for (const bool caseInsensitive : {false, true}) {
    SCOPED_TRACE("'" + first + "' against '" + second + "'" + (caseInsensitive ? " ignoring case" : ""));
    const CollationResult expected = ReferenceCollator(caseInsensitive).Compare(first, second);
    EXPECT_EQ(CompareNarrowText(first, second, caseInsensitive, kUserDefaultLocale), expected);
    const std::u16string a(first.begin(), first.end());
    const std::u16string b(second.begin(), second.end());
    EXPECT_EQ(CompareWideText(a, b, caseInsensitive, kUserDefaultLocale), expected);
  }
}

TEST(AsciiTextOrder, PairsWhereCaseAndPunctuationDecideLateOrEarly) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"Ab", "ac"},     {"ab", "Ab"},   {"aB", "Ab"},    {"P10", "P9"},   {"P1", "P12"},  {"", "a"},
      {"a-b", "ab"},    {"a b", "ab"},  {"_", "0"},      {"~", "a"},      {"Z", "a"},     {"a_", "A-"},
      {"abc", "abc"},   {"ABC", "abc"}, {"a.b", "a,b"},  {"1 000", "1,000"}, {"code", "Code "},
  };
  for (const auto& [first, second] : pairs) {
    ExpectSameOrder(first, second);
    ExpectSameOrder(second, first);
  }
}

TEST(AsciiTextOrder, RandomTextsOrderAsTheCollatorOrdersThem) {
  std::mt19937 random(20261212);
  // Few distinct characters, so that texts share beginnings and differ by case alone.
  const std::string alphabets[] = {"aAbB-_ 0", "pP019.,", " !\"#$%&'()*+,-./0123456789:;<=>?@AZaz[\\]^_`{|}~"};
  for (const std::string& alphabet : alphabets) {
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 6);
    const auto text = [&] {
      std::string made;
      for (int i = length(random); i > 0; --i) made += alphabet[pick(random)];
      return made;
    };
    for (int i = 0; i < 3000; ++i) ExpectSameOrder(text(), text());
  }
}

// A text searched for is checked once; each comparison then reads only the other text, which
// ends at its terminator or at the end of the bytes it may take. The answer is
// CompareNarrowText's wherever it gives one: always for an other text of printable ASCII, and
// for one with other characters after the first printable one that differs in primary weight.
TEST(AsciiTextOrder, SearchedTextOrdersAsNarrowTextsOrder) {
  const std::string thai = Utf8ToEngineNarrow("\u0E40\u0E01");
  const std::vector<std::string> texts = {"",    " ",    "a ",  "a",   "A",     "ab",        "Ab",  "a-b",
                                          "P10", "P9",   "P1",  "P12", "p12",   "P1234567",  "~",   "_",
                                          "0",   "a\tb", thai,  "P1" + thai, thai + "a", "a\x7F",
                                          "P2" + thai, "Q" + thai, "Pa\x01", "b\x7F", "A" + thai};
  for (const bool caseInsensitive : {false, true}) {
    for (const std::string& searchedText : texts) {
      const SearchedNarrowText searched(searchedText, caseInsensitive, kUserDefaultLocale);
      const bool printable = std::all_of(searchedText.begin(), searchedText.end(), [](char c) { return c >= ' ' && c <= '~'; });
      ASSERT_EQ(searched.Usable(), printable) << "'" << searchedText << "'";
      if (!printable) continue;
      for (const std::string& other : texts) {
        SCOPED_TRACE("'" + searchedText + "' against '" + other + "'" + (caseInsensitive ? " ignoring case" : ""));
        const bool otherPrintable = std::all_of(other.begin(), other.end(), [](char c) { return c >= ' ' && c <= '~'; });
        const std::optional<CollationResult> order = searched.Compare(other.c_str(), other.size() + 1);
        if (otherPrintable) {
          ASSERT_TRUE(order.has_value());
        }
        if (order) {
          EXPECT_EQ(*order, CompareNarrowText(searchedText, other, caseInsensitive, kUserDefaultLocale));
        }
        // Bytes past the other's room are never read: it ends there without a terminator.
        if (other.size() < 2) continue;
        const std::string cut = other.substr(0, other.size() - 1);
        const std::optional<CollationResult> cutOrder = searched.Compare(other.c_str(), cut.size());
        if (cutOrder) {
          EXPECT_EQ(*cutOrder, CompareNarrowText(searchedText, cut, caseInsensitive, kUserDefaultLocale));
        }
      }
    }
  }
}

// The first printable characters that differ in primary weight decide without the collator,
// whatever follows them; characters that tie in it, or a text that ends, leave the rest to it.
TEST(AsciiTextOrder, SearchedTextAnswersAtTheFirstPrimaryDifference) {
  const std::string thai = Utf8ToEngineNarrow("\u0E40\u0E01");
  struct Case {
    std::string Searched, Other;
    bool Answered;
  };
  const Case cases[] = {
      {"P9", "P1" + thai, true}, {"P1", "Q" + thai, true},   {"b", "a\x01", true},  {"P12", "P2" + thai, true},
      {"p", "P" + thai, false},  {"P1", "P1" + thai, false}, {"a", "a\x01", false}, {"P1", "P" + thai, false},
  };
  for (const bool caseInsensitive : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE("'" + c.Searched + "' against '" + c.Other + "'" + (caseInsensitive ? " ignoring case" : ""));
      const SearchedNarrowText searched(c.Searched, caseInsensitive, kUserDefaultLocale);
      const std::optional<CollationResult> order = searched.Compare(c.Other.c_str(), c.Other.size() + 1);
      ASSERT_EQ(order.has_value(), c.Answered);
      if (order) {
        EXPECT_EQ(*order, CompareNarrowText(c.Searched, c.Other, caseInsensitive, kUserDefaultLocale));
      }
    }
}

// A character outside printable ASCII anywhere in either text, in the beginning both share or
// after it, leaves the order to the collator: a Thai vowel sorts with the consonant after it.
TEST(AsciiTextOrder, TextsWithOtherCharactersOrderAsTheCollatorOrdersThem) {
  const std::vector<std::pair<std::u16string, std::u16string>> pairs = {
      {u"\u0E40\u0E01a", u"\u0E40\u0E01B"}, {u"\u0E40\u0E01", u"\u0E01\u0E02"}, {u"ab\u0E01", u"abc"},
      {u"a\u00E9b", u"a\u00E9B"},             {u"a\u00E9", u"ae"},                 {u"P1\u0E40\u0E01", u"P1\u0E01"},
  };
  for (const bool caseInsensitive : {false, true}) {
    const ReferenceCollator reference(caseInsensitive);
    for (const auto& [first, second] : pairs)
      for (const auto& [a, b] : {std::pair{first, second}, std::pair{second, first}})
        EXPECT_EQ(CompareWideText(a, b, caseInsensitive, kUserDefaultLocale), reference.Compare(a, b))
            << (caseInsensitive ? "ignoring case" : "with case");
  }
}

// Every locale the engine names orders printable ASCII by the engine's fixed table (none of
// those characters begins a contraction or sorts as more than one element in them): a searched
// text of such characters orders without the collator, with letter case and without.
TEST(AsciiTextOrder, EveryNamedLocaleOrdersPrintableAsciiWithoutTheCollator) {
  for (const std::uint32_t locale : {kUserDefaultLocale, std::uint32_t{1054}, std::uint32_t{1033}})
    for (const bool caseInsensitive : {false, true}) {
      SCOPED_TRACE("locale " + std::to_string(locale) + (caseInsensitive ? " ignoring case" : ""));
      const SearchedNarrowText searched("P10-x", caseInsensitive, locale);
      ASSERT_TRUE(searched.Usable());
      const std::string other = "P9";
      EXPECT_EQ(searched.Compare(other.c_str(), other.size() + 1),
                CompareNarrowText("P10-x", other, caseInsensitive, locale));
    }
}

}  // namespace
}  // namespace ldb
