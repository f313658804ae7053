#pragma once
// TLDBSession: a named group of database components. A dataset names its database by alias
// and session; the session finds the database component of that alias, or makes a
// temporary one for it, and opens it. The session "Default" exists for the whole run
// (Sessions(), ldb_session_list.h) and is the one every component of the program uses.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ldb {

class TLDBDatabase;
class TLDBSessionList;

class TLDBSession {
 public:
  // A session of the engine's list.
  TLDBSession();
  // The list's own default session, made by the list itself.
  explicit TLDBSession(TLDBSessionList& list);
  // Deactivates the session and leaves the list.
  ~TLDBSession();
  TLDBSession(const TLDBSession&) = delete;
  TLDBSession& operator=(const TLDBSession&) = delete;

  bool Active() const { return active_; }
  // Activating calls OnStartup, needs a name ("Session name missing") and activates the
  // default session first; deactivating frees the temporary databases of the session and
  // closes the others.
  void SetActive(bool active);
  // Copied into each temporary database's KeepConnection (default true).
  bool KeepConnections() const { return keepConnections_; }
  void SetKeepConnections(bool keep) { keepConnections_ = keep; }
  const std::string& SessionName() const { return sessionName_; }
  // Needs an inactive session ("Cannot perform this operation on an active session") and a
  // name no other session has ("Duplicate session name '%s'").
  void SetSessionName(const std::string& name);
  bool IsDefault() const { return isDefault_; }

  std::function<void(TLDBSession& sender)> OnStartup;

  // The open database of the alias, counted as used once more: the database component of
  // that alias, or else a temporary one made for it (no dialogs, no file check).
  TLDBDatabase& OpenDatabase(const std::string& alias);
  // Counts one use less; with no use left a database that does not keep its connection is
  // closed, or freed when the session made it.
  void CloseDatabase(TLDBDatabase& database);
  // The database component of the alias (letter case ignored), or nullptr.
  TLDBDatabase* FindDatabase(const std::string& alias) const;
  const std::vector<TLDBDatabase*>& Databases() const { return databases_; }

  // Frees a temporary database the session made.
  void FreeTemporary(TLDBDatabase& database);

  // Database components register themselves while they belong to the session.
  void RegisterDatabase(TLDBDatabase& database);
  void UnregisterDatabase(TLDBDatabase& database);

  // Holds the engine's session lock (calls nest) and makes sure the session is active; an
  // activation that fails leaves the lock again.
  void LockSession();
  void UnlockSession();

 private:
  void Activate();
  void Deactivate();

  TLDBSessionList& list_;
  bool isDefault_ = false;
  bool active_ = false;
  bool keepConnections_ = true;
  std::string sessionName_;
  int lockDepth_ = 0;
  std::vector<TLDBDatabase*> databases_;                        // registered; not owned
  std::vector<std::unique_ptr<TLDBDatabase>> temporaryDatabases_;  // made for an alias
};

}  // namespace ldb
