/*
 * Keeps the register of sessions, resolves names to them and holds the one process-wide list.
 * Sessions enter and leave through Add and Remove, called from their own constructors and
 * destructor. listLock_ guards sessions_ and is not recursive, so no method here calls another
 * locking one while holding it.
 */
#include "dbengine/components/ldb_session_list.h"

#include <algorithm>

#include "dbengine/components/ldb_session.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/memory/memory_database_data.h"
#include "dbengine/storage/temporary/temporary_database_data.h"
#include "platform/text/ascii_case.h"

namespace ldb {

TLDBSessionList::TLDBSessionList() {
  defaultSession_ = std::make_unique<TLDBSession>(*this);
  defaultSession_->SetSessionName("Default");
}

// The default session's destructor calls Remove on this list, so it has to go while sessions_ and
// the locks still exist.
TLDBSessionList::~TLDBSessionList() { defaultSession_.reset(); }

TLDBSession& TLDBSessionList::GetSession(const std::string& name) {
  TLDBSession* session = FindSession(name);
  if (session == nullptr)
    throw ELDBException::CreateFmt(EngineError::InvalidSessionName, "Invalid session name '%s'", name);
  return *session;
}

TLDBSession* TLDBSessionList::FindSession(const std::string& name) {
  // Answered before the search, because a session not yet named also has an empty name and would
  // match.
  if (name.empty()) return defaultSession_.get();
  std::lock_guard guard(listLock_);
  const auto found = std::find_if(sessions_.begin(), sessions_.end(), [&](const TLDBSession* session) {
    return text::SameText(session->SessionName(), name);
  });
  return found == sessions_.end() ? nullptr : *found;
}

int TLDBSessionList::Count() {
  std::lock_guard guard(listLock_);
  return static_cast<int>(sessions_.size());
}

void TLDBSessionList::Add(TLDBSession& session) {
  std::lock_guard guard(listLock_);
  sessions_.push_back(&session);
}

void TLDBSessionList::Remove(TLDBSession& session) {
  std::lock_guard guard(listLock_);
  std::erase(sessions_, &session);
}

TLDBSessionList& Sessions() {
  // The initialiser runs once even when several threads make the first call; the others wait for
  // it.
  static TLDBSessionList& sessions = [] () -> TLDBSessionList& {
    MemoryDatabaseData();
    TemporaryDatabaseData();
    static TLDBSessionList list;
    return list;
  }();
  return sessions;
}

}  // namespace ldb
