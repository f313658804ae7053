// A shop on PostgreSQL as the README takes it there: a new data folder, the
// set-up step making the business tables on the server, the database kind
// switched to 4; then the program starts on the server, the administrator
// logs in, and a sale and a rental are saved through their windows and are
// found on the server.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "common/globals.h"
#include "platform/data/datetime.h"
#include "registers/register_forms.h"
#include "shell/control_database_files.h"
#include "shell/data_folder.h"
#include "shell/main.h"
#include "shell/password_advance.h"
#include "shell/program.h"
#include "shell/server_database.h"
#include "shell/settings_file.h"
#include "tests/rental/rent_window_fixture.h"
#include "tests/support/table_rows.h"
#include "tests/trade/trade_database.h"
#include "trade/mobile.h"
#include "trade/trade_forms.h"

namespace rental_test {
namespace {

namespace fs = std::filesystem;

class ServerStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string unavailable;
    server_ = testsupport::CreateBusinessDatabase(testsupport::kPostgreSQLKind, unavailable);
    if (!server_) GTEST_SKIP() << unavailable;
    working_ = testsupport::NewTestFolder("veltorent_server_startup_");
    const fs::path data = working_ / "data";
    shell::CreateDataFolder(data, working_);
    // The control database names the test server for kind 4, where a shop's
    // names its own.
    std::vector<shell::ProviderRow> providers = shell::InstallationProviders(data / "veltorent.s3db");
    for (shell::ProviderRow& provider : providers)
      if (provider.kind == shell::kServerKind) provider.connectionString = server_->ConnectionString();
    fs::remove(data / shell::kControlDatabaseFile);
    shell::CreateControlDatabase(data / shell::kControlDatabaseFile, providers,
                                 shell::kInstallationHostConnectionString);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(shell::NewServerDatabaseCommand(working_, std::nullopt, out, err), 0) << err.str();
    shell::WriteSettingsValue((data / "App_Database.txt").string(), shell::kServerKind);

    server.SetLoginPrompt(false);
    server.SetConnectionString(server_->ConnectionString());
    server.Execute("insert into customer (cust_no, cust_name, cust_cre, cust_group) values "
                   "('C001', 'สมชาย ใจดี', '30 ว.', 'B')");
    server.Execute("insert into product (pro_no, pro_name, pro_unit, cut_stock, pro_total, pro_sprice, r_day_p1) "
                   "values ('P-TENT', 'เต็นท์', 'หลัง', '1', 10, 1500, 100)");
    server.Execute("insert into order1 (pro_no, pro_name, attrib, pro_qty, stk_post) "
                   "values ('P-TENT', 'เต็นท์', 'L1', 10, 2)");

    previous_ = fs::current_path();
    fs::current_path(working_);
    clock_ = std::make_unique<ScopedFixedClock>(data::EncodeDate(2024, 1, 10) + data::EncodeTime(9, 30, 0));
    registers::RegisterRegisterForms(driver.App());
    rental::RegisterRentalForms(driver.App());
    trade::RegisterTradeForms(driver.App());
    main = &shell::StartProgram(driver.App());
    driver.App().Run();
  }
  void TearDown() override {
    server.Close();
    // The test schema is dropped while the data folder still names the
    // server: the running program checks every change of its database.
    server_.reset();
    if (working_.empty()) return;
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(working_, ignored);
  }

  void LogIn(const std::string& userName, const std::string& password) {
    driver.WhenModal<Tpassword_advance>([&](Tpassword_advance& login) {
      driver.Type(*login.Edit1, userName);
      driver.Type(*login.Edit2, password);
      driver.Click(*login.Button1);
      if (login.Visible() && login.ModalResult() == vcl::mrNone) driver.Close(login);
    });
    driver.ClickMenu(*main, {"เริ่ม / เลิก", "Login / Logout"});
  }
  std::string Query(const std::string& sql) { return testsupport::QueryText(server, sql); }
  // The message boxes shown, without the windows' questions.
  std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    for (const vcl::DialogRequest& box : driver.Dialogs())
      if (box.kind == vcl::DialogRequest::Kind::Message) messages.push_back(box.text);
    return messages;
  }

  vcl::TestDriver driver;
  TMAIN* main = nullptr;
  ado::TADOConnection server;

 private:
  std::unique_ptr<testsupport::BusinessDatabase> server_;
  std::unique_ptr<ScopedFixedClock> clock_;
  fs::path working_;
  fs::path previous_;
};

TEST_F(ServerStartupTest, TheProgramStartsOnTheServerLogsInAndSavesASaleAndARental) {
  EXPECT_EQ(::DatabaseKind, shell::kServerKind);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  LogIn("admin", "5807");
  ASSERT_TRUE(main->mmrent->Enabled()) << ::testing::PrintToString(driver.DialogTexts());

  driver.ClearDialogs();
  driver.ClickMenu(*main, {"ขาย", "ขาย / จำหน่าย"});
  Tmobile* sales = driver.App().FindForm<Tmobile>();
  ASSERT_NE(sales, nullptr);
  trade_test::SaveNewDocument(driver, *sales, "C001", "30 ว.");
  trade_test::AddLine(driver, *sales, "P-TENT", "1", "1500", "0");
  EXPECT_EQ(Query("select inv_no || ' ' || cust_no from invoice"), "INVN1000001 C001");
  EXPECT_EQ(Query("select pro_no || ' ' || price from invoice1"), "P-TENT 1500");

  driver.ClickMenu(*main, {"เช่า", "เช่า / ยืม / คืน"});
  TRent_New* rent = driver.App().FindForm<TRent_New>();
  ASSERT_NE(rent, nullptr);
  LoadCustomer(driver, *rent, "C001");
  ChoosePeriod(driver, *rent, 2, 0, 1, 0);
  driver.AnswerInput("000001");  // the first number of the new series
  ChooseItem(driver, *rent, "P-TENT", "L1");
  EXPECT_EQ(Query("select v_code || ' ' || m_code || ' ' || qty from v_rent"), "P-TENT C001 2");
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rental_test
