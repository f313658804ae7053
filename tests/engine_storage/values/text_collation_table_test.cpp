// Texts of printable ASCII order by a table fixed in the engine, so that the collation library
// opens only for other texts. The table must be the library's order in every locale the engine
// opens (this is what catches a library that changed under the build); a locale that orders
// ASCII otherwise is left to the library whole; and comparing or cutting such texts leaves the
// library's collation data unread.

#include <gtest/gtest.h>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dbengine/storage/values/ascii_text_order.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/text_collation.h"

namespace ldb {
namespace {

// Each printable character's place among the others as the library sorts them alone, equal
// characters sharing a place, with the engine's settings at one strength.
ascii_order::Ranks LibraryRanks(const char* locale, UColAttributeValue strength) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open(locale, &status);
  ucol_setAttribute(collator, UCOL_STRENGTH, strength, &status);
  ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << locale;
  const auto order = [&](char16_t a, char16_t b) { return ucol_strcoll(collator, &a, 1, &b, 1); };
  std::vector<char16_t> sorted;
  for (char16_t c = ascii_order::kFirstPrintable; c <= ascii_order::kLastPrintable; ++c) sorted.push_back(c);
  std::stable_sort(sorted.begin(), sorted.end(), [&](char16_t a, char16_t b) { return order(a, b) == UCOL_LESS; });
  ascii_order::Ranks ranks{};
  std::uint8_t rank = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i > 0 && order(sorted[i - 1], sorted[i]) != UCOL_EQUAL) ++rank;
    ranks[sorted[i]] = rank;
  }
  ucol_close(collator);
  return ranks;
}

// Restores the engine's locale after a test that changes it.
class EngineLocaleGuard {
public:
  EngineLocaleGuard() : saved_(EngineCollationLocale()) {}
  ~EngineLocaleGuard() { SetEngineCollationLocale(saved_); }
  EngineLocaleGuard(const EngineLocaleGuard&) = delete;
  EngineLocaleGuard& operator=(const EngineLocaleGuard&) = delete;

private:
  std::string saved_;
};

TEST(AsciiOrderTable, IsTheLibraryOrderInEveryLocaleTheEngineOpens) {
  const EngineLocaleGuard guard;
  const std::string thai = Utf8ToEngineNarrow("\u0E01");
  for (const std::string_view locale : ascii_order::kLocales) {
    const std::string name(locale);
    SCOPED_TRACE(name);
    EXPECT_EQ(LibraryRanks(name.c_str(), UCOL_PRIMARY), ascii_order::kPrimaryRanks);
    EXPECT_EQ(LibraryRanks(name.c_str(), UCOL_SECONDARY), ascii_order::kPrimaryRanks);
    EXPECT_EQ(LibraryRanks(name.c_str(), UCOL_TERTIARY), ascii_order::kTertiaryRanks);
    // The collation's own check when the library opens: refused, it fails every text the
    // table cannot order.
    SetEngineCollationLocale(name);
    EXPECT_NE(CompareNarrowText(thai, "a", false, kUserDefaultLocale), CollationResult::Failed);
  }
}

// Danish sorts "aa" as one letter after "z" and capitals first: its collation orders all texts
// through the library, ASCII ones too, and the table serves none of them.
TEST(AsciiOrderTable, ALocaleOrderingAsciiOtherwiseIsLeftToTheLibrary) {
  const EngineLocaleGuard guard;
  std::uint8_t weights[2];
  SetEngineCollationLocale("da");
  EXPECT_EQ(CompareNarrowText("aa", "z", false, kUserDefaultLocale), CollationResult::Greater);
  EXPECT_EQ(CompareWideText(u"aa", u"z", false, kUserDefaultLocale), CollationResult::Greater);
  EXPECT_FALSE(SearchedNarrowText("aa", false, kUserDefaultLocale).Usable());
  EXPECT_FALSE(AsciiPrimaryWeights("aa", kUserDefaultLocale, weights));
  SetEngineCollationLocale("th_TH");
  EXPECT_EQ(CompareNarrowText("aa", "z", false, kUserDefaultLocale), CollationResult::Less);
  EXPECT_TRUE(SearchedNarrowText("aa", false, kUserDefaultLocale).Usable());
}

// Kilobytes of the library's collation data resident in this process.
long ResidentCollationDataKb() {
  std::ifstream maps("/proc/self/smaps");
  long kb = 0;
  bool inData = false;
  for (std::string line; std::getline(maps, line);) {
    // A mapping's first line begins with its address range; the lines after it hold its sizes.
    const bool mapping = line.find('-') < line.find(' ') && line.find(':') > line.find(' ');
    if (mapping)
      inData = line.find("libicudata") != std::string::npos;
    else if (inData && line.rfind("Rss:", 0) == 0)
      kb += std::stol(line.substr(4));
  }
  return kb;
}

// What indexing and searching texts of printable ASCII asks of the collation, in both locales
// the engine names: the data stays unread until a Thai text is compared. (A key cut short is
// compared with the highest character appended, which the library orders.) Run in a process of its
// own, which no other test has made open the library.
TEST(AsciiOrderTable, AsciiTextsLeaveTheLibraryUnread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr long kUnreadKb = 64;
  const auto run = [] {
    std::uint8_t weights[4];
    for (const std::uint32_t locale : {kUserDefaultLocale, std::uint32_t{1054}, std::uint32_t{1033}}) {
      CompareNarrowText("P123", "p124", true, locale);
      CompareWideText(u"P123", u"P12-", false, locale);
      SearchedNarrowText("P123", false, locale).Compare("P9", 3);
      AsciiPrimaryWeights("P123", locale, weights);
    }
    const long unread = ResidentCollationDataKb();
    CompareNarrowText(Utf8ToEngineNarrow("\u0E01"), "P123", false, kUserDefaultLocale);
    const long read = ResidentCollationDataKb();
    std::fprintf(stderr, "collation data resident: %ld KB before a Thai text, %ld KB after\n", unread, read);
    std::exit(unread < kUnreadKb && read > 4 * kUnreadKb ? 0 : 1);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ldb
