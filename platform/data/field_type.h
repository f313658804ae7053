#pragma once
// Field data types. The ordinals are fixed: stored definitions and the local
// engine's type tables refer to them by number.

namespace data {

enum TFieldType : int {
  ftUnknown = 0,
  ftString = 1,
  ftSmallint = 2,
  ftInteger = 3,
  ftWord = 4,
  ftBoolean = 5,
  ftFloat = 6,
  ftCurrency = 7,
  ftBCD = 8,
  ftDate = 9,
  ftTime = 10,
  ftDateTime = 11,
  ftBytes = 12,
  ftVarBytes = 13,
  ftAutoInc = 14,
  ftBlob = 15,
  ftMemo = 16,
  ftGraphic = 17,
  ftFmtMemo = 18,
  ftParadoxOle = 19,
  ftDBaseOle = 20,
  ftTypedBinary = 21,
  ftCursor = 22,
  ftFixedChar = 23,
  ftWideString = 24,
  ftLargeint = 25,
  ftADT = 26,
  ftArray = 27,
  ftReference = 28,
  ftDataSet = 29,
  ftOraBlob = 30,
  ftOraClob = 31,
  ftVariant = 32,
  ftInterface = 33,
  ftIDispatch = 34,
  ftGuid = 35,
  ftTimeStamp = 36,
  ftFMTBcd = 37,
};

// The kind of value a field of the type keeps.
bool IsStringFieldType(TFieldType type);    // ftString, ftFixedChar, ftWideString, ftGuid
bool IsIntegerFieldType(TFieldType type);   // ftSmallint, ftInteger, ftWord, ftAutoInc, ftLargeint
bool IsFloatFieldType(TFieldType type);     // ftFloat, ftCurrency, ftBCD, ftFMTBcd
bool IsDateTimeFieldType(TFieldType type);  // ftDate, ftTime, ftDateTime, ftTimeStamp
bool IsMemoFieldType(TFieldType type);      // ftMemo, ftFmtMemo, ftOraClob
bool IsBinaryFieldType(TFieldType type);    // bytes and BLOBs other than memos

}  // namespace data
