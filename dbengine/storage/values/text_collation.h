#pragma once
// The engine's one order of text: a locale-aware collation in which punctuation and symbols
// are significant and sort before digits and letters, optionally ignoring letter case.
// Index keys, ORDER BY, DISTINCT, joins, comparisons and LIKE all compare text through it,
// so stored indexes depend on it not changing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ldb {

// The locale identifier callers pass for the user's default locale.
inline constexpr std::uint32_t kUserDefaultLocale = 1024;

enum class CollationResult : std::uint8_t { Failed = 0, Less = 1, Equal = 2, Greater = 3 };

class TLDBTextCollation {
public:
  virtual ~TLDBTextCollation() = default;
  // Compares two UTF-16 texts; Failed when the collation could not be used.
  virtual CollationResult Compare(std::u16string_view first, std::u16string_view second,
                                  bool caseInsensitive) const = 0;
  // How many leading units of `text` order every longer text that begins with it as they
  // order alone: the rest may join with what follows (a Thai leading vowel sorts after the
  // consonant that follows it, a combining mark may be reordered with the next).
  virtual std::size_t StableLength(std::u16string_view text) const = 0;
};

// The collation of a locale identifier: the user's default locale (1024) and the system's
// default (2048) are the engine's locale (Thai unless the program sets another); Thai (1054)
// and US English (1033) name themselves; any other identifier falls back to the engine's.
const TLDBTextCollation& CollationForLocale(std::uint32_t localeId);

// The engine's locale, as an ICU locale name ("th_TH"). Set it at start-up, before any text
// is compared: stored indexes are ordered by it.
void SetEngineCollationLocale(std::string localeName);
std::string EngineCollationLocale();

// Narrow engine text (code page 874) compared through the same collation.
CollationResult CompareNarrowText(std::string_view first, std::string_view second,
                                  bool caseInsensitive, std::uint32_t localeId);
CollationResult CompareWideText(std::u16string_view first, std::u16string_view second,
                                bool caseInsensitive, std::uint32_t localeId);

// A narrow text compared with many others, as the key a search descends with is compared with
// the keys of the pages it passes: whether the collation's order of printable ASCII covers it
// is found once, so that each comparison reads only the other text.
class SearchedNarrowText {
public:
  SearchedNarrowText() = default;
  // `text` must stay valid while the object is used.
  SearchedNarrowText(std::string_view text, bool caseInsensitive, std::uint32_t localeId);

  // Whether Compare answers at all: the text is printable ASCII and the collation orders such
  // texts without being called.
  bool Usable() const { return usable_; }
  // CompareNarrowText(text, other) for an `other` that ends at its terminator or after
  // `otherSize` bytes; none when `other` holds a character outside printable ASCII that may
  // bear on the order, which only the collation itself gives then. One after the first
  // printable character where the texts differ in primary weight does not.
  std::optional<CollationResult> Compare(const char* other, std::size_t otherSize) const;

private:
  std::string_view text_;
  bool usable_ = false;
  bool caseInsensitive_ = false;
};

// The primary weights of a narrow text of printable ASCII, one byte above zero for each
// character, written to `weights` (room for text.size() bytes), when the collation orders such
// texts without being called: two texts whose weights differ order as their weights compare
// byte by byte (a text before every longer one it begins); equal weights leave the order to
// the other levels. False, nothing written, for any other text.
bool AsciiPrimaryWeights(std::string_view text, std::uint32_t localeId, std::uint8_t* weights);

// Orders two texts of which either may be only the beginning of a longer text (`firstCut`,
// `secondCut`; a cut text stands for every text that begins with it): -1 or 1 when every pair
// so begun orders so, 0 when they may order either way or tie. Raises nothing; a collation
// that cannot be used gives 0.
int CompareTextBeginnings(std::u16string_view first, bool firstCut, std::u16string_view second,
                          bool secondCut, bool caseInsensitive, std::uint32_t localeId);

}  // namespace ldb
