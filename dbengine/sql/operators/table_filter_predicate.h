#pragma once
// TLDBTableFilterPredicate: the search condition a table operator was given, lent to the
// operator's cursor as its query filter. The storage then tests the condition on each record
// and takes the condition's comparisons with constants as index keys, so an equality or a
// range on an indexed column reads only the index entries it needs instead of every record.
// A predicate that serves one search after another (a query run again with new parameter
// values) finds which comparisons may lead which index once, and at each search only makes
// the keys of those whose values can be keys, until the table's definitions change.

#include <cstdint>
#include <optional>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/storage/tables/row_predicate.h"

namespace ldb {

class TLDBLocalCursor;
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
  bool CanUseIndex(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef) override;
  void RemoveScanConditions(const TLDBScanSearchConditionArray& conditions, std::int32_t first,
                            std::int32_t second) override;
  void AddCondition(TLDBExprNode* node) override;

private:
  // The definitions the key candidates were found for, as the table of the bound cursor has
  // them now.
  struct DefinitionsSeen {
    const TLDBIndexDefs* IndexDefs = nullptr;
    std::int32_t IndexCount = 0;
    std::uint64_t Generation = 0;
    std::int32_t SessionID = 0;
    friend bool operator==(const DefinitionsSeen&, const DefinitionsSeen&) = default;
  };
  // None while the cursor has no table open.
  std::optional<DefinitionsSeen> DefinitionsNow(const TLDBIndexDefs& indexDefs, std::int32_t sessionID) const;
  bool CandidatesStillFit(const DefinitionsSeen& now, const TLDBIndexDefs& indexDefs) const;

  TLDBExpression& expression_;
  const TLDBLocalCursor* cursor_ = nullptr;  // bound to
  std::vector<TLDBKeyCandidate> candidates_;
  std::optional<DefinitionsSeen> candidatesFor_;  // none: candidates_ not found yet
};

}  // namespace ldb
