/*
 * Answers each lookup by opening the named table for the length of one call and turning the field
 * name into a number. The field definition then gives the type, or the cursor the counter value;
 * nothing is kept between calls.
 */
#include "dbengine/sql/statements/sql_autoinc_reader.h"

#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/statements/statement_table.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

std::int32_t AutoincFieldNo(TLDBStatementTable& table, const std::string& fieldName) {
  const std::int32_t fieldNo = table.Cursor().FieldDefs.IndexOf(fieldName);
  // A negative number means the table has no such field. Throwing here keeps it from reaching
  // Field or GetAutoincValue as an index.
  if (fieldNo < 0) throw ELDBException::CreateFmt(EngineError::FieldNotFound, "Field '%s' not found", fieldName);
  return fieldNo;
}

}  // namespace

// The database is the request's own: the context's session is on it.
std::uint8_t TLDBSQLAutoincReader::AutoincFieldType(const std::string&, const std::string& tableName,
                                                    bool inMemory, const std::string& fieldName) {
  TLDBStatementTable table(context_.SessionFor(inMemory), tableName);
  return table.Field(AutoincFieldNo(table, fieldName)).AdvancedType;
}

std::int64_t TLDBSQLAutoincReader::LastAutoincValue(const std::string&, const std::string& tableName,
                                                    bool inMemory, const std::string& fieldName) {
  TLDBStatementTable table(context_.SessionFor(inMemory), tableName);
  return table.Cursor().GetAutoincValue(AutoincFieldNo(table, fieldName));
}

}  // namespace ldb
