#include "dbengine/storage/indexes/index.h"

namespace ldb {

void TLDBIndex::CreateIndex(std::int32_t, TLDBIndexDef& definition, IndexFill) {
  KeepCopyOf(definition);
}

void TLDBIndex::OpenIndex(const TLDBIndexDef& definition) { KeepCopyOf(definition); }

void TLDBIndex::KeepCopyOf(const TLDBIndexDef& definition) {
  if (&definition == definition_.get()) return;
  definition_ = std::make_unique<TLDBIndexDef>(definition);
}

}  // namespace ldb
