#pragma once
// TLDBRecordKeyRef: the key descriptor of a record index. A key is the concatenation of its
// columns' parts in index order; a part is the null flag followed by the field's data bytes.
// Text longer than the column's MaxIndexedSize is stored cut to that size and followed by
// two zero bytes; entries whose cut prefixes tie are ordered by reading their full records.

#include <cstdint>

#include "dbengine/storage/btree/btree_key_ref.h"
#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

class IndexedTable;
class TLDBIndexDef;

class TLDBRecordKeyRef : public TLDBBTreeKeyRef {
public:
  // The table whose records the keys are made from (not owned).
  IndexedTable* TableData = nullptr;
  // The record buffer the last key was made from (not owned); valid until the next MakeKey.
  const std::uint8_t* RecordBuffer = nullptr;

  // Lays out the columns of `indexDef` over the table's fields: 20045 while the table has no
  // field definitions, 20043 for a column without field.
  void Init(const TLDBIndexDef& indexDef, IndexedTable& tableData);

  // Writes the key of the record in `recordBuffer` (every column, whatever
  // CompareColumnCount holds) and remembers the buffer.
  void MakeKey(const std::uint8_t* recordBuffer, std::uint8_t* key);
  void MakeFullKey(const std::uint8_t* recordBuffer, std::uint8_t* fullKey) const;
  // The full key of a stored record; 20170 when it cannot be read.
  void ReadFullKey(const RecordID& recordId, std::uint8_t* fullKey, std::int32_t sessionId) const;

  EngineMemoryBlock AllocKey() const { return EngineMemoryBlock(KeySize, true); }
  EngineMemoryBlock AllocFullKey() const { return EngineMemoryBlock(FullKeySize, true); }

  int CompareKeys(const std::uint8_t* a, const std::uint8_t* b, const RecordID* recordIdA,
                  std::int32_t sessionId, const std::uint8_t* entryPointerB,
                  bool resolveTruncated) override;
  int CompareFullKeys(const std::uint8_t* a, const std::uint8_t* b) override;

private:
  // Whether a searched value that ties with an entry's prefix ends inside that prefix.
  bool EndsInsidePrefix(const KeyColumnInfo& column, const std::uint8_t* a,
                        const std::uint8_t* b) const;
  // Orders the searched record (`recordIdA`, or RecordBuffer when null) against the record
  // `entryPointerB` names by their full keys.
  int CompareByFullRecords(const RecordID* recordIdA, std::int32_t sessionId,
                           const std::uint8_t* entryPointerB);
};

}  // namespace ldb
