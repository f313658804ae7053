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
  // Whether a stored prefix may end before the value does (the field holds more characters
  // than the prefix); the prefix then stands for every value that begins with it.
  bool MayCut = false;
  std::uint8_t DataType = 0;         // the field's base data type
  bool Descending = false;
  bool CaseInsensitive = false;
};

// What key `b` of a key comparison is, and so what may decide what stored prefixes of
// truncated columns cannot.
enum class ComparedKey : std::uint8_t {
  // A leaf entry: its pointer names its record, and the full values of both records decide.
  LeafEntry,
  // A node separator, met by the searched key (made last by MakeKey, or `recordIdA`'s): a
  // separator holding whole values is compared with the searched full values; one cut short
  // only places keys that sort below every value it may stand for, the rest are
  // kOrderedByChild.
  Separator,
  // A node separator met by another stored key: nothing is read; what the prefixes cannot
  // decide is kOrderedByChild.
  StoredSeparator,
};

class TLDBBTreeKeyRef {
public:
  // The answer of CompareKeys when a separator cannot place the key: the first entry of the
  // separator's child must be asked instead. Separators go stale as their entries are deleted,
  // so only that entry bounds the child's keys from below.
  static constexpr int kOrderedByChild = 2;

  virtual ~TLDBBTreeKeyRef() = default;

  std::int32_t KeySize = 0;      // bytes of the key part of an index entry
  // Leaves of a tree whose last key column is text may keep each key only as far as that
  // text needs (StoredKeySize), a leaf as wide as its widest key but never narrower than this;
  // the bytes a leaf leaves out read as zero. KeySize where leaves keep whole keys.
  std::int32_t MinLeafKeySize = 0;
  std::int32_t FullKeySize = 0;  // bytes of a full key (never stored on pages)
  std::uint16_t PointerSize = 0;  // bytes of the pointer part of a leaf entry
  // Leading columns the comparisons look at; lowered only while partial keys are compared
  // (see ColumnLimit).
  std::int32_t CompareColumnCount = 0;
  std::vector<KeyColumnInfo> Columns;

  // -1, 0 or 1 as key `a` (the key searched for) orders before, with or after `b`, or
  // kOrderedByChild (see ComparedKey). Truncated columns whose stored prefixes cannot decide
  // are decided as `compared` says, on the full values of `recordIdA` (or the record the
  // searched key was made from, when null) and of the record `entryPointerB` names.
  virtual int CompareKeys(const std::uint8_t* a, const std::uint8_t* b, const RecordID* recordIdA,
                          std::int32_t sessionId, const std::uint8_t* entryPointerB,
                          ComparedKey compared) = 0;
  virtual int CompareFullKeys(const std::uint8_t* a, const std::uint8_t* b) = 0;
  // The bytes of `key` a leaf must keep.
  virtual std::int32_t StoredKeySize(const std::uint8_t* key) const {
    (void)key;
    return KeySize;
  }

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
