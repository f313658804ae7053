#pragma once
// TLDBSessionList: the engine's sessions, and the engine's start and stop. The list is made
// on first use, which starts the engine: the shared "MEMORY" and "TEMP" stores are created
// (they then live for the whole run), then the list and the session "Default" that every
// component uses unless it names another. At the end of the run the list goes with the
// default session and every database component that session made for an alias.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ldb {

class TLDBSession;

class TLDBSessionList {
 public:
  TLDBSessionList();
  ~TLDBSessionList();
  TLDBSessionList(const TLDBSessionList&) = delete;
  TLDBSessionList& operator=(const TLDBSessionList&) = delete;

  // The session of that name (letter case ignored); an empty name is the default session.
  // ELDBException 20002 "Invalid session name '%s'" when there is none.
  TLDBSession& GetSession(const std::string& name);
  // The same search; nullptr when there is none.
  TLDBSession* FindSession(const std::string& name);
  TLDBSession& DefaultSession() const { return *defaultSession_; }
  int Count();

  // Sessions add and remove themselves as they are made and freed.
  void Add(TLDBSession& session);
  void Remove(TLDBSession& session);

  // The process-wide lock that serialises session activation and every database open and
  // create; a thread may take it again while it holds it.
  std::recursive_mutex& SessionLock() { return sessionLock_; }

 private:
  std::recursive_mutex sessionLock_;
  std::mutex listLock_;
  std::vector<TLDBSession*> sessions_;  // in the order they were made; not owned
  std::unique_ptr<TLDBSession> defaultSession_;
};

// The one session list, made (and the engine started) on first use.
TLDBSessionList& Sessions();

}  // namespace ldb
