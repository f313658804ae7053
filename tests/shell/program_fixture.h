#pragma once
// The program as a user finds it: a working directory of its own holding
// "app_path.txt", a data folder with the settings files, a business database
// with the schema and its installation rows, and the program started on it
// headless, with the shell's windows registered. The shared state starts as
// at process start, help files open into a list instead of the desktop, and
// the working directory is put back afterwards.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/driver.h"
#include "shell/desktop_opener.h"
#include "shell/main.h"
#include "shell/password_advance.h"
#include "tests/support/business_database.h"

namespace shelltest {

// Every shared variable the shell writes, back to its value at process start.
void ResetSharedState();

class ProgramUnderTest {
 public:
  ProgramUnderTest();
  ~ProgramUnderTest();

  const std::filesystem::path& WorkingDirectory() const { return working_; }
  // The data folder, with the trailing separator "app_path.txt" holds.
  std::string DataFolderPrefix() const { return (working_ / "data").string() + "/"; }

  // Writes a file, relative to the working directory.
  void WriteFile(const std::string& relativePath, const std::string& text) const;
  void RemoveFile(const std::string& relativePath) const;
  // "app_path.txt" naming the data folder, and its "App_Database.txt" and
  // "App_Cash.txt".
  void WriteSettingsFiles(const std::string& databaseKind, const std::string& cashDrawerPort = "0") const;
  // The data folder's control database, written anew: the `provider` row of
  // the kind names the business database, `provider_report` the host.
  void WriteControlDatabase(const std::string& databaseKind, const std::string& connectionString,
                            const std::string& hostConnectionString = "") const;
  // The business tables and installation rows in the database.
  static void InstallBusinessDatabase(const std::string& connectionString, const std::string& kind);

  // Registers the shell's windows, creates TMAIN (running the start-up) and
  // runs the message loop.
  TMAIN& Start();
  TMAIN& Main() { return *main_; }

  // Logs in through "Login / Logout"; `inside` runs in the login window
  // after the Login button, before the window closes.
  void LogIn(const std::string& userName, const std::string& password,
             const std::function<void(Tpassword_advance&)>& inside = {});

  vcl::TestDriver driver;
  std::vector<std::string> openedFiles;

 private:
  std::filesystem::path previous_;
  std::filesystem::path working_;
  shell::DesktopOpener previousOpener_;
  TMAIN* main_ = nullptr;
};

// A started program on a fresh business database of each kind, which its
// control database names.
class StartedProgramTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override;
  void TearDown() override { program.reset(); }
  // Runs one statement on the test database.
  using testsupport::BusinessDatabaseTest::Execute;
  // The first column of the first row of a query on the test database ("" without a row).
  std::string QueryValue(const std::string& sql) const;
  int QueryCount(const std::string& sql) const;

  std::unique_ptr<ProgramUnderTest> program;
};

}  // namespace shelltest
