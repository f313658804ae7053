// Numbering a new document while another station keeps saving documents of
// the same series: the save waits for the counter row and takes the number
// after the other station's, instead of working out a number the other
// station is saving meanwhile and giving up after a few collisions.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "tests/support/business_database.h"
#include "tests/support/business_tables_test.h"
#include "tests/support/forked_process.h"
#include "tests/support/table_rows.h"
#include "trade/trade_kind.h"
#include "trade/trade_numbering.h"

namespace trade_test {
namespace {

constexpr char kSeries[] = "INVN1";
constexpr int kOtherStationSaves = 3;

class NumberingLockTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    testsupport::OpenInstalledBusinessDatabase(connection, ConnectionString(), DatabaseKind());
  }
  void TearDown() override { connection.Close(); }

  ado::TADOConnection connection;
};

// Another station that saves documents of the series one after the other,
// each in a transaction that takes the counter row, numbers after the
// highest number, and holds on for a while before it commits. Tells the
// pipe once its first document is written and not yet committed.
int SaveBackToBack(const std::string& connectionString, int output) {
  const trade::TradeKind& kind = trade::TradeKindOf(1);
  ado::TADOConnection station;
  station.SetConnectionString(connectionString);
  for (int n = 0; n < kOtherStationSaves; ++n) {
    station.BeginTrans();
    station.Execute(std::string("update que set ") + kind.counterColumn + " = " + kind.counterColumn +
                    " where que_id = 1");
    const std::string last = testsupport::QueryText(
        station, std::string("select max(inv_no) from ") + kind.headerTable + " where inv_no like 'INVN1%'");
    const std::string number = *trade::TradeNumbering::NumberAfter(kSeries, last, "000001");
    station.Execute(std::string("insert into ") + kind.headerTable + " (inv_no) values ('" + number + "')");
    if (n == 0) {
      const char begun = 1;
      if (::write(output, &begun, 1) != 1) return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    station.CommitTrans();
  }
  return 0;
}

TEST_P(NumberingLockTest, ASaveWaitsForTheStationThatHoldsTheCounterAndTakesTheNumberAfterIts) {
  const std::string connectionString = ConnectionString();
  testsupport::ForkedProcess other([&](int output) { return SaveBackToBack(connectionString, output); });
  char begun = 0;
  ASSERT_EQ(::read(other.Output(), &begun, 1), 1) << other.Failure();

  trade::TradeNumbering numbering(connection, trade::TradeKindOf(1), DatabaseKind());
  trade::TradeHeader header;
  header.cust_no = "C001";
  header.due_date = "10/01/2567";
  EXPECT_EQ(numbering.SaveNewHeader(kSeries, "000001", header), trade::TradeNumbering::NewHeaderResult::Saved);
  EXPECT_TRUE(other.Succeeded()) << other.Failure();
  // Which saves come before this one is up to the database's lock; none is
  // lost and no number is skipped.
  const std::vector<std::string> numbers =
      testsupport::QueryColumn(connection, "select inv_no from invoice order by inv_no");
  EXPECT_EQ(numbers, (std::vector<std::string>{"INVN1000001", "INVN1000002", "INVN1000003", "INVN1000004"}));
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), header.inv_no), numbers.end()) << header.inv_no;
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(NumberingLockTest);

}  // namespace
}  // namespace trade_test
