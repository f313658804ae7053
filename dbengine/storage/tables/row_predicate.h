#pragma once
// What the storage needs of a filter, a check or a search expression: to bind it to a
// cursor's fields, to evaluate it on one record, and (as a scan expression) to offer its
// comparisons to the indexes. The expression class of the SQL layer implements it, so the
// storage never depends on how expressions are parsed or evaluated.

#include <cstdint>

#include "dbengine/storage/definitions/scan_expression.h"

namespace ldb {

class TLDBCursor;

class RowPredicate : public ScanExpression {
public:
  virtual ~RowPredicate() = default;

  // Resolves the expression's field references against the cursor's fields; the two options
  // belong to the expression's binding.
  virtual void BindToCursor(TLDBCursor& cursor, bool firstOption, bool secondOption) = 0;
  // The record (memory layout) that the next evaluation reads.
  virtual void SetRecordBuffer(const std::uint8_t* recordBuffer) = 0;
  virtual bool GetBooleanValue() = 0;
  // True when no comparison is left to test (all were taken out as covered by index keys).
  virtual bool IsEmptyCondition() const = 0;
};

}  // namespace ldb
