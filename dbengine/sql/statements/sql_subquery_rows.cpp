/*
 * Adapts a subquery's operator tree to a forward reader: First and Next move and return whether a
 * row is there, and ReadFirstField reads the current row's first visible column, so it belongs
 * after a true result.
 */
#include "dbengine/sql/statements/sql_subquery_rows.h"

#include "dbengine/sql/statements/sql_union.h"

namespace ldb {

TLDBSQLSubqueryRows::TLDBSQLSubqueryRows(std::unique_ptr<TLDBSQLUnion> statement, std::unique_ptr<TLDBAO> rows)
    : statement_(std::move(statement)), rows_(std::move(rows)) {}

std::int32_t TLDBSQLSubqueryRows::FieldCount() const { return static_cast<std::int32_t>(rows_->VisibleLinks.size()); }

bool TLDBSQLSubqueryRows::First() {
  rows_->First();
  return !rows_->Eof();
}

bool TLDBSQLSubqueryRows::Next() {
  rows_->Next();
  return !rows_->Eof();
}

void TLDBSQLSubqueryRows::ReadFirstField(TLDBVariant& value) {
  rows_->GetFieldValue(value, rows_->GetVisibleLink(0), false);
}

}  // namespace ldb
