// The move of the SQLite shop to the server beside the program's stations:
// a program running on the data folder, idle at its main window with no
// database file open, or logged in with the sales window open, keeps the
// move from running; once it ended the move goes on. A program that started
// on the SQLite file before the move, on a machine where the data folder's
// station lock is not seen (as over the network), is refused its next save
// with a message telling to start again, and nothing reaches the old file.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/globals.h"
#include "shell/control_database_files.h"
#include "shell/file_holders.h"
#include "shell/ref_office_sql.h"
#include "shell/server_database.h"
#include "shell/station_lock.h"
#include "tests/shell/server_database_fixture.h"
#include "tests/support/forked_process.h"
#include "tests/support/table_rows.h"
#include "trade/trade_forms.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Waits up to 30 s for `done`; whether it came.
bool WaitFor(const std::function<bool()>& done) {
  for (int waited = 0; waited < 300; ++waited) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The program's own binary started as the shop starts it, in the working
// folder, its windows on Qt's offscreen screen; ended by the system's
// request (SIGTERM) when the object goes.
class RunningProgram {
 public:
  explicit RunningProgram(const fs::path& workingFolder) {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(workingFolder.c_str()) != 0) ::_exit(126);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
#ifdef VELTORENT_PROGRAM
      ::execl(VELTORENT_PROGRAM, "veltorent", static_cast<char*>(nullptr));
#endif
      ::_exit(127);
    }
  }
  ~RunningProgram() { End(); }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running() {
    return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0;
  }
  void End() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (!WaitFor([this] { return ::waitpid(pid_, nullptr, WNOHANG) == pid_; })) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

class MoveStationsTest : public ServerDatabaseTest {
 protected:
  fs::path StationLockFile() { return shell::StationLock::FileOf(Program().DataFolderPrefix()); }
  void ExpectRefusedAsRunning(pid_t station) {
    EXPECT_EQ(RunCommand(fs::path(kSqliteFile)), 1);
    EXPECT_THAT(err.str(), HasSubstr("The program is running on the data folder " + Program().DataFolderPrefix() +
                                     " (process " + std::to_string(station)));
    EXPECT_THAT(err.str(), HasSubstr("close it on every station"));
    EXPECT_THAT(TablesOnServer(), IsEmpty());
    EXPECT_EQ(KindFile(), "3");
  }
};

TEST_F(MoveStationsTest, TheMoveIsRefusedWhileTheProgramRunsIdleOnTheDataFolderAndGoesOnOnceItEnded) {
#ifndef VELTORENT_PROGRAM
  GTEST_SKIP() << "the program's binary is built with the desktop front end only";
#endif
  InstallSqliteShop();
  NameTheSqliteShopForKind3();
  {
    RunningProgram program(Program().WorkingDirectory());
    // Idle at its main window after the start-up, the program holds its lock
    // and has no database file open; while it starts up it reads the shop's.
    ASSERT_TRUE(WaitFor([&] {
      return !program.Running() ||
             (fs::exists(StationLockFile()) && !shell::OtherProcessesHoldingFile(StationLockFile()).empty() &&
              shell::OtherProcessesHoldingFile(SqlitePath()).empty());
    }));
    ASSERT_TRUE(program.Running());
    ExpectRefusedAsRunning(program.Pid());
  }
  EXPECT_EQ(RunCommand(fs::path(kSqliteFile)), 0) << err.str();
  EXPECT_EQ(KindFile(), "4\r\n");
}

TEST_F(MoveStationsTest, TheMoveIsRefusedWhileALoggedInProgramHasTheSalesWindowOpen) {
  InstallSqliteShop();
  NameTheSqliteShopForKind3();
  const fs::path endFlag = Program().WorkingDirectory() / "end_station";
  testsupport::ForkedProcess station([&](int output) {
    trade::RegisterTradeForms(Program().driver.App());
    TMAIN& main = Program().Start();
    Program().LogIn("admin", "5807");
    Program().driver.ClickMenu(main, {"ขาย", "ขาย / จำหน่าย"});
    if (Program().driver.App().FindForm("Tmobile") == nullptr) throw std::runtime_error("no sales window");
    const char ready = 1;
    if (::write(output, &ready, 1) != 1) return 1;
    return WaitFor([&] { return fs::exists(endFlag); }) ? 0 : 1;
  });
  char ready = 0;
  ASSERT_EQ(::read(station.Output(), &ready, 1), 1) << (station.Succeeded(), station.Failure());
  // The pid the command names is the station's, which the test cannot know
  // beforehand; the station is the only other process holding the lock.
  const std::vector<pid_t> holders = shell::OtherProcessesHoldingFile(StationLockFile());
  ASSERT_EQ(holders.size(), 1u);
  ExpectRefusedAsRunning(holders.front());
  std::ofstream(endFlag).put('1');
  EXPECT_TRUE(station.Succeeded()) << station.Failure();
}

// A program started while the move runs names no business database, says
// why, and leaves its features disabled.
TEST_F(MoveStationsTest, AProgramStartedDuringTheMoveSaysSoAndReachesNoDatabase) {
  InstallSqliteShop();
  NameTheSqliteShopForKind3();
  const shell::StationLock move(Program().DataFolderPrefix(), shell::StationLock::Mode::Exclusive);
  TMAIN& main = Program().Start();
  ASSERT_EQ(Program().driver.DialogTexts().size(), 1u);
  EXPECT_THAT(Program().driver.DialogTexts().front(), HasSubstr("กำลังถูกย้ายไปยังเซิร์ฟเวอร์ฐานข้อมูล"));
  EXPECT_TRUE(BusinessConnectionString.empty());
  EXPECT_FALSE(main.mmoutstock->Enabled());
}

// A station of another machine sees the data folder through its own path,
// where the station lock of this machine's folder is not seen: its
// app_path.txt names a folder of its own whose settings file and SQLite file
// are the data folder's.
TEST_F(MoveStationsTest, AProgramStartedBeforeTheMoveIsRefusedItsNextSaveAndWritesNothingIntoTheOldFile) {
  InstallSqliteShop();
  const fs::path view = Program().WorkingDirectory() / "station";
  fs::create_directories(view);
  fs::create_symlink(Program().WorkingDirectory() / "data/App_Database.txt", view / "App_Database.txt");
  fs::create_symlink(Program().WorkingDirectory() / "data/App_Cash.txt", view / "App_Cash.txt");
  fs::create_symlink(SqlitePath(), view / "veltorent.s3db");
  shell::CreateControlDatabase(view / shell::kControlDatabaseFile,
                               {{"3", shell::SqliteConnectionString(view / "veltorent.s3db")}}, "");
  Program().WriteFile("app_path.txt", view.string() + "/");
  TMAIN& main = Program().Start();
  Program().LogIn("admin", "5807");
  vcl::TestDriver& driver = Program().driver;
  driver.ClickMenu(main, {"ข้อมูลอ้างอิง", "สถานประกอบการ"});
  TRef_Office_Sql* office = driver.App().FindForm<TRef_Office_Sql>();
  ASSERT_NE(office, nullptr);
  driver.ClearDialogs();

  // The move runs on the data folder's own machine.
  Program().WriteSettingsFiles("3");
  ASSERT_EQ(RunCommand(fs::path(kSqliteFile)), 0) << err.str();
  ASSERT_EQ(KindFile(), "4\r\n");
  const std::string before = SqliteBytes();
  driver.Click(*office->SpeedButton3);
  driver.Type(*office->Edit1, "ร้านที่ไม่ควรบันทึก");
  driver.Click(*office->SpeedButton8);

  // One box, the cause's: not followed by the window's own "could not save".
  const std::vector<std::string> said = driver.DialogTexts();
  ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
  EXPECT_THAT(said.front(), HasSubstr("ไม่ได้บันทึกข้อมูล"));
  EXPECT_THAT(said.front(), HasSubstr("จาก \"3\" เป็น \"4\""));
  EXPECT_THAT(said.front(), HasSubstr("กรุณาปิดโปรแกรมแล้วเปิดใหม่"));
  EXPECT_EQ(SqliteBytes(), before);
  EXPECT_THAT(testsupport::QueryText(connection, "select of_name from keldasys"), Not(HasSubstr("ไม่ควร")));
}

}  // namespace
}  // namespace shelltest
