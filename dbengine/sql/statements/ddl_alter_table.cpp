#include "dbengine/sql/statements/ddl_alter_table.h"

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

constexpr std::string_view kActionExpected =
    "ADD, DROP or MODIFY keyword expected, but '%s' found at line %d, column %d";

}  // namespace

TLDBDDLAlterTable::TLDBDDLAlterTable(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBDDLTableManipulation(lexer, context) {
  Parse();
}

void TLDBDDLAlterTable::Parse() {
  if (!GetNextToken()) throw ELDBException(30261, "Blank SQL command");
  ParseTableName();
  RequireKind(TokenKind(tktReservedWord), 30253, kActionExpected);
  if (IsWord("RENAME")) {
    ParseRename();
    return;
  }
  if (IsWord("ADD") || IsWord("DROP") || IsWord("MODIFY"))
    // Changing the columns of a stored table waits for the storage's restructure.
    throw ELDBException(30037, "Not implemented yet");
  RaiseAtToken(30252, kActionExpected);
}

void TLDBDDLAlterTable::ParseRename() {
  NextTokenRequired(30161);
  if (IsWord("TO")) {
    Action = aaRenameTable;
    NewTableName = ParseNewName();
    return;
  }
  Action = aaRenameColumn;
  if (IsWord("COLUMN")) NextTokenRequired(30161);
  OldFieldName = Token.Text;
  NextTokenRequired(30161);
  RequireWord("TO", 30352);
  NewFieldName = ParseNewName();
}

std::string TLDBDDLAlterTable::ParseNewName() {
  NextTokenRequired(30161);
  RequireKind(kNameOrReservedTokens, 30230, "Table name expected, but '%s' found at line %d, column %d");
  std::string name = Token.Text;
  if (GetNextToken()) RaiseAtToken(30246, kUnexpectedToken);
  return name;
}

void TLDBDDLAlterTable::Execute() {
  RowsAffected = 0;
  try {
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
      table.Close();
      throw;
    }
    table.Close();
  } catch (const ELDBException& e) {
    throw ELDBException::CreateFmt(30265, "Error altering table: '%s'", e.Message());
  }
}

}  // namespace ldb
