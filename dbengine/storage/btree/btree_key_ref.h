#pragma once
// TLDBBTreeKeyRef: the key descriptor of one B-tree. It says how big the key and pointer parts
// of an index entry are, where each key column lies, and how two keys compare.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "dbengine/storage/definitions/record_buffer.h"

namespace ldb {

// One key column. A column part is a null-flag byte (1: null) followed by the value bytes.
struct KeyColumnInfo {
  std::int32_t KeyOffset = 0;       // of the column's part in a key
  std::int32_t FullKeyOffset = 0;   // of the column's part in a full key
  std::int32_t RecordOffset = 0;    // of the field's data in a record buffer
  std::int32_t FieldNo = 0;         // position in the field definitions; its null-bitmap bit
  std::int32_t KeyPartSize = 0;
  std::int32_t FullKeyPartSize = 0;
  std::int32_t TruncationBytes = 0;  // 2 for a column stored truncated, else 0
  std::uint8_t DataType = 0;         // the field's base data type
  bool Descending = false;
  bool CaseInsensitive = false;
};

class TLDBBTreeKeyRef {
public:
  virtual ~TLDBBTreeKeyRef() = default;

  std::int32_t KeySize = 0;      // bytes of the key part of an index entry
  std::int32_t FullKeySize = 0;  // bytes of a full key (never stored on pages)
  std::uint16_t PointerSize = 0;  // bytes of the pointer part of a leaf entry
  // Leading columns the comparisons look at; lowered only while partial keys are compared
  // (see ColumnLimit).
  std::int32_t CompareColumnCount = 0;
  std::vector<KeyColumnInfo> Columns;

  // -1, 0 or 1 as key `a` (the key searched for) orders before, with or after `b` (an entry's
  // key). With `resolveTruncated`, columns whose stored prefixes tie are decided on the full
  // values of the two records: `recordIdA` (or the record the searched key was made from,
  // when null) and the record `entryPointerB` names.
  virtual int CompareKeys(const std::uint8_t* a, const std::uint8_t* b, const RecordID* recordIdA,
                          std::int32_t sessionId, const std::uint8_t* entryPointerB,
                          bool resolveTruncated) = 0;
  virtual int CompareFullKeys(const std::uint8_t* a, const std::uint8_t* b) = 0;

  // Whether a column keeps only a prefix of its values in the key.
  bool HasTruncatedColumns() const {
    return std::any_of(Columns.begin(), Columns.end(),
                       [](const KeyColumnInfo& column) { return column.TruncationBytes != 0; });
  }

  // Compares only the first `count` columns for as long as it lives.
  class ColumnLimit {
  public:
    ColumnLimit(TLDBBTreeKeyRef& keyRef, std::int32_t count)
        : keyRef_(keyRef), saved_(keyRef.CompareColumnCount) {
      keyRef.CompareColumnCount = count;
    }
    ~ColumnLimit() { keyRef_.CompareColumnCount = saved_; }
    ColumnLimit(const ColumnLimit&) = delete;
    ColumnLimit& operator=(const ColumnLimit&) = delete;

  private:
    TLDBBTreeKeyRef& keyRef_;
    std::int32_t saved_;
  };
};

// -1, 0 or 1 by the pointer parts of two entries: record ids (size 6) by page number as a
// signed and row as an unsigned integer, anything else byte by byte as unsigned values.
int CompareEntryPointers(const std::uint8_t* a, const std::uint8_t* b, std::int32_t size);

}  // namespace ldb
