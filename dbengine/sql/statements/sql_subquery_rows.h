#pragma once
// TLDBSQLSubqueryRows: the opened rows of one run of a subquery, kept with the statement whose
// operators they are, read forwards.

#include <memory>

#include "dbengine/sql/expressions/subquery_rows.h"
#include "dbengine/sql/operators/ldb_ao.h"

namespace ldb {

class TLDBSQLUnion;

class TLDBSQLSubqueryRows : public TLDBSubqueryRows {
public:
  TLDBSQLSubqueryRows(std::unique_ptr<TLDBSQLUnion> statement, std::unique_ptr<TLDBAO> rows);

  std::int32_t FieldCount() const override;
  bool First() override;
  bool Next() override;
  void ReadFirstField(TLDBVariant& value) override;

private:
  std::unique_ptr<TLDBSQLUnion> statement_;
  std::unique_ptr<TLDBAO> rows_;  // declared last: the operators go before their statement
};

}  // namespace ldb
