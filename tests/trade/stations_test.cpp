// Several counter stations on one business database, each a process of its
// own, saving sales and purchases through the windows at the same time: no
// save stalls behind another station, no document is lost or numbered twice,
// and a save that cannot have the database within the lock wait is refused
// with the lock message and changes nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/ado/write_guard.h"
#include "shell/kind_check.h"
#include "platform/vcl/driver.h"
#include "tests/support/business_database.h"
#include "tests/support/table_rows.h"
#include "tests/support/trade_stations.h"
#include "tests/support/write_lock_holder.h"
#include "trade/instock.h"
#include "trade/mobile.h"
#include "trade/trade_forms.h"
#include "trade/trade_messages.h"

namespace trade_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StationsTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    folder_ = testsupport::NewTestFolder("veltorent_stations_");
  }
  void TearDown() override {
    connection.Close();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void Prepare(const std::string& connectionString) {
    testsupport::PrepareTradeStations(connection, connectionString, DatabaseKind(), folder_);
  }
  std::string Count(const std::string& sql) { return testsupport::QueryText(connection, sql); }

  ado::TADOConnection connection;
  std::filesystem::path folder_;
};

TEST_P(StationsTest, TwoStationsSaveSalesAndPurchasesAtOnceWithoutStallingLosingOrDoublingOne) {
  Prepare(ConnectionString());
  constexpr int kDocuments = 10;
  testsupport::TradeStation first(kDocuments);
  testsupport::TradeStation second(kDocuments);
  for (const testsupport::StationReport& report : {first.Finish(), second.Finish()}) {
    EXPECT_TRUE(report.ran) << report.failure;
    EXPECT_EQ(report.salesSaved, kDocuments);
    EXPECT_EQ(report.purchasesSaved, kDocuments);
    EXPECT_THAT(report.messages, IsEmpty());
    EXPECT_LT(report.slowestSaveSeconds, 5.0);  // a few seconds, even on a busy machine
  }
  for (const auto& [headers, lines] : {std::pair{"invoice", "invoice1"}, std::pair{"order0", "order1"}}) {
    SCOPED_TRACE(headers);
    const std::string all = std::to_string(2 * kDocuments);
    EXPECT_EQ(Count(std::string("select count(*) from ") + headers), all);
    EXPECT_EQ(Count(std::string("select count(distinct inv_no) from ") + headers), all);
    // Every document has its one line.
    EXPECT_EQ(Count(std::string("select count(distinct inv_no) from ") + lines + " where inv_no in (select inv_no from " +
                    headers + ")"),
              all);
    EXPECT_EQ(Count(std::string("select count(*) from ") + lines), all);
  }
}

// The message boxes shown, without the windows' questions.
std::vector<std::string> MessagesShown(vcl::TestDriver& driver) {
  std::vector<std::string> messages;
  for (const vcl::DialogRequest& box : driver.Dialogs())
    if (box.kind == vcl::DialogRequest::Kind::Message) messages.push_back(box.text);
  return messages;
}

// The window is here; each save is made while what `refuse` returns makes
// this station's saves fail: first the header's, then, the header saved once
// that is gone, a line's. Each refused save shows the one box `message`,
// keeps the number shown and writes nothing; `refused` looks at what refused it.
template <class Window, class Refusal>
void ExpectSavesRefused(vcl::TestDriver& driver, Window& window, const char* party,
                        const std::function<std::string()>& rows,
                        const std::function<std::unique_ptr<Refusal>()>& refuse, const std::string& message,
                        const std::function<void(Refusal&)>& refused) {
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.Edit2, party);
  driver.PressEnter();
  driver.Select(*window.ComboBox1, "30 ว.");
  const std::string before = rows();
  const std::string shownNumber = window.DBEdit2->Text();

  std::unique_ptr<Refusal> refusal = refuse();
  driver.ClearDialogs();
  driver.Click(*window.Button88);
  EXPECT_THAT(MessagesShown(driver), ElementsAre(message));
  EXPECT_EQ(window.DBEdit2->Text(), shownNumber);
  EXPECT_FALSE(window.BitBtn1->Visible());
  refused(*refusal);
  EXPECT_EQ(rows(), before);

  refusal.reset();
  driver.ClearDialogs();
  driver.Click(*window.Button88);
  ASSERT_TRUE(window.BitBtn1->Visible()) << ::testing::PrintToString(driver.DialogTexts());
  const std::string withHeader = rows();
  driver.Click(*window.BitBtn1);
  driver.Type(*window.MaskEdit1, testsupport::kStationProduct);
  driver.PressEnter();
  driver.Type(*window.Edit5, "1");
  driver.Type(*window.Edit10, "100");
  refusal = refuse();
  driver.ClearDialogs();
  driver.Click(*window.Button2);
  EXPECT_THAT(MessagesShown(driver), ElementsAre(message));
  refused(*refusal);
  EXPECT_EQ(rows(), withHeader);
}

// The other station holds the write lock longer than this station waits for it.
template <class Window>
void ExpectSavesRefusedWhileLocked(vcl::TestDriver& driver, Window& window, const char* party,
                                   const std::string& connectionString, const std::function<std::string()>& rows) {
  ExpectSavesRefused<Window, testsupport::WriteLockHolder>(
      driver, window, party, rows,
      [&] {
        return std::make_unique<testsupport::WriteLockHolder>(connectionString, std::chrono::milliseconds(1500),
                                                              "update keldasys set pack = pack");
      },
      trade::kLockedMessage, [](testsupport::WriteLockHolder& other) { EXPECT_TRUE(other.Committed()); });
}

TEST_P(StationsTest, ASaveThatCannotHaveTheDatabaseWithinTheLockWaitIsRefusedAndChangesNothing) {
  if (IsPostgreSQL()) GTEST_SKIP() << "only an SQLite file is locked whole";
  // The shop's connection string may set the wait; a short one keeps the test short.
  Prepare(ConnectionString() + "Timeout=200;");
  vcl::TestDriver driver;
  trade::RegisterTradeForms(driver.App());
  const std::function<std::string()> rows = [&] {
    return Count("select count(*) from invoice") + "/" + Count("select count(*) from invoice1") + "/" +
           Count("select count(*) from order0") + "/" + Count("select count(*) from order1");
  };
  {
    SCOPED_TRACE("sale");
    DocumentKind = 1;
    ExpectSavesRefusedWhileLocked(driver, driver.Open<Tmobile>(), testsupport::kStationCustomer, ConnectionString(),
                                  rows);
  }
  {
    SCOPED_TRACE("purchase");
    DocumentKind = 3;
    ExpectSavesRefusedWhileLocked(driver, driver.Open<Tinstock>(), testsupport::kStationSupplier, ConnectionString(),
                                  rows);
  }
}

// A station left running while the shop moved to another database kind:
// its saves are refused, and the clerk reads why in one box - the cause's,
// not followed by the window's "another user is locking the data" box -
// whether the header or a line is being saved. Nothing is written.
TEST_P(StationsTest, ASaveRefusedBecauseTheDatabaseKindChangedShowsOnlyTheCause) {
  Prepare(ConnectionString());
  vcl::TestDriver driver;
  trade::RegisterTradeForms(driver.App());
  const std::filesystem::path kindFile = folder_ / "App_Database.txt";
  {
    std::ofstream kind(kindFile);
    kind << "4\r\n";
  }
  const std::string cause = shell::DatabaseKindChanged(kindFile.string(), "3", "4");
  const auto refusingSaves = [&] {
    return std::make_unique<ado::WriteGuard>(ConnectionString(),
                                             shell::UnchangedDatabaseKindCheck(kindFile.string(), "3"));
  };
  const std::function<std::string()> rows = [&] {
    return Count("select count(*) from invoice") + "/" + Count("select count(*) from invoice1");
  };
  DocumentKind = 1;
  ExpectSavesRefused<Tmobile, ado::WriteGuard>(driver, driver.Open<Tmobile>(), testsupport::kStationCustomer, rows,
                                               refusingSaves, cause, [](ado::WriteGuard&) {});
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(StationsTest);

}  // namespace
}  // namespace trade_test
