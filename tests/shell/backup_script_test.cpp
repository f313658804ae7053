// The backup script, run as the README says, twice in one second: a run that
// fails leaves an earlier archive as it was, and a run that works takes a
// name of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/support/business_database.h"

namespace {

namespace fs = std::filesystem;

class BackupScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testsupport::NewTestFolder("backup");
    fs::create_directories(folder / "VeltoRENT" / "data");
    std::ofstream(folder / "VeltoRENT" / "data" / "veltorent.s3db") << "the shop's data";
    fs::create_directories(folder / "bin");
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the script with the working folder `work` and a pg_dump that
  // writes its file, or fails after writing a part of it.
  bool Run(const std::string& mode, const fs::path& work, bool dumpWorks = true) {
    std::ofstream(folder / "bin" / "pg_dump")
        << "#!/bin/sh\nwhile [ \"$1\" != -f ]; do shift; done\nprintf part > \"$2\"\n"
        << (dumpWorks ? "printf ' whole' >> \"$2\"\n" : "exit 1\n");
    fs::permissions(folder / "bin" / "pg_dump", fs::perms::owner_all);
    const std::string command = "PATH='" + (folder / "bin").string() + "':\"$PATH\" VELTORENT_HOME='" +
                                work.string() + "' bash '" VELTORENT_BACKUP_SCRIPT "' " + mode + " >>'" +
                                (folder / "log").string() + "' 2>&1";
    return std::system(command.c_str()) == 0;
  }

  // The archives beside the working folder, and what each holds.
  std::map<std::string, std::string> Archives() {
    std::map<std::string, std::string> archives;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().filename() == "log") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      archives[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return archives;
  }

  fs::path folder;
};

TEST_F(BackupScriptTest, AFailedRunLeavesTheEarlierArchiveAndAGoodOneTakesANewName) {
  for (const std::string mode : {"folder", "dump"}) {
    SCOPED_TRACE(mode);
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) fs::remove(entry.path());
    ASSERT_TRUE(Run(mode, folder / "VeltoRENT"));
    const auto first = Archives();
    ASSERT_EQ(first.size(), 1u);
    // A working folder that is not there, a dump the server refuses.
    EXPECT_FALSE(mode == "folder" ? Run(mode, folder / "missing") : Run(mode, folder / "VeltoRENT", false));
    EXPECT_EQ(Archives(), first) << "the earlier archive whole, nothing left of the failed run";
    ASSERT_TRUE(Run(mode, folder / "VeltoRENT"));
    const auto both = Archives();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both.at(first.begin()->first), first.begin()->second);
    for (const auto& [name, content] : both) {
      EXPECT_TRUE(name.starts_with("veltorent-")) << name;
      EXPECT_TRUE(name.ends_with(mode == "folder" ? ".tar.gz" : ".dump")) << name;
      if (mode == "dump") {
        EXPECT_EQ(content, "part whole");
      }
    }
  }
  if (HasFailure()) {
    std::ifstream log(folder / "log");
    ADD_FAILURE() << std::string(std::istreambuf_iterator<char>(log), {});
  }
}

}  // namespace
