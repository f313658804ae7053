#pragma once
// TADOConnection: one connection to the business database through ODBC.
//
// The connection string is an ADO string of the OLE DB provider for ODBC or a
// plain ODBC string (see connection_string.h). Opening a query on a closed
// connection connects it. Closing the connection rolls back a transaction
// still open and closes the queries that use it.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ado {

class EADOError;
class EConnectionLost;
class EDataHeld;
class OdbcHandle;
class TADOQuery;

// What the program tells the person at it when a use of a connection
// cannot reach its server: given the connection string and the driver's
// message, just before the use raises EConnectionLost. Returns the notice
// it replaces; none is given while none is set.
using ConnectionLossNotice = std::function<void(const std::string& connectionString, const std::string& cause)>;
ConnectionLossNotice SetConnectionLossNotice(ConnectionLossNotice notice);

// What the program tells the person at it when a statement gave up waiting
// for what another connection's unfinished transaction holds: given the
// connection string and the driver's message, once the statement's
// transaction is rolled back and just before the use raises EDataHeld.
// Returns the notice it replaces; none is given while none is set.
using DataHeldNotice = std::function<void(const std::string& connectionString, const std::string& cause)>;
DataHeldNotice SetDataHeldNotice(DataHeldNotice notice);

// The server answer wait of every connection opened from now on, in
// seconds (kDefaultServerAnswerWaitSeconds, connection_string.h, until set).
// One use of a connection (a statement, a query, the end of a transaction)
// ends within about this long when the server cannot be reached: a
// connection opened again after a loss gets what is left of it. On a server
// it is also how long a statement waits for a row or table another
// connection's transaction holds (EDataHeld); a database file keeps its own
// lock wait (kSqliteLockWaitMs, connection_string.h).
void SetServerAnswerWait(int seconds);
int ServerAnswerWait();

// What the program shows while it waits on a database server (an
// hourglass): told `true` when a request to a server begins (opening a
// connection, a statement, the end of a transaction) and `false` once it has
// ended, however it ended. Requests made while one is under way belong to
// it and are not told. A connection to a database file is not told of:
// a file answers at once. The notice must not raise. Returns the notice it
// replaces; none is given while none is set.
using ServerWaitNotice = std::function<void(bool waiting)>;
ServerWaitNotice SetServerWaitNotice(ServerWaitNotice notice);

class TADOConnection {
 public:
  TADOConnection();
  ~TADOConnection();
  TADOConnection(const TADOConnection&) = delete;
  TADOConnection& operator=(const TADOConnection&) = delete;

  const std::string& ConnectionString() const { return connectionString_; }
  // Setting a string while connected disconnects first.
  void SetConnectionString(const std::string& connectionString);

  // The system never asks for a login: the driver is always called without a
  // prompt and the credentials come from the connection string. The setting
  // is kept for the forms that state it.
  bool LoginPrompt() const { return loginPrompt_; }
  void SetLoginPrompt(bool loginPrompt) { loginPrompt_ = loginPrompt; }

  bool Connected() const;
  void SetConnected(bool connected);
  // Connects (nothing happens when already connected); raises EADOError with
  // the driver's message when the database cannot be reached.
  void Open();
  void Close();

  // Transactions run one after another: BeginTrans while one is open raises.
  // Each opens the connection when needed. BeginTrans returns the level (1).
  // A transaction the server ended (its connection lost, EConnectionLost; a
  // statement refused for held data, EDataHeld) stays open here until
  // RollbackTrans: every other use in it raises that error again.
  // On SQLite a transaction holds the file's write lock from its beginning;
  // when another station keeps it past the lock wait (kSqliteLockWaitMs,
  // connection_string.h) BeginTrans raises EADOError and no transaction is
  // open.
  int BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const { return inTransaction_; }

  // Runs a statement as it is written (no parameters) and returns the number
  // of rows it changed (-1 when the driver cannot tell). Rows it returns are
  // discarded. A write guard's check (write_guard.h) applies to it, but for
  // a statement that begins or ends a transaction itself (BEGIN, START,
  // COMMIT, END, ROLLBACK), which changes nothing and cannot run inside a
  // transaction made for it.
  int Execute(const std::string& commandText);

 private:
  friend class TADOQuery;
  struct Link;

  // The connected ODBC connection handle; connects when needed.
  const OdbcHandle& Handle();
  void Attach(TADOQuery& query);
  void Detach(TADOQuery& query);
  void EndTransaction(bool commit);
  void EndSqliteTransaction(bool commit);
  // Runs `change` (returning the rows it changed) so that a write guard of
  // this connection's database checks it: inside a transaction of its own
  // when none is open.
  int RunChange(const std::function<int()>& change);
  int ExecuteUnguarded(const std::string& commandText);

  // Runs `use`, which talks to the server, as the header says a use runs
  // when its connection is lost or its statement finds data held.
  void Reach(const std::function<void()>& use);
  // Runs `use` once: returns the error of a connection found lost (the link
  // then dropped) and raises any other, a lock wait's as EDataHeld.
  std::optional<EADOError> TryOnServer(const std::function<void()>& use);
  // Connects with a login bounded by `loginWaitSeconds`.
  void Connect(int loginWaitSeconds);
  // Connects a closed connection at a use; a server that cannot be reached
  // raises EConnectionLost after the notice.
  void ConnectForUse();
  // Whether `error` of a use of the open connection came from its loss.
  bool LostBy(const EADOError& error) const;
  // Forgets a connection the server or network dropped, without a word to
  // the server; the queries keep their rows.
  void DropLostLink();
  // A transaction the connection was in died with it (`cause` the driver's
  // message): only a rollback ends it now.
  void LoseTransaction(const std::string& cause);
  // The transaction lost and the notice given, for a use that cannot reach
  // the server; the error to raise.
  EConnectionLost LostInUse(const std::string& cause);
  // The notice given and the error raised for a server that cannot be
  // reached; `cause` is the driver's message.
  EConnectionLost Unreachable(const std::string& cause);
  // A statement gave up waiting for held data (`cause` the driver's
  // message): the transaction it ran in rolled back on the server, only a
  // rollback ends it here; the notice given; the error to raise.
  EDataHeld HeldElsewhere(const std::string& cause);
  // Raises what ended the transaction on the server.
  [[noreturn]] void RaiseTransactionEnd() const;

  std::string connectionString_;
  // A use may wait on a server: the string names no database file's driver.
  bool mayWaitOnServer_ = true;
  bool loginPrompt_ = true;
  bool inTransaction_ = false;
  // The transaction has run a statement on the server.
  bool transactionUsed_ = false;
  // What ended the transaction on the server (its connection died, a
  // statement found data held); only a rollback ends it here.
  std::exception_ptr endedBy_;
  std::unique_ptr<Link> link_;  // present while connected
  std::vector<TADOQuery*> queries_;
};

}  // namespace ado
