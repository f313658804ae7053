// The users window (modal, opened from the menu) while the shop's server
// restarts: each save the administrator tries shows its own box naming the
// server, nothing is stored, and the same save stores once the server is
// back. PostgreSQL only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ado/connection_string.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/tcp_relay.h"

namespace shelltest {
namespace {

using ::testing::HasSubstr;

// The program reaches its business database through a relay the test cuts.
class UsersServerLossTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    if (!IsPostgreSQL()) GTEST_SKIP() << "a database file has no server to lose";
    relay.emplace(std::stoi(ado::OdbcAttribute(ConnectionString(), "Port")));
    program = std::make_unique<ProgramUnderTest>();
    ProgramUnderTest::InstallBusinessDatabase(ConnectionString(), DatabaseKind());
    program->WriteSettingsFiles(DatabaseKind());
    program->WriteControlDatabase(DatabaseKind(), ado::WithOdbcAttribute(ConnectionString(), "Port",
                                                                         std::to_string(relay->Port())));
    program->Start();
  }

  std::optional<testsupport::TcpRelay> relay;
};

TEST_P(UsersServerLossTest, EachSaveWhileTheServerIsAwayShowsItsOwnBoxAndTheSameSaveStoresOnceItIsBack) {
  Execute("insert into sale (sale_no, sale_name) values ('00002', 'B')");
  vcl::TestDriver& driver = program->driver;
  std::vector<std::vector<std::string>> boxesOfEachSave;
  int storedWhileAway = -1;
  program->LogIn("admin", "5807", [&](Tpassword_advance& w) {
    driver.Click(*w.Button10);
    driver.Type(*w.Edit7, "00002");
    driver.Type(*w.Edit9, "B");
    driver.Type(*w.Edit4, "boss");
    driver.Type(*w.Edit5, "pw");
    driver.Type(*w.Edit6, "pw");
    relay->Cut();
    for (int save = 0; save < 2; ++save) {
      driver.ClearDialogs();
      driver.Click(*w.Button6);
      boxesOfEachSave.push_back(driver.DialogTexts());
    }
    storedWhileAway = QueryCount("select count(*) from market where per_no = '00002'");
    EXPECT_EQ(w.Mode(), EntryMode::Adding);
    EXPECT_EQ(w.Edit4->Text(), "boss");
    relay->Restore();
    driver.ClearDialogs();
    driver.Click(*w.Button6);
    EXPECT_TRUE(driver.DialogTexts().empty()) << ::testing::PrintToString(driver.DialogTexts());
    EXPECT_EQ(w.Mode(), EntryMode::Browsing);
  });
  ASSERT_EQ(boxesOfEachSave.size(), 2u);
  for (const std::vector<std::string>& boxes : boxesOfEachSave) {
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_THAT(boxes[0], HasSubstr("ไม่ได้ในขณะนี้"));
    EXPECT_THAT(boxes[0], HasSubstr(std::to_string(relay->Port())));
  }
  EXPECT_EQ(storedWhileAway, 0);
  EXPECT_EQ(QueryValue("select usrname from market where per_no = '00002'"), "boss");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(UsersServerLossTest);

}  // namespace
}  // namespace shelltest
