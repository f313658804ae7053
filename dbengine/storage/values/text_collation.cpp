#include "dbengine/storage/values/text_collation.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "dbengine/storage/values/engine_code_page.h"

namespace ldb {
namespace {

constexpr std::uint32_t kSystemDefaultLocale = 2048;
constexpr std::uint32_t kThaiLocale = 1054;
constexpr std::uint32_t kUsEnglishLocale = 1033;

// The first and last characters of printable ASCII.
constexpr char16_t kFirstPrintable = u' ';
constexpr char16_t kLastPrintable = u'~';

bool IsPrintableAscii(char16_t c) { return c >= kFirstPrintable && c <= kLastPrintable; }

}  // namespace

// How a collation orders texts of printable ASCII alone, when each such character is one
// collation element of its own (no contraction, expansion or ignorable among them): then
// texts order by their characters' primary weights, then the secondary, then (with case)
// the tertiary ones, a text before every longer text it begins. Each level's weight is kept
// as the character's rank among the others, read from the collation itself, so that this
// order is the collation's without calling it.
class AsciiOrder {
public:
  bool Usable = false;

  template <class Char>
  static bool IsPrintable(Char c) {
    return IsPrintableAscii(static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(c)));
  }

  template <class Char>
  static bool Covers(std::basic_string_view<Char> text) {
    for (const Char c : text)
      if (!IsPrintable(c)) return false;
    return true;
  }

  // The order of two texts of printable ASCII alone; nothing for any other texts.
  template <class Char>
  std::optional<CollationResult> Compare(std::basic_string_view<Char> first, std::basic_string_view<Char> second,
                                         bool caseInsensitive) const {
    // Equal characters weigh the same on every level: a shared beginning decides nothing. One
    // pass finds it and checks its characters once for both texts (most compared keys share
    // most of their beginning).
    const std::size_t limit = std::min(first.size(), second.size());
    std::size_t shared = 0;
    for (; shared < limit && first[shared] == second[shared]; ++shared)
      if (!IsPrintable(first[shared])) return std::nullopt;
    first.remove_prefix(shared);
    second.remove_prefix(shared);
    if (!Covers(first) || !Covers(second)) return std::nullopt;
    return CompareRests(first, second, caseInsensitive);
  }

  // The order of two different printable characters where their primary weights differ;
  // none where those tie.
  std::optional<CollationResult> PrimaryOrder(char first, char second) const {
    const std::uint8_t a = primary_[static_cast<std::size_t>(first)];
    const std::uint8_t b = primary_[static_cast<std::size_t>(second)];
    if (a == b) return std::nullopt;
    return a < b ? CollationResult::Less : CollationResult::Greater;
  }

  // The primary rank of a printable character.
  std::uint8_t PrimaryRank(char c) const { return primary_[static_cast<std::size_t>(c)]; }

  // The order of two texts of printable ASCII that begin with different characters (or of
  // which one is empty).
  template <class Char>
  CollationResult CompareRests(std::basic_string_view<Char> first, std::basic_string_view<Char> second,
                               bool caseInsensitive) const {
    const std::size_t common = std::min(first.size(), second.size());
    if (const CollationResult order = CompareOn(primary_, first, second, common); order != CollationResult::Equal)
      return order;
    if (first.size() != second.size()) return first.size() < second.size() ? CollationResult::Less : CollationResult::Greater;
    if (const CollationResult order = CompareOn(secondary_, first, second, common); order != CollationResult::Equal)
      return order;
    return caseInsensitive ? CollationResult::Equal : CompareOn(tertiary_, first, second, common);
  }

  // Reads the ranks from the collators of the three strengths and checks that the order
  // they give is the collators' own.
  void Learn(UCollator* primary, UCollator* secondary, UCollator* tertiary, const USet* contractionStarts) {
    if (!primary || !secondary || !tertiary || !contractionStarts) return;
    UErrorCode status = U_ZERO_ERROR;
    UCollationElements* elements = ucol_openElements(tertiary, nullptr, 0, &status);
    if (U_FAILURE(status)) return;
    bool separate = true;
    for (char16_t c = kFirstPrintable; c <= kLastPrintable && separate; ++c) {
      // An ignorable character sorts level with no character at all.
      separate = !uset_contains(contractionStarts, c) && IsOneElement(elements, c) &&
                 ucol_strcoll(primary, nullptr, 0, &c, 1) == UCOL_LESS;
    }
    ucol_closeElements(elements);
    if (!separate) return;
    Rank(primary, primary_);
    Rank(secondary, secondary_);
    Rank(tertiary, tertiary_);
    Usable = AgreesWith(secondary, true) && AgreesWith(tertiary, false);
  }

private:
  using Level = std::array<std::uint8_t, 128>;

  // Whether the character sorts as a single collation element, neither expanding into several
  // nor into none. Reading a character's elements from the collation's iterator is much cheaper
  // than listing all its expansions; an element too long for one step of the iterator counts
  // as two, which can only keep this order out of use.
  static bool IsOneElement(UCollationElements* elements, char16_t c) {
    UErrorCode status = U_ZERO_ERROR;
    ucol_setText(elements, &c, 1, &status);
    int count = 0;
    while (U_SUCCESS(status) && ucol_next(elements, &status) != UCOL_NULLORDER) ++count;
    return U_SUCCESS(status) && count == 1;
  }

  // The order of the first `count` characters of two texts on one level.
  template <class Char>
  static CollationResult CompareOn(const Level& level, std::basic_string_view<Char> first,
                                   std::basic_string_view<Char> second, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t a = level[static_cast<std::size_t>(first[i])];
      const std::uint8_t b = level[static_cast<std::size_t>(second[i])];
      if (a != b) return a < b ? CollationResult::Less : CollationResult::Greater;
    }
    return CollationResult::Equal;
  }

  // Each character's place among the printable ones, equal characters sharing a place.
  static void Rank(UCollator* collator, Level& ranks) {
    std::vector<char16_t> order;
    for (char16_t c = kFirstPrintable; c <= kLastPrintable; ++c) order.push_back(c);
    const auto compare = [&](char16_t a, char16_t b) { return ucol_strcoll(collator, &a, 1, &b, 1); };
    std::stable_sort(order.begin(), order.end(), [&](char16_t a, char16_t b) { return compare(a, b) == UCOL_LESS; });
    std::uint8_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (i > 0 && compare(order[i - 1], order[i]) != UCOL_EQUAL) ++rank;
      ranks[order[i]] = rank;
    }
  }

  // Every pair of texts of up to two characters, against a sample of others, ordered as the
  // collator orders them.
  bool AgreesWith(UCollator* collator, bool caseInsensitive) const {
    std::vector<std::u16string> texts;
    for (char16_t a = kFirstPrintable; a <= kLastPrintable; ++a) {
      texts.emplace_back(1, a);
      for (char16_t b : {u' ', u'-', u'0', u'9', u'A', u'a', u'Z', u'z', u'_', u'~'}) texts.push_back({a, b});
    }
    for (const std::u16string& x : texts)
      for (const std::u16string& y : {texts[7], texts[200], texts[500], texts[900], x + u'A', x.substr(1)}) {
        const UCollationResult expected = ucol_strcoll(collator, x.data(), static_cast<int32_t>(x.size()), y.data(),
                                                       static_cast<int32_t>(y.size()));
        const std::optional<CollationResult> fast =
            Compare(std::u16string_view(x), std::u16string_view(y), caseInsensitive);
        const CollationResult want = expected == UCOL_LESS      ? CollationResult::Less
                                     : expected == UCOL_GREATER ? CollationResult::Greater
                                                                : CollationResult::Equal;
        if (fast != want) return false;
      }
    return true;
  }

  Level primary_{};
  Level secondary_{};
  Level tertiary_{};
};

namespace {


class IcuCollation final : public TLDBTextCollation {
public:
  explicit IcuCollation(const std::string& localeName)
      : caseSensitive_(Open(localeName, UCOL_TERTIARY)),
        caseInsensitive_(Open(localeName, UCOL_SECONDARY)),
        contractionStarts_(ContractionStarts(caseSensitive_)) {
    UErrorCode status = U_ZERO_ERROR;
    decomposition_ = unorm2_getNFDInstance(&status);
    if (U_FAILURE(status)) decomposition_ = nullptr;
    LearnAsciiOrder(localeName);
  }

  // The collation's order of two texts of printable ASCII, when it can be had without it.
  template <class Char>
  std::optional<CollationResult> CompareAscii(std::basic_string_view<Char> first, std::basic_string_view<Char> second,
                                              bool caseInsensitive) const {
    if (!ascii_.Usable) return std::nullopt;
    return ascii_.Compare(first, second, caseInsensitive);
  }
  const AsciiOrder* UsableAsciiOrder() const { return ascii_.Usable ? &ascii_ : nullptr; }

  ~IcuCollation() override {
    if (caseSensitive_) ucol_close(caseSensitive_);
    if (caseInsensitive_) ucol_close(caseInsensitive_);
    if (contractionStarts_) uset_close(contractionStarts_);
  }
  IcuCollation(const IcuCollation&) = delete;
  IcuCollation& operator=(const IcuCollation&) = delete;

  CollationResult Compare(std::u16string_view first, std::u16string_view second,
                          bool caseInsensitive) const override {
    if (const auto fast = CompareAscii(first, second, caseInsensitive)) return *fast;
    UCollator* collator = caseInsensitive ? caseInsensitive_ : caseSensitive_;
    if (!collator) return CollationResult::Failed;
    switch (ucol_strcoll(collator, first.data(), static_cast<int32_t>(first.size()),
                         second.data(), static_cast<int32_t>(second.size()))) {
      case UCOL_LESS: return CollationResult::Less;
      case UCOL_GREATER: return CollationResult::Greater;
      default: return CollationResult::Equal;
    }
  }

  std::size_t StableLength(std::u16string_view text) const override {
    if (!contractionStarts_ || !decomposition_) return 0;
    std::int32_t length = static_cast<std::int32_t>(text.size());
    while (length > 0) {
      UChar32 last;
      std::int32_t start = length;
      U16_PREV(text.data(), 0, start, last);
      if (!U_IS_SURROGATE(last) && !uset_contains(contractionStarts_, last) &&
          unorm2_hasBoundaryAfter(decomposition_, last))
        break;
      length = start;
    }
    return static_cast<std::size_t>(length);
  }

private:
  void LearnAsciiOrder(const std::string& localeName) {
    UCollator* primary = Open(localeName, UCOL_PRIMARY);
    ascii_.Learn(primary, caseInsensitive_, caseSensitive_, contractionStarts_);
    if (primary) ucol_close(primary);
  }

  // The characters that begin a contraction of the collation: with what follows them they may
  // sort as one unit. Listing the contractions is most of the cost of opening a collation.
  static USet* ContractionStarts(const UCollator* collator) {
    if (!collator) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    USet* contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(collator, contractions, nullptr, false, &status);
    USet* starts = uset_openEmpty();
    std::u16string item(64, u'\0');
    for (std::int32_t i = 0, n = uset_getItemCount(contractions); i < n && U_SUCCESS(status); ++i) {
      UChar32 first = 0;
      UChar32 last = 0;
      const std::int32_t length = uset_getItem(contractions, i, &first, &last, item.data(),
                                               static_cast<std::int32_t>(item.size()), &status);
      if (length <= 0) continue;
      std::int32_t offset = 0;
      U16_NEXT(item.data(), offset, length, first);
      uset_add(starts, first);
    }
    uset_close(contractions);
    if (U_FAILURE(status)) {
      uset_close(starts);
      return nullptr;
    }
    uset_freeze(starts);
    return starts;
  }

  // Punctuation and symbols stay significant (they are not "shifted" away), so that
  // "a-b" and "ab" differ and sort by the symbol, as a string sort does.
  static UCollator* Open(const std::string& localeName, UColAttributeValue strength) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(localeName.c_str(), &status);
    if (U_FAILURE(status)) return nullptr;
    ucol_setAttribute(collator, UCOL_STRENGTH, strength, &status);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    if (U_FAILURE(status)) {
      ucol_close(collator);
      return nullptr;
    }
    return collator;
  }

  UCollator* caseSensitive_;
  UCollator* caseInsensitive_;
  USet* contractionStarts_;
  const UNormalizer2* decomposition_ = nullptr;
  AsciiOrder ascii_;
};

// The highest character of the collation's order: a cut text with it appended sorts after
// every text that begins with the cut text's stable part (no stored text holds it).
constexpr char16_t kHighestCharacter = u'\uFFFF';

// A text, or the range of texts that begin with a cut one: from its stable part to that part
// followed by the highest character.
struct TextRange {
  TextRange(const TLDBTextCollation& collation, std::u16string_view text, bool cut)
      : Low(text.substr(0, cut ? collation.StableLength(text) : text.size())), Cut(cut) {
    if (cut) High = std::u16string(Low) + kHighestCharacter;
  }
  std::u16string_view Top() const { return Cut ? std::u16string_view(High) : Low; }

  std::u16string_view Low;
  std::u16string High;
  bool Cut;
};

// Whether every text of `first` sorts before every text of `second`.
bool Below(const TLDBTextCollation& collation, const TextRange& first, const TextRange& second,
           bool caseInsensitive) {
  const CollationResult order = collation.Compare(first.Top(), second.Low, caseInsensitive);
  if (order == CollationResult::Less) return true;
  // A cut text's top is above all its texts, so meeting the other's lowest is enough.
  return first.Cut && order == CollationResult::Equal;
}

struct CollationRegistry {
  std::mutex lock;
  std::string engineLocale = "th_TH";
  // Grows when the engine's locale changes: a collation found before may no longer be the one.
  std::atomic<std::uint64_t> localeGeneration{0};
  std::map<std::string, std::unique_ptr<IcuCollation>> collations;  // kept until the end
};

CollationRegistry& Registry() {
  static CollationRegistry registry;
  return registry;
}

std::string LocaleNameOf(std::uint32_t localeId, const std::string& engineLocale) {
  switch (localeId) {
    case kThaiLocale: return "th_TH";
    case kUsEnglishLocale: return "en_US";
    case kUserDefaultLocale:
    case kSystemDefaultLocale:
    default: return engineLocale;
  }
}

}  // namespace

const TLDBTextCollation& CollationForLocale(std::uint32_t localeId) {
  // Every comparison of text asks; the last answer of the thread is kept for the next.
  struct Found {
    std::uint64_t generation;
    std::uint32_t localeId;
    const TLDBTextCollation* collation = nullptr;
  };
  thread_local Found last{};
  CollationRegistry& registry = Registry();
  const std::uint64_t generation = registry.localeGeneration.load(std::memory_order_acquire);
  if (last.collation != nullptr && last.generation == generation && last.localeId == localeId)
    return *last.collation;
  std::lock_guard guard(registry.lock);
  const std::string name = LocaleNameOf(localeId, registry.engineLocale);
  auto& collation = registry.collations[name];
  if (!collation) collation = std::make_unique<IcuCollation>(name);
  last = {registry.localeGeneration.load(std::memory_order_relaxed), localeId, collation.get()};
  return *collation;
}

void SetEngineCollationLocale(std::string localeName) {
  CollationRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  registry.engineLocale = std::move(localeName);
  registry.localeGeneration.fetch_add(1, std::memory_order_release);
}

std::string EngineCollationLocale() {
  CollationRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  return registry.engineLocale;
}

CollationResult CompareNarrowText(std::string_view first, std::string_view second,
                                  bool caseInsensitive, std::uint32_t localeId) {
  // Printable ASCII is the same in the engine's code page and in UTF-16.
  const auto& collation = static_cast<const IcuCollation&>(CollationForLocale(localeId));
  if (const auto fast = collation.CompareAscii(first, second, caseInsensitive)) return *fast;
  // Keys and values are mostly short: their wide forms live on the stack.
  constexpr std::size_t kShortText = 256;
  if (first.size() > kShortText || second.size() > kShortText)
    return CompareWideText(EngineNarrowToWide(first), EngineNarrowToWide(second), caseInsensitive, localeId);
  std::array<char16_t, kShortText> firstWide;
  std::array<char16_t, kShortText> secondWide;
  EngineNarrowToWide(first, firstWide.data());
  EngineNarrowToWide(second, secondWide.data());
  return CompareWideText({firstWide.data(), first.size()}, {secondWide.data(), second.size()}, caseInsensitive,
                         localeId);
}

CollationResult CompareWideText(std::u16string_view first, std::u16string_view second,
                                bool caseInsensitive, std::uint32_t localeId) {
  return CollationForLocale(localeId).Compare(first, second, caseInsensitive);
}

SearchedNarrowText::SearchedNarrowText(std::string_view text, bool caseInsensitive, std::uint32_t localeId)
    : text_(text), caseInsensitive_(caseInsensitive) {
  const auto& collation = static_cast<const IcuCollation&>(CollationForLocale(localeId));
  if (AsciiOrder::Covers(text)) order_ = collation.UsableAsciiOrder();
}

std::optional<CollationResult> SearchedNarrowText::Compare(const char* other, std::size_t otherSize) const {
  // The searched text is printable through and through: the beginning it shares with the
  // other needs no check, and ends at the other's terminator at the latest.
  const std::size_t limit = std::min(text_.size(), otherSize);
  std::size_t shared = 0;
  while (shared < limit && text_[shared] == other[shared]) ++shared;
  // Where both go on with printable characters of different primary weights, those decide,
  // whatever follows in the other: no character joins with one before it that starts no
  // contraction, or moves before a character that is no combining mark.
  if (shared < limit && AsciiOrder::IsPrintable(other[shared]))
    if (const std::optional<CollationResult> order = order_->PrimaryOrder(text_[shared], other[shared])) return order;
  std::size_t end = shared;
  for (; end < otherSize && other[end] != 0; ++end)
    if (!AsciiOrder::IsPrintable(other[end])) return std::nullopt;
  return order_->CompareRests(text_.substr(shared), std::string_view(other + shared, end - shared), caseInsensitive_);
}

bool AsciiPrimaryWeights(std::string_view text, std::uint32_t localeId, std::uint8_t* weights) {
  const AsciiOrder* order = static_cast<const IcuCollation&>(CollationForLocale(localeId)).UsableAsciiOrder();
  if (order == nullptr || !AsciiOrder::Covers(text)) return false;
  // Ranks start at zero: each weighs one more, so that a text's end weighs below any character.
  for (const char c : text) *weights++ = static_cast<std::uint8_t>(order->PrimaryRank(c) + 1);
  return true;
}

int CompareTextBeginnings(std::u16string_view first, bool firstCut, std::u16string_view second,
                          bool secondCut, bool caseInsensitive, std::uint32_t localeId) {
  const TLDBTextCollation& collation = CollationForLocale(localeId);
  const TextRange firstRange(collation, first, firstCut);
  const TextRange secondRange(collation, second, secondCut);
  if (Below(collation, firstRange, secondRange, caseInsensitive)) return -1;
  if (Below(collation, secondRange, firstRange, caseInsensitive)) return 1;
  return 0;
}

}  // namespace ldb
