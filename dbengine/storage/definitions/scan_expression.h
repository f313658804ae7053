#pragma once
// What index scans need of a search expression. The expression class of the SQL layer
// implements it; the storage only holds expressions and their comparison nodes and hands them
// back, so it never depends on how expressions are built or evaluated.

#include <cstdint>

namespace ldb {

class TLDBExprNode;  // a node of an expression tree; opaque to the storage
class TLDBIndexDef;
class TLDBIndexDefs;
class TLDBScanSearchCondition;
class TLDBScanSearchConditionArray;

class ScanExpression {
public:
  // Appends to `conditions` one key condition per comparison of the expression's AND tree
  // and index that can serve it.
  virtual void FillScanConditions(const TLDBIndexDefs& indexDefs,
                                  TLDBScanSearchConditionArray& conditions,
                                  std::int32_t sessionID) = 0;
  // Puts the present values of the comparisons into the key conditions the last
  // FillScanConditions lent to `conditions`; false when that was another array, when a value
  // can no longer be a key, or one that could not now can (the conditions must be filled
  // anew), and for an expression that makes its conditions afresh at each search.
  virtual bool RefillScanConditions(const TLDBIndexDefs&, const TLDBScanSearchConditionArray&) {
    return false;
  }
  // Lengthens the key of `condition` by the next column of the index when one of the
  // expression's comparisons supplies it; true when it did.
  virtual bool CanUseIndex(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef) = 0;
  // Takes out of the tree, without freeing them, the nodes of this expression that the
  // conditions at `first` and `second` recorded as satisfied by their keys.
  virtual void RemoveScanConditions(const TLDBScanSearchConditionArray& conditions,
                                    std::int32_t first, std::int32_t second) = 0;
  // Puts a node taken out by RemoveScanConditions back as an AND operand of the tree.
  virtual void AddCondition(TLDBExprNode* node) = 0;

protected:
  ~ScanExpression() = default;
};

}  // namespace ldb
