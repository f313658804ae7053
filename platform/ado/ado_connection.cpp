#include "platform/ado/ado_connection.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/ado/ado_error.h"
#include "platform/ado/ado_query.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/odbc_handle.h"
#include "platform/ado/odbc_statement.h"
#include "platform/ado/utf16.h"
#include "platform/ado/write_guard.h"
#include "platform/text/ascii_case.h"

namespace ado {

namespace {

ConnectionLossNotice& LossNotice() {
  static ConnectionLossNotice notice;
  return notice;
}

DataHeldNotice& HeldNotice() {
  static DataHeldNotice notice;
  return notice;
}

int serverAnswerWait = kDefaultServerAnswerWaitSeconds;

ServerWaitNotice& WaitNotice() {
  static ServerWaitNotice notice;
  return notice;
}

int serverRequestsUnderWay = 0;

// A request to a server from its start to its end, for the wait notice;
// one made for a database file's connection counts for nothing.
class ServerRequest {
 public:
  explicit ServerRequest(bool toServer) : counted_(toServer) {
    if (counted_ && serverRequestsUnderWay++ == 0) Tell(true);
  }
  ~ServerRequest() {
    if (counted_ && --serverRequestsUnderWay == 0) Tell(false);
  }
  ServerRequest(const ServerRequest&) = delete;
  ServerRequest& operator=(const ServerRequest&) = delete;

 private:
  static void Tell(bool waiting) {
    if (const ServerWaitNotice& notice = WaitNotice()) notice(waiting);
  }
  bool counted_;
};

}  // namespace

ConnectionLossNotice SetConnectionLossNotice(ConnectionLossNotice notice) {
  return std::exchange(LossNotice(), std::move(notice));
}

DataHeldNotice SetDataHeldNotice(DataHeldNotice notice) {
  return std::exchange(HeldNotice(), std::move(notice));
}

void SetServerAnswerWait(int seconds) { serverAnswerWait = seconds; }

int ServerAnswerWait() { return serverAnswerWait; }

ServerWaitNotice SetServerWaitNotice(ServerWaitNotice notice) {
  return std::exchange(WaitNotice(), std::move(notice));
}

// A live ODBC connection. The environment is held so it outlives the
// connection handle, which is disconnected before it is freed.
struct TADOConnection::Link {
  std::shared_ptr<OdbcHandle> environment = SharedEnvironment();
  OdbcHandle connection{SQL_HANDLE_DBC, environment->get()};
  bool connected = false;
  // SQLite locks the whole file, so its transactions begin differently.
  bool sqlite = false;

  Link(std::string odbcConnectionString, int loginWaitSeconds) {
    // Connection strings go as UTF-8, right for the drivers that take UTF-8
    // (the SQLite driver, which may be given a Thai file path); a Unicode
    // driver gets them converted by the driver manager, exact for ASCII.
    SQLSMALLINT outLength = 0;
    // A driver that cannot bound its login (a file's) keeps its own way.
    SQLSetConnectAttr(connection.get(), SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginWaitSeconds)), 0);
    CheckOdbc(SQLDriverConnect(connection.get(), nullptr,
                               reinterpret_cast<SQLCHAR*>(odbcConnectionString.data()),
                               static_cast<SQLSMALLINT>(odbcConnectionString.size()), nullptr, 0,
                               &outLength, SQL_DRIVER_NOPROMPT),
              connection, "connecting");
    connected = true;
    if (TakesUtf16Text()) connection.setTextForm(OdbcTextForm::Utf16);
    const std::string product = DatabaseProductName();
    sqlite = product == "SQLite";
    try {
      BoundLockWait(product);
    } catch (const EADOError&) {
      SQLDisconnect(connection.get());
      throw;
    }
  }
  ~Link() {
    if (connected) SQLDisconnect(connection.get());
  }
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  // Whether the driver takes text arguments as UTF-16: a Thai statement sent
  // through the wide call comes back unchanged from SQLNativeSqlW only when no
  // conversion to a narrow form happened on the way.
  bool TakesUtf16Text() {
    std::u16string probe = u"'\u0E01'";
    std::u16string echo(16, u'\0');
    SQLINTEGER length = 0;
    const SQLRETURN rc = SQLNativeSqlW(connection.get(), WideText(probe),
                                       static_cast<SQLINTEGER>(probe.size()),
                                       WideText(echo),
                                       static_cast<SQLINTEGER>(echo.size()), &length);
    return OdbcSucceeded(rc) && echo.substr(0, static_cast<size_t>(length)) == probe;
  }

  // Read in the connection's text form: the narrow call gets a Unicode
  // driver's name as UTF-16 bytes.
  std::string DatabaseProductName() {
    SQLSMALLINT length = 0;
    if (connection.textForm() == OdbcTextForm::Utf16) {
      SQLWCHAR name[64] = {};
      const SQLRETURN rc = SQLGetInfoW(connection.get(), SQL_DBMS_NAME, name, sizeof name, &length);
      if (!OdbcSucceeded(rc)) return {};
      return Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(name),
                                        std::min<size_t>(length / sizeof(SQLWCHAR), std::size(name) - 1)));
    }
    char name[64] = {};
    const SQLRETURN rc = SQLGetInfo(connection.get(), SQL_DBMS_NAME, name, sizeof name, &length);
    return OdbcSucceeded(rc) ? std::string(name) : std::string();
  }

  // A statement on a server waits for a lock another connection holds no
  // longer than the answer wait. A station cut off in the middle of a save
  // leaves its session holding what it wrote (the counter row) until the
  // server ends it; the saves of every other station would wait on it
  // without a word. A database file has its own lock wait.
  void BoundLockWait(const std::string& product) {
    const std::string milliseconds = std::to_string(serverAnswerWait * 1000);
    std::string statement;
    if (product == "PostgreSQL") {
      statement = "SET lock_timeout = " + milliseconds;
    } else if (product == "Microsoft SQL Server") {
      statement = "SET LOCK_TIMEOUT " + milliseconds;
    } else {
      return;
    }
    OdbcStatement(connection).ExecuteDirect(statement);
  }

  // Whether the driver found the connection gone. Some failures of a lost
  // connection carry only a general SQLSTATE.
  bool Dead() {
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN rc = SQLGetConnectAttr(connection.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    return OdbcSucceeded(rc) && dead == SQL_CD_TRUE;
  }

  void SetAutoCommit(bool on) {
    const auto value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    CheckOdbc(SQLSetConnectAttr(connection.get(), SQL_ATTR_AUTOCOMMIT,
                                 reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(value)), 0),
              connection, "switching automatic commit");
  }
};

TADOConnection::TADOConnection() = default;

TADOConnection::~TADOConnection() {
  Close();
  for (TADOQuery* query : std::vector<TADOQuery*>(queries_)) query->SetConnection(nullptr);
}

void TADOConnection::SetConnectionString(const std::string& connectionString) {
  if (connectionString == connectionString_) return;
  Close();
  connectionString_ = connectionString;
  mayWaitOnServer_ = FamilyOfDriver(OdbcAttribute(connectionString, "Driver")) != DriverFamily::Sqlite;
}

bool TADOConnection::Connected() const { return link_ != nullptr; }

void TADOConnection::SetConnected(bool connected) {
  if (connected) {
    Open();
  } else {
    Close();
  }
}

void TADOConnection::Open() { Connect(serverAnswerWait); }

void TADOConnection::Connect(int loginWaitSeconds) {
  if (link_) return;
  const std::string odbc =
      WithServerAnswerWait(WithSqliteLockWait(OdbcConnectionString(connectionString_)), serverAnswerWait);
  const ServerRequest request(mayWaitOnServer_);
  link_ = std::make_unique<Link>(odbc, loginWaitSeconds);
}

void TADOConnection::Close() {
  endedBy_ = nullptr;
  if (!link_) {
    // A transaction whose connection was lost has nothing left to roll back.
    inTransaction_ = false;
    return;
  }
  for (TADOQuery* query : std::vector<TADOQuery*>(queries_)) query->ConnectionClosing();
  const ServerRequest request(mayWaitOnServer_);
  if (inTransaction_) {
    // Closing abandons the work of an unfinished transaction.
    if (link_->sqlite)
      EndSqliteTransaction(false);
    else
      SQLEndTran(SQL_HANDLE_DBC, link_->connection.get(), SQL_ROLLBACK);
    inTransaction_ = false;
  }
  link_.reset();
}

const OdbcHandle& TADOConnection::Handle() {
  if (endedBy_) RaiseTransactionEnd();
  ConnectForUse();
  return link_->connection;
}

void TADOConnection::ConnectForUse() {
  if (link_) return;
  try {
    Open();
  } catch (const EADOError& error) {
    if (!IsConnectionLoss(error)) throw;
    throw Unreachable(error.what());
  }
}

bool TADOConnection::LostBy(const EADOError& error) const {
  return link_ && (IsConnectionLoss(error) || link_->Dead());
}

void TADOConnection::LoseTransaction(const std::string& cause) {
  if (inTransaction_) endedBy_ = std::make_exception_ptr(EConnectionLost(cause));
}

void TADOConnection::RaiseTransactionEnd() const {
  if (endedBy_) std::rethrow_exception(endedBy_);
  throw EConnectionLost("The connection of the transaction was closed");
}

EConnectionLost TADOConnection::LostInUse(const std::string& cause) {
  LoseTransaction(cause);
  return Unreachable(cause);
}

void TADOConnection::DropLostLink() {
  for (TADOQuery* query : queries_) query->compiled_.reset();
  link_.reset();
}

EConnectionLost TADOConnection::Unreachable(const std::string& cause) {
  if (const ConnectionLossNotice& notice = LossNotice()) notice(connectionString_, cause);
  return EConnectionLost(cause);
}

EDataHeld TADOConnection::HeldElsewhere(const std::string& cause) {
  if (inTransaction_ && link_) {
    // Rolled back now rather than at the caller's rollback after the box:
    // meanwhile it would hold what it wrote so far against the other
    // stations, and the server may end a session left idle in a transaction.
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, link_->connection.get(), SQL_ROLLBACK);
    try {
      CheckOdbc(rc, link_->connection, "rolling back");
      link_->SetAutoCommit(true);
    } catch (const EADOError& error) {
      // A connection lost meanwhile took the transaction with it.
      if (!LostBy(error)) throw;
      DropLostLink();
    }
  }
  if (inTransaction_) endedBy_ = std::make_exception_ptr(EDataHeld(cause));
  if (const DataHeldNotice& notice = HeldNotice()) notice(connectionString_, cause);
  return EDataHeld(cause);
}

void TADOConnection::Reach(const std::function<void()>& use) {
  const ServerRequest request(mayWaitOnServer_);
  // One wait for the whole use, however many connections it takes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(serverAnswerWait);
  // Nothing of a transaction that has not yet run a statement is on the
  // server: it may begin again on a new connection.
  const bool mayRunAgain = link_ != nullptr && !(inTransaction_ && transactionUsed_);
  std::optional<EADOError> lost = TryOnServer(use);
  if (!lost) return;
  const auto secondsLeft =
      std::chrono::duration_cast<std::chrono::seconds>(deadline - std::chrono::steady_clock::now()).count();
  if (!mayRunAgain || secondsLeft < 1) throw LostInUse(lost->what());
  try {
    Connect(static_cast<int>(secondsLeft));
    if (inTransaction_ && !link_->sqlite) link_->SetAutoCommit(false);
  } catch (const EADOError& error) {
    if (!IsConnectionLoss(error) && !LostBy(error)) throw;
    DropLostLink();
    throw LostInUse(error.what());
  }
  lost = TryOnServer(use);
  if (lost) throw LostInUse(lost->what());
}

std::optional<EADOError> TADOConnection::TryOnServer(const std::function<void()>& use) {
  try {
    use();
  } catch (const EADOError& error) {
    if (LostBy(error)) {
      DropLostLink();
      return error;
    }
    if (inTransaction_) transactionUsed_ = true;
    if (IsLockWaitOver(error)) throw HeldElsewhere(error.what());
    throw;
  }
  if (inTransaction_) transactionUsed_ = true;
  return std::nullopt;
}

int TADOConnection::BeginTrans() {
  if (inTransaction_) throw EADOError("The connection is already in a transaction");
  Handle();
  transactionUsed_ = false;
  endedBy_ = nullptr;
  if (link_->sqlite) {
    // A deferred SQLite transaction takes the write lock only at its first
    // write. Two stations that each read (the last document number) and then
    // write would each hold the lock the other waits for, until the lock wait
    // ran out for both. Taking the write lock at the start makes the second
    // station wait for the first, for the bounded lock wait at most; past it
    // the transaction does not begin and nothing is changed.
    ExecuteUnguarded("BEGIN IMMEDIATE");
  } else {
    Reach([this] { link_->SetAutoCommit(false); });
  }
  inTransaction_ = true;
  return 1;
}

void TADOConnection::CommitTrans() {
  if (inTransaction_) {
    if (const std::function<void()>* check = WriteGuard::CheckFor(connectionString_)) (*check)();
  }
  EndTransaction(true);
}

void TADOConnection::RollbackTrans() { EndTransaction(false); }

void TADOConnection::EndTransaction(bool commit) {
  if (!inTransaction_) throw EADOError("The connection has no transaction to end");
  if (endedBy_ || !link_) {
    // The server rolled the transaction back already.
    if (commit) RaiseTransactionEnd();
    inTransaction_ = false;
    endedBy_ = nullptr;
    return;
  }
  if (link_->sqlite) {
    EndSqliteTransaction(commit);
    return;
  }
  const ServerRequest request(mayWaitOnServer_);
  try {
    CheckOdbc(SQLEndTran(SQL_HANDLE_DBC, link_->connection.get(), commit ? SQL_COMMIT : SQL_ROLLBACK),
              link_->connection, commit ? "committing" : "rolling back");
  } catch (const EADOError& error) {
    if (!LostBy(error)) throw;
    DropLostLink();
    if (!commit) {
      inTransaction_ = false;  // what the rollback was to undo, the server undid
      return;
    }
    // Left open for the caller's rollback, as a refused commit is.
    LoseTransaction(error.what());
    throw Unreachable(error.what());
  }
  inTransaction_ = false;
  try {
    link_->SetAutoCommit(true);
  } catch (const EADOError& error) {
    // The transaction has ended; the next use opens a new connection.
    if (!LostBy(error)) throw;
    DropLostLink();
  }
}

void TADOConnection::EndSqliteTransaction(bool commit) {
  if (commit) {
    // A commit that fails (another station still reading past the lock
    // wait) leaves the transaction open, to be rolled back by the caller.
    ExecuteUnguarded("COMMIT");
    inTransaction_ = false;
    return;
  }
  inTransaction_ = false;
  try {
    ExecuteUnguarded("ROLLBACK");
  } catch (const EADOError&) {
    // SQLite ends a transaction itself after some failures (a full disk, an
    // I/O error); the ROLLBACK then finds none, and nothing of it remains.
  }
}

namespace {

bool BeginsOrEndsTransaction(const std::string& commandText) {
  const size_t start = commandText.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return false;
  const size_t end = commandText.find_first_of(" \t\r\n;", start);
  const std::string word = commandText.substr(start, end == std::string::npos ? std::string::npos : end - start);
  for (const char* keyword : {"BEGIN", "START", "COMMIT", "END", "ROLLBACK"})
    if (text::SameText(word, keyword)) return true;
  return false;
}

}  // namespace

int TADOConnection::Execute(const std::string& commandText) {
  if (BeginsOrEndsTransaction(commandText)) return ExecuteUnguarded(commandText);
  return RunChange([&] { return ExecuteUnguarded(commandText); });
}

int TADOConnection::RunChange(const std::function<int()>& change) {
  if (inTransaction_ || WriteGuard::CheckFor(connectionString_) == nullptr) return change();
  BeginTrans();
  try {
    const int rows = change();
    CommitTrans();
    return rows;
  } catch (...) {
    if (inTransaction_) RollbackTrans();
    throw;
  }
}

int TADOConnection::ExecuteUnguarded(const std::string& commandText) {
  int rows = -1;
  Reach([&] {
    OdbcStatement statement(Handle());
    statement.ExecuteDirect(commandText);
    rows = static_cast<int>(statement.RowsAffected());
  });
  return rows;
}

void TADOConnection::Attach(TADOQuery& query) {
  if (std::find(queries_.begin(), queries_.end(), &query) == queries_.end())
    queries_.push_back(&query);
}

void TADOConnection::Detach(TADOQuery& query) { std::erase(queries_, &query); }

}  // namespace ado
