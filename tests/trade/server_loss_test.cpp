// A sale saved while the shop's server restarts: one box names the server,
// nothing is stored, the sale stays on screen, and the same save once the
// server is back stores it under the next number. PostgreSQL only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "common/globals.h"
#include "common/server_unreachable.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/connection_string.h"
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
  }
  void TearDown() override {
    ado::SetConnectionLossNotice(nullptr);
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

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ServerLossWindowTest);

}  // namespace
}  // namespace trade_test
