#include "dbengine/storage/values/collation_library.h"

#include <unicode/ucoleitr.h>
#include <unicode/utf16.h>

#include <optional>
#include <string_view>
#include <vector>

#include "dbengine/storage/values/ascii_text_order.h"

namespace ldb {
namespace {

using ascii_order::kFirstPrintable;
using ascii_order::kLastPrintable;

// Punctuation and symbols stay significant (they are not "shifted" away), so that "a-b" and "ab"
// differ and sort by the symbol, as a string sort does.
UCollator* OpenCollator(const std::string& localeName, UColAttributeValue strength) {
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

// The characters that begin a contraction of the collation: with what follows them they may
// sort as one unit. Listing the contractions is most of the cost of opening a collation.
USet* ContractionStarts(const UCollator* collator) {
  if (!collator) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  USet* contractions = uset_openEmpty();
  ucol_getContractionsAndExpansions(collator, contractions, nullptr, false, &status);
  USet* starts = uset_openEmpty();
  std::u16string item(64, u'\0');
  for (std::int32_t i = 0, n = uset_getItemCount(contractions); i < n && U_SUCCESS(status); ++i) {
    UChar32 first = 0;
    UChar32 last = 0;
    const std::int32_t length =
        uset_getItem(contractions, i, &first, &last, item.data(), static_cast<std::int32_t>(item.size()), &status);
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

const UNormalizer2* Decomposition() {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* decomposition = unorm2_getNFDInstance(&status);
  return U_FAILURE(status) ? nullptr : decomposition;
}

// Whether the character sorts as a single collation element, neither expanding into several nor
// into none. Reading a character's elements from the collation's iterator is much cheaper than
// listing all its expansions; an element too long for one step of the iterator counts as two,
// which can only refuse the table.
bool IsOneElement(UCollationElements* elements, char16_t c) {
  UErrorCode status = U_ZERO_ERROR;
  ucol_setText(elements, &c, 1, &status);
  int count = 0;
  while (U_SUCCESS(status) && ucol_next(elements, &status) != UCOL_NULLORDER) ++count;
  return U_SUCCESS(status) && count == 1;
}

CollationResult FromLibrary(UCollationResult order) {
  return order == UCOL_LESS ? CollationResult::Less : order == UCOL_GREATER ? CollationResult::Greater : CollationResult::Equal;
}

// Whether the collator orders every pair of printable characters as `ranks` do.
bool RanksAgree(const UCollator* collator, const ascii_order::Ranks& ranks) {
  for (char16_t a = kFirstPrintable; a <= kLastPrintable; ++a)
    for (char16_t b = kFirstPrintable; b <= kLastPrintable; ++b) {
      const UCollationResult expected = ranks[a] < ranks[b] ? UCOL_LESS : ranks[a] > ranks[b] ? UCOL_GREATER : UCOL_EQUAL;
      if (ucol_strcoll(collator, &a, 1, &b, 1) != expected) return false;
    }
  return true;
}

// Every pair of texts of up to two characters, against a sample of others, ordered by the table
// as the collator orders them: lengths and the levels' precedence, beyond single characters.
bool TextsAgree(const UCollator* collator, bool caseInsensitive) {
  std::vector<std::u16string> texts;
  for (char16_t a = kFirstPrintable; a <= kLastPrintable; ++a) {
    texts.emplace_back(1, a);
    for (char16_t b : {u' ', u'-', u'0', u'9', u'A', u'a', u'Z', u'z', u'_', u'~'}) texts.push_back({a, b});
  }
  for (const std::u16string& x : texts)
    for (const std::u16string& y : {texts[7], texts[200], texts[500], texts[900], x + u'A', x.substr(1)}) {
      const UCollationResult expected =
          ucol_strcoll(collator, x.data(), static_cast<int32_t>(x.size()), y.data(), static_cast<int32_t>(y.size()));
      if (ascii_order::Compare(std::u16string_view(x), std::u16string_view(y), caseInsensitive) != FromLibrary(expected))
        return false;
    }
  return true;
}

}  // namespace

CollationLibrary::CollationLibrary(const std::string& localeName)
    : caseSensitive_(OpenCollator(localeName, UCOL_TERTIARY)),
      caseInsensitive_(OpenCollator(localeName, UCOL_SECONDARY)),
      contractionStarts_(ContractionStarts(caseSensitive_)),
      decomposition_(Decomposition()),
      ordersAsciiAsTheTable_(Opened() && CheckAsciiOrder(localeName)) {}

CollationLibrary::~CollationLibrary() {
  if (caseSensitive_) ucol_close(caseSensitive_);
  if (caseInsensitive_) ucol_close(caseInsensitive_);
  if (contractionStarts_) uset_close(contractionStarts_);
}

bool CollationLibrary::EndsStably(UChar32 last) const {
  return !U_IS_SURROGATE(last) && !uset_contains(contractionStarts_, last) &&
         unorm2_hasBoundaryAfter(decomposition_, last);
}

// Each printable character one element of its own that ends a text stably, the ranks of the
// three strengths the table's (no secondary difference among them), and longer texts ordered
// alike.
bool CollationLibrary::CheckAsciiOrder(const std::string& localeName) const {
  UCollator* primary = OpenCollator(localeName, UCOL_PRIMARY);
  UErrorCode status = U_ZERO_ERROR;
  UCollationElements* elements = ucol_openElements(caseSensitive_, nullptr, 0, &status);
  bool agrees = primary && U_SUCCESS(status);
  for (char16_t c = kFirstPrintable; c <= kLastPrintable && agrees; ++c) {
    // An ignorable character sorts level with no character at all.
    agrees = EndsStably(c) && IsOneElement(elements, c) && ucol_strcoll(primary, nullptr, 0, &c, 1) == UCOL_LESS;
  }
  agrees = agrees && RanksAgree(primary, ascii_order::kPrimaryRanks) &&
           RanksAgree(caseInsensitive_, ascii_order::kPrimaryRanks) &&
           RanksAgree(caseSensitive_, ascii_order::kTertiaryRanks) && TextsAgree(caseInsensitive_, true) &&
           TextsAgree(caseSensitive_, false);
  if (elements) ucol_closeElements(elements);
  if (primary) ucol_close(primary);
  return agrees;
}

}  // namespace ldb
