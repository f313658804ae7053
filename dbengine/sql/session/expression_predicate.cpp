/*
 * Ties a storage predicate to its expression by binding the expression to a local cursor's record
 * source and pointing it at the record to test.
 */
#include "dbengine/sql/session/expression_predicate.h"

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

void TLDBExpressionPredicate::BindToCursor(TLDBCursor& cursor, bool, bool) {
  // Only a local cursor has the RecordSource that the fields bind to.
  auto* local = dynamic_cast<TLDBLocalCursor*>(&cursor);
  if (local == nullptr)
    throw ELDBException(EngineError::ExpressionBindingNeedsLocalCursor,
                        "An expression can only be bound to a local cursor");
  Expression.BindToCursor(&local->RecordSource(), nullptr, nullptr);
}

void TLDBExpressionPredicate::SetRecordBuffer(const std::uint8_t* recordBuffer) {
  Expression.SetRecordBuffer(recordBuffer, rbkOwnRow);
}

}  // namespace ldb
