#pragma once
// Tables of the process's MEMORY store filled with integer and text rows, one fresh name per
// table and test, and the rows an operator delivers, read as text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/sql/operators/ao_table.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/values/data_types.h"
#include "tests/support/engine_error.h"

namespace ldb::operators_test {

using Row = std::vector<std::string>;  // "null" for a null value
using Rows = std::vector<Row>;

// The native error code of the ELDBException that `action` raises; 0 when it raises none.
using test_support::CodeOf;

struct Column {
  std::string Name;
  AdvancedFieldType Type = aftInteger;
};

class OperatorTest : public ::testing::Test {
protected:
  OperatorTest();
  ~OperatorTest() override;

  // A table of the columns with the rows (values as text; "null" stores a null), with a
  // unique index over the `uniqueKey` columns when given. Returns the table's name.
  std::string MakeTable(const std::vector<Column>& columns, const Rows& rows,
                        const std::vector<std::string>& uniqueKey = {});
  // A table operator on it, aliased as given.
  std::unique_ptr<TLDBAO> Scan(const std::string& table, const std::string& alias = "");
  // The columns of the table selected into a table expression above it, as a query's
  // result is planned.
  std::unique_ptr<TLDBAO> Selected(const std::string& table, const std::vector<std::string>& columns,
                                   bool distinct = false);

  TLDBLocalSession session;

private:
  std::vector<std::string> tables_;
};

// Every row the operator delivers from First, its output columns in order.
Rows Read(TLDBAO& op);
// A search condition parsed from SQL text.
std::unique_ptr<TLDBExpression> Condition(const std::string& sql);
// A select-list item computing the value expression, under the alias.
TLDBSelectListItem ExpressionItem(const std::string& sql, const std::string& alias);
// Select-list items naming columns ("T.A" qualifies A by T; "*" and "T.*" are stars).
TLDBFields Columns(const std::vector<std::string>& names);

}  // namespace ldb::operators_test
