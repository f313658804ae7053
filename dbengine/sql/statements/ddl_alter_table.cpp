/*
 * Reads an ALTER TABLE statement into one action and its operands as the object is built, and
 * carries it out when Execute is called. Parse picks the action by the word after the table name
 * and leaves the rest to a reader for columns, field names or a rename. Execute sends added,
 * dropped and modified columns through a TLDBTableRestructure, while both renames go to a cursor.
 * Engine errors met there come out as CannotAlterTable, carrying their message.
 */
#include "dbengine/sql/statements/ddl_alter_table.h"

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/statements/table_restructure.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

constexpr std::string_view kActionExpected =
    "ADD, DROP or MODIFY keyword expected, but '%s' found at line %d, column %d";
constexpr std::string_view kAlterFieldNameExpected = "Field name expected, but '%s' found at line %d, column %d";

}  // namespace

TLDBDDLAlterTable::TLDBDDLAlterTable(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBDDLTableManipulation(lexer, context) {
  Parse();
}

void TLDBDDLAlterTable::Parse() {
  if (!GetNextToken()) throw ELDBException(EngineError::BlankAlterTable, "Blank SQL command");
  ParseTableName();
  RequireKind(TokenKind(tktReservedWord), EngineError::AlterActionKeywordExpected, kActionExpected);
  if (IsWord("RENAME")) {
    ParseRename();
    return;
  }
  if (IsWord("ADD") || IsWord("MODIFY")) {
    Action = IsWord("ADD") ? aaAdd : aaModify;
    // Steps past the keyword: ParseColumnList starts on the token after it, just as it starts on
    // the token after the table name in CREATE TABLE.
    GetNextToken();
    ParseColumnList();
    return;
  }
  if (IsWord("DROP")) {
    Action = aaDrop;
    GetNextToken();  // stands for the opening parenthesis
    ParseFieldNameList();
    return;
  }
  RaiseAtToken(EngineError::AlterActionUnknown, kActionExpected);
}

// For DROP (A, B) the caller stands on the parenthesis and the first read lands on A. The loop
// stores A, sees the comma, stores B and returns on the closing parenthesis.
void TLDBDDLAlterTable::ParseFieldNameList() {
  GetNextToken();
  if (AtEnd() || !IsKind(kNameTokens)) RaiseAtToken(EngineError::FieldNameInListExpected, kAlterFieldNameExpected);
  for (;;) {
    DropFields.push_back(Token.Text);
    if (!GetNextToken() || Token.TokenType != tktComma) return;
    GetNextToken();
    if (AtEnd()) RaiseAtToken(EngineError::UnexpectedEndInFieldNameList, kAlterFieldNameExpected);
    RequireKind(kNameTokens, EngineError::UnexpectedTokenInFieldNameList, kUnexpectedToken);
  }
}

void TLDBDDLAlterTable::ParseRename() {
  NextTokenRequired(EngineError::UnexpectedEndInSelect);
  if (IsWord("TO")) {
    Action = aaRenameTable;
    NewTableName = ParseNewName();
    return;
  }
  Action = aaRenameColumn;
  // COLUMN is optional: RENAME COLUMN A TO B and RENAME A TO B both reach the next line standing
  // on A.
  if (IsWord("COLUMN")) NextTokenRequired(EngineError::UnexpectedEndInSelect);
  OldFieldName = Token.Text;
  NextTokenRequired(EngineError::UnexpectedEndInSelect);
  RequireWord("TO", EngineError::ToKeywordExpectedInRename);
  NewFieldName = ParseNewName();
}

std::string TLDBDDLAlterTable::ParseNewName() {
  NextTokenRequired(EngineError::UnexpectedEndInSelect);
  RequireKind(kNameOrReservedTokens, EngineError::TableNameExpected,
              "Table name expected, but '%s' found at line %d, column %d");
  std::string name = Token.Text;
  // The name must end the statement, so a further token is an error. It was copied first because
  // this read replaces Token.
  if (GetNextToken()) RaiseAtToken(EngineError::UnexpectedTokenAtEnd, kUnexpectedToken);
  return name;
}

void TLDBDDLAlterTable::Execute() {
  RowsAffected = 0;
  try {
    if (Action == aaAdd || Action == aaDrop || Action == aaModify) {
      Restructure();
      return;
    }
    TLDBLocalCursor table;
    table.Session = &TableSession();
    table.TableName = TableName;
    if (Action == aaRenameTable) {
      table.RenameTable(NewTableName);
      return;
    }
    table.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
    try {
      table.RenameField(OldFieldName, NewFieldName);
    } catch (...) {
      // This handler only closes the table; the rethrown error then meets the outer one, which
      // wraps it if it is an ELDBException.
      table.Close();
      throw;
    }
    table.Close();
  } catch (const ELDBException& e) {
    throw ELDBException::CreateFmt(EngineError::CannotAlterTable, "Error altering table: '%s'", e.Message());
  }
}

void TLDBDDLAlterTable::Restructure() {
  TLDBTableRestructure table(TableSession(), TableName);
  // Dropping and modifying call for a rebuild from the start, ADD only once a column or index is
  // really added. With an existing A marked IF NOT EXISTS and a new B, A is skipped and keeps its
  // definition, B sets the flag, and Apply runs.
  bool changed = Action != aaAdd;
  for (const std::string& name : DropFields) table.DropField(name);
  for (const TSQLFieldDef& column : FieldDefs) {
    TLDBFieldDef* field = table.FindField(column.Name);
    if (Action == aaAdd) {
      if (field != nullptr && column.IfNotExists) continue;
      if (field != nullptr)
        throw ELDBException::CreateFmt(EngineError::FieldNameTaken, "Field by name '%s' already exists", column.Name);
      field = &table.AddField(column.Name);
      changed = true;
    } else if (field == nullptr) {
      throw ELDBException::CreateFmt(EngineError::FieldToRestructureNotFound, "Field '%s' not found", column.Name);
    }
    CopyFieldDef(*field, column, TableName);
    if (column.Required) table.SetRequired(column.Name, *column.Required);
    if (column.RangeSpecified) SetRangeCheck(table.Constraints(), column);
  }
  for (const TLDBSQLIndex& index : Indexes) {
    table.AddIndex(IndexDefOf(index));
    changed = true;
  }
  // Columns that all existed already leave the table as it is.
  if (changed) table.Apply();
}

}  // namespace ldb
