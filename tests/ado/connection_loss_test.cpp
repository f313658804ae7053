// A server that restarts or a network that fails under an open connection:
// the next use opens the connection again, a transaction it cut is not
// half-kept, and a server that cannot be reached is told once and ends
// within the wait. A server matter, so PostgreSQL only.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_error.h"
#include "platform/ado/ado_query.h"
#include "platform/ado/connection_string.h"
#include "tests/support/business_database.h"
#include "tests/support/tcp_relay.h"

namespace ado {
namespace {

// The connection under test reaches the server through a TCP relay, so a test can cut or silence
// its link. The fixture's own Execute, already used before the relay exists, does not pass through
// it and keeps working meanwhile.
class ConnectionLossTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be noticed here
    // before the database is used.
    if (IsSkipped()) return;
    if (!IsPostgreSQL()) GTEST_SKIP() << "a database file has no connection to lose";
    Execute("create table stock (pro_no varchar(10), qty integer)");
    relay.emplace(std::stoi(OdbcAttribute(ConnectionString(), "Port")));
    // Only the port differs from the direct string, which lets a notice be recognised by the
    // relay's port.
    connection.SetConnectionString(WithOdbcAttribute(ConnectionString(), "Port", std::to_string(relay->Port())));
    // Each notice is kept as "port: cause". The hook replaced here is remembered for TearDown.
    previous = SetConnectionLossNotice([this](const std::string& connectionString, const std::string& cause) {
      notices.push_back(OdbcAttribute(connectionString, "Port") + ": " + cause);
    });
  }
  void TearDown() override {
    // The hook captures this fixture and must be gone before the fixture is. Without a relay SetUp
    // ended early, and previous holds nothing to put back.
    if (relay) SetConnectionLossNotice(previous);
  }

  // The server ends the connection's session, as at its restart.
  void EndSessionFromTheServer() {
    // Asked through the connection under test, so the number is that of the session to be ended.
    TADOQuery pid;
    pid.SetConnection(&connection);
    pid.SQL().Add("select pg_backend_pid()");
    pid.Open();
    // The second argument lets the server wait up to 5000 ms for the session to end, so that the
    // next use meets a dead session and not a dying one.
    Execute("select pg_terminate_backend(" + pid.Fields()[0]->AsString() + ", 5000)");
  }

  int Rows() {
    TADOQuery count;
    count.SetConnection(&connection);
    count.SQL().Add("select count(*) from stock");
    count.Open();
    return static_cast<int>(count.Fields()[0]->AsInteger());
  }

  void Insert(const std::string& product) { connection.Execute("insert into stock values ('" + product + "', 1)"); }

  void InsertWithParameters(const std::string& product) {
    TADOQuery insert;
    insert.SetConnection(&connection);
    insert.SQL().Add("insert into stock values (:product, :qty)");
    insert.ParamByName("product").SetAsString(product);
    insert.ParamByName("qty").SetAsInteger(1);
    insert.ExecSQL();
  }

  std::optional<testsupport::TcpRelay> relay;
  TADOConnection connection;
  std::vector<std::string> notices;
  ConnectionLossNotice previous;
};

// Outside a transaction no earlier work is lost with the session, so each of these uses opens the
// connection again without an exception or a notice.
TEST_P(ConnectionLossTest, AConnectionTheServerEndedIsOpenedAgainAtItsNextUse) {
  Insert("P1");
  struct Use {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<Use> uses = {
      {"a change", [this] { Insert("P2"); }},
      {"a query", [this] { EXPECT_EQ(Rows(), 1); }},
      {"a transaction's first statement",
       [this] {
         connection.BeginTrans();
         Insert("P2");
         connection.CommitTrans();
       }},
  };
  for (const Use& use : uses) {
    SCOPED_TRACE(use.what);
    // Brings the table back to the single row P1, so the query can expect 1 whichever use ran
    // before it.
    Execute("delete from stock where pro_no = 'P2'");
    EndSessionFromTheServer();
    use.run();
  }
  // P1 from the start and the P2 of the last use, which no further round deletes.
  EXPECT_EQ(Rows(), 2);
  EXPECT_TRUE(notices.empty());
}

// A new session cannot continue the old one's transaction, so the statements after the loss and
// the commit all fail. The transaction still counts as open until the caller rolls it back, which
// keeps later statements from being committed on their own.
TEST_P(ConnectionLossTest, ATransactionWhoseConnectionDiedIsLostWholeAndSaidOnce) {
  connection.BeginTrans();
  Insert("P1");
  EndSessionFromTheServer();
  EXPECT_THROW(Insert("P2"), EConnectionLost);
  EXPECT_THROW(Insert("P3"), EConnectionLost);
  EXPECT_THROW(connection.CommitTrans(), EConnectionLost);
  EXPECT_TRUE(connection.InTransaction());
  connection.RollbackTrans();
  EXPECT_FALSE(connection.InTransaction());
  // Three calls have thrown by now, but only the first of them gave a notice.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(std::to_string(relay->Port()) + ": "), std::string::npos);
  EXPECT_EQ(Rows(), 0) << "nothing of the transaction is kept";
  connection.BeginTrans();
  Insert("P4");
  connection.CommitTrans();
  EXPECT_EQ(Rows(), 1);
}

// Outside a transaction each failed use gives its own notice: the insert, the query and BeginTrans
// make three. A BeginTrans that fails leaves no transaction open, so there is nothing to roll
// back.
TEST_P(ConnectionLossTest, AServerThatCannotBeReachedIsSaidAtEachUseAndTheUseAfterItsReturnWorks) {
  Insert("P1");
  relay->Cut();
  EXPECT_THROW(Insert("P2"), EConnectionLost);
  EXPECT_THROW(Rows(), EConnectionLost);
  EXPECT_THROW(connection.BeginTrans(), EConnectionLost);
  EXPECT_FALSE(connection.InTransaction());
  EXPECT_EQ(notices.size(), 3u);
  relay->Restore();
  Insert("P3");
  // P1 and P3: the P2 refused during the outage is not sent later.
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(notices.size(), 3u);
}

TEST_P(ConnectionLossTest, AServerThatDoesNotAnswerIsGivenUpWithinTheWait) {
  // The wait holds beyond this connection, so the old value is read first and put back after the
  // measured call.
  const int wait = ServerAnswerWait();
  SetServerAnswerWait(2);
  Insert("P1");
  // The open link is ended before the silence, so the time measured is that of opening a new
  // connection to a server that does not answer.
  relay->Cut();
  relay->Silence();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(Insert("P2"), EConnectionLost);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  SetServerAnswerWait(wait);
  EXPECT_LT(seconds, 2 + 3.0) << "one wait for the new connection, with room for a loaded machine";
  EXPECT_EQ(notices.size(), 1u);
  relay->Restore();
  EXPECT_EQ(Rows(), 1);
}

// Here the open link itself goes silent, so the hung request uses up part of the wait and opening
// again may take only the rest. With a wait of 6 s and the link ended after 4.2 s, about 1.8 s
// remain.
TEST_P(ConnectionLossTest, ALinkThatGoesSilentIsGivenUpWithinOneWaitForTheRequestAndTheConnectionOpenedAgain) {
  const int wait = ServerAnswerWait();
  SetServerAnswerWait(6);
  Insert("P1");
  relay->Silence();
  // The station's keepalive probes give the hung request up late in the
  // wait; the connection opened again then finds the server as silent.
  std::thread probesGiveUp([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(4200));
    relay->EndRelayed();
  });
  const auto start = std::chrono::steady_clock::now();
  // An ASSERT here could return before the join below, and destroying a thread that is still
  // joinable ends the process.
  EXPECT_THROW(Insert("P2"), EConnectionLost);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  probesGiveUp.join();
  SetServerAnswerWait(wait);
  // A connection opened again with a wait of its own would end at 10.2 s.
  EXPECT_LT(seconds, 6 * 1.5) << "one wait for the whole use, with room for a loaded machine";
  EXPECT_EQ(notices.size(), 1u);
  relay->Restore();
  EXPECT_EQ(Rows(), 1);
}

TEST_P(ConnectionLossTest, TheNoticeNamesTheDriversCauseOnceWithoutItsIndentsOrItsOwnNotes) {
  struct Use {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<Use> uses = {
      {"a change", [this] { Insert("P2"); }},
      {"a query", [this] { Rows(); }},
      {"a change with parameters in a transaction",
       [this] {
         connection.BeginTrans();
         InsertWithParameters("P2");
         relay->Cut();
         InsertWithParameters("P3");
       }},
  };
  for (const Use& use : uses) {
    SCOPED_TRACE(use.what);
    // The server has to be within reach again for P1, whose insert makes sure there is an open
    // link for the cut to end.
    relay->Restore();
    if (connection.InTransaction()) connection.RollbackTrans();
    Insert("P1");
    relay->Cut();
    notices.clear();
    EXPECT_THROW(use.run(), EConnectionLost);
    ASSERT_EQ(notices.size(), 1u);
    // The first ": " ends the port number: in "40001: text" it is found at 5, and the cause starts
    // at 7.
    const std::string cause = notices[0].substr(notices[0].find(": ") + 2);
    EXPECT_FALSE(cause.empty());
    std::istringstream lines(cause);
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
      // Must stop the test, because front() and back() below need at least one character.
      ASSERT_FALSE(line.empty()) << cause;
      // The set refuses a line it already holds, so second is false for a cause that is repeated.
      EXPECT_TRUE(seen.insert(line).second) << "said twice: " << line;
      EXPECT_EQ(line.find('\t'), std::string::npos) << cause;
      EXPECT_NE(line.front(), ' ') << cause;
      EXPECT_EQ(line.find("Error while"), std::string::npos) << cause;
      EXPECT_NE(line.back(), ';') << cause;
    }
  }
  if (connection.InTransaction()) connection.RollbackTrans();
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ConnectionLossTest);

}  // namespace
}  // namespace ado
