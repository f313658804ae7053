/*
 * Finds or makes the database behind an alias, counts its uses, and closes or frees it when the
 * last use ends. OpenDatabase takes the session lock, which also activates the session, then
 * searches databases_ and makes a temporary database when the alias is not there. CloseDatabase
 * gives back one use, and Deactivate closes what is still registered. databases_ only points at
 * components, while temporaryDatabases_ owns the ones made here.
 */
#include "dbengine/components/ldb_session.h"

#include <algorithm>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_session_list.h"
#include "platform/data/errors.h"
#include "platform/text/ascii_case.h"

namespace ldb {

TLDBSession::TLDBSession() : list_(Sessions()) { list_.Add(*this); }

// The list passes itself in, since Sessions() is still constructing it and cannot be called again
// yet.
TLDBSession::TLDBSession(TLDBSessionList& list) : list_(list), isDefault_(true) { list_.Add(*this); }

TLDBSession::~TLDBSession() {
  Deactivate();
  // Databases of the program that still name this session fall back to the default one.
  for (TLDBDatabase* database : std::vector<TLDBDatabase*>(databases_)) {
    if (!isDefault_) database->SessionFreed();
  }
  temporaryDatabases_.clear();
  list_.Remove(*this);
}

void TLDBSession::SetActive(bool active) {
  if (active == active_) return;
  if (active) {
    std::lock_guard guard(list_.SessionLock());
    Activate();
  } else {
    std::lock_guard guard(list_.SessionLock());
    Deactivate();
  }
}

void TLDBSession::SetSessionName(const std::string& name) {
  if (name == sessionName_) return;
  if (active_) throw data::EDatabaseError("Cannot perform this operation on an active session");
  TLDBSession* other = list_.FindSession(name);
  // An empty name is let through because FindSession answers it with the default session. A match
  // with this session itself allows a change of letter case, such as "main" to "Main".
  if (!name.empty() && other != nullptr && other != this) {
    throw data::EDatabaseError("Duplicate session name '" + name + "'");
  }
  sessionName_ = name;
}

void TLDBSession::Activate() {
  if (active_) return;
  // The handler runs while active_ is still false, so it can set the session name that the next
  // line requires.
  if (OnStartup) OnStartup(*this);
  if (sessionName_.empty()) throw data::EDatabaseError("Session name missing");
  if (!isDefault_) list_.DefaultSession().Activate();
  active_ = true;
}

void TLDBSession::Deactivate() {
  if (!active_) return;
  std::lock_guard guard(list_.SessionLock());
  // The loop walks a copy, so its iterators stay valid if closing changes databases_; the latest
  // registered closes first.
  const std::vector<TLDBDatabase*> databases = databases_;
  for (auto database = databases.rbegin(); database != databases.rend(); ++database) (*database)->Close();
  temporaryDatabases_.clear();
  active_ = false;
}

TLDBDatabase* TLDBSession::FindDatabase(const std::string& alias) const {
  const auto found = std::find_if(databases_.begin(), databases_.end(), [&](const TLDBDatabase* database) {
    // A component without a name is never matched, but a temporary database made for an empty
    // alias can be found again.
    return (!database->DatabaseName().empty() || database->Temporary()) &&
           text::SameText(database->DatabaseName(), alias);
  });
  return found == databases_.end() ? nullptr : *found;
}

TLDBDatabase& TLDBSession::OpenDatabase(const std::string& alias) {
  LockSession();
  TLDBDatabase* made = nullptr;
  try {
    TLDBDatabase* database = FindDatabase(alias);
    if (database == nullptr) {
      auto temporary = std::make_unique<TLDBDatabase>(*this, alias);
      temporary->SetKeepConnection(keepConnections_);
      made = temporary.get();
      temporaryDatabases_.push_back(std::move(temporary));
      database = made;
    }
    database->Open();
    // The use is counted only after a successful open, so the failure path has none to take back.
    database->AddUser();
    UnlockSession();
    return *database;
  } catch (...) {
    // Only a database made by this call is dropped; one that was found stays registered.
    if (made != nullptr) FreeTemporary(*made);
    UnlockSession();
    throw;
  }
}

void TLDBSession::CloseDatabase(TLDBDatabase& database) {
  database.RemoveUser();
  if (database.UserCount() > 0 || database.KeepConnection()) return;
  if (database.Temporary()) {
    FreeTemporary(database);
  } else {
    database.Close();
  }
}

// Erasing the owning pointer destroys the database, so callers must not use their reference
// afterwards.
void TLDBSession::FreeTemporary(TLDBDatabase& database) {
  // A database that is closing its datasets goes when that is over, if at all.
  if (database.Closing()) return;
  std::erase_if(temporaryDatabases_, [&](const std::unique_ptr<TLDBDatabase>& owned) {
    return owned.get() == &database;
  });
}

void TLDBSession::RegisterDatabase(TLDBDatabase& database) { databases_.push_back(&database); }

void TLDBSession::UnregisterDatabase(TLDBDatabase& database) { std::erase(databases_, &database); }

void TLDBSession::LockSession() {
  if (lockDepth_ > 0) {
    ++lockDepth_;
    return;
  }
  list_.SessionLock().lock();
  // The depth goes up before Activate so that UnlockSession in the handler takes it from 1 back to
  // 0 and releases the mutex.
  ++lockDepth_;
  try {
    Activate();
  } catch (...) {
    UnlockSession();
    throw;
  }
}

void TLDBSession::UnlockSession() {
  if (--lockDepth_ == 0) list_.SessionLock().unlock();
}

}  // namespace ldb
