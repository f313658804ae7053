#include "platform/ado/ado_connection.h"

#include <algorithm>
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

  explicit Link(std::string odbcConnectionString) {
    // Connection strings go as UTF-8, right for the drivers that take UTF-8
    // (the SQLite driver, which may be given a Thai file path); a Unicode
    // driver gets them converted by the driver manager, exact for ASCII.
    SQLSMALLINT outLength = 0;
    // A driver that cannot bound its login (a file's) keeps its own way.
    SQLSetConnectAttr(connection.get(), SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(serverAnswerWait)), 0);
    CheckOdbc(SQLDriverConnect(connection.get(), nullptr,
                               reinterpret_cast<SQLCHAR*>(odbcConnectionString.data()),
                               static_cast<SQLSMALLINT>(odbcConnectionString.size()), nullptr, 0,
                               &outLength, SQL_DRIVER_NOPROMPT),
              connection, "connecting");
    connected = true;
    if (TakesUtf16Text()) connection.setTextForm(OdbcTextForm::Utf16);
    sqlite = DatabaseProductName() == "SQLite";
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

  std::string DatabaseProductName() {
    char name[64] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetInfo(connection.get(), SQL_DBMS_NAME, name, sizeof name, &length);
    return OdbcSucceeded(rc) ? std::string(name) : std::string();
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

void TADOConnection::Open() {
  if (link_) return;
  const std::string odbc =
      WithServerAnswerWait(WithSqliteLockWait(OdbcConnectionString(connectionString_)), serverAnswerWait);
  const ServerRequest request(mayWaitOnServer_);
  link_ = std::make_unique<Link>(odbc);
}

void TADOConnection::Close() {
  if (!link_) {
    // A transaction whose connection was lost has nothing left to roll back.
    inTransaction_ = false;
    transactionLost_ = false;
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
  if (transactionLost_) throw EConnectionLost(lossCause_);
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
  if (!inTransaction_) return;
  transactionLost_ = true;
  lossCause_ = cause;
}

void TADOConnection::DropLostLink() {
  for (TADOQuery* query : queries_) query->compiled_.reset();
  link_.reset();
}

EConnectionLost TADOConnection::Unreachable(const std::string& cause) {
  if (const ConnectionLossNotice& notice = LossNotice()) notice(connectionString_, cause);
  return EConnectionLost(cause);
}

void TADOConnection::Reach(const std::function<void()>& use) {
  const ServerRequest request(mayWaitOnServer_);
  const auto ranOnServer = [this] {
    if (inTransaction_) transactionUsed_ = true;
  };
  const bool connected = link_ != nullptr;
  // Nothing of a transaction that has not yet run a statement is on the
  // server: it may begin again on a new connection.
  const bool mayRunAgain = connected && !(inTransaction_ && transactionUsed_);
  try {
    use();
    ranOnServer();
    return;
  } catch (const EADOError& error) {
    if (!LostBy(error)) {
      ranOnServer();
      throw;
    }
    DropLostLink();
    if (!mayRunAgain) {
      LoseTransaction(error.what());
      throw Unreachable(error.what());
    }
  }
  try {
    ConnectForUse();
    if (inTransaction_ && !link_->sqlite) link_->SetAutoCommit(false);
    use();
    ranOnServer();
  } catch (const EConnectionLost& lost) {
    LoseTransaction(lost.what());
    throw;
  } catch (const EADOError& error) {
    if (!LostBy(error)) throw;
    DropLostLink();
    LoseTransaction(error.what());
    throw Unreachable(error.what());
  }
}

int TADOConnection::BeginTrans() {
  if (inTransaction_) throw EADOError("The connection is already in a transaction");
  Handle();
  transactionUsed_ = false;
  transactionLost_ = false;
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
  if (transactionLost_ || !link_) {
    // The server rolled the transaction back when its connection died.
    if (commit) throw EConnectionLost(lossCause_);
    inTransaction_ = false;
    transactionLost_ = false;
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
