// A sale saved while the shop's server restarts: one box names the server,
// nothing is stored, the sale stays on screen, and the same save once the
// server is back stores it under the next number. PostgreSQL only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "common/globals.h"
#include "common/server_unreachable.h"
#include "common/server_wait_cursor.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/connection_string.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/observer.h"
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
  }
  void TearDown() override {
    ado::SetConnectionLossNotice(nullptr);
    ado::SetServerWaitNotice(nullptr);
    MobileWindowTest::TearDown();
  }

  std::optional<testsupport::TcpRelay> relay;
};

TEST_P(ServerLossWindowTest, ASaveWhileTheServerIsAwayIsSaidOnceAndTheSameSaveWorksWhenItIsBack) {
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window);
  ASSERT_EQ(Headers("invoice").size(), 1u);

  StartNewDocument(driver, window, kCustomer);
  driver.Select(*window.ComboBox1, "1 ด.");
  driver.Type(*window.DBEdit3, "PO-9");
  relay->Cut();
  driver.ClearDialogs();
  driver.Click(*window.Button88);
  ASSERT_EQ(driver.DialogTexts().size(), 1u) << ::testing::PrintToString(driver.DialogTexts());
  EXPECT_THAT(driver.DialogTexts()[0], HasSubstr("ติดต่อเซิร์ฟเวอร์ฐานข้อมูล 127.0.0.1:" + std::to_string(relay->Port()) +
                                                 " ฐานข้อมูล \"veltorent_test\" ไม่ได้ในขณะนี้"));
  EXPECT_EQ(Headers("invoice").size(), 1u) << "nothing stored";
  EXPECT_EQ(window.ComboBox1->Text(), "1 ด.");
  EXPECT_EQ(window.DBEdit3->Text(), "PO-9");

  relay->Restore();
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
