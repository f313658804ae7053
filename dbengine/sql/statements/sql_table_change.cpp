#include "dbengine/sql/statements/sql_table_change.h"

#include <vector>

#include "dbengine/sql/statements/statement_messages.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

void TLDBSQLTableChange::ParseTarget(std::int32_t nameCode, std::int32_t memoryNameCode) {
  RequireKind(kNameOrReservedTokens, nameCode, kTableNameExpected);
  if (IsWord("MEMORY")) {
    InMemory = true;
    GetNextToken();
    RequireKind(kNameOrReservedTokens, memoryNameCode, kTableNameExpected);
  }
  TableName = Token.Text;
  GetNextToken();
  if (IsWord("AS")) {
    GetNextToken();
    RequireKind(kNameTokens, 30177, "Field pseudonym expected, but '%s' found at line %d, column %d");
    Alias = Token.Text;
    GetNextToken();
  } else if (Token.TokenType == tktString || Token.TokenType == tktBracketedString) {
    Alias = Token.Text;
    GetNextToken();
  }
}

void TLDBSQLTableChange::ParseWhere() {
  GetNextToken();
  Condition = std::make_unique<TLDBExpression>();
  Condition->InMemory = InMemory || Context.InMemory;
  Condition->ParseSearchCondition(Context.Runner, Lexer);
  if (GetCurrentToken())
    RaiseAtToken(20260, "End of SQL command expected, but '%s' found at line %d, column %d");
}

void TLDBSQLTableChange::ChangeRows(const std::function<void(TLDBStatementTable&)>& bind,
                                    const std::function<void(TLDBStatementTable&)>& change) {
  RowsAffected = 0;
  TLDBLocalSession& session = Context.SessionFor(InMemory);
  TLDBStatementTable table(session, TableName);
  if (Condition) Condition->BindToCursor(&table.Cursor().RecordSource(), nullptr, nullptr);
  bind(table);
  table.RunAsOneChange(20223, [&] { WalkRows(table, change); });
}

void TLDBSQLTableChange::WalkRows(TLDBStatementTable& table,
                                  const std::function<void(TLDBStatementTable&)>& change) {
  // The rows are picked before any is changed: deleting or editing the row a walk stands on
  // moves the walk (a deleted row's successor would be skipped, an edited key could be met
  // again), so the walk only records which rows the condition accepts.
  std::vector<RecordID> picked;
  table.SetToBegin();
  while (table.Next()) {
    if (Condition && !Condition->GetBooleanValue()) continue;
    picked.push_back(table.Cursor().RecordID);
  }
  for (const RecordID& row : picked) {
    table.MoveTo(row);
    change(table);
    ++RowsAffected;
  }
}

}  // namespace ldb
