#pragma once
// How the engine's collation orders texts of printable ASCII alone, without the collation
// library. In the locales the engine opens (Thai, US English, and the root order they share for
// ASCII) each such character is one collation element of its own (no contraction, expansion or
// ignorable among them): texts order by their characters' primary weights, then (with case) the
// tertiary ones, a text before every longer text it begins; no two of them differ on the
// secondary level alone. Each level's weight is kept as the character's rank among the others,
// fixed here so that a database whose texts are printable ASCII never loads the library (its
// collation data costs megabytes of memory); the collation checks these ranks against the
// library when it opens it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "dbengine/storage/values/text_collation.h"

namespace ldb::ascii_order {

// The locales whose collation orders printable ASCII as kOrder, checked by the library when it
// opens; any other locale asks the library before it compares a text.
inline constexpr std::array<std::string_view, 3> kLocales = {"th_TH", "en_US", "root"};

// The first and last characters of printable ASCII.
inline constexpr char16_t kFirstPrintable = u' ';
inline constexpr char16_t kLastPrintable = u'~';

// Printable ASCII in the collation's order: punctuation and symbols, digits, then letters, each
// lower-case letter just before its capital (they differ on the tertiary level alone).
inline constexpr std::string_view kOrder =
    " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789"
    "aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ";

using Ranks = std::array<std::uint8_t, 128>;

// Each character's place in kOrder, equal characters sharing a place: a capital shares its
// lower-case letter's unless case counts.
constexpr Ranks RanksOf(bool caseCounts) {
  Ranks ranks{};
  std::uint8_t rank = 0;
  for (std::size_t i = 0; i < kOrder.size(); ++i) {
    const bool capital = kOrder[i] >= 'A' && kOrder[i] <= 'Z';
    if (i > 0 && (caseCounts || !capital)) ++rank;
    ranks[static_cast<std::size_t>(kOrder[i])] = rank;
  }
  return ranks;
}

inline constexpr Ranks kPrimaryRanks = RanksOf(false);
inline constexpr Ranks kTertiaryRanks = RanksOf(true);

constexpr bool OrdersEveryPrintableOnce() {
  std::array<int, 128> seen{};
  for (const char c : kOrder) ++seen[static_cast<std::size_t>(c)];
  for (std::size_t c = kFirstPrintable; c <= kLastPrintable; ++c)
    if (seen[c] != 1) return false;
  return kOrder.size() == kLastPrintable - kFirstPrintable + 1;
}
static_assert(OrdersEveryPrintableOnce());

template <class Char>
constexpr bool IsPrintable(Char c) {
  const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
  return unit >= kFirstPrintable && unit <= kLastPrintable;
}

template <class Char>
bool Covers(std::basic_string_view<Char> text) {
  for (const Char c : text)
    if (!IsPrintable(c)) return false;
  return true;
}

// The order of the first `count` characters of two texts on one level.
template <class Char>
CollationResult CompareOn(const Ranks& level, std::basic_string_view<Char> first, std::basic_string_view<Char> second,
                          std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t a = level[static_cast<std::size_t>(first[i])];
    const std::uint8_t b = level[static_cast<std::size_t>(second[i])];
    if (a != b) return a < b ? CollationResult::Less : CollationResult::Greater;
  }
  return CollationResult::Equal;
}

// The order of two texts of printable ASCII that begin with different characters (or of which
// one is empty).
template <class Char>
CollationResult CompareRests(std::basic_string_view<Char> first, std::basic_string_view<Char> second,
                             bool caseInsensitive) {
  const std::size_t common = std::min(first.size(), second.size());
  if (const CollationResult order = CompareOn(kPrimaryRanks, first, second, common); order != CollationResult::Equal)
    return order;
  if (first.size() != second.size()) return first.size() < second.size() ? CollationResult::Less : CollationResult::Greater;
  return caseInsensitive ? CollationResult::Equal : CompareOn(kTertiaryRanks, first, second, common);
}

// The order of two texts of printable ASCII alone; nothing for any other texts.
template <class Char>
std::optional<CollationResult> Compare(std::basic_string_view<Char> first, std::basic_string_view<Char> second,
                                       bool caseInsensitive) {
  // Equal characters weigh the same on every level: a shared beginning decides nothing. One pass
  // finds it and checks its characters once for both texts (most compared keys share most of
  // their beginning).
  const std::size_t limit = std::min(first.size(), second.size());
  std::size_t shared = 0;
  for (; shared < limit && first[shared] == second[shared]; ++shared)
    if (!IsPrintable(first[shared])) return std::nullopt;
  first.remove_prefix(shared);
  second.remove_prefix(shared);
  if (!Covers(first) || !Covers(second)) return std::nullopt;
  return CompareRests(first, second, caseInsensitive);
}

// The order of two different printable characters where their primary weights differ; none
// where those tie.
inline std::optional<CollationResult> PrimaryOrder(char first, char second) {
  const std::uint8_t a = kPrimaryRanks[static_cast<std::size_t>(first)];
  const std::uint8_t b = kPrimaryRanks[static_cast<std::size_t>(second)];
  if (a == b) return std::nullopt;
  return a < b ? CollationResult::Less : CollationResult::Greater;
}

}  // namespace ldb::ascii_order
