/*
 * Builds small tables in the MEMORY store and wraps them in operators for tests to run. A test
 * first calls MakeTable, hands the returned name to Scan or Selected, opens the operator and then
 * collects its rows with Read. Tables and operators share the fixture's one session, and the names
 * gathered in tables_ let the destructor drop what was made. The word "null" stands for a null
 * both when filling and when reading, so expected rows can be written as plain text.
 */
#include "operator_fixture.h"

#include "dbengine/sql/lexer/lexer.h"
#include "dbengine/sql/operators/ao_table_expr.h"
#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/tables/engine_table.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/memory/memory_database_data.h"
#include "tests/support/engine_error.h"

namespace ldb::operators_test {


OperatorTest::OperatorTest() {
  MemoryDatabaseData();
  session.DatabaseName = "MEMORY";
  session.SetConnected(true);
}

// The body runs before the members are destroyed, so session still exists while each cursor drops
// its table.
OperatorTest::~OperatorTest() {
  for (const std::string& name : tables_) {
    TLDBLocalCursor dropper;
    dropper.Session = &session;
    dropper.TableName = name;
    dropper.DeleteTable();
  }
}

std::string OperatorTest::MakeTable(const std::vector<Column>& columns, const Rows& rows,
                                    const std::vector<std::string>& uniqueKey) {
  TLDBFieldDefs fields;
  for (const Column& column : columns) {
    TLDBFieldDef& field = fields.AddFieldDef();
    field.Name = column.Name;
    field.SetDataType(column.Type, column.Type == aftString ? 20 : 0);
  }
  fields.CalculateOffsets();
  const std::string name = GenerateUniqueName("T");
  TLDBIndexDefs indexes;
  if (!uniqueKey.empty()) {
    TLDBIndexDef& index = indexes.AddIndexDef();
    index.Name = "UNIQUE_KEY";
    index.Unique = 1;
    // Directions and case rules are parallel lists, so each key column gets its own "ASC" and
    // "CASE".
    index.SetColumns(uniqueKey, std::vector<std::string>(uniqueKey.size(), "ASC"),
                     std::vector<std::string>(uniqueKey.size(), "CASE"));
  }
  TLDBEngineTable table(session, name, false);
  table.Create(fields, indexes);
  // Recorded before the rows go in, so a table whose filling throws is still dropped.
  tables_.push_back(name);
  for (const Row& row : rows) {
    std::vector<TLDBVariant> values(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      // The value stays as constructed, which is what Append stores as the null.
      if (row[i] == "null") continue;
      if (columns[i].Type == aftString)
        values[i].SetAsString(row[i]);
      else
        values[i].SetAsInteger(std::stoi(row[i]));
    }
    table.Append(values);
  }
  return name;
}

std::unique_ptr<TLDBAO> OperatorTest::Scan(const std::string& table, const std::string& alias) {
  return std::make_unique<TLDBAOTable>(session, table, alias);
}

std::unique_ptr<TLDBAO> OperatorTest::Selected(const std::string& table,
                                               const std::vector<std::string>& columns,
                                               bool distinct) {
  auto wrapper = std::make_unique<TLDBAOTableExpr>(Scan(table));
  TLDBFields items = Columns(columns);
  wrapper->ApplySelectList(items, distinct);
  return wrapper;
}

Rows Read(TLDBAO& op) {
  Rows rows;
  TLDBVariant value;
  for (op.First(); !op.Eof(); op.Next()) {
    Row row;
    // VisibleLinks holds link numbers, not positions 0, 1, 2; its order gives the output columns,
    // and hidden links are passed over.
    for (std::int32_t linkNo : op.VisibleLinks) {
      op.GetFieldValue(value, linkNo, false);
      row.push_back(value.IsNull() ? "null" : value.AsString());
    }
    rows.push_back(row);
  }
  return rows;
}

std::unique_ptr<TLDBExpression> Condition(const std::string& sql) {
  TLDBLexer lexer(sql, nullptr);
  lexer.NextCommand();
  auto expression = std::make_unique<TLDBExpression>();
  expression->ParseSearchCondition(nullptr, lexer);
  return expression;
}

TLDBSelectListItem ExpressionItem(const std::string& sql, const std::string& alias) {
  TLDBLexer lexer(sql, nullptr);
  lexer.NextCommand();
  TLDBSelectListItem item;
  item.IsExpression = true;
  item.Expression = std::make_unique<TLDBExpression>();
  item.Expression->ParseValueExpression(nullptr, lexer);
  item.Alias = alias;
  return item;
}

TLDBFields Columns(const std::vector<std::string>& names) {
  TLDBFields items;
  for (const std::string& name : names) {
    TLDBSelectListItem item;
    // Splits at the first dot: "S.ID" becomes table S and field ID, while "T.*" becomes table T
    // with AllFields set and no field name.
    const auto dot = name.find('.');
    item.TableName = dot == std::string::npos ? "" : name.substr(0, dot);
    item.FieldName = dot == std::string::npos ? name : name.substr(dot + 1);
    item.AllFields = item.FieldName == "*";
    if (item.AllFields) item.FieldName.clear();
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace ldb::operators_test
