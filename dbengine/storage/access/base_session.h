#pragma once
// TLDBBaseSession: one connection of a database component to one database (a file, or the
// shared temporary or in-memory store): the settings it opens the database with, the
// session id the storage gives it, its transaction flag, and the named objects in which the
// storage keeps per-session values (the last value of each sequence). The local session
// implements the connection; cursors reach the database through their session.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/access/session_named_object.h"

namespace ldb {

class TLDBDatabaseData;

// Session ids: -1 not connected (refused by page managers), -2 the engine's own work, 0 every
// session of a single-user database and of the temporary and memory stores.
inline constexpr std::int32_t kNoSessionID = -1;

class TLDBBaseSession {
public:
  TLDBBaseSession() = default;
  virtual ~TLDBBaseSession() = default;
  TLDBBaseSession(const TLDBBaseSession&) = delete;
  TLDBBaseSession& operator=(const TLDBBaseSession&) = delete;

  std::string DatabaseName;  // alias; "MEMORY" and "TEMP" select the shared stores
  std::string DatabaseFileName;
  std::int32_t SessionID = kNoSessionID;
  bool InTransaction = false;
  bool ReadOnly = false;
  bool Exclusive = false;
  std::int32_t MaxConnections = 0;
  bool NotClosedCleanly = false;
  bool MultiUser = false;
  // The storage object of the connected database; null while disconnected.
  TLDBDatabaseData* DatabaseData = nullptr;

  virtual bool IsConnected() const = 0;
  virtual void SetConnected(bool connected) = 0;
  virtual bool GetSkipPageChecks() const = 0;
  virtual void SetSkipPageChecks(bool skip) = 0;
  virtual void CreateDatabase() = 0;
  virtual void GetTablesList(std::vector<std::string>& names) = 0;
  virtual bool TableExists(std::string_view name) = 0;

  // Stores the object, replacing an older one of the same identity (its id, or its name
  // ignoring case when the id is -1); the session owns it from now on.
  virtual void SetNamedObject(std::unique_ptr<TLDBSessionNamedObject> object);
  virtual TLDBSessionNamedObject* FindNamedObject(std::string_view name) const;
  virtual TLDBSessionNamedObject* FindNamedObjectByID(std::int32_t objectID) const;

  // A statement inside the transaction failed and could not take back all it had changed (or
  // a failure's clean-up in the storage failed): no later statement and no commit may build on
  // what it left, and only a rollback ends the transaction. Outside a transaction it does
  // nothing: the implicit transaction of the failed change is rolled back whole.
  void MarkForRollback() {
    if (InTransaction) mustRollBack_ = true;
  }
  bool MarkedForRollback() const { return InTransaction && mustRollBack_; }
  // 20307 "The transaction must be rolled back: ..." in a transaction so marked.
  void RequireUsableTransaction() const;

  virtual void StartTransaction() = 0;
  virtual void Commit(bool flushBuffers) = 0;
  virtual void Rollback() = 0;
  virtual void FlushBuffers() = 0;

  std::int32_t NamedObjectCount() const { return static_cast<std::int32_t>(namedObjects_.size()); }

protected:
  bool mustRollBack_ = false;  // meaningful while InTransaction

private:
  std::vector<std::unique_ptr<TLDBSessionNamedObject>> namedObjects_;  // insertion order
};

}  // namespace ldb
