#include "dbengine/storage/values/text_collation.h"

#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <map>
#include <mutex>

#include "dbengine/storage/values/engine_code_page.h"

namespace ldb {
namespace {

constexpr std::uint32_t kSystemDefaultLocale = 2048;
constexpr std::uint32_t kThaiLocale = 1054;
constexpr std::uint32_t kUsEnglishLocale = 1033;

class IcuCollation final : public TLDBTextCollation {
public:
  explicit IcuCollation(const std::string& localeName)
      : caseSensitive_(Open(localeName, UCOL_TERTIARY)),
        caseInsensitive_(Open(localeName, UCOL_SECONDARY)),
        contractionStarts_(ContractionStarts(caseSensitive_)) {
    UErrorCode status = U_ZERO_ERROR;
    decomposition_ = unorm2_getNFDInstance(&status);
    if (U_FAILURE(status)) decomposition_ = nullptr;
  }

  ~IcuCollation() override {
    if (caseSensitive_) ucol_close(caseSensitive_);
    if (caseInsensitive_) ucol_close(caseInsensitive_);
    if (contractionStarts_) uset_close(contractionStarts_);
  }
  IcuCollation(const IcuCollation&) = delete;
  IcuCollation& operator=(const IcuCollation&) = delete;

  CollationResult Compare(std::u16string_view first, std::u16string_view second,
                          bool caseInsensitive) const override {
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
  // The characters that begin a contraction of the collation: with what follows them they may
  // sort as one unit.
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
  std::map<std::string, std::unique_ptr<IcuCollation>> collations;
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
  CollationRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  const std::string name = LocaleNameOf(localeId, registry.engineLocale);
  auto& collation = registry.collations[name];
  if (!collation) collation = std::make_unique<IcuCollation>(name);
  return *collation;
}

void SetEngineCollationLocale(std::string localeName) {
  CollationRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  registry.engineLocale = std::move(localeName);
}

std::string EngineCollationLocale() {
  CollationRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  return registry.engineLocale;
}

CollationResult CompareNarrowText(std::string_view first, std::string_view second,
                                  bool caseInsensitive, std::uint32_t localeId) {
  return CompareWideText(EngineNarrowToWide(first), EngineNarrowToWide(second), caseInsensitive,
                         localeId);
}

CollationResult CompareWideText(std::u16string_view first, std::u16string_view second,
                                bool caseInsensitive, std::uint32_t localeId) {
  return CollationForLocale(localeId).Compare(first, second, caseInsensitive);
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
