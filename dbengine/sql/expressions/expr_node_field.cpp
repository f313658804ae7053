/*
 * Resolves a field reference by name, binds it to a source of rows and reads its value from the
 * current row. CanResolveIn sets IsOuterReference and has to run before binding, which searches
 * differently for outer references. Binding records the field's number and type together with a
 * cursor and its record buffer, or a relational operator. GetValue reads the buffer if there is
 * one and otherwise asks the operator. SetRecordBuffer moves a bound node to another row without a
 * new search.
 */
#include "dbengine/sql/expressions/expr_node_field.h"

#include <cstring>

#include "dbengine/sql/expressions/blob_content_value.h"
#include "dbengine/sql/expressions/expr_node_const.h"
#include "dbengine/sql/expressions/expr_operator.h"
#include "dbengine/sql/expressions/record_source.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {

TLDBExprNodeField::TLDBExprNodeField(TLDBRecordSource* cursor, std::string tableName, std::string fieldName)
    : TLDBExprNode(opNone, false, false), TableName(std::move(tableName)), FieldName(std::move(fieldName)) {
  // Without a cursor the node stays unbound. With one, the field counts as belonging to the
  // scanned row, and a name the cursor lacks throws.
  if (cursor != nullptr) BindToCursor(cursor, nullptr, nullptr);
}

std::string TLDBExprNodeField::QualifiedName() const { return TableName + "." + FieldName; }

bool TLDBExprNodeField::FindInOperator(TLDBExprOperator* op) {
  if (op == nullptr) return false;
  const std::int32_t fieldNo = op->FindField(TableName, FieldName);
  if (fieldNo < 0) return false;
  const TLDBOperatorField field = op->FieldInfo(fieldNo);
  SourceOperator = op;
  FieldNo = fieldNo;
  // An operator delivers values by field number, so no offset into a record is needed.
  FieldOffset = 0;
  FieldType = field.AdvancedType;
  BaseType = AdvancedTypeToBaseType(field.AdvancedType);
  FieldSize = field.Size;
  FieldPrecision = field.Precision;
  return true;
}

// Earlier bindings are dropped first, so a failed search cannot leave the node reading an old
// source. The operator itself is tried before the outer one, and the cursor is a last resort for
// outer references only.
void TLDBExprNodeField::BindToOperators(TLDBExprOperator* op, TLDBExprOperator* outerOp,
                                        TLDBRecordSource* cursor) {
  Cursor = nullptr;
  RecordBuffer = nullptr;
  SourceOperator = nullptr;
  if (!FindInOperator(op) && !FindInOperator(outerOp) && IsOuterReference)
    BindToCursor(cursor, outerOp, cursor);
  if (SourceOperator == nullptr && Cursor == nullptr)
    throw ELDBException::CreateFmt(EngineError::FieldNotFoundInOperators, "Field '%s' not found", QualifiedName());
}

void TLDBExprNodeField::BindToFoundField(TLDBRecordSource* cursor, std::int32_t fieldNo) {
  const TLDBFieldDef& def = cursor->FieldDef(fieldNo);
  Cursor = cursor;
  FieldNo = fieldNo;
  FieldOffset = def.MemoryOffset;
  FieldType = def.AdvancedType;
  BaseType = def.BaseType;
  FieldSize = def.Size;
  // The kind is derived from the same flag that SetRecordBuffer tests, so the buffer is accepted
  // whichever sort of reference this is.
  SetRecordBuffer(cursor->CurrentRecordBuffer(), IsOuterReference ? rbkOuterReference : rbkOwnRow);
}

void TLDBExprNodeField::BindToCursor(TLDBRecordSource* cursor, TLDBExprOperator* op,
                                     TLDBRecordSource* outerCursor) {
  if (cursor == nullptr) throw ELDBException(EngineError::FieldCursorMissing, "Value is Null");
  if (op != nullptr) SourceOperator = nullptr;
  if (outerCursor != nullptr) Cursor = nullptr;
  // An outer reference is looked up in the outer cursor, then in the operator, and not in the
  // scanned cursor. If neither has it, this returns without an error. An argument passed as null
  // leaves the earlier binding of that sort in place.
  if (IsOuterReference) {
    const std::int32_t fieldNo = outerCursor ? outerCursor->FindField(FieldName) : -1;
    if (fieldNo >= 0)
      BindToFoundField(outerCursor, fieldNo);
    else
      FindInOperator(op);
    return;
  }
  Cursor = nullptr;
  SourceOperator = nullptr;
  if (const std::int32_t fieldNo = cursor->FindField(FieldName); fieldNo >= 0) {
    BindToFoundField(cursor, fieldNo);
    return;
  }
  if (outerCursor != nullptr) {
    if (const std::int32_t fieldNo = outerCursor->FindField(FieldName); fieldNo >= 0) {
      BindToFoundField(outerCursor, fieldNo);
      return;
    }
  }
  throw ELDBException::CreateFmt(EngineError::FieldToBindNotFound, "Field '%s' not found", FieldName);
}

// A buffer of the other kind is ignored, so moving the scanned row leaves outer references on
// their own row, and the reverse.
void TLDBExprNodeField::SetRecordBuffer(const std::uint8_t* buffer, std::int32_t kind) {
  if (kind == (IsOuterReference ? rbkOuterReference : rbkOwnRow)) RecordBuffer = buffer;
}

// The nearest scope wins: own operator, outer operator, then cursor. The flag is cleared first so
// that an earlier resolution does not linger. An operator must have exactly one match, while the
// cursor is searched by field name alone, without the table name.
bool TLDBExprNodeField::CanResolveIn(TLDBExprOperator* op, TLDBExprOperator* outerOp,
                                     TLDBRecordSource* cursor) {
  IsOuterReference = false;
  if (op != nullptr && op->CountFields(TableName, FieldName) == 1) return true;
  if (outerOp != nullptr && outerOp->CountFields(TableName, FieldName) == 1) {
    IsOuterReference = true;
    return true;
  }
  if (cursor != nullptr && cursor->FindField(FieldName) >= 0) {
    IsOuterReference = true;
    return true;
  }
  return false;
}

void TLDBExprNodeField::ResolveAliases(const std::vector<TLDBAliasItem>& items, std::int32_t highestIndex) {
  // Later items win; the match is against the name as written, not a rewritten one.
  const std::string writtenTable = TableName;
  const std::string writtenField = FieldName;
  // The highest index is inclusive and capped by the list's size; a negative one leaves the names
  // as they are.
  for (std::int32_t i = 0; i <= highestIndex && i < static_cast<std::int32_t>(items.size()); ++i) {
    const TLDBAliasItem& item = items[static_cast<std::size_t>(i)];
    // For SELECT Cost AS Price, a reference to Price becomes Cost. Were another item to alias
    // Total as Cost, the reference would still end at Cost, since the written name is what is
    // matched. Computed items have no field to point to.
    if (item.Computed || !text::SameText(item.Alias, writtenField)) continue;
    if (!writtenTable.empty() && !text::SameText(item.TableName, writtenTable)) continue;
    FieldName = item.FieldName;
    TableName = item.TableName;
  }
}

TLDBVariant& TLDBExprNodeField::GetValue() {
  // Clearing first gives the value its type and leaves it null, so the early returns below yield a
  // typed null.
  Value.Clear(BaseType);
  if (RecordBuffer == nullptr) {
    if (SourceOperator == nullptr || FieldNo == -1)
      throw ELDBException(EngineError::FieldSourceUnassigned, "Dataset and AO not assigned");
    SourceOperator->GetFieldValue(FieldNo, Value);
    return Value;
  }
  if (IsFieldNull(FieldNo, RecordBuffer)) return Value;
  // Blob content is fetched through the cursor, using the record only to find it.
  if (IsBlobBaseType(BaseType)) {
    SetBlobContentValue(Value, BaseType, Cursor->ReadMemoText(FieldNo, RecordBuffer));
    return Value;
  }
  const std::uint8_t* data = RecordBuffer + FieldOffset;
  std::int32_t size = Cursor ? Cursor->FieldDef(FieldNo).MemoryDataSize : 0;
  if (IsStringBaseType(BaseType)) {
    // Text is read up to its terminator; an empty text is a null, as everywhere.
    const std::int32_t unit = IsWideStringBaseType(BaseType) ? 2 : 1;
    const std::int32_t units = TextUnitsBeforeTerminator(data, size, unit);
    if (units == 0) return Value;
    // The terminator is included: "ab" takes 3 bytes as narrow text and (2 + 1) * 2 = 6 bytes as
    // wide text.
    size = (units + 1) * unit;
  }
  Value.SetData(data, size, BaseType, false);
  return Value;
}

// The type is asked of the bound source, the cursor before the operator, so an unbound field
// throws.
std::uint8_t TLDBExprNodeField::GetDataType() {
  if (Cursor != nullptr && FieldNo >= 0) return Cursor->FieldDef(FieldNo).AdvancedType;
  if (SourceOperator != nullptr && FieldNo >= 0) return SourceOperator->FieldInfo(FieldNo).AdvancedType;
  throw ELDBException(EngineError::FieldExpressionTypeUnknown, "Cannot determine expression type");
}

bool IsIndexableField(const TLDBExprNode* node) {
  const auto* field = node == nullptr ? nullptr : node->AsField();
  return field != nullptr && !field->IsOuterReference;
}

// A field node passes either this test or IsIndexableField, not both, so one operand cannot be
// column and key at once. A null node passes neither.
bool IsScanConstant(const TLDBExprNode* node) {
  if (node == nullptr) return false;
  if (node->AsConst() != nullptr) return true;
  const auto* field = node->AsField();
  return field != nullptr && field->IsOuterReference;
}

}  // namespace ldb
