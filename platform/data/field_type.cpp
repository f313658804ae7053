/*
 * Sorts field types into text, integer, float, date-time, memo and binary groups. No type is in
 * two groups, and some, such as ftBoolean and ftVariant, are in none, so callers must handle those
 * apart.
 */
#include "platform/data/field_type.h"

namespace data {

bool IsStringFieldType(TFieldType type) {
  return type == ftString || type == ftFixedChar || type == ftWideString || type == ftGuid;
}

bool IsIntegerFieldType(TFieldType type) {
  return type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc ||
         type == ftLargeint;
}

bool IsFloatFieldType(TFieldType type) {
  return type == ftFloat || type == ftCurrency || type == ftBCD || type == ftFMTBcd;
}

bool IsDateTimeFieldType(TFieldType type) {
  return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp;
}

bool IsMemoFieldType(TFieldType type) {
  return type == ftMemo || type == ftFmtMemo || type == ftOraClob;
}

bool IsBinaryFieldType(TFieldType type) {
  switch (type) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
      return true;
    // Memo types end here too, which keeps character data out of the byte conversions.
    default:
      return false;
  }
}

}  // namespace data
