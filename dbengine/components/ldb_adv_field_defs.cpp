/*
 * Keeps each field definition as its own heap object owned by the list. A reference from Add or a
 * pointer from Find therefore stays good while others are added or deleted, and ends when its own
 * definition is deleted or the list is cleared or assigned. Searches run from the front and answer
 * the first match.
 */
#include "dbengine/components/ldb_adv_field_defs.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {

TLDBAdvFieldDef& TLDBAdvFieldDefs::Add() {
  items_.push_back(std::make_unique<TLDBAdvFieldDef>());
  return *items_.back();
}

void TLDBAdvFieldDefs::Delete(std::string_view name) {
  const auto found = std::find_if(items_.begin(), items_.end(),
                                  [name](const auto& def) { return text::SameText(def->Name, name); });
  if (found == items_.end())
    throw ELDBException::CreateFmt(EngineError::FieldToDropNotFound, "Field '%s' not found", std::string(name));
  items_.erase(found);
}

TLDBAdvFieldDef* TLDBAdvFieldDefs::Find(std::string_view name) const {
  for (const auto& def : items_)
    if (text::SameText(def->Name, name)) return def.get();
  return nullptr;
}

std::int32_t TLDBAdvFieldDefs::IndexOfObjectID(std::int32_t objectId) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->ObjectID == objectId) return static_cast<std::int32_t>(i);
  return -1;
}

void TLDBAdvFieldDefs::Assign(const TLDBAdvFieldDefs& source) {
  // Clear would otherwise empty the source before it is copied.
  if (&source == this) return;
  Clear();
  // New objects, so later changes to either list leave the other alone.
  for (const auto& def : source.items_) items_.push_back(std::make_unique<TLDBAdvFieldDef>(*def));
}

}  // namespace ldb
