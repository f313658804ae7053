#pragma once
// TLDBScanSearchConditionArray: the conditions of one table scan, and the passes that turn
// its search expressions into index key conditions and take the comparisons that the chosen
// keys guarantee out of the expressions while the scan runs.
//
// The record search runs the passes in this order on one array per scan: FillFromExpressions,
// (choice of the one or two conditions that drive the scan, at positions first and second,
// -1 for none), RemoveCoveredConditions, DetachCoveredNodes, the scan itself, and
// RestoreDetachedNodes, the last also when the scan fails. A search run again may keep the
// array FillFromExpressions gave it and only RefillFromExpressions at each run, scanning with
// a second array that LendEach fills from the kept one; with its access path kept it keeps
// that second array too, and skips the detaching when its scan tests no expression.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dbengine/storage/definitions/scan_search_condition.h"

namespace ldb {

// The lists of comparisons that the chosen conditions of a scan satisfy, without copies.
struct CoveredNodeLists {
  std::array<std::span<const DetachedNode>, 4> Lists;
  std::size_t Count = 0;
  // Whether the node at `position` of `list` stands earlier in it or in a list before it.
  bool ListedBefore(std::size_t list, std::size_t position) const;
};

class TLDBScanSearchConditionArray {
public:
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  TLDBScanSearchCondition& operator[](std::int32_t index) const {
    return *items_.at(static_cast<std::size_t>(index));
  }

  // Appends an expression condition.
  void AddExpression(ScanExpression* expression);
  // Appends an owned copy; 10388 for a condition with neither an expression nor an index.
  void AddCondition(const TLDBScanSearchCondition& condition);
  // Appends the condition itself, as AddCondition checks it.
  void Adopt(std::unique_ptr<TLDBScanSearchCondition> condition);
  // Appends a condition that stays its owner's, as AddCondition checks it: the search may
  // lengthen its key, and it must outlive the array.
  void Lend(TLDBScanSearchCondition& condition);
  // Takes the condition out, freeing it unless it was lent, and closes the gap; 10413 for a
  // position outside the array.
  void Delete(std::int32_t index);
  // Puts the key conditions ahead of the expression conditions, each kind in its own order.
  void MoveKeyConditionsFirst();
  // Empties the array and lends it each condition of `source` in turn; `source` must outlive
  // this use of them.
  void LendEach(const TLDBScanSearchConditionArray& source);
  // Whether every key condition was lent: then each one's owner makes its key again at every
  // search, and none is a copy merged from others.
  bool KeyConditionsLent() const;

  // Adds the key conditions that the expressions' comparisons give on the indexes, then
  // lengthens every key condition by further columns of its index that they supply.
  void FillFromExpressions(const TLDBIndexDefs& indexDefs, std::int32_t sessionID);
  // Has every expression put its present values into the key conditions it lent at the
  // last FillFromExpressions; false when a value can no longer be a key, or one that could
  // not now can: the conditions must then be filled anew.
  bool RefillFromExpressions(const TLDBIndexDefs& indexDefs);
  // Lengthens the key of the condition at `position` column by column while one of the
  // expressions supplies the next column of the index.
  void ExtendMultiColumnCondition(std::int32_t position, const TLDBIndexDef& indexDef,
                                  std::span<ScanExpression* const> expressions);
  // Deletes the covered conditions other than the chosen ones (their comparisons stay in the
  // expressions) and moves `first` and `second` with the conditions they name.
  void RemoveCoveredConditions(std::int32_t& first, std::int32_t& second);
  // Takes out of every expression the comparisons that the chosen conditions' keys satisfy.
  void DetachCoveredNodes(std::int32_t first, std::int32_t second) const;
  // Puts every comparison that the chosen conditions recorded back into its expression.
  void RestoreDetachedNodes(std::int32_t first, std::int32_t second) const;
  // Calls `visit` with each comparison a scan between the chosen conditions satisfies, once:
  // a comparison that both chosen conditions recorded, taken out or put back twice, would
  // leave the tree broken.
  template <class Visit>
  void ForEachCoveredNode(std::int32_t first, std::int32_t second, Visit&& visit) const {
    const CoveredNodeLists lists = CoveredLists(first, second);
    for (std::size_t list = 0; list < lists.Count; ++list)
      for (std::size_t position = 0; position < lists.Lists[list].size(); ++position)
        if (!lists.ListedBefore(list, position)) visit(lists.Lists[list][position]);
  }

private:
  // Frees a condition the array owns, none that was lent to it.
  struct FreeOwned {
    bool Owned = true;
    void operator()(TLDBScanSearchCondition* condition) const {
      if (Owned) delete condition;
    }
  };
  using Held = std::unique_ptr<TLDBScanSearchCondition, FreeOwned>;

  void Append(Held condition);
  std::vector<ScanExpression*> Expressions() const;
  const TLDBScanSearchCondition* ChosenAt(std::int32_t position) const;
  CoveredNodeLists CoveredLists(std::int32_t first, std::int32_t second) const;

  std::vector<Held> items_;
};

}  // namespace ldb
