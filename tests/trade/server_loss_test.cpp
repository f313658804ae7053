// A sale saved while the shop's server restarts: one box names the server,
// nothing is stored, the sale stays on screen, and the same save once the
// server is back stores it under the next number. A sale saved while a
// station cut off in the middle of its save holds the counter row: one box
// after the wait says another station's unfinished work holds the data,
// nothing is stored, and the same save stores once the server has ended
// that station's session. PostgreSQL only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "common/globals.h"
#include "common/server_unreachable.h"
#include "common/server_wait_cursor.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/ado/connection_string.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/observer.h"
#include "tests/support/table_rows.h"
#include "tests/support/tcp_relay.h"
#include "tests/trade/mobile_window.h"

namespace trade_test {
namespace {

using ::testing::HasSubstr;

class ServerLossWindowTest : public MobileWindowTest {
 protected:
  void SetUp() override {
    MobileWindowTest::SetUp();
    if (IsSkipped()) return;
    if (!IsPostgreSQL()) GTEST_SKIP() << "a database file has no server to lose";
    relay.emplace(std::stoi(ado::OdbcAttribute(ConnectionString(), "Port")));
    BusinessConnectionString = ado::WithOdbcAttribute(ConnectionString(), "Port", std::to_string(relay->Port()));
    ShowServerUnreachableBoxes();
    ShowHourGlassWhileServerAnswers();
    answerWait = ado::ServerAnswerWait();
  }
  void TearDown() override {
    ado::SetServerAnswerWait(answerWait);
    ado::SetConnectionLossNotice(nullptr);
    ado::SetDataHeldNotice(nullptr);
    ado::SetServerWaitNotice(nullptr);
    MobileWindowTest::TearDown();
  }

  // The window with one sale saved, and a second one on screen.
  Tmobile& SecondSaleOnScreen() {
    Tmobile& window = OpenWindow(1);
    SaveNewDocument(window);
    EXPECT_EQ(Headers("invoice").size(), 1u);
    StartNewDocument(driver, window, kCustomer);
    driver.Select(*window.ComboBox1, "1 ด.");
    driver.Type(*window.DBEdit3, "PO-9");
    return window;
  }

  // Saving it shows one box, which says each of `said`; nothing is stored
  // and the sale stays on screen.
  void ExpectSaveRefusedInOneBox(Tmobile& window, const std::vector<std::string>& said) {
    driver.ClearDialogs();
    driver.Click(*window.Button88);
    ASSERT_EQ(driver.DialogTexts().size(), 1u) << ::testing::PrintToString(driver.DialogTexts());
    for (const std::string& words : said) EXPECT_THAT(driver.DialogTexts()[0], HasSubstr(words));
    EXPECT_EQ(Headers("invoice").size(), 1u) << "nothing stored";
    EXPECT_EQ(window.ComboBox1->Text(), "1 ด.");
    EXPECT_EQ(window.DBEdit3->Text(), "PO-9");
  }

  // The same save again stores it, without a box, under the next number.
  void ExpectSameSaveStored(Tmobile& window) {
    driver.ClearDialogs();
    driver.Click(*window.Button88);
    EXPECT_TRUE(driver.DialogTexts().empty()) << ::testing::PrintToString(driver.DialogTexts());
    const std::vector<trade::TradeHeader> headers = Headers("invoice");
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[1].inv_no, "INVN1000002");
    EXPECT_EQ(headers[1].cust_no, kCustomer);
    EXPECT_EQ(headers[1].cust_cre, "1 ด.");
    EXPECT_EQ(headers[1].ref_order, "PO-9");
  }

  std::string ServerPlace() const {
    return "เซิร์ฟเวอร์ฐานข้อมูล 127.0.0.1:" + std::to_string(relay->Port()) + " ฐานข้อมูล \"veltorent_test\"";
  }

  std::optional<testsupport::TcpRelay> relay;
  int answerWait = 0;
};

TEST_P(ServerLossWindowTest, ASaveWhileTheServerIsAwayIsSaidOnceAndTheSameSaveWorksWhenItIsBack) {
  Tmobile& window = SecondSaleOnScreen();
  relay->Cut();
  ExpectSaveRefusedInOneBox(window, {"ติดต่อ" + ServerPlace() + " ไม่ได้ในขณะนี้"});
  relay->Restore();
  ExpectSameSaveStored(window);
}

TEST_P(ServerLossWindowTest, ASaveBehindAStationCutOffInItsSaveIsRefusedInOneBoxAndStoresOnceTheServerEndsThatSession) {
  // A short wait and limit keep the test short; the refusal comes well
  // before the limit on a loaded machine.
  ado::SetServerAnswerWait(1);
  constexpr int kIdleTransactionLimitMs = 4000;
  Tmobile& window = SecondSaleOnScreen();

  // The other station takes the counter row in its save, and its network
  // goes silent. Its relay goes first at the end, closing its connection.
  ado::TADOConnection cutStation;
  testsupport::TcpRelay cutLink(std::stoi(ado::OdbcAttribute(ConnectionString(), "Port")));
  cutStation.SetConnectionString(ado::WithOdbcAttribute(ConnectionString(), "Port", std::to_string(cutLink.Port())));
  cutStation.Execute("set idle_in_transaction_session_timeout = " + std::to_string(kIdleTransactionLimitMs));
  const std::string cutPid = testsupport::QueryText(cutStation, "select pg_backend_pid()");
  cutStation.BeginTrans();
  cutStation.Execute("update que set que_id = que_id where que_id = 1");
  cutLink.Silence();

  ExpectSaveRefusedInOneBox(window, {"งานที่ยังไม่เสร็จของเครื่องอื่น", ServerPlace() + " ไว้ : ไม่ได้บันทึกสิ่งใด",
                                     "\n\nERROR: canceling statement due to lock timeout"});

  ado::TADOConnection observer;
  observer.SetConnectionString(ConnectionString());
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (testsupport::QueryText(observer, "select count(*) from pg_stat_activity where pid = " + cutPid) != "0") {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the server never ended the session left in a transaction";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ExpectSameSaveStored(window);
}

// The cursors the screen shows, in order, and the one under each box.
struct CursorRecord : vcl::ComponentObserver, vcl::DialogHandler {
  void PropertyChanged(vcl::TComponent& component, std::string_view property) override {
    if (&component == vcl::Application && property == vcl::prop::Cursor) shown.push_back(vcl::Application->Cursor());
  }
  vcl::DialogAnswer Show(const vcl::DialogRequest& request) override {
    underBoxes.push_back(vcl::Application->Cursor());
    return boxes->Show(request);
  }
  std::shared_ptr<vcl::DialogHandler> boxes;
  std::vector<vcl::TCursor> shown;
  std::vector<vcl::TCursor> underBoxes;
};

TEST_P(ServerLossWindowTest, TheHourglassShowsWhileASaveWaitsOnTheServerButNotUnderItsBox) {
  Tmobile& window = OpenWindow(1);
  StartNewDocument(driver, window, kCustomer);
  for (const bool serverAway : {true, false}) {
    SCOPED_TRACE(serverAway ? "the server away" : "the server back");
    if (serverAway) {
      relay->Cut();
    } else {
      relay->Restore();
    }
    driver.ClearDialogs();
    const auto record = std::make_shared<CursorRecord>();
    record->boxes = vcl::SetDialogHandler(record);
    {
      const vcl::ScopedObserver observing(*record);
      driver.Click(*window.Button88);
    }
    vcl::SetDialogHandler(record->boxes);
    ASSERT_FALSE(record->shown.empty());
    EXPECT_EQ(record->shown.front(), vcl::crHourGlass);
    EXPECT_EQ(record->shown.back(), vcl::crDefault);
    EXPECT_EQ(record->underBoxes, std::vector(driver.DialogTexts().size(), vcl::crDefault));
    if (serverAway) {
      EXPECT_FALSE(record->underBoxes.empty());
    }
  }
  EXPECT_EQ(Headers("invoice").size(), 1u);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ServerLossWindowTest);

}  // namespace
}  // namespace trade_test
