#include "dbengine/sql/expressions/scan_key.h"

#include <limits>

#include "dbengine/sql/expressions/expr_node_field.h"
#include "dbengine/sql/expressions/record_source.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/scan_search_condition_array.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/values/value_conversion.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

// Whether a column of the integer type holds the whole number.
bool FitsIntegerType(std::int64_t n, std::uint8_t type) {
  return WithIntegerType(type, [n]<class T>(T) {
           return n >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                  n <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
         }).value_or(false);
}

// Whether the key value stands for itself in the field's type: an index key is the value
// converted to the column's type, so a value that changes on the way (5.5 on an INTEGER
// column, 70000 on a SMALLINT one) would make the index find other rows than the test.
bool ConvertsExactly(const TLDBVariant& value, std::uint8_t fieldBaseType) {
  if (value.DataType() == fieldBaseType) return true;
  // A whole number on a column of whole numbers, a parameter's usual key, needs no conversion
  // to tell.
  if (IsIntegerBaseType(value.DataType()) && IsIntegerBaseType(fieldBaseType))
    return FitsIntegerType(value.AsLargeInt(), fieldBaseType);
  // A number meets text as text, while the index orders the column's numbers by value.
  const bool keyIsText = value.IsString();
  if (keyIsText != IsStringBaseType(fieldBaseType) &&
      !IsDateTimeBaseType(keyIsText ? fieldBaseType : value.DataType()))
    return false;
  try {
    TLDBVariant converted(value);
    converted.ConvertTo(fieldBaseType);
    if (converted.IsNull()) return false;
    return value.Compare(converted, true, false, false) == cmpEqual &&
           converted.Compare(value, true, false, false) == cmpEqual;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool FieldMatchesIndexColumn(const TLDBExprNodeField& field, std::int32_t column, std::int32_t sessionID,
                             const TLDBIndexDef& indexDef) {
  if (column < 0 || column >= indexDef.GetColumnCount()) return false;
  if (!text::SameText(field.FieldName, indexDef.Columns[static_cast<std::size_t>(column)].FieldName))
    return false;
  return column != 0 || !indexDef.Temporary || indexDef.OwnerSessionID == sessionID;
}

[[gnu::hot]] bool KeyValueFits(const TLDBExprNodeField& field, TLDBExprNode& key, bool nullFits) {
  if (IsStringBaseType(field.BaseType) && field.FieldSize < key.GetDataSize()) return false;
  const TLDBVariant& value = key.GetValue();
  if (value.IsNull()) return nullFits;
  return ConvertsExactly(value, field.BaseType);
}

[[gnu::hot]] bool TLDBKeyColumnRefill::Into(std::uint8_t* key) const {
  if (Field == nullptr) return true;
  // A null key finds the null rows, which a value's range may take in or keep out: its
  // condition is made anew.
  if (!KeyValueFits(*Field, *Key, false)) return false;
  Field->Cursor->SetFieldValue(Field->FieldNo, Key->GetValue(), key);
  return true;
}

void AddKeyValue(const TLDBVariant& value, const TLDBExprNodeField& field, TLDBScanSearchCondition& condition,
                 ScanExpression* expression, TLDBExprNode* node) {
  field.Cursor->SetFieldValue(field.FieldNo, value, condition.Key());
  ++condition.KeyFieldCount;
  if (node != nullptr) condition.DetachedNodes.push_back({expression, node});
}

void StartKeyCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef, ScanConditionKind kind,
                       const TLDBVariant& value, const TLDBExprNodeField& field, ScanExpression* expression,
                       TLDBExprNode* node) {
  if (condition.Key() != nullptr && !condition.KeyIsBorrowed() &&
      condition.KeySize() == field.Cursor->RecordBufferSize())
    field.Cursor->ClearRecordBuffer(condition.Key());
  else
    condition.SetKey(field.Cursor->AllocRecordBuffer(), field.Cursor->RecordBufferSize());
  condition.Kind = kind;
  condition.KeyFieldCount = 0;
  condition.IndexID = indexDef.ObjectID;
  condition.Covered = true;
  condition.DetachedNodes.clear();
  condition.NullTestNodes.clear();
  condition.ExcludesNulls = false;
  AddKeyValue(value, field, condition, expression, node);
}

}  // namespace ldb
