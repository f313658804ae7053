/*
 * Keeps a table's index definitions together with the index objects opened from them, and carries
 * each record change into every index. Inserting, updating or deleting a record's keys notes each
 * step made, so that the last change can be taken back if something later fails. Key removals may
 * be held instead of done at once; they are then carried out before an index is handed out, closed
 * or read. Temporary indexes also carry a version that is compared with the table's change counter
 * to tell when they need a rebuild.
 */
#include "dbengine/storage/indexes/base_index_manager.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "dbengine/storage/btree/btree_record_index.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/indexes/indexed_record.h"
#include "dbengine/storage/indexes/indexed_table.h"
#include "dbengine/storage/records/get_record_request.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

// Shared by every index manager, so that one made where another was freed never repeats a
// stamp the other gave.
std::uint64_t NextDefinitionsStamp() {
  static std::atomic<std::uint64_t> last{0};
  // Only uniqueness matters here, so relaxed ordering is enough. The first stamp is 1.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

TLDBBaseIndexManager::TLDBBaseIndexManager(IndexedTable& table, TLDBPageManager& temporaryPageManager)
    : table_(table), temporaryPageManager_(temporaryPageManager), definitionsStamp_(NextDefinitionsStamp()) {}

TLDBBaseIndexManager::~TLDBBaseIndexManager() = default;

void TLDBBaseIndexManager::DefinitionsChanged() { definitionsStamp_ = NextDefinitionsStamp(); }

void TLDBBaseIndexManager::LoadFromStream(TLDBStream& stream) {
  // Held key removals are reached through the open indexes, so these are closed, and the removals
  // done, before their definitions are replaced.
  CloseAllIndexes();
  DefinitionsChanged();
  indexDefs_.LoadFromStream(stream);
}

void TLDBBaseIndexManager::SaveToStream(TLDBStream& stream) const { indexDefs_.SaveToStream(stream); }

void TLDBBaseIndexManager::AssignIndexDefs(const TLDBIndexDefs& indexDefs) {
  CloseAllIndexes();
  DefinitionsChanged();
  indexDefs_.Assign(indexDefs);
}

[[gnu::hot]] TLDBPageManager& TLDBBaseIndexManager::GetPageManager(const TLDBIndexDef& definition) const {
  return definition.Temporary ? temporaryPageManager_ : table_.TablePageManager();
}

// Held removals are carried out first, so a caller never meets keys of records already removed.
// DeleteRecordKeys goes through OpenedIndex instead, as this call would end the holding it is
// there for.
[[gnu::hot]] TLDBIndex& TLDBBaseIndexManager::GetIndex(std::int32_t indexId) {
  DeleteHeldKeys();
  return OpenedIndex(indexId);
}

TLDBIndex& TLDBBaseIndexManager::OpenedIndex(std::int32_t indexId) {
  for (const auto& index : openIndexes_)
    if (index->IndexID() == indexId) return *index;
  return OpenIndex(indexId);
}

TLDBIndex& TLDBBaseIndexManager::OpenIndex(std::int32_t indexId) {
  const TLDBIndexDef* definition = indexDefs_.FindByID(indexId);
  if (definition == nullptr) throw ELDBException(EngineError::IndexNotFound, "Index not found");
  // Closing also carries out held removals, before the new index joins the list.
  CloseIndex(indexId);
  auto index = std::make_unique<TLDBBTreeRecordIndex>(*this);
  index->OpenIndex(*definition);
  openIndexes_.push_back(std::move(index));
  // The list owns the index through a pointer, so the reference stays valid while the list grows,
  // until that index is closed.
  return *openIndexes_.back();
}

void TLDBBaseIndexManager::CloseIndex(std::int32_t indexId) {
  DeleteHeldKeys();
  std::erase_if(openIndexes_, [&](const auto& index) { return index->IndexID() == indexId; });
}

std::int32_t TLDBBaseIndexManager::AddIndex(std::int32_t sessionId, TLDBIndexDef& definition,
                                            IndexFill fill) {
  definition.ObjectID = table_.NewObjectID();
  DefinitionsChanged();
  // The definition is stored before the build because BuildIndex works on the stored entry by its
  // id: it removes the entry on failure and overwrites it with the built definition on success.
  indexDefs_.Add(std::make_unique<TLDBIndexDef>(definition));
  BuildIndex(sessionId, definition, fill);
  return definition.ObjectID;
}

void TLDBBaseIndexManager::BuildIndex(std::int32_t sessionId, TLDBIndexDef& definition,
                                      IndexFill fill) {
  CloseIndex(definition.ObjectID);
  // The build uses an index object of its own that never joins the open list; the next request
  // opens the index afresh from the stored definition.
  TLDBBTreeRecordIndex index(*this);
  try {
    index.CreateIndex(sessionId, definition, fill);
  } catch (...) {
    // A failed build takes the definition out of the list, also when it was there before the call,
    // as in BuildAllIndexes. The id is read before the deletion, since the definition passed in
    // may be the stored one itself.
    const std::int32_t position = indexDefs_.IndexOfID(definition.ObjectID);
    DefinitionsChanged();
    if (position >= 0) indexDefs_.Delete(position);
    throw;
  }
  DefinitionsChanged();
  if (TLDBIndexDef* stored = indexDefs_.FindByID(definition.ObjectID)) *stored = definition;
}

void TLDBBaseIndexManager::BuildAllIndexes(std::int32_t sessionId, IndexFill fill) {
  // The ids are collected first because BuildIndex may delete from the list being walked. The
  // first build that fails ends the loop, leaving the later indexes not rebuilt.
  std::vector<std::int32_t> ids;
  for (const auto& definition : indexDefs_) ids.push_back(definition->ObjectID);
  for (const std::int32_t id : ids)
    if (TLDBIndexDef* definition = indexDefs_.FindByID(id)) BuildIndex(sessionId, *definition, fill);
}

void TLDBBaseIndexManager::DeleteIndex(std::int32_t sessionId, std::int32_t indexId) {
  // The order matters: dropping needs the open index, and opening it needs the definition, which
  // therefore goes last. An unknown id throws here, before anything is changed.
  GetIndex(indexId).DropIndex(sessionId);
  CloseIndex(indexId);
  DefinitionsChanged();
  indexDefs_.Delete(indexDefs_.IndexOfID(indexId));
}

void TLDBBaseIndexManager::EmptyIndex(std::int32_t sessionId, std::int32_t indexId) {
  GetIndex(indexId).EmptyIndex(sessionId);
  CloseIndex(indexId);
}

void TLDBBaseIndexManager::EmptyAllIndexes(std::int32_t sessionId) {
  for (const auto& definition : indexDefs_) EmptyIndex(sessionId, definition->ObjectID);
}

std::int32_t TLDBBaseIndexManager::FindOrCreateTemporaryIndex(
    std::int32_t sessionId, const std::vector<std::string>& fieldNames,
    const std::vector<std::string>& orders, const std::vector<std::string>& cases) {
  const TLDBFieldDefs* fieldDefs = table_.IndexedFieldDefs();
  if (fieldDefs == nullptr) throw ELDBException(EngineError::FieldDefsMissing, "Pointer is nil");
  const std::int32_t found =
      indexDefs_.FindIndexForColumns(fieldNames, orders, *fieldDefs, sessionId, cases);
  if (found >= 0) return found;
  return CreateTemporaryIndex(sessionId, fieldNames, orders, cases);
}

std::int32_t TLDBBaseIndexManager::CreateTemporaryIndex(std::int32_t sessionId,
                                                        const std::vector<std::string>& fieldNames,
                                                        const std::vector<std::string>& orders,
                                                        const std::vector<std::string>& cases) {
  TLDBIndexDef definition;
  // Names are drawn again until one is free among this table's definitions.
  do {
    definition.Name = GenerateUniqueName("TEMPORARY_INDEX_");
  } while (indexDefs_.FindIndexDef(definition.Name) != nullptr);
  definition.SetColumns(fieldNames, orders, cases);
  definition.Temporary = 1;
  definition.OwnerSessionID = sessionId;
  // Starting at the table's present counter marks the index as up to date, so SyncTemporaryIndexes
  // leaves it alone until the two differ.
  definition.TemporaryVersion = table_.RecordChangeCounter();
  return AddIndex(sessionId, definition);
}

void TLDBBaseIndexManager::SyncTemporaryIndexes(std::int32_t sessionId) {
  // A sync asked for while a rebuild is running returns at once, so rebuilds never nest.
  if (rebuildingTemporaryIndex_) return;
  const std::int32_t changeCounter = table_.RecordChangeCounter();
  for (const auto& definition : indexDefs_) {
    // With a version of 7 and a counter of 7 the index is skipped; with a counter of 9 it is
    // rebuilt and its version set to 9.
    if (!definition->Temporary || definition->TemporaryVersion == changeCounter) continue;
    rebuildingTemporaryIndex_ = true;
    try {
      TLDBIndex& index = GetIndex(definition->ObjectID);
      index.Rebuild(sessionId);
      // Set only after the rebuild succeeded: after a failure the version still differs, and the
      // next sync tries again.
      definition->TemporaryVersion = changeCounter;
      definition->RootPageNo = index.Definition()->RootPageNo;
    } catch (...) {
      rebuildingTemporaryIndex_ = false;
      throw;
    }
    rebuildingTemporaryIndex_ = false;
  }
}

void TLDBBaseIndexManager::InsertRecordKeys(const IndexedRecord& record) {
  StartKeySteps();
  for (const auto& definition : indexDefs_) {
    TLDBIndex& index = GetIndex(definition->ObjectID);
    index.InsertKey(record);
    // Noted only once the key is in. If the third index throws, the list names the first two,
    // which is just what GiveBackRecordKeys has to undo.
    madeKeySteps_.push_back({&index, KeyStep::Kind::Inserted, false});
    ++definition->TemporaryVersion;
    definition->RootPageNo = index.Definition()->RootPageNo;
  }
}

void TLDBBaseIndexManager::UpdateRecordKeys(const IndexedRecord& record) {
  StartKeySteps();
  for (const auto& definition : indexDefs_) {
    TLDBIndex& index = GetIndex(definition->ObjectID);
    // An index whose key does not move is left untouched and notes no step; one whose key moves
    // notes two, the old key's removal and the new key's insertion.
    if (index.KeyMoves(record)) {
      index.DeleteOldKey(record);
      madeKeySteps_.push_back({&index, KeyStep::Kind::Removed, true});
      index.InsertKey(record);
      madeKeySteps_.push_back({&index, KeyStep::Kind::Inserted, false});
    }
    ++definition->TemporaryVersion;
  }
}

void TLDBBaseIndexManager::DeleteRecordKeys(const IndexedRecord& record) {
  // Outside a holding period, removals still held from before are carried out first.
  if (!holdingRemovals_) DeleteHeldKeys();
  // Every index is open before the first takes the record's key, so that an open that fails
  // leaves the record with all its keys.
  for (const auto& definition : indexDefs_) OpenedIndex(definition->ObjectID);
  StartKeySteps();
  for (const auto& definition : indexDefs_) {
    TLDBIndex& index = OpenedIndex(definition->ObjectID);
    // An index may decline to hold the key, which is then deleted at once, so one record can leave
    // both held and removed steps.
    if (holdingRemovals_ && index.HoldDeleteKey(record)) {
      keysHeld_ = true;
      madeKeySteps_.push_back({&index, KeyStep::Kind::Held, false});
    } else {
      index.DeleteKey(record);
      madeKeySteps_.push_back({&index, KeyStep::Kind::Removed, false});
    }
    ++definition->TemporaryVersion;
  }
}

void TLDBBaseIndexManager::StartKeySteps() {
  // Forgetting the earlier steps means that only the latest record change can be given back. Three
  // indexes get room for six steps, as an update makes up to two in each.
  madeKeySteps_.clear();
  // Room for every step first: a step made cannot then go unnoted.
  madeKeySteps_.reserve(2 * static_cast<std::size_t>(indexDefs_.GetCount()));
}

void TLDBBaseIndexManager::GiveBackRecordKeys(const IndexedRecord& record) {
  // Emptying the member makes a second call do nothing.
  const std::vector<KeyStep> steps = std::exchange(madeKeySteps_, {});
  // Held keys stop being held first: that cannot fail, and a give-back that fails later must
  // not leave a key of a record that stays to be taken out.
  for (const KeyStep& step : steps)
    if (step.Made == KeyStep::Kind::Held) step.Index->KeepLastHeldKey();
  // Straight into the trees, not through GetIndex: the keys other records' removals hold stay
  // held.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    // An index only reads the buffer of the key it is given.
    const IndexedRecord key{record.SessionID, record.RecordID,
                            step->OldKey ? const_cast<std::uint8_t*>(record.OldRecordBuffer) : record.CurrentRecordBuffer,
                            nullptr};
    // Each step is answered by its opposite, last step first: for a moved key the new key is
    // deleted, then the old one inserted again from the old record buffer.
    if (step->Made == KeyStep::Kind::Removed) step->Index->InsertKey(key);
    if (step->Made == KeyStep::Kind::Inserted) step->Index->DeleteKey(key);
  }
}

void TLDBBaseIndexManager::ApplyKeyRemovals() {
  // Cleared before the deletion, so that even if that throws, later removals are no longer held.
  holdingRemovals_ = false;
  DeleteHeldKeys();
}

void TLDBBaseIndexManager::ForgetKeyRemovals(std::int32_t sessionId) {
  // keysHeld_ stays set, as other sessions may still have keys held; the next DeleteHeldKeys
  // clears it.
  for (const auto& index : openIndexes_) index->ForgetHeldKeys(sessionId);
}

void TLDBBaseIndexManager::DeleteHeldKeys() {
  if (!keysHeld_) return;
  // An index that fails passes its error on with the keys of the others still held.
  for (const auto& index : openIndexes_) index->DeleteHeldKeys();
  // Reached only when every index succeeded; after an error the flag stays set and the next call
  // tries again.
  keysHeld_ = false;
}

void TLDBBaseIndexManager::CloseAllIndexes() {
  DeleteHeldKeys();
  openIndexes_.clear();
}

void TLDBBaseIndexManager::RenameFieldInIndexes(const std::string& oldName,
                                                const std::string& newName) {
  for (const auto& definition : indexDefs_)
    for (TLDBIndexColumn& column : definition->Columns)
      if (text::SameText(column.FieldName, oldName)) column.FieldName = newName;
  DefinitionsChanged();
  // Open indexes were opened under the old field name, so they are closed and reopened on demand
  // from the renamed definitions.
  CloseAllIndexes();
}

void TLDBBaseIndexManager::GetRecord(std::int32_t sessionId, GetRecordRequest& request,
                                     std::int32_t changeCounter,
                                     TLDBIndexPositionCache* positionCache) {
  TLDBIndex& index = GetIndex(request.IndexID);
  if (request.Bof || request.Eof || request.RecordBuffer != nullptr) {
    // Moving from a record needs its stored data to find its key, so it is read into the caller's
    // buffer first; a start from either end needs no record.
    if (!request.Bof && !request.Eof &&
        !table_.ReadRecord(sessionId, request.RecordID, request.RecordBuffer)) {
      request.Result = grNotFound;
      return;
    }
    index.GetRecord(sessionId, request, changeCounter, positionCache);
    return;
  }
  // Positioning only: the index still finds the current record by its key, so its stored
  // data is read into a buffer of the manager's own.
  EngineMemoryBlock buffer(table_.IndexedFieldDefs()->GetRecordSize(), true);
  if (!table_.ReadRecord(sessionId, request.RecordID, buffer.Bytes())) {
    request.Result = grNotFound;
    return;
  }
  // The search runs on a copy, so the caller's request stays unchanged if it throws.
  GetRecordRequest step = request;
  step.RecordBuffer = buffer.Bytes();
  index.GetRecord(sessionId, step, changeCounter, positionCache);
  // The buffer is freed on return, so its address must not reach the caller's request.
  step.RecordBuffer = nullptr;
  request = step;
}

}  // namespace ldb
