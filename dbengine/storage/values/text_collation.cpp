#include "dbengine/storage/values/text_collation.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "dbengine/storage/values/ascii_text_order.h"
#include "dbengine/storage/values/collation_library.h"
#include "dbengine/storage/values/engine_code_page.h"

namespace ldb {
namespace {

constexpr std::uint32_t kSystemDefaultLocale = 2048;
constexpr std::uint32_t kThaiLocale = 1054;
constexpr std::uint32_t kUsEnglishLocale = 1033;

bool IsTableLocale(const std::string& localeName) {
  return std::find(ascii_order::kLocales.begin(), ascii_order::kLocales.end(), localeName) !=
         ascii_order::kLocales.end();
}

// A locale's collation. Texts of printable ASCII order by the table of ascii_text_order.h where
// the locale is known to order them so; the library opens the first time another text is
// compared or cut, so that a database of such texts never pays for it.
//
// The process keeps one order whatever the library says: where the table ordered texts before
// the library opened, a library that does not agree with it (a different build) is refused, and
// every comparison the table cannot answer fails, rather than mixing two orders in one index. In
// any other locale the library opens with the collation, before any text is compared, and the
// table is used only if it agrees.
class IcuCollation final : public TLDBTextCollation {
public:
  explicit IcuCollation(std::string localeName)
      : localeName_(std::move(localeName)), asciiByTheTable_(IsTableLocale(localeName_)) {
    if (!asciiByTheTable_) asciiByTheTable_ = Library() != nullptr && Library()->OrdersAsciiAsTheTable();
  }

  // The collation's order of two texts of printable ASCII, when it can be had without the library.
  template <class Char>
  std::optional<CollationResult> CompareAscii(std::basic_string_view<Char> first, std::basic_string_view<Char> second,
                                              bool caseInsensitive) const {
    if (!asciiByTheTable_) return std::nullopt;
    return ascii_order::Compare(first, second, caseInsensitive);
  }
  bool OrdersAsciiByTheTable() const { return asciiByTheTable_; }

  CollationResult Compare(std::u16string_view first, std::u16string_view second,
                          bool caseInsensitive) const override {
    if (const auto fast = CompareAscii(first, second, caseInsensitive)) return *fast;
    const CollationLibrary* library = Library();
    if (!library) return CollationResult::Failed;
    switch (ucol_strcoll(library->Collator(caseInsensitive), first.data(), static_cast<int32_t>(first.size()),
                         second.data(), static_cast<int32_t>(second.size()))) {
      case UCOL_LESS: return CollationResult::Less;
      case UCOL_GREATER: return CollationResult::Greater;
      default: return CollationResult::Equal;
    }
  }

  std::size_t StableLength(std::u16string_view text) const override {
    // A printable character joins with nothing after it (the table holds only where none starts
    // a contraction or combines).
    if (asciiByTheTable_ && !text.empty() && ascii_order::IsPrintable(text.back())) return text.size();
    const CollationLibrary* library = Library();
    if (!library) return 0;
    std::int32_t length = static_cast<std::int32_t>(text.size());
    while (length > 0) {
      UChar32 last;
      std::int32_t start = length;
      U16_PREV(text.data(), 0, start, last);
      if (library->EndsStably(last)) break;
      length = start;
    }
    return static_cast<std::size_t>(length);
  }

private:
  // The library, opened on first need; none when it cannot be used.
  const CollationLibrary* Library() const {
    std::call_once(libraryOpened_, [this] {
      auto library = std::make_unique<CollationLibrary>(localeName_);
      if (library->Opened() && (!asciiByTheTable_ || library->OrdersAsciiAsTheTable())) library_ = std::move(library);
    });
    return library_.get();
  }

  const std::string localeName_;
  bool asciiByTheTable_;  // set before the collation is shared, never changed after
  mutable std::once_flag libraryOpened_;
  mutable std::unique_ptr<const CollationLibrary> library_;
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
  usable_ = collation.OrdersAsciiByTheTable() && ascii_order::Covers(text);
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
  if (shared < limit && ascii_order::IsPrintable(other[shared]))
    if (const std::optional<CollationResult> order = ascii_order::PrimaryOrder(text_[shared], other[shared])) return order;
  std::size_t end = shared;
  for (; end < otherSize && other[end] != 0; ++end)
    if (!ascii_order::IsPrintable(other[end])) return std::nullopt;
  return ascii_order::CompareRests(text_.substr(shared), std::string_view(other + shared, end - shared), caseInsensitive_);
}

bool AsciiPrimaryWeights(std::string_view text, std::uint32_t localeId, std::uint8_t* weights) {
  const auto& collation = static_cast<const IcuCollation&>(CollationForLocale(localeId));
  if (!collation.OrdersAsciiByTheTable() || !ascii_order::Covers(text)) return false;
  // Ranks start at zero: each weighs one more, so that a text's end weighs below any character.
  for (const char c : text)
    *weights++ = static_cast<std::uint8_t>(ascii_order::kPrimaryRanks[static_cast<std::size_t>(c)] + 1);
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
