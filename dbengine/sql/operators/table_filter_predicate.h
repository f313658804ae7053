#pragma once
// TLDBTableFilterPredicate: the search condition a table operator was given, lent to the
// operator's cursor as its query filter. The storage then tests the condition on each record
// and takes the condition's comparisons with constants as index keys, so an equality or a
// range on an indexed column reads only the index entries it needs instead of every record.
// A predicate serves one search after another (a query run again with new parameter values)
// on the definitions its operator was planned on: it finds which comparisons may lead which
// index at its first search, and at each search only makes the keys of those whose values can
// be keys.

#include <cstdint>
#include <optional>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/storage/tables/row_predicate.h"

namespace ldb {

class TLDBRecordSource;

class TLDBTableFilterPredicate : public RowPredicate {
public:
  // The expression stays the operator's; it must outlive the predicate.
  explicit TLDBTableFilterPredicate(TLDBExpression& expression) : expression_(expression) {}

  // Whether the condition can be tested on a record of `records` alone, as often as the
  // storage likes: every field is one of the record's, and nothing reads another query
  // (subqueries, outer references) or changes from one evaluation to the next (ROWNUM, RAND).
  static bool CanTestOnRecords(const TLDBExpression& expression, const TLDBRecordSource& records);

  // Binds the fields to a local cursor's records; 20304 for any other cursor.
  void BindToCursor(TLDBCursor& cursor, bool firstOption, bool secondOption) override;
  void SetRecordBuffer(const std::uint8_t* recordBuffer) override;
  bool GetBooleanValue() override;
  bool IsEmptyCondition() const override;

  void FillScanConditions(const TLDBIndexDefs& indexDefs, TLDBScanSearchConditionArray& conditions,
                          std::int32_t sessionID) override;
  bool RefillScanConditions(const TLDBIndexDefs& indexDefs,
                            const TLDBScanSearchConditionArray& conditions) override;
  bool CanUseIndex(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef) override;
  void RemoveScanConditions(const TLDBScanSearchConditionArray& conditions, std::int32_t first,
                            std::int32_t second) override;
  void AddCondition(TLDBExprNode* node) override;

private:
  TLDBExpression& expression_;
  std::optional<std::vector<TLDBKeyCandidate>> candidates_;  // none until the first search
  // The array the candidates' conditions were last lent to.
  const TLDBScanSearchConditionArray* lentTo_ = nullptr;
};

}  // namespace ldb
