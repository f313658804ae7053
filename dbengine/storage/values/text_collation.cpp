#include "dbengine/storage/values/text_collation.h"

#include <unicode/ucol.h>

#include <array>
#include <atomic>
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
        caseInsensitive_(Open(localeName, UCOL_SECONDARY)) {}

  ~IcuCollation() override {
    if (caseSensitive_) ucol_close(caseSensitive_);
    if (caseInsensitive_) ucol_close(caseInsensitive_);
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

private:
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
};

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

}  // namespace ldb
