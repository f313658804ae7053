/*
 * Evaluates SQL expressions given as bare text, so that tests need no full statement. The text is
 * lexed without parameters, NextCommand steps onto it, and TLDBExpression parses it with a test
 * table as its cursor. EvalValue and EvalCondition move the table to one row, while MatchingRows
 * parses once and tries every row. Show and ErrorCodeOf turn values and engine errors into
 * something simple to compare.
 */
#include "support/expression_eval.h"

#include <cstdio>
#include <stdexcept>

#include "dbengine/sql/lexer/lexer.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb::testing_support {
namespace {

// A statement without a table has one empty row to evaluate over.
TestTable& EmptyRow() {
  // Built on first use and shared by later calls; the row is added only while the table is empty,
  // so there is never a second one.
  static TestTable table({{"unused", aftInteger}});
  if (table.RowCount() == 0) table.AddRow({Null()});
  return table;
}

// A parser may stop early and leave tokens unread, and the front part alone would then pass for
// the result. The error is not an ELDBException, so ErrorCodeOf lets it through.
void ExpectWholeTextUsed(const TLDBLexer& lexer, std::string_view sql) {
  const TSQLCommand& command = lexer.Command(lexer.CurrentCommand());
  if (command.CurrentToken < command.TokenCount())
    throw std::logic_error("text left over after the expression: " + std::string(sql));
}

}  // namespace

TLDBVariant EvalValue(std::string_view sql, TestTable* table, std::int32_t row, TLDBQueryRunner* runner) {
  TestTable& source = table ? *table : EmptyRow();
  source.MoveTo(row);
  TLDBLexer lexer(std::string(sql), nullptr);
  lexer.NextCommand();
  TLDBExpression expression;
  expression.Cursor = &source;
  expression.ParseValueExpression(runner, lexer);
  if (!expression.RootNode) throw std::logic_error("not a value expression: " + std::string(sql));
  ExpectWholeTextUsed(lexer, sql);
  // Returned as a copy, because the expression is destroyed on leaving.
  return *expression.GetValue(true);
}

// Keeps SQL's three outcomes apart: true, false, and an empty optional when the condition is null.
std::optional<bool> EvalCondition(std::string_view sql, TestTable* table, std::int32_t row, TLDBQueryRunner* runner) {
  TestTable& source = table ? *table : EmptyRow();
  source.MoveTo(row);
  TLDBLexer lexer(std::string(sql), nullptr);
  lexer.NextCommand();
  TLDBExpression expression;
  expression.Cursor = &source;
  expression.ParseSearchCondition(runner, lexer);
  ExpectWholeTextUsed(lexer, sql);
  const TLDBVariant* value = expression.GetValue(true);
  if (value->IsNull()) return std::nullopt;
  return value->AsBoolean();
}

std::vector<std::int32_t> MatchingRows(std::string_view sql, TestTable& table, TLDBQueryRunner* runner) {
  TLDBLexer lexer(std::string(sql), nullptr);
  lexer.NextCommand();
  TLDBExpression expression;
  expression.Cursor = &table;
  expression.ParseSearchCondition(runner, lexer);
  ExpectWholeTextUsed(lexer, sql);
  std::vector<std::int32_t> rows;
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    // Hands over the row's buffer directly, so the table's own position is not moved. Row numbers
    // are collected in ascending order.
    expression.SetRecordBuffer(table.Row(row), rbkOwnRow);
    if (expression.GetBooleanValue()) rows.push_back(row);
  }
  return rows;
}

std::string Show(const TLDBVariant& value) {
  if (value.IsNull()) return "NULL";
  switch (value.DataType()) {
    case bdtLogical: return value.AsBoolean() ? "1" : "0";
    case bdtShortInt: case bdtSmallInt: case bdtInteger: case bdtLargeInt: case bdtByte: case bdtWord:
    case bdtCardinal: return std::to_string(value.AsLargeInt());
    case bdtSingle: case bdtFloat: case bdtExtended: case bdtCurrency: {
      char text[32];
      // Ten significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, and trailing zeros
      // are dropped.
      std::snprintf(text, sizeof text, "%.10g", value.AsDouble());
      return text;
    }
    default:
      return value.IsWideString() ? EngineWideToUtf8(value.AsWideString()) : value.AsString();
  }
}

// Returns 0 when the action throws nothing. Exceptions of other types pass through to the caller.
int ErrorCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ELDBException& e) {
    return e.NativeError();
  }
  return 0;
}

}  // namespace ldb::testing_support
