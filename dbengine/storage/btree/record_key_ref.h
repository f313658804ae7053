#pragma once
// TLDBRecordKeyRef: the key descriptor of a record index. A key is the concatenation of its
// columns' parts in index order; a part is the null flag followed by the field's data bytes.
// Text longer than the column's MaxIndexedSize is stored cut to that size and followed by
// two zero bytes. A cut prefix orders a key only where every value it may stand for orders
// alike; otherwise the full records decide.

#include <cstdint>
#include <optional>

#include "dbengine/storage/btree/btree_key_ref.h"
#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

class IndexedTable;
class TLDBIndexDef;

class TLDBRecordKeyRef : public TLDBBTreeKeyRef {
public:
  // The locale keys compare their text in: the user's default.
  static constexpr std::uint32_t kTextLocale = 1024;

  // The table whose records the keys are made from (not owned).
  IndexedTable* TableData = nullptr;
  // The record buffer the last key was made from (not owned); valid until the next MakeKey.
  const std::uint8_t* RecordBuffer = nullptr;
  // The stored record that buffer belongs to, when it is one. Its own entry ties with the key
  // whatever the record holds now (an edit is stored before its old key is removed).
  std::optional<RecordID> RecordBufferID;

  // Lays out the columns of `indexDef` over the table's fields: 20045 while the table has no
  // field definitions, 20043 for a column without field.
  void Init(const TLDBIndexDef& indexDef, IndexedTable& tableData);
  // Lets leaves keep a last text column only as far as their keys need (NarrowestLeafKeySize
  // bounds them); nothing for keys without a last text column.
  void AllowNarrowLeaves(std::int32_t pageDataSize);

  // Writes the key of the record in `recordBuffer` (every column, whatever
  // CompareColumnCount holds) and remembers the buffer and the record it holds, if any.
  void MakeKey(const std::uint8_t* recordBuffer, std::uint8_t* key,
               std::optional<RecordID> recordId = std::nullopt);
  void MakeFullKey(const std::uint8_t* recordBuffer, std::uint8_t* fullKey) const;
  // Whether the two record buffers hold the same bytes in every column of the key (the
  // same nulls, and the same data where not null): their keys are then equal, with no key
  // made. An edit that leaves the key's fields alone asks this of each index.
  bool SameColumnBytes(const std::uint8_t* firstRecord, const std::uint8_t* secondRecord) const;
  // The full key of a stored record; 20170 when it cannot be read.
  void ReadFullKey(const RecordID& recordId, std::uint8_t* fullKey, std::int32_t sessionId) const;

  EngineMemoryBlock AllocKey() const { return EngineMemoryBlock(KeySize, true); }
  EngineMemoryBlock AllocFullKey() const { return EngineMemoryBlock(FullKeySize, true); }

  int CompareKeys(const std::uint8_t* a, const std::uint8_t* b, const RecordID* recordIdA,
                  std::int32_t sessionId, const std::uint8_t* entryPointerB,
                  ComparedKey compared) override;
  int CompareFullKeys(const std::uint8_t* a, const std::uint8_t* b) override;
  // Integer, date, time and narrow text columns that store whole values, when first compared.
  SearchedKey Searched(const std::uint8_t* a) const override;
  // On narrow leaves: through the last text column's terminator, or its whole part when cut.
  std::int32_t StoredKeySize(const std::uint8_t* key) const override;

private:
  // Whether key part `a` of a column that may cut values holds its whole value: null, or text
  // that ends inside the stored prefix.
  bool EndsInsidePrefix(const KeyColumnInfo& column, const std::uint8_t* a) const;
  // The full key of the searched record: `recordIdA`'s, or RecordBuffer's when null.
  EngineMemoryBlock SearchedFullKey(const RecordID* recordIdA, std::int32_t sessionId) const;
  // Orders the searched record against the record `entryPointerB` names by their full keys.
  int CompareByFullRecords(const RecordID* recordIdA, std::int32_t sessionId,
                           const std::uint8_t* entryPointerB);
  // Orders the searched record's value of `column` against a key part holding a whole value.
  int CompareSearchedValue(const KeyColumnInfo& column, const RecordID* recordIdA,
                           std::int32_t sessionId, const std::uint8_t* wholePartB);
};

}  // namespace ldb
