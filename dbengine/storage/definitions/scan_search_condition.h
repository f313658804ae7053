#pragma once
// TLDBScanSearchCondition: one condition that an index scan can satisfy. A key condition
// compares the leading columns of an index with a key; an expression condition stands for
// a search expression whose comparisons may become key conditions.

#include <cstdint>
#include <vector>

#include "dbengine/storage/definitions/scan_expression.h"

namespace ldb {

// How a record's key must compare with the condition's key to be accepted.
enum class ScanConditionKind : std::uint8_t {
  None = 0,
  Equal = 1,
  Less = 2,
  Greater = 3,
  LessOrEqual = 4,
  GreaterOrEqual = 5,
};

// A comparison node whose test a key condition makes redundant, and the expression it was
// taken from.
struct DetachedNode {
  ScanExpression* DetachedFrom = nullptr;
  TLDBExprNode* Node = nullptr;
  friend bool operator==(const DetachedNode&, const DetachedNode&) = default;
};

class TLDBScanSearchCondition {
public:
  // With `keyIsBorrowed` the condition never frees its key: it belongs to the caller.
  explicit TLDBScanSearchCondition(bool keyIsBorrowed = false) : keyIsBorrowed_(keyIsBorrowed) {}
  ~TLDBScanSearchCondition();
  TLDBScanSearchCondition(const TLDBScanSearchCondition&) = delete;
  TLDBScanSearchCondition& operator=(const TLDBScanSearchCondition&) = delete;

  // Becomes a copy of `source` that owns a copy of its key.
  void Assign(const TLDBScanSearchCondition& source);

  bool KeyIsBorrowed() const { return keyIsBorrowed_; }
  // A record buffer of the cursor's layout holding the key values, or null.
  std::uint8_t* Key() const { return key_; }
  std::int32_t KeySize() const { return keySize_; }
  // Replaces the key (freeing a key the condition owned); a block of the engine's memory
  // manager that the condition owns from now on, unless its keys are borrowed.
  void SetKey(void* key, std::int32_t keySize);

  bool IsExpressionCondition() const { return Node != nullptr; }

  ScanExpression* Node = nullptr;  // not owned
  ScanConditionKind Kind = ScanConditionKind::None;
  std::int32_t KeyFieldCount = 0;  // leading index columns that the key fills
  std::int32_t IndexID = -1;
  // Derived from a comparison that the expression still tests, so the condition may be
  // dropped when the scan does not use it.
  bool Covered = false;
  // The comparisons this key condition satisfies, in the order its key columns were filled.
  std::vector<DetachedNode> DetachedNodes;
  // Comparisons whose key range takes in the null keys as well (an index keeps nulls below
  // every value), which the comparisons reject: satisfied only when the other bound of the
  // scan keeps the nulls out.
  std::vector<DetachedNode> NullTestNodes;
  // The key range holds no null key (=, > or >= a value): as the other bound of a scan it
  // keeps the nulls out.
  bool ExcludesNulls = false;

private:
  void FreeKey();

  bool keyIsBorrowed_;
  std::uint8_t* key_ = nullptr;
  std::int32_t keySize_ = 0;
};

}  // namespace ldb
