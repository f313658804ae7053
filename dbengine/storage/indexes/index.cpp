/*
 * Keeps an index's own copy of its definition and passes one finished scan's state on to the next
 * scan.
 */
#include "dbengine/storage/indexes/index.h"

#include "dbengine/storage/definitions/scan_search_condition.h"

namespace ldb {

TLDBIndex::~TLDBIndex() { delete spareScanState_.exchange(nullptr); }

bool TLDBIndex::HoldsEqualKeyOnce(const TLDBScanSearchCondition& condition) const {
  // Equality on only some of the key's columns, say one of two, can match many entries, so the
  // counts must agree.
  return condition.Kind == ScanConditionKind::Equal && definition_ && definition_->Primary &&
         condition.KeyFieldCount == definition_->GetColumnCount();
}

[[gnu::hot]] std::unique_ptr<TLDBIndexScanState> TLDBIndex::TakeScanState() {
  if (TLDBIndexScanState* spare = spareScanState_.exchange(nullptr)) return std::unique_ptr<TLDBIndexScanState>(spare);
  return CreateScanState();
}

[[gnu::hot]] void TLDBIndex::GiveBackScanState(std::unique_ptr<TLDBIndexScanState> state) {
  if (!state) return;
  state->Reset();
  // A state already in the slot comes back from the exchange and is deleted, so one spare at most
  // remains.
  delete spareScanState_.exchange(state.release());
}

void TLDBIndex::CreateIndex(std::int32_t, TLDBIndexDef& definition, IndexFill) {
  KeepCopyOf(definition);
}

void TLDBIndex::OpenIndex(const TLDBIndexDef& definition) { KeepCopyOf(definition); }

void TLDBIndex::KeepCopyOf(const TLDBIndexDef& definition) {
  // Keeps pointers from Definition() valid when handed the index's own copy; any other definition
  // replaces that object.
  if (&definition == definition_.get()) return;
  definition_ = std::make_unique<TLDBIndexDef>(definition);
}

}  // namespace ldb
