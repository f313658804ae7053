/*
 * Reduces the conditions of one search to an equivalent, usually shorter list, or finds that no
 * record can meet them all. Optimize takes the key conditions index by index and compares each
 * with those already kept for that index, and Intersect turns the two kinds, the field counts and
 * the key comparison into a verdict that Optimize carries out on its own copies. The caller's
 * array is replaced only at the end, so a contradiction found halfway leaves it as it was.
 * Expression conditions are never merged, only placed after the key conditions.
 */
#include "dbengine/storage/tables/scan_condition_optimizer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ldb {
namespace {

using Kind = ScanConditionKind;
using Merge = ConditionMerge;

// Whether no two key conditions share an index: then none has another to meet.
bool EachIndexOnce(const TLDBScanSearchConditionArray& conditions) {
  // Checks every pair of key conditions by index number alone, so the answer costs no key
  // comparison and no allocation.
  for (std::int32_t i = 0; i < conditions.Count(); ++i) {
    if (conditions[i].IsExpressionCondition()) continue;
    for (std::int32_t j = i + 1; j < conditions.Count(); ++j)
      if (!conditions[j].IsExpressionCondition() && conditions[j].IndexID == conditions[i].IndexID) return false;
  }
  return true;
}

// The first (second) condition when it has the larger key field count, else both stay.
Merge IfFirstHasMax(std::int32_t firstFields, std::int32_t secondFields, Merge keep) {
  // A tie counts as larger, so conditions over the same columns give `keep`.
  return firstFields >= secondFields ? keep : Merge::KeepBoth;
}

}  // namespace

// The sign of `c` places the first key against the second over their shared leading columns only.
// When c is 0 the keys may still differ in length, and the field counts then decide which
// condition is narrower. Swapping the two conditions means swapping their counts and reversing the
// sign of `c` as well.
ConditionMerge TLDBScanConditionOptimizer::Intersect(Kind first, std::int32_t firstFields,
                                                     Kind second, std::int32_t secondFields,
                                                     std::int32_t c) {
  // With equal counts both flags are true, so a test of either one also covers keys of the same
  // length.
  const bool firstHasMin = firstFields <= secondFields;
  const bool secondHasMin = secondFields <= firstFields;
  const bool equalCounts = firstFields == secondFields;
  switch (first) {
    case Kind::Equal:
      switch (second) {
        case Kind::Equal: return c == 0 ? Merge::KeepMoreFields : Merge::Contradiction;
        case Kind::Less: return c < 0 ? Merge::KeepFirst : Merge::Contradiction;
        case Kind::Greater: return c > 0 ? Merge::KeepFirst : Merge::Contradiction;
        case Kind::LessOrEqual:
          if (c < 0) return Merge::KeepFirst;
          // On a tie the "=" absorbs the bound only if it fixes at least as many columns. With a =
          // 5 and (a, b) <= (5, 3) both stay, because the bound still limits b.
          return c == 0 ? IfFirstHasMax(firstFields, secondFields, Merge::KeepFirst)
                        : Merge::Contradiction;
        case Kind::GreaterOrEqual:
          if (c > 0) return Merge::KeepFirst;
          return c == 0 ? IfFirstHasMax(firstFields, secondFields, Merge::KeepFirst)
                        : Merge::Contradiction;
        default: break;
      }
      break;
    case Kind::Less:
      switch (second) {
        case Kind::Equal: return c > 0 ? Merge::KeepSecond : Merge::Contradiction;
        case Kind::Less:
          // Among strict bounds that tie, the shorter key is the narrower: a < 5 shuts out every
          // record with a = 5, while (a, b) < (5, 3) still lets in (5, 2).
          return c < 0 ? Merge::KeepFirst : c == 0 ? Merge::KeepFewerFields : Merge::KeepSecond;
        case Kind::Greater: return c > 0 ? Merge::KeepBoth : Merge::Contradiction;
        // On a tie the strict bound wins: x < 5 and x <= 5 leave x < 5.
        case Kind::LessOrEqual: return c <= 0 ? Merge::KeepFirst : Merge::KeepSecond;
        case Kind::GreaterOrEqual:
          if (c < 0) return Merge::Contradiction;
          // a < 5 against (a, b) >= (5, 3) leaves nothing, but (a, b) < (5, 3) against a >= 5
          // still admits (5, 2), so a longer "<" key keeps both.
          if (c == 0) return firstHasMin ? Merge::Contradiction : Merge::KeepBoth;
          return Merge::KeepBoth;
        default: break;
      }
      break;
    case Kind::Greater:
      switch (second) {
        case Kind::Equal: return c < 0 ? Merge::KeepSecond : Merge::Contradiction;
        case Kind::Less: return c < 0 ? Merge::KeepBoth : Merge::Contradiction;
        case Kind::Greater:
          return c > 0 ? Merge::KeepFirst : c == 0 ? Merge::KeepFewerFields : Merge::KeepSecond;
        case Kind::LessOrEqual:
          if (c > 0) return Merge::Contradiction;
          // The mirror of the "<" with ">=" case: (a, b) > (5, 3) and a <= 5 still meet at (5, 4),
          // whereas a > 5 and (a, b) <= (5, 3) never do.
          if (c == 0) return firstHasMin ? Merge::Contradiction : Merge::KeepBoth;
          return Merge::KeepBoth;
        case Kind::GreaterOrEqual: return c >= 0 ? Merge::KeepFirst : Merge::KeepSecond;
        default: break;
      }
      break;
    case Kind::LessOrEqual:
      switch (second) {
        case Kind::Equal:
          if (c > 0) return Merge::KeepSecond;
          return c == 0 ? IfFirstHasMax(secondFields, firstFields, Merge::KeepSecond)
                        : Merge::Contradiction;
        case Kind::Less:
          return c < 0 ? Merge::KeepFirst : c > 0 ? Merge::KeepSecond : Merge::KeepBoth;
        case Kind::Greater:
          if (c < 0) return Merge::Contradiction;
          if (c == 0) return secondHasMin ? Merge::Contradiction : Merge::KeepBoth;
          return Merge::KeepBoth;
        case Kind::LessOrEqual:
          // Inclusive bounds that tie go the other way from strict ones: (a, b) <= (5, 3) lies
          // wholly within a <= 5, so the longer key is the narrower.
          return c < 0 ? Merge::KeepFirst : c == 0 ? Merge::KeepMoreFields : Merge::KeepSecond;
        case Kind::GreaterOrEqual:
          if (c < 0) return Merge::Contradiction;
          // Two inclusive bounds close on one key only over the same columns. a <= 5 with (a, b)
          // >= (5, 3) still spans every b from 3 up, so both stay.
          return c == 0 && equalCounts ? Merge::Equality : Merge::KeepBoth;
        default: break;
      }
      break;
    case Kind::GreaterOrEqual:
      switch (second) {
        case Kind::Equal:
          if (c < 0) return Merge::KeepSecond;
          return c == 0 ? IfFirstHasMax(secondFields, firstFields, Merge::KeepSecond)
                        : Merge::Contradiction;
        case Kind::Less:
          if (c > 0) return Merge::Contradiction;
          if (c == 0) return secondHasMin ? Merge::Contradiction : Merge::KeepBoth;
          return Merge::KeepBoth;
        case Kind::Greater: return c <= 0 ? Merge::KeepSecond : Merge::KeepFirst;
        case Kind::LessOrEqual:
          if (c > 0) return Merge::Contradiction;
          return c == 0 && equalCounts ? Merge::Equality : Merge::KeepBoth;
        case Kind::GreaterOrEqual:
          return c > 0 ? Merge::KeepFirst : c == 0 ? Merge::KeepMoreFields : Merge::KeepSecond;
        default: break;
      }
      break;
    default: break;
  }
  return Merge::KeepBoth;  // a condition without comparison merges with nothing
}

bool TLDBScanConditionOptimizer::ConditionsEqual(const TLDBScanSearchCondition& first,
                                                 const TLDBScanSearchCondition& second) const {
  // The index, kind and count tests come first, so the comparer sees only keys of one index, over
  // a count both have.
  return first.IndexID == second.IndexID && first.Kind == second.Kind &&
         first.Kind != Kind::None && first.KeyFieldCount == second.KeyFieldCount &&
         compareKeys_(first.IndexID, first.Key(), second.Key(), first.KeyFieldCount) == 0;
}

bool TLDBScanConditionOptimizer::Optimize(TLDBScanSearchConditionArray& conditions) const {
  // The search of one key, run for every lookup, copies nothing.
  if (EachIndexOnce(conditions)) {
    conditions.MoveKeyConditionsFirst();
    return true;
  }
  // The kept key conditions, each the original or a copy made an "=" condition.
  std::vector<std::unique_ptr<TLDBScanSearchCondition>> kept;
  // Merging works on copies because an Equality verdict changes a condition's kind, which must not
  // show in the caller's array if a later pair contradicts.
  const auto copyOf = [](const TLDBScanSearchCondition& source) {
    auto copy = std::make_unique<TLDBScanSearchCondition>();
    copy->Assign(source);
    return copy;
  };
  // Indexes in order of first appearance, which groups the result by index: conditions on indexes
  // 2, 1, 2 come out as 2, 2, 1.
  std::vector<std::int32_t> indexOrder;
  for (std::int32_t i = 0; i < conditions.Count(); ++i) {
    const TLDBScanSearchCondition& condition = conditions[i];
    if (!condition.IsExpressionCondition() &&
        std::find(indexOrder.begin(), indexOrder.end(), condition.IndexID) == indexOrder.end())
      indexOrder.push_back(condition.IndexID);
  }
  for (const std::int32_t indexID : indexOrder) {
    for (std::int32_t i = 0; i < conditions.Count(); ++i) {
      const TLDBScanSearchCondition& incoming = conditions[i];
      if (incoming.IsExpressionCondition() || incoming.IndexID != indexID) continue;
      bool merged = false;
      for (auto& existing : kept) {
        if (existing->IndexID != indexID) continue;
        // Only the columns both keys have can be compared: (5, 3) against (5) is compared over one
        // column and gives 0. The incoming condition is the first argument here and in Intersect,
        // so KeepFirst means the incoming one.
        const std::int32_t fields = std::min(incoming.KeyFieldCount, existing->KeyFieldCount);
        const std::int32_t c = compareKeys_(indexID, incoming.Key(), existing->Key(), fields);
        const bool incomingHasMore = incoming.KeyFieldCount >= existing->KeyFieldCount;
        const bool incomingHasFewer = incoming.KeyFieldCount <= existing->KeyFieldCount;
        switch (Intersect(incoming.Kind, incoming.KeyFieldCount, existing->Kind,
                          existing->KeyFieldCount, c)) {
          case Merge::Contradiction: return false;
          // This goes on to the next kept condition, while a `break` below leaves only the switch
          // and reaches `merged = true`.
          case Merge::KeepBoth: continue;
          case Merge::KeepFirst: existing = copyOf(incoming); break;
          case Merge::KeepSecond: break;
          case Merge::KeepMoreFields:
            if (incomingHasMore) existing = copyOf(incoming);
            break;
          case Merge::KeepFewerFields:
            if (incomingHasFewer) existing = copyOf(incoming);
            break;
          case Merge::Equality:
            // The copy must come before the kind is set, or it would overwrite it. An existing x
            // >= 7 met by x <= 7 becomes a copy of the latter, then x = 7.
            if (incomingHasMore) existing = copyOf(incoming);
            existing->Kind = Kind::Equal;
            break;
        }
        merged = true;
        // An incoming condition is used up by its first merge, and the outcome is not compared
        // with the other kept ones. From x >= 7, x <= 9, x <= 7 the third turns the first into x =
        // 7 and x <= 9 stays: redundant, but the same records match.
        break;
      }
      if (!merged) kept.push_back(copyOf(incoming));
    }
  }
  TLDBScanSearchConditionArray result;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // Looks only at earlier entries, so the first of several equal conditions survives.
    const bool duplicate = std::any_of(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                                       [&](const auto& earlier) { return ConditionsEqual(*earlier, *kept[i]); });
    if (!duplicate) result.AddCondition(*kept[i]);
  }
  for (std::int32_t i = 0; i < conditions.Count(); ++i)
    if (conditions[i].IsExpressionCondition()) result.AddCondition(conditions[i]);
  // From here the caller's array holds the new list, and positions taken in the old one no longer
  // apply.
  conditions = std::move(result);
  return true;
}

}  // namespace ldb
