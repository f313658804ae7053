// Naming the database server of a data folder, as a station of a shop on
// several machines does: the "--database-server" command sets the server and
// port of the control database's row of kind 4 or 2 and nothing else, and
// refuses a bad host or port, a kind without a server, a data folder without
// a control database and a running program, changing nothing. A station made
// as the README makes one (a new data folder, the server named, the kind
// switched) works on a server of another address that takes passwords only.

#include "shell/server_address.h"

#include <pwd.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "shell/control_database_files.h"
#include "shell/data_folder.h"
#include "shell/server_database.h"
#include "shell/settings_file.h"
#include "shell/station_lock.h"
#include "tests/shell/program_fixture.h"
#include "tests/shell/server_database_fixture.h"
#include "tests/support/table_rows.h"
#include "tests/trade/trade_database.h"
#include "trade/mobile.h"
#include "trade/trade_forms.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;

// A station's new data folder, as run.sh makes it the first time.
class ServerAddressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = std::make_unique<ProgramUnderTest>();
    std::ostringstream made;
    ASSERT_EQ(shell::NewDataFolderCommand("data", program_->WorkingDirectory(), made, made), 0) << made.str();
  }

  int Name(const std::string& kind, const std::string& host, const std::optional<std::string>& port = std::nullopt) {
    out.str("");
    err.str("");
    return shell::DatabaseServerCommand(program_->WorkingDirectory(), kind, host, port, out, err);
  }
  fs::path ControlDatabase() const { return program_->WorkingDirectory() / "data" / shell::kControlDatabaseFile; }
  std::string Row(const std::string& kind) const { return shell::ProviderConnectionString(ControlDatabase(), kind); }
  ProgramUnderTest& Program() { return *program_; }

  std::ostringstream out;
  std::ostringstream err;

 private:
  std::unique_ptr<ProgramUnderTest> program_;
};

TEST_F(ServerAddressTest, NamesTheServerAndPortOfTheKindAndChangesNothingElse) {
  const std::string sqliteRow = Row("3");
  ASSERT_EQ(Name("4", "shop-server"), 0) << err.str();
  EXPECT_EQ(Row("4"), "Driver=PostgreSQL Unicode;Server=shop-server;Port=5432;Database=veltorent;");
  EXPECT_THAT(out.str(), HasSubstr("shop-server:5432:veltorent:NAME:PASSWORD"));
  EXPECT_THAT(out.str(), HasSubstr("printf 4 > " + Program().DataFolderPrefix() + "App_Database.txt"));
  ASSERT_EQ(Name("2", "192.168.20.5", "14330"), 0) << err.str();
  EXPECT_EQ(Row("2"), "Driver=FreeTDS;Server=192.168.20.5;Port=14330;Database=veltorent;");
  ASSERT_EQ(Name("4", "fd00::5", "05433"), 0) << err.str();
  EXPECT_EQ(Row("4"), "Driver=PostgreSQL Unicode;Server=fd00::5;Port=5433;Database=veltorent;");
  EXPECT_EQ(Row("3"), sqliteRow);
  // The data folder stays on its kind until the shop switches it.
  EXPECT_EQ(shell::ReadSettingsValue(Program().DataFolderPrefix() + "App_Database.txt"), "3");
}

struct RefusalCase {
  const char* label;
  const char* kind;
  const char* host;
  std::optional<std::string> port;
  const char* said;
};

TEST_F(ServerAddressTest, ABadAddressOrKindIsRefusedWithAMessageAndChangesNothing) {
  const RefusalCase cases[] = {
      {"no host", "4", "", std::nullopt, "No server named"},
      {"a host with a blank", "4", "shop server", std::nullopt, "\"shop server\" is no host name or address"},
      {"a host carrying another attribute", "4", "shop;Database=other", std::nullopt, "is no host name"},
      {"a host with its port", "4", "127.0.0.2:5432", std::nullopt, "give the port on its own"},
      {"a part of an IPv4 address", "4", "192.168.1", std::nullopt, "is no host name"},
      {"a label starting with '-'", "4", "-shop", std::nullopt, "is no host name"},
      {"a port of letters", "4", "shop-server", "54x", "\"54x\" is no port"},
      {"port 0", "4", "shop-server", "0", "a number from 1 to 65535"},
      {"a port past the last", "4", "shop-server", "65536", "a number from 1 to 65535"},
      {"an empty port", "4", "shop-server", "", "\"\" is no port"},
      {"the SQLite kind", "3", "shop-server", std::nullopt, "Database kind \"3\" has no server"},
  };
  const std::string before = FileBytes(ControlDatabase());
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Name(c.kind, c.host, c.port), 1);
    EXPECT_THAT(err.str(), HasSubstr(c.said));
    EXPECT_THAT(err.str(), HasSubstr("Nothing was changed."));
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(FileBytes(ControlDatabase()), before);
  }
}

TEST_F(ServerAddressTest, IsRefusedWithoutAControlDatabaseOrWorkingFolderAndWhileTheProgramRuns) {
  {
    const shell::StationLock running(Program().DataFolderPrefix(), shell::StationLock::Mode::Shared);
    const std::string before = FileBytes(ControlDatabase());
    EXPECT_EQ(Name("4", "shop-server"), 1);
    EXPECT_THAT(err.str(), HasSubstr("The program is running on the data folder"));
    EXPECT_EQ(FileBytes(ControlDatabase()), before);
  }
  fs::remove(ControlDatabase());
  EXPECT_EQ(Name("4", "shop-server"), 1);
  EXPECT_THAT(err.str(), HasSubstr("No control database at " + ControlDatabase().string()));
  EXPECT_FALSE(fs::exists(ControlDatabase()));

  Program().RemoveFile("app_path.txt");
  EXPECT_EQ(Name("4", "shop-server"), 1);
  EXPECT_THAT(err.str(), HasSubstr("app_path.txt: run this in the working folder"));
}

// The newest PostgreSQL server programs of the machine; empty without them.
fs::path PostgreSqlPrograms() {
  fs::path newest;
  std::error_code missing;
  for (const fs::directory_entry& version : fs::directory_iterator("/usr/lib/postgresql", missing))
    if (fs::exists(version.path() / "bin/initdb") && version.path() > newest) newest = version.path() / "bin";
  return newest;
}

std::string UserName() {
  const passwd* user = ::getpwuid(::geteuid());
  return user == nullptr ? std::string() : user->pw_name;
}

// A throw-away PostgreSQL server on the loopback address 127.0.0.2, as a
// shop's server on its own machine: no local socket, and every connection
// must give its password. Its superuser is named as the user running the
// test, whose login the driver takes when the connection string names none,
// and a database "veltorent" is made for it. The password is given to the
// driver as a station gives it, by a line of the password file with the
// server's host, which PGPASSFILE names while the server lives.
class StationServer {
 public:
  static constexpr const char* kHost = "127.0.0.2";
  static constexpr const char* kPassword = "shop-server-secret";

  StationServer() : programs_(PostgreSqlPrograms()), user_(UserName()) {
    if (programs_.empty()) return;
    folder_ = testsupport::NewTestFolder("veltorent_station_server_");
    // The server refuses to run as root.
    if (::geteuid() == 0) {
      runAs_ = "runuser -u postgres -- ";
      Run("chown -R postgres '" + folder_.string() + "'");
    }
    std::ofstream(folder_ / "password") << kPassword << "\n";
    if (!Run(runAs_ + Program("initdb") + " -D '" + Data() + "' -U '" + user_ + "' --pwfile='" +
             (folder_ / "password").string() + "' -E UTF8 --locale=C.UTF-8 --auth=scram-sha-256"))
      return;
    std::ofstream(Data() + "/pg_hba.conf") << "host all all 127.0.0.0/8 scram-sha-256\n";
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 5 && !started_; ++attempt) {
      port_ = 20000 + static_cast<int>(random() % 20000);
      started_ = Run(runAs_ + Program("pg_ctl") + " -D '" + Data() + "' -l '" + Data() + "/server.log' -w -o \"" +
                     "-c listen_addresses=" + kHost + " -c port=" + std::to_string(port_) +
                     " -c unix_socket_directories='' -c fsync=off\" start");
    }
    if (!started_) return;
    const fs::path passwordFile = folder_ / "pgpass";
    std::ofstream(passwordFile) << kHost << ":" << port_ << ":veltorent:" << user_ << ":" << kPassword << "\n";
    fs::permissions(passwordFile, fs::perms::owner_read | fs::perms::owner_write);
    const char* previous = std::getenv("PGPASSFILE");
    previousPasswordFile_ = previous == nullptr ? std::nullopt : std::optional<std::string>(previous);
    ::setenv("PGPASSFILE", passwordFile.c_str(), 1);
    // createdb logs in to the database "postgres", which the password file does not name.
    madeDatabase_ = Run(std::string("PGPASSWORD=") + kPassword + " " + Program("createdb") + " -w -h " + kHost + " -p " + std::to_string(port_) + " -U '" + user_ +
                        "' -E UTF8 -T template0 --locale=C.UTF-8 veltorent");
  }
  ~StationServer() {
    if (started_) Run(runAs_ + Program("pg_ctl") + " -D '" + Data() + "' -m immediate stop");
    if (previousPasswordFile_)
      ::setenv("PGPASSFILE", previousPasswordFile_->c_str(), 1);
    else
      ::unsetenv("PGPASSFILE");
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  StationServer(const StationServer&) = delete;
  StationServer& operator=(const StationServer&) = delete;

  bool HasPrograms() const { return !programs_.empty(); }
  bool Ready() const { return madeDatabase_; }
  int Port() const { return port_; }
  // The database as the test reaches it, naming the user and the password.
  std::string ConnectionString() const {
    return std::string("Driver={PostgreSQL Unicode};Server=") + kHost + ";Port=" + std::to_string(port_) +
           ";Database=veltorent;Uid=" + user_ + ";Pwd=" + kPassword + ";";
  }
  std::string Log() const { return FileBytes(Data() + "/server.log") + FileBytes(folder_ / "commands.log"); }

 private:
  std::string Program(const char* name) const { return "'" + (programs_ / name).string() + "'"; }
  std::string Data() const { return (folder_ / "data").string(); }
  bool Run(const std::string& command) const {
    return std::system((command + " </dev/null >>'" + (folder_ / "commands.log").string() + "' 2>&1").c_str()) == 0;
  }

  fs::path programs_;
  std::string user_;
  fs::path folder_;
  std::string runAs_;
  int port_ = 0;
  bool started_ = false;
  bool madeDatabase_ = false;
  std::optional<std::string> previousPasswordFile_;
};

TEST_F(ServerAddressTest, AStationNamingAServerOfAnotherAddressSavesASaleTheServerHolds) {
  const StationServer server;
  if (!server.HasPrograms()) GTEST_SKIP() << "no PostgreSQL server programs (package postgresql)";
  ASSERT_TRUE(server.Ready()) << server.Log();

  ASSERT_EQ(Name("4", StationServer::kHost, std::to_string(server.Port())), 0) << err.str();
  std::ostringstream made;
  ASSERT_EQ(shell::NewServerDatabaseCommand(Program().WorkingDirectory(), std::nullopt, made, made), 0)
      << made.str();
  shell::WriteSettingsValue(Program().DataFolderPrefix() + "App_Database.txt", shell::kServerKind);
  ado::TADOConnection shop;
  shop.SetLoginPrompt(false);
  shop.SetConnectionString(server.ConnectionString());
  testsupport::InsertRow(shop, "customer", {{"cust_no", "C001"}, {"cust_name", "ร้านข้าวแกง ป้าศรี"},
                                            {"cust_cre", "30 ว."}});
  testsupport::InsertRow(shop, "product", {{"pro_no", "P-TENT"}, {"pro_name", "เต็นท์"}, {"pro_unit", "หลัง"},
                                           {"cut_stock", "1"}, {"pro_total", 10}, {"pro_sprice", 1500}});

  trade::RegisterTradeForms(Program().driver.App());
  TMAIN& main = Program().Start();
  Program().LogIn("admin", "5807");
  vcl::TestDriver& driver = Program().driver;
  ASSERT_TRUE(main.mmoutstock->Enabled()) << ::testing::PrintToString(driver.DialogTexts());
  driver.ClickMenu(main, {"ขาย", "ขาย / จำหน่าย"});
  Tmobile* sales = driver.App().FindForm<Tmobile>();
  ASSERT_NE(sales, nullptr);
  trade_test::SaveNewDocument(driver, *sales, "C001", "30 ว.");
  trade_test::AddLine(driver, *sales, "P-TENT", "1", "1500", "0");
  EXPECT_EQ(testsupport::QueryText(shop, "select cust_no || ' ' || cust_name from invoice"),
            "C001 ร้านข้าวแกง ป้าศรี");
  EXPECT_EQ(testsupport::QueryText(shop, "select pro_no || ' ' || pro_qty || ' ' || price from invoice1"),
            "P-TENT 1 1500");
}

}  // namespace
}  // namespace shelltest
