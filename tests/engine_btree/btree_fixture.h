#pragma once
// An index manager over a test table and the B-tree record index of one of its indexes.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/btree/btree_record_index.h"
#include "dbengine/storage/definitions/scan_search_condition.h"
#include "tests/engine_btree/btree_test_support.h"

namespace ldb::test {

class IndexedTableFixture {
public:
  explicit IndexedTableFixture(const std::vector<FieldDecl>& fields,
                               const std::vector<std::string>& indexColumns = {"n"},
                               bool unique = false,
                               std::int32_t maxIndexedSize = kDefaultMaxIndexedSize)
      : table(fields), manager(table, table.temporaryPages) {
    TLDBIndexDef definition = IndexOver(indexColumns, unique);
    for (TLDBIndexColumn& column : definition.Columns) column.MaxIndexedSize = maxIndexedSize;
    indexId = manager.AddIndex(kSession, definition);
  }

  IndexedTableFixture(const std::vector<FieldDecl>& fields, TLDBIndexDef definition)
      : table(fields), manager(table, table.temporaryPages) {
    indexId = manager.AddIndex(kSession, definition);
  }

  TLDBBTreeRecordIndex& Index() {
    return static_cast<TLDBBTreeRecordIndex&>(manager.GetIndex(indexId));
  }
  std::unique_ptr<TLDBBTreePage> RootPage() {
    return TLDBBTreePage::Get(table.pages, *Index().KeyRef(), kSession,
                              Index().Definition()->RootPageNo);
  }
  std::unique_ptr<TLDBBTreePage> PageAt(std::int32_t pageNo) {
    return TLDBBTreePage::Get(table.pages, *Index().KeyRef(), kSession, pageNo);
  }

  // Stores the record and adds its key, as the table data does on insert.
  RecordID Insert(std::vector<std::uint8_t> record) {
    const RecordID id = table.Store(record);
    manager.InsertRecordKeys(RecordAt(id, record));
    return id;
  }
  RecordID InsertInt(std::optional<std::int32_t> value) { return Insert(table.IntRecord(value)); }

  // The record ids in index order, walked from the first entry.
  std::vector<RecordID> IdsInIndexOrder() {
    std::vector<RecordID> ids;
    TLDBKeyPath path;
    for (bool more = Index().GoFirst(kSession, path); more; more = Index().GoNext(kSession, path))
      ids.push_back(Index().GetRecordIDAt(kSession, path));
    return ids;
  }
  // The same walked from the last entry back, put in index order.
  std::vector<RecordID> IdsWalkedBackwards() {
    std::vector<RecordID> ids;
    TLDBKeyPath path;
    for (bool more = Index().GoLast(kSession, path); more; more = Index().GoPrior(kSession, path))
      ids.push_back(Index().GetRecordIDAt(kSession, path));
    std::reverse(ids.begin(), ids.end());
    return ids;
  }

  TestTable table;
  TLDBBaseIndexManager manager;
  std::int32_t indexId = -1;
};

inline std::vector<FieldDecl> OneIntegerField() { return {{"n", aftInteger}}; }

// Whether an entry that orders `order` (<0, 0, >0) against the key of a condition of `kind`
// satisfies the condition.
inline bool Satisfies(ScanConditionKind kind, int order) {
  switch (kind) {
    case ScanConditionKind::Equal: return order == 0;
    case ScanConditionKind::Less: return order < 0;
    case ScanConditionKind::Greater: return order > 0;
    case ScanConditionKind::LessOrEqual: return order <= 0;
    case ScanConditionKind::GreaterOrEqual: return order >= 0;
    case ScanConditionKind::None: break;
  }
  return true;
}

// The records a scan of `index` for a condition of `kind` over the first column of
// `keyRecord` gives, in the order it gives them.
inline std::vector<RecordID> ScanByFirstColumn(TLDBBTreeRecordIndex& index, ScanConditionKind kind,
                                               std::vector<std::uint8_t> keyRecord, bool forward) {
  TLDBScanSearchCondition condition(true);
  condition.Kind = kind;
  condition.KeyFieldCount = 1;
  condition.SetKey(keyRecord.data(), static_cast<std::int32_t>(keyRecord.size()));
  auto state = index.CreateScanState();
  std::vector<RecordID> ids;
  RecordID id;
  for (bool first = true; index.ScanNext(kSession, first, *state, id, nullptr, nullptr, &condition, forward);
       first = false)
    ids.push_back(id);
  return ids;
}

}  // namespace ldb::test
