/*
 * Runs the command that makes a new data folder on real files under a temporary root, and checks
 * for a complete folder on success and an unchanged disk on refusal or failure. Tests call it
 * through Run, which returns the exit code and catches both output streams. They then read the
 * files, ask the new SQLite database through Query, or compare snapshots of the root taken before
 * and after. Parameterised suites repeat this for several spellings of the path and for files that
 * already exist.
 */
#include "shell/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/field.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the picture checks need. A file that cannot be
// opened gives an empty string and no error, so it shows only as a failed comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Creates missing parent folders first. The stream is a temporary, so the file is closed and
// complete when the statement ends.
void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Every folder and file under `root`, with the files' contents.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // Sorted by relative path, so two snapshots are equal whatever order the folders are walked in.
  // Folders count as entries, so an empty one left behind shows too.
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    entries[name] = entry.is_directory() ? "<folder>" : ReadFile(entry.path());
  }
  return entries;
}

// A temporary root holding the working directory "work"; the data folder is
// made beside it.
class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "veltorent_folder_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, and pattern holds
    // the real folder name only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    work = root / "work";
    fs::create_directory(work);
  }
  void TearDown() override { fs::remove_all(root); }

  // Empties both streams first, so after a second run they hold the text of that run alone.
  int Run(const fs::path& folder) {
    out.str("");
    err.str("");
    return NewDataFolderCommand(folder, work, out, err);
  }

  // Reads the first column of the first row of `sql` in the folder's database.
  std::string Query(const fs::path& folder, const std::string& sql) {
    ado::TADOConnection connection;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString("Driver=SQLite3;Database=" +
                                   (folder / "veltorent.s3db").string() + ";");
    ado::TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add(sql);
    query.Open();
    // The marker keeps a missing row apart from a row with an empty value.
    return query.Eof() ? "<no row>" : query.Fields()[0]->AsString();
  }

  fs::path root;
  fs::path work;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(DataFolderTest, MakesTheEmbeddedDefaultAndPointsAppPathAtIt) {
  // The blank in the name checks that the path arrives whole in app_path.txt and in the database
  // file's location.
  const fs::path folder = root / "shop data";
  ASSERT_EQ(Run(folder), 0) << err.str();
  EXPECT_EQ(err.str(), "");

  // The start-up prefixes the file names with the whole text of app_path.txt.
  const std::string appPath = ReadFile(work / "app_path.txt");
  EXPECT_EQ(appPath, folder.string() + "/") << "absolute, one trailing separator, no line break";
  // File names are built from here on by putting the text of app_path.txt directly in front, so a
  // missing separator would make these reads fail.
  EXPECT_EQ(ReadFile(appPath + "App_Database.txt"), "3");
  EXPECT_EQ(ReadFile(appPath + "App_Cash.txt"), "0");
  for (const char* subFolder : {"CSV", "picture", "pict_cust"})
    EXPECT_TRUE(fs::is_directory(appPath + subFolder)) << subFolder;

  for (const char* picture :
       {"rent.jpg", "business.jpg", "picture/temp.jpg", "pict_cust/temp.jpg"}) {
    SCOPED_TRACE(picture);
    const std::string jpeg = ReadFile(appPath + picture);
    ASSERT_GT(jpeg.size(), 4u);
    // A JPEG file begins with FF D8 and ends with FF D9; checking both ends also finds a picture
    // that was cut off.
    EXPECT_EQ(jpeg.substr(0, 2), "\xff\xd8");
    EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xff\xd9");
  }
  const std::string bitmap = ReadFile(appPath + "logo.bmp");
  // 54 bytes are the 14-byte file header and the 40-byte info header of a plain bitmap.
  ASSERT_GE(bitmap.size(), 54u);
  EXPECT_EQ(bitmap.substr(0, 2), "BM");
  // Byte 2 is the lowest byte of the little-endian file size. Comparing it alone works only for a
  // file under 256 bytes; a larger logo needs all four bytes compared.
  EXPECT_EQ(static_cast<unsigned char>(bitmap[2]), bitmap.size()) << "size in the header";

  EXPECT_EQ(Query(folder, "select of_no from keldasys"), "000");
  // The only value that gives the stock card its receipts, issues and balance.
  EXPECT_EQ(Query(folder, "select pack from keldasys"), "1");
  EXPECT_EQ(Query(folder, "select count(*) from grade"), "5");
  EXPECT_EQ(Query(folder,
                  "select sale_name from market, sale where sale_no = per_no "
                  "and usrname = 'admin' and passwd = '5807' and type_user = 1"),
            "ผู้ดูแลระบบ");
  // The local database files: the control database beside the settings, the
  // two the windows open by bare name in the working directory.
  EXPECT_TRUE(fs::is_regular_file(appPath + "data_control.ldb"));
  EXPECT_TRUE(fs::is_regular_file(work / "data_velto.ldb"));
  EXPECT_TRUE(fs::is_regular_file(work / "data_tranfer.ldb"));
  EXPECT_NE(out.str().find("\"admin\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\"5807\""), std::string::npos) << out.str();
}

struct Spelling {
  const char* name;
  const char* folder;
};

class DataFolderSpellingTest : public DataFolderTest,
                               public testing::WithParamInterface<Spelling> {};

// The three spellings must end as the same path, work/data/. Relative ones start from the work
// folder handed to the command, and "./other/../data" must resolve although no folder "other" is
// made here.
TEST_P(DataFolderSpellingTest, AppPathIsAbsoluteWithOneSeparator) {
  ASSERT_EQ(Run(GetParam().folder), 0) << err.str();
  EXPECT_EQ(ReadFile(work / "app_path.txt"), (work / "data").string() + "/");
  EXPECT_TRUE(fs::is_regular_file(work / "data" / "veltorent.s3db"));
}

INSTANTIATE_TEST_SUITE_P(Folders, DataFolderSpellingTest,
                         testing::Values(Spelling{"Relative", "data"},
                                         Spelling{"TrailingSeparator", "data/"},
                                         Spelling{"DotsInside", "./other/../data"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file the command would write exists already: it refuses and changes
// nothing, neither in the folder nor in the working directory.
struct ExistingFile {
  const char* name;
  const char* path;  // relative to the root; "data" is the folder asked for
};

class ExistingDataFolderTest : public DataFolderTest,
                               public testing::WithParamInterface<ExistingFile> {};

TEST_P(ExistingDataFolderTest, RefusesAndChangesNothing) {
  fs::create_directory(root / "data");
  // The content is no valid database or picture: the mere existence of the file has to be enough
  // for the refusal.
  WriteFile(root / GetParam().path, "kept");
  // Taken with the planted file in place, so overwriting it shows as well as adding something
  // beside it.
  const auto before = Snapshot(root);

  EXPECT_EQ(Run(root / "data"), 1);
  EXPECT_NE(err.str().find((root / GetParam().path).string()), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(Snapshot(root), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExistingDataFolderTest,
    testing::Values(ExistingFile{"Kind", "data/App_Database.txt"},
                    ExistingFile{"CashPort", "data/App_Cash.txt"},
                    ExistingFile{"BusinessDatabase", "data/veltorent.s3db"},
                    ExistingFile{"Logo", "data/logo.bmp"},
                    ExistingFile{"ProductPlaceholder", "data/picture/temp.jpg"},
                    ExistingFile{"AppPathOfAnotherFolder", "work/app_path.txt"},
                    ExistingFile{"ControlDatabase", "data/data_control.ldb"},
                    ExistingFile{"OrderDatabase", "work/data_velto.ldb"},
                    ExistingFile{"TransferDatabase", "work/data_tranfer.ldb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, SecondRunOverTheSameFolderIsRefused) {
  ASSERT_EQ(Run(root / "data"), 0) << err.str();
  // With app_path.txt gone, the refusal has to come from the other files the first run made.
  fs::remove(work / "app_path.txt");
  const auto before = Snapshot(root);
  EXPECT_EQ(Run(root / "data"), 1);
  EXPECT_EQ(Snapshot(root), before);
}

TEST_F(DataFolderTest, OtherFilesInTheFolderAreNoObstacleAndStay) {
  WriteFile(root / "data" / "notes.txt", "mine");
  ASSERT_EQ(Run(root / "data"), 0) << err.str();
  EXPECT_EQ(ReadFile(root / "data" / "notes.txt"), "mine");
}

// A failure part-way takes back what the run made: here app_path.txt cannot
// be written, after the folders, files and database were made.
TEST_F(DataFolderTest, FailureRemovesWhatTheRunMade) {
  // Works because work is still empty; the command then receives a working directory that does not
  // exist.
  fs::remove(work);
  const auto before = Snapshot(root);
  // Neither "new" nor "data" exists yet, so the clean-up has to remove the created parent folder
  // too.
  EXPECT_EQ(Run(root / "new" / "data"), 1);
  EXPECT_NE(err.str(), "");
  EXPECT_EQ(Snapshot(root), before);
}

TEST_F(DataFolderTest, PathTheDatabaseDriverCannotNameIsRefused) {
  const auto before = Snapshot(root);
  // A semicolon ends an entry in a connection string like the one in Query, so this path would be
  // cut off after "shop".
  EXPECT_EQ(Run(root / "shop;data"), 1);
  EXPECT_NE(err.str().find("';'"), std::string::npos) << err.str();
  EXPECT_EQ(Snapshot(root), before);
}

TEST_F(DataFolderTest, FolderThatCannotHoldItsSubFoldersIsLeftAsItWas) {
  // This also creates the data folder itself, which is thus older than the run and has to remain
  // after the failure.
  WriteFile(root / "data" / "picture", "a file where a folder belongs");
  const auto before = Snapshot(root);
  EXPECT_EQ(Run(root / "data"), 1);
  EXPECT_EQ(Snapshot(root), before);
}

}  // namespace
}  // namespace shell
