#pragma once
// A new data folder for the embedded default, the SQLite business database:
//   App_Database.txt   database kind "3"
//   App_Cash.txt       cash-drawer port "0" (no drawer)
//   veltorent.s3db     the business database: every business table and the
//                      rows a new database comes with, the administrator's
//                      login among them (common/schema)
//   rent.jpg, business.jpg, logo.bmp
//                      the header pictures of the rental and of the sales
//                      and purchase windows, and the shop's logo: blank
//                      placeholders for the shop to replace
//   picture/, pict_cust/  product and customer pictures, each with the
//                      placeholder temp.jpg the registers fall back on
//   CSV/               where the exports are written
//   data_control.ldb   the control database: the connection string of each
//                      database kind, kind "3" naming veltorent.s3db
//                      (control_database_files.h)
// and in the working directory "app_path.txt": the folder's absolute path
// with a trailing "/", without a line break, since the start-up takes the
// file's whole text as the prefix of every data file; and the local database
// files the windows open by bare name, "data_velto.ldb" and
// "data_tranfer.ldb".

#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <vector>

namespace shell {

// Some of the files the command would write exist already; nothing was
// written.
class DataFolderExists : public std::runtime_error {
 public:
  explicit DataFolderExists(std::vector<std::filesystem::path> existing);
  const std::vector<std::filesystem::path>& Existing() const { return existing_; }

 private:
  std::vector<std::filesystem::path> existing_;
};

// Creates the data folder `folder` (taken relative to `workingDirectory`
// unless absolute) and writes "app_path.txt" into `workingDirectory`. Raises
// DataFolderExists, before writing anything, when the folder or the working
// directory holds any of the files above, and
// std::invalid_argument for a path holding ';', which the SQLite driver
// cannot name. Any other failure removes what was created so far and raises
// again.
void CreateDataFolder(const std::filesystem::path& folder,
                      const std::filesystem::path& workingDirectory);

// The program's "--new-data-folder" command: creates the folder and prints
// where it is and the administrator's login on `out`, or why it was not made
// on `err`. Returns the exit code: 0 made, 1 refused or failed.
int NewDataFolderCommand(const std::filesystem::path& folder,
                         const std::filesystem::path& workingDirectory, std::ostream& out,
                         std::ostream& err);

}  // namespace shell
