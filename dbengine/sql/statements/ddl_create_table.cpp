/*
 * Reads a CREATE TABLE statement as the object is built and creates the table when Execute is
 * called. The inherited readers collect the columns and key clauses, and Execute has them built
 * into definitions for a cursor to create the table from.
 */
#include "dbengine/sql/statements/ddl_create_table.h"

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBDDLCreateTable::TLDBDDLCreateTable(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBDDLTableManipulation(lexer, context) {
  Parse();
}

void TLDBDDLCreateTable::Parse() {
  if (!GetNextToken()) throw ELDBException(EngineError::BlankCreateTable, "Blank SQL command");
  if (IsWord("IF")) {
    GetNextToken();
    RequireWord("NOT", EngineError::DropTableNotKeywordExpected);
    GetNextToken();
    RequireWord("EXISTS", EngineError::CreateTableExistsKeywordExpected);
    IfNotExists = true;
    GetNextToken();
  }
  ParseTableName();
  ParseColumnList();
  ParseEndOfStatement();
}

void TLDBDDLCreateTable::Execute() {
  RowsAffected = 0;
  bool exists = false;
  try {
    TLDBLocalSession& session = TableSession();
    // A table made in a transaction would outlive its rollback: the store keeps no undo of it.
    if (session.InTransaction)
      throw ELDBException::CreateFmt(EngineError::CreateTableInTransaction,
                                     "Cannot perform '%s' operation on a database in transaction", "CreateTable");
    // The definitions are built only for a missing table, so with IF NOT EXISTS an existing one is
    // left alone without its new columns being looked at.
    exists = session.TableExists(TableName);
    if (!exists) {
      TLDBFieldDefs fieldDefs;
      TLDBConstraintDefs constraintDefs;
      TLDBIndexDefs indexDefs;
      BuildFieldDefs(fieldDefs, constraintDefs);
      BuildIndexDefs(indexDefs);
      TLDBLocalCursor creator;
      creator.Session = &session;
      creator.TableName = TableName;
      creator.CreateTable(fieldDefs, indexDefs, constraintDefs);
    }
  } catch (const ELDBException& e) {
    throw ELDBException::CreateFmt(EngineError::CannotCreateTable, "Error creating table: '%s'", e.Message());
  }
  // Thrown outside the try block, so that it keeps its own error code instead of being wrapped as
  // CannotCreateTable.
  if (exists && !IfNotExists)
    throw ELDBException::CreateFmt(EngineError::TableToCreateExists, "Cannot create table. Table '%s' already exists",
                                   TableName);
}

}  // namespace ldb
