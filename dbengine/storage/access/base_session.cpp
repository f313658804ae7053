/*
 * Keeps the session's list of named objects and refuses work in a transaction marked for rollback.
 * The list owns its objects, so a pointer returned by a lookup is dead once SetNamedObject
 * replaces that object.
 */
#include "dbengine/storage/access/base_session.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {

void TLDBBaseSession::RequireUsableTransaction() const {
  if (MarkedForRollback())
    throw ELDBException(EngineError::TransactionMustBeRolledBack,
                        "The transaction must be rolled back: a statement failed and its changes could not be "
                        "taken back.");
}

void TLDBBaseSession::SetNamedObject(std::unique_ptr<TLDBSessionNamedObject> object) {
  // An object with id -1 is matched by name, so "SEQ" replaces "seq"; one with id 7 replaces only
  // the entry with id 7, whatever its name.
  const TLDBSessionNamedObject* older = object->ObjectID == -1
                                            ? FindNamedObject(object->Name)
                                            : FindNamedObjectByID(object->ObjectID);
  if (older != nullptr)
    std::erase_if(namedObjects_, [older](const auto& entry) { return entry.get() == older; });
  namedObjects_.push_back(std::move(object));
}

TLDBSessionNamedObject* TLDBBaseSession::FindNamedObject(std::string_view name) const {
  for (const auto& entry : namedObjects_)
    if (text::SameText(entry->Name, name)) return entry.get();
  return nullptr;
}

TLDBSessionNamedObject* TLDBBaseSession::FindNamedObjectByID(std::int32_t objectID) const {
  for (const auto& entry : namedObjects_)
    if (entry->ObjectID == objectID) return entry.get();
  return nullptr;
}

}  // namespace ldb
