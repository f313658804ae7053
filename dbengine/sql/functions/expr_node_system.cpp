/*
 * Yields either a running row count or the last autoincrement value of a field, depending on which
 * constructor made the node. The count lives in the node itself, while autoincrement values are
 * asked from the reader at each evaluation.
 */
#include "dbengine/sql/functions/expr_node_system.h"

#include "dbengine/sql/expressions/autoinc_reader.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBExprNodeSystem::TLDBExprNodeSystem() : TLDBExprNode(opRowNum, false, false) {}

TLDBExprNodeSystem::TLDBExprNodeSystem(TLDBAutoincReader& reader, std::string databaseName, std::string tableName,
                                       bool inMemory, std::string fieldName)
    : TLDBExprNode(opLastAutoinc, false, false),
      reader_(&reader),
      databaseName_(std::move(databaseName)),
      tableName_(std::move(tableName)),
      inMemory_(inMemory),
      fieldName_(std::move(fieldName)) {
  // The lookup uses the members because the parameters have been moved from. The reader is held by
  // plain pointer and must outlive the node.
  fieldType_ = reader_->AutoincFieldType(databaseName_, tableName_, inMemory_, fieldName_);
}

TLDBVariant& TLDBExprNodeSystem::GetValue() {
  if (Operator == opRowNum) {
    Value.Clear(bdtInteger);
    // Every call advances the count, so reading the value twice for one row counts twice.
    Value.SetAsInteger(++rowCount_);
  } else if (Operator == opLastAutoinc) {
    Value.Clear(bdtLargeInt);
    Value.SetAsLargeInt(reader_->LastAutoincValue(databaseName_, tableName_, inMemory_, fieldName_));
  } else {
    throw ELDBException::CreateFmt(EngineError::UnknownSystemOperator, "Unknown operator: '%s'",
                                   OperatorToName(Operator));
  }
  return Value;
}

std::uint8_t TLDBExprNodeSystem::GetDataType() { return Operator == opRowNum ? static_cast<std::uint8_t>(aftInteger) : fieldType_; }

}  // namespace ldb
