#pragma once
// TLDBSQLContext: what the statements of one request run against: the query's session (its
// database), the query's in-memory switch and the runner that subqueries use. A statement
// that names MEMORY, or a query that is in memory, works on the process's shared in-memory
// store through a session of its own that the context keeps for the request. The table that
// INSERT ... VALUES, UPDATE or DELETE writes to is kept for the next such statement on it:
// inside a transaction open, until any other statement runs; outside one let go.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/file/byte_range_wait.h"

namespace ldb {

class TLDBQueryRunner;
class TLDBStatementTable;

// How a statement waits for the tables it reads while another session or process holds them:
// each try waits a moment for its locks; between two tries the statement pauses as every wait
// for a lock of the engine does (TLDBWaitPauses), until `Limit` has passed since the first.
struct TLDBTableLockRetry {
  std::chrono::steady_clock::duration Limit = kLockWaitLimit;
  // The pause before the next try: false, without one, once the statement is to give up. None:
  // the engine's pauses, until `Limit`.
  std::function<bool()> Pause;
};

class TLDBSQLContext {
public:
  explicit TLDBSQLContext(TLDBLocalSession& session);
  ~TLDBSQLContext();
  TLDBSQLContext(const TLDBSQLContext&) = delete;
  TLDBSQLContext& operator=(const TLDBSQLContext&) = delete;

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

  // The table an INSERT, UPDATE or DELETE writes to: the one kept open when it is the
  // session's and of that name (taken up again when it was let go), else a newly opened one
  // (the store's refusal passes out).
  std::unique_ptr<TLDBStatementTable> TakeChangedTable(TLDBLocalSession& session, const std::string& tableName);
  // Keeps the table for the next such statement: opening a table for each row a statement
  // changes would cost more than changing the row. Inside a transaction it stays open as
  // it is; outside one it is let go, connected only while nobody else needs the table, and
  // taken up again on definitions that have not changed meanwhile.
  void KeepChangedTable(std::unique_ptr<TLDBStatementTable> table);
  // Closes a table kept open inside a transaction, so that no other statement, and no other
  // user of the table after the transaction, finds it open; a table let go stays kept.
  void CloseChangedTable();

private:
  std::unique_ptr<TLDBLocalSession> memorySession_;
  std::vector<std::unique_ptr<TLDBLocalSession>> fileSessions_;
  std::unique_ptr<TLDBStatementTable> changedTable_;  // closed before the sessions go
};

}  // namespace ldb
