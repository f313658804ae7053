/*
 * Creates a complete new installation on disk, or nothing. CreateDataFolder resolves the path,
 * refuses when a target file exists, and then makes the folders, the files with fixed content, the
 * SQLite business database and the local databases. The file naming the folder is written last, so
 * it appears only when everything it leads to is in place. One CreatedPaths object goes through
 * all the helpers and deletes what they recorded unless the run reaches its end.
 * NewDataFolderCommand turns the outcome into messages and an exit code.
 */
#include "shell/data_folder.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "common/schema/business_database.h"
#include "common/schema/installation_rows.h"
#include "platform/ado/ado_connection.h"
#include "shell/control_database_files.h"
#include "shell/shell_constants.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// Used both as the content of App_Database.txt and as the kind the business tables are created
// for, so the two agree.
constexpr std::string_view kSqliteKind = "3";
constexpr std::string_view kNoCashDrawer = "0";
constexpr const char* kDatabaseFile = "veltorent.s3db";

// A white pixel: valid pictures that the windows load until the shop puts its
// own in their place.
constexpr std::array<std::uint8_t, 160> kBlankJpeg{
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00,
    0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x10, 0x0b, 0x0c, 0x0e, 0x0c,
    0x0a, 0x10, 0x0e, 0x0d, 0x0e, 0x12, 0x11, 0x10, 0x13, 0x18, 0x28, 0x1a, 0x18, 0x16, 0x16,
    0x18, 0x31, 0x23, 0x25, 0x1d, 0x28, 0x3a, 0x33, 0x3d, 0x3c, 0x39, 0x33, 0x38, 0x37, 0x40,
    0x48, 0x5c, 0x4e, 0x40, 0x44, 0x57, 0x45, 0x37, 0x38, 0x50, 0x6d, 0x51, 0x57, 0x5f, 0x62,
    0x67, 0x68, 0x67, 0x3e, 0x4d, 0x71, 0x79, 0x70, 0x64, 0x78, 0x5c, 0x65, 0x67, 0x63, 0xff,
    0xc0, 0x00, 0x0b, 0x08, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x11, 0x00, 0xff, 0xc4, 0x00,
    0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x07, 0xff, 0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x08,
    0x01, 0x01, 0x00, 0x00, 0x3f, 0x00, 0x40, 0x7f, 0xff, 0xd9};

constexpr std::array<std::uint8_t, 58> kBlankBitmap{
    'B',  'M',  58,   0,    0,    0,    0,    0,    0,    0,    54,   0,    0,    0,    40,
    0,    0,    0,    1,    0,    0,    0,    1,    0,    0,    0,    1,    0,    24,   0,
    0,    0,    0,    0,    4,    0,    0,    0,    0x13, 0x0b, 0,    0,    0x13, 0x0b, 0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0xff, 0xff, 0xff, 0};

// Both overloads return a view, not a copy, so the source must outlive its use. The constants do,
// and the temporary text passed for the path file lives until that WriteFile call has returned.
std::span<const char> Bytes(std::string_view text) { return {text.data(), text.size()}; }

template <size_t N>
std::span<const char> Bytes(const std::array<std::uint8_t, N>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), N};
}

struct FolderFile {
  const char* name;  // relative to the data folder
  std::span<const char> content;
};

// Every file of a new data folder but the business database. The document
// windows load their header pictures without a guard, so each must exist.
const std::array<FolderFile, 7>& FolderFiles() {
  // This one table drives both the check for existing files and the writing, so an added entry is
  // covered by both. An entry in a subfolder needs that folder in kSubFolders, because WriteFile
  // creates no folders.
  static const std::array<FolderFile, 7> files{{
      {"App_Database.txt", Bytes(kSqliteKind)},
      {"App_Cash.txt", Bytes(kNoCashDrawer)},
      {"rent.jpg", Bytes(kBlankJpeg)},
      {"business.jpg", Bytes(kBlankJpeg)},
      {"logo.bmp", Bytes(kBlankBitmap)},
      {"picture/temp.jpg", Bytes(kBlankJpeg)},
      {"pict_cust/temp.jpg", Bytes(kBlankJpeg)},
  }};
  return files;
}

constexpr std::array<const char*, 3> kSubFolders{"CSV", "picture", "pict_cust"};

// What this run has created, removed again, newest first, when the run fails.
class CreatedPaths {
 public:
  CreatedPaths() = default;
  // A copy would delete the same paths again in its own destructor, even after Keep was called on
  // the other object.
  CreatedPaths(const CreatedPaths&) = delete;
  CreatedPaths& operator=(const CreatedPaths&) = delete;
  ~CreatedPaths() {
    if (kept_) return;
    std::error_code ignored;
    // Going backwards empties a folder before its own turn comes. A folder that holds anything
    // else stays, since remove does not delete a non-empty one. The error code form does not raise
    // for file system errors, which matters while another exception is on its way.
    for (auto p = paths_.rbegin(); p != paths_.rend(); ++p) fs::remove(*p, ignored);
  }

  void Add(const fs::path& path) { paths_.push_back(path); }
  void Keep() { kept_ = true; }

 private:
  std::vector<fs::path> paths_;
  bool kept_ = false;
};

// Creates `folder` and the missing folders above it, recording each.
void MakeFolder(const fs::path& folder, CreatedPaths& created) {
  // Folders found here are not recorded and so are never removed. With only /srv present,
  // /srv/shop/data records /srv/shop first and then /srv/shop/data.
  if (fs::is_directory(folder)) return;
  // The root is its own parent, so the comparison ends the recursion there.
  if (folder.has_parent_path() && folder.parent_path() != folder)
    MakeFolder(folder.parent_path(), created);
  fs::create_directory(folder);
  created.Add(folder);
}

void WriteFile(const fs::path& path, std::span<const char> content, CreatedPaths& created) {
  // Recorded before opening, so a partly written file is removed as well. If the file never came
  // into being, its removal does nothing.
  created.Add(path);
  // Cleared so that an older error is not reported as this one. A stream need not set errno, hence
  // the fallback to EIO below.
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  file.close();
  // Tested only after closing, because buffered content may fail to reach the disk as late as
  // that.
  if (!file) {
    throw fs::filesystem_error("Cannot write the file", path,
                               std::error_code(errno ? errno : EIO, std::generic_category()));
  }
}

void CreateBusinessDatabase(const fs::path& file, CreatedPaths& created) {
  created.Add(file);
  // Local to this function, so on a failure it is destroyed before the caller's CreatedPaths
  // deletes the file.
  ado::TADOConnection connection;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(SqliteConnectionString(file));
  // A failure leaves the transaction open; closing the connection rolls it
  // back, and the file goes with the rest.
  connection.BeginTrans();
  schema::CreateBusinessTables(connection, kSqliteKind);
  schema::InsertInstallationRows(connection);
  connection.CommitTrans();
  connection.Close();
}

// The local database files of the installation: the control database in the
// data folder, the two files the windows open by bare name in the working
// directory.
void CreateLocalDatabases(const fs::path& dataFolder, const fs::path& workingDirectory,
                          CreatedPaths& created) {
  // Each path is recorded before its file is made, because the creating functions leave the
  // removal of a partial file to their caller.
  created.Add(dataFolder / kControlDatabaseFile);
  CreateControlDatabase(dataFolder / kControlDatabaseFile, InstallationProviders(dataFolder / kDatabaseFile),
                        kInstallationHostConnectionString);
  created.Add(workingDirectory / kOrderDatabaseFile);
  CreateOrderDatabase(workingDirectory / kOrderDatabaseFile);
  created.Add(workingDirectory / kTransferDatabaseFile);
  CreateTransferDatabase(workingDirectory / kTransferDatabaseFile);
}

// The data folder as an absolute path without a trailing separator.
fs::path DataFolderPath(const fs::path& folder, const fs::path& workingDirectory) {
  // An absolute folder replaces the working directory in this join. From /home/shop, "../data/"
  // becomes /home/data/, and the next line drops the final separator, which shows as an empty file
  // name.
  fs::path path = fs::absolute(workingDirectory / folder).lexically_normal();
  return path.has_filename() ? path : path.parent_path();
}

// The folder as "app_path.txt" holds it: ending in the separator.
std::string AppPathText(const fs::path& dataFolder) {
  std::string text = dataFolder.string();
  // The root already ends in the separator and must not get a second one. The path is absolute, so
  // the text is not empty and back() is valid.
  if (text.back() != '/') text += '/';
  return text;
}

}  // namespace

DataFolderExists::DataFolderExists(std::vector<fs::path> existing)
    : std::runtime_error("The data folder's files exist already"), existing_(std::move(existing)) {}

void CreateDataFolder(const fs::path& folder, const fs::path& workingDirectory) {
  const fs::path dataFolder = DataFolderPath(folder, workingDirectory);
  // The SQLite driver reads the file name up to the next ';' of the
  // connection string and takes no quoting.
  if (dataFolder.string().find(';') != std::string::npos)
    throw std::invalid_argument("A data folder path cannot hold ';': " + dataFolder.string());
  const fs::path appPathFile = workingDirectory / kAppPathFile;

  // All existing files are collected before refusing, so the message can name every one of them.
  std::vector<fs::path> existing;
  for (const FolderFile& file : FolderFiles())
    if (fs::exists(dataFolder / file.name)) existing.push_back(dataFolder / file.name);
  if (fs::exists(dataFolder / kDatabaseFile)) existing.push_back(dataFolder / kDatabaseFile);
  if (fs::exists(dataFolder / kControlDatabaseFile)) existing.push_back(dataFolder / kControlDatabaseFile);
  for (const char* file : {kAppPathFile, kOrderDatabaseFile, kTransferDatabaseFile})
    if (fs::exists(workingDirectory / file)) existing.push_back(workingDirectory / file);
  if (!existing.empty()) throw DataFolderExists(std::move(existing));

  // Declared only after the check above, so the files recorded from here on were not there before.
  // Any exception below runs its destructor and undoes the work.
  CreatedPaths created;
  MakeFolder(dataFolder, created);
  for (const char* subFolder : kSubFolders) MakeFolder(dataFolder / subFolder, created);
  for (const FolderFile& file : FolderFiles())
    WriteFile(dataFolder / file.name, file.content, created);
  CreateBusinessDatabase(dataFolder / kDatabaseFile, created);
  CreateLocalDatabases(dataFolder, workingDirectory, created);
  WriteFile(appPathFile, Bytes(AppPathText(dataFolder)), created);
  // Has to stay the last step: an exception after it would leave the files in place.
  created.Keep();
}

int NewDataFolderCommand(const fs::path& folder, const fs::path& workingDirectory,
                         std::ostream& out, std::ostream& err) {
  try {
    CreateDataFolder(folder, workingDirectory);
  } catch (const DataFolderExists& e) {
    err << "The data folder was not made: these files exist already and are left as they are:\n";
    for (const fs::path& path : e.Existing()) err << "  " << path.string() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "The data folder was not made: " << e.what() << "\n";
    return 1;
  }
  out << "Data folder made: " << DataFolderPath(folder, workingDirectory).string() << "\n"
      << "Business database: SQLite, with the rows a new database comes with\n"
      << "Control database: " << kControlDatabaseFile << ", naming the business database\n"
      << (workingDirectory / kAppPathFile).string() << " points at it.\n"
      << "Administrator login: user name \"" << schema::kAdministratorUserName << "\", password \""
      << schema::kAdministratorPassword << "\" (staff number "
      << schema::kAdministratorStaffNo << ").\n";
  return 0;
}

}  // namespace shell
