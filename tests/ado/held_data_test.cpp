// A station cut off in the middle of a save leaves its server session in a
// transaction holding what it wrote (the counter row). Another station's
// statement on that data waits no longer than the answer wait: it is then
// refused, said once, its transaction rolled back on the server at once so
// that it holds nothing while the box is read, and nothing of it is kept.
// Once the server has ended the cut station's session, the same work
// stores. A server matter, so PostgreSQL only.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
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

using Clock = std::chrono::steady_clock;

// Long enough that the refusal comes well before the server ends the cut
// station's session on a loaded machine.
constexpr int kLockWaitSeconds = 1;
constexpr int kIdleTransactionLimitMs = 4000;

class HeldDataTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    if (!IsPostgreSQL()) GTEST_SKIP() << "an SQLite file has a lock wait of its own";
    Execute("create table que (que_id integer, n integer)");
    Execute("insert into que values (1, 0)");
    Execute("insert into que values (2, 0)");
    Execute("create table stock (pro_no varchar(10))");
    wait = ServerAnswerWait();
    SetServerAnswerWait(kLockWaitSeconds);
    previous = SetDataHeldNotice([this](const std::string& connectionString, const std::string& cause) {
      notices.push_back(cause);
      stateUnderTheBox = Text("select state from pg_stat_activity where pid = " + stationPid);
      EXPECT_EQ(connectionString, station.ConnectionString());
    });
    relay.emplace(std::stoi(OdbcAttribute(ConnectionString(), "Port")));
    cutStation.SetConnectionString(WithOdbcAttribute(ConnectionString(), "Port", std::to_string(relay->Port())));
    station.SetConnectionString(ConnectionString());
    observer.SetConnectionString(ConnectionString());
    stationPid = Text("select pg_backend_pid()", station);
  }
  void TearDown() override {
    if (!relay) return;
    // The cut station's connection ends, as its own keepalive probes would
    // end it on a network (on loopback they are answered).
    relay->Cut();
    SetDataHeldNotice(previous);
    SetServerAnswerWait(wait);
  }

  std::string Text(const std::string& sql) { return Text(sql, observer); }
  static std::string Text(const std::string& sql, TADOConnection& connection) {
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add(sql);
    query.Open();
    return query.Eof() ? std::string() : query.Fields()[0]->AsString();
  }

  // The cut station takes the counter row in its save, and its network goes
  // silent; the server ends its session after the limit on a transaction
  // left idle.
  void CutStationHoldsTheCounterRow() {
    cutStation.Execute("set idle_in_transaction_session_timeout = " + std::to_string(kIdleTransactionLimitMs));
    cutPid = Text("select pg_backend_pid()", cutStation);
    cutStation.BeginTrans();
    cutStation.Execute("update que set n = n + 1 where que_id = 1");
    relay->Silence();
  }

  void AwaitTheServerEndingTheCutSession() {
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    while (!Text("select pid from pg_stat_activity where pid = " + cutPid).empty()) {
      ASSERT_LT(Clock::now(), giveUp) << "the server never ended the session left idle in a transaction";
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // The station's save: a stock row, its own row of que, then the counter row.
  void Save() {
    station.BeginTrans();
    station.Execute("insert into stock values ('P1')");
    station.Execute("update que set n = n + 1 where que_id = 2");
    station.Execute("update que set n = n + 1 where que_id = 1");
    station.CommitTrans();
  }

  std::optional<testsupport::TcpRelay> relay;
  TADOConnection cutStation;
  TADOConnection station;
  TADOConnection observer;
  std::string cutPid;
  std::string stationPid;
  std::vector<std::string> notices;
  std::string stateUnderTheBox;
  DataHeldNotice previous;
  int wait = 0;
};

TEST_P(HeldDataTest, ASaveOnTheRowACutStationHoldsIsRefusedWithinTheWaitAndStoresOnceTheServerEndsThatSession) {
  CutStationHoldsTheCounterRow();
  const auto start = Clock::now();
  try {
    Save();
    FAIL() << "the save went through a held row";
  } catch (const EDataHeld& refused) {
    EXPECT_STREQ(refused.what(), "ERROR: canceling statement due to lock timeout") << "the driver's cause, once";
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GE(seconds, kLockWaitSeconds * 0.9);
  EXPECT_LT(seconds, kLockWaitSeconds + 3.0) << "one lock wait, with room for a loaded machine";
  EXPECT_EQ(stateUnderTheBox, "idle") << "the refused transaction was rolled back before the box";
  ASSERT_TRUE(station.InTransaction()) << "only the caller's rollback ends it";
  EXPECT_THROW(station.Execute("insert into stock values ('P2')"), EDataHeld);
  EXPECT_THROW(station.CommitTrans(), EDataHeld);
  station.RollbackTrans();
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(Text("select count(*) from stock"), "0");
  EXPECT_EQ(Text("select n from que where que_id = 2"), "0");

  AwaitTheServerEndingTheCutSession();
  Save();
  EXPECT_EQ(Text("select count(*) from stock"), "1");
  EXPECT_EQ(Text("select n from que where que_id = 1"), "1") << "the cut station's change was rolled back";
  EXPECT_EQ(notices.size(), 1u);
}

TEST_P(HeldDataTest, AChangeOutsideATransactionIsRefusedTheSameWayAndTheConnectionGoesOn) {
  CutStationHoldsTheCounterRow();
  EXPECT_THROW(station.Execute("update que set n = 5 where que_id = 1"), EDataHeld);
  EXPECT_FALSE(station.InTransaction());
  EXPECT_EQ(notices.size(), 1u);
  station.Execute("update que set n = 5 where que_id = 2");
  EXPECT_EQ(Text("select n from que where que_id = 2"), "5");
  AwaitTheServerEndingTheCutSession();
  station.Execute("update que set n = 5 where que_id = 1");
  EXPECT_EQ(Text("select n from que where que_id = 1"), "5");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(HeldDataTest);

}  // namespace
}  // namespace ado
