#pragma once
// TLDBSQLContext: what the statements of one request run against: the query's session (its
// database), the query's in-memory switch and the runner that subqueries use. A statement
// that names MEMORY, or a query that is in memory, works on the process's shared in-memory
// store through a session of its own that the context keeps for the request.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/session/local_session.h"

namespace ldb {

class TLDBQueryRunner;

// How a statement waits for the tables it reads while another session or process holds them:
// up to `Tries` tries, `DelayMs` apart (about 90 seconds), the pause taken by `Wait`.
struct TLDBTableLockRetry {
  std::int32_t Tries = 900;
  std::int32_t DelayMs = 100;
  std::function<void(std::int32_t delayMs)> Wait;  // none: the thread sleeps
};

class TLDBSQLContext {
public:
  explicit TLDBSQLContext(TLDBLocalSession& session) : Session(session) {}

  TLDBLocalSession& Session;  // not owned
  bool InMemory = false;
  // The query asks for an editable result: a plain one-table SELECT then gives the stored
  // table itself.
  bool RequestLive = false;
  TLDBQueryRunner* Runner = nullptr;  // not owned; none when subqueries cannot run
  TLDBTableLockRetry TableLockRetry;

  // The session whose store holds a table the statement names, with or without MEMORY.
  TLDBLocalSession& SessionFor(bool statementInMemory);
  // The session of another database file a statement names before a table (file.table),
  // connected with the password given the first time; the storage's refusal passes out.
  TLDBLocalSession& SessionForFile(const std::string& fileName, const std::string& password);

private:
  std::unique_ptr<TLDBLocalSession> memorySession_;
  std::vector<std::unique_ptr<TLDBLocalSession>> fileSessions_;
};

}  // namespace ldb
