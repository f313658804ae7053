// While a request waits on the database server the program shows it is at
// work: the wait notice is told once when a request begins and once when it
// has ended, whether it succeeded, was refused or found the server gone. A
// database file answers at once and is not told of.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_error.h"
#include "platform/ado/ado_query.h"
#include "platform/ado/connection_string.h"
#include "tests/support/business_database.h"
#include "tests/support/tcp_relay.h"

namespace ado {
namespace {

using Told = std::vector<std::string>;

// Both notices write into the one list told, so a test can check their order against each other as
// well as their number. On PostgreSQL the connection runs through a relay, which lets a test cut
// it while the server keeps running.
class ServerWaitNoticeTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    Execute("create table stock (pro_no varchar(10), qty integer)");
    std::string connectionString = ConnectionString();
    if (IsPostgreSQL()) {
      relay.emplace(std::stoi(OdbcAttribute(ConnectionString(), "Port")));
      connectionString = WithOdbcAttribute(connectionString, "Port", std::to_string(relay->Port()));
    }
    connection.SetConnectionString(connectionString);
    // The setters return the notice they replace, which TearDown puts back. The new ones capture
    // this fixture, so they must not stay set after it is gone.
    previousWait = SetServerWaitNotice([this](bool waiting) { told.push_back(waiting ? "wait" : "done"); });
    previousLoss = SetConnectionLossNotice([this](const std::string&, const std::string&) { told.push_back("box"); });
    listening = true;
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp. Without the flag it would then set the empty
    // previous notices over those in force.
    if (!listening) return;
    SetServerWaitNotice(previousWait);
    SetConnectionLossNotice(previousLoss);
  }

  // Opens the connection first if it is closed. The rows are dropped with the local query, since
  // the tests look just at the notices.
  void Query(const std::string& sql) {
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add(sql);
    query.Open();
  }

  // Declared before the connection, so it is destroyed after it and the connection can still close
  // through it. It stays empty for a database file.
  std::optional<testsupport::TcpRelay> relay;
  TADOConnection connection;
  Told told;
  bool listening = false;
  ServerWaitNotice previousWait;
  ConnectionLossNotice previousLoss;
};

// The requests share one connection and depend on their order: the first finds it closed, the
// commit needs the transaction begun before it, and the last opens what the one before closed.
// Opening with a query involves both connecting and selecting, yet must give a single pair.
TEST_P(ServerWaitNoticeTest, EachRequestIsToldAtItsStartAndItsEndHoweverItEnds) {
  struct Request {
    const char* what;
    std::function<void()> run;
    Told onServer;  // on a file: nothing
  };
  const Told once = {"wait", "done"};
  const std::vector<Request> requests = {
      {"opening the connection with a query", [this] { Query("select count(*) from stock"); }, once},
      {"a query", [this] { Query("select count(*) from stock"); }, once},
      {"a change", [this] { connection.Execute("insert into stock values ('P1', 1)"); }, once},
      {"a statement the database refuses",
       [this] { EXPECT_THROW(connection.Execute("insert into nowhere values (1)"), EADOError); }, once},
      {"a transaction's beginning", [this] { connection.BeginTrans(); }, once},
      {"a change in it", [this] { connection.Execute("insert into stock values ('P2', 1)"); }, once},
      {"its commit", [this] { connection.CommitTrans(); }, once},
      {"closing", [this] { connection.Close(); }, once},
      {"opening", [this] { connection.Open(); }, once},
  };
  for (const Request& request : requests) {
    SCOPED_TRACE(request.what);
    // Cleared for each request, so a notice left over from the one before cannot hide a missing
    // one.
    told.clear();
    request.run();
    EXPECT_EQ(told, IsPostgreSQL() ? request.onServer : Told{});
  }
}

// The first request fails on a connection that was open, the second while trying to open one
// again. In both the box comes between wait and done, so the wait is still on while the box is
// told.
TEST_P(ServerWaitNoticeTest, AServerThatCannotBeReachedEndsTheWaitAfterItsBox) {
  if (!IsPostgreSQL()) GTEST_SKIP() << "a database file is never out of reach";
  connection.Open();
  relay->Cut();
  const std::vector<std::pair<const char*, std::function<void()>>> requests = {
      {"a connection the server dropped", [this] { connection.Execute("insert into stock values ('P1', 1)"); }},
      {"a connection that cannot be opened", [this] { Query("select count(*) from stock"); }},
  };
  for (const auto& [what, run] : requests) {
    SCOPED_TRACE(what);
    told.clear();
    EXPECT_THROW(run(), EConnectionLost);
    EXPECT_EQ(told, (Told{"wait", "box", "done"}));
  }
  // The same connection object is used again after the loss: the query reconnects it through the
  // restored relay, and no box is told.
  relay->Restore();
  told.clear();
  Query("select count(*) from stock");
  EXPECT_EQ(told, (Told{"wait", "done"}));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ServerWaitNoticeTest);

}  // namespace
}  // namespace ado
