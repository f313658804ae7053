/*
 * Gives each test a temporary folder and, when the test ends, checks the database files left in it
 * before deleting them. Describe and CreateFile note each password they are given. The final walk
 * tries those passwords on each ".ldb" file and hands the file, with the one that opens it, to
 * ExpectClosedFileSound. EngineCodeOf and MessageOf turn a raised exception into a value that a
 * test can compare.
 */
#include "support/database_folder.h"

#include <set>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/error_codes.h"

namespace ldb::components_test {
namespace {

// Every password the running test described a file with: a test may describe a file with a
// wrong password first, or give the right one to the component only later.
std::set<std::string>& DescribedPasswords() {
  // Shared by the whole process because Describe is static and has no fixture object to keep the
  // passwords in.
  static std::set<std::string> passwords;
  return passwords;
}

bool OpensWith(const std::string& fileName, const std::string& password) {
  try {
    WalkFileIntegrity(fileName, TLDBPassword{password});
  } catch (const ELDBException& error) {
    // An engine error other than a wrong password still counts as opening: the password fits, and
    // the damage is left for ExpectClosedFileSound to meet.
    return error.NativeError() != static_cast<int>(EngineError::IncorrectPassword);
  }
  return true;
}

}  // namespace

DatabaseFolder::DatabaseFolder()
    : folder(std::filesystem::temp_directory_path() / GenerateUniqueName("ldbcomp")) {
  std::filesystem::create_directories(folder);
  // Drops the passwords of the test before and starts with the empty one, which an unencrypted
  // file needs.
  DescribedPasswords() = {""};
}

DatabaseFolder::~DatabaseFolder() {
  // The walk has to come before the folder is removed. Members of a derived fixture, such as its
  // databases and tables, are already destroyed by now.
  if (filesWalked_) ExpectFilesSound();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void DatabaseFolder::Describe(TLDBDatabase& database, const std::string& alias, const std::string& fileName,
                              const std::string& password) {
  database.SetDatabaseName(alias);
  database.SetDatabaseFileName(fileName);
  database.SetPassword(password);
  DescribedPasswords().insert(password);
}

void DatabaseFolder::ExpectFilesSound() const {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".ldb") continue;
    const std::string fileName = entry.path().string();
    // Stays empty when none of the described passwords opens the file.
    std::string password;
    for (const std::string& described : DescribedPasswords()) {
      if (!OpensWith(fileName, described)) continue;
      password = described;
      break;
    }
    test_support::ExpectClosedFileSound(fileName, password);
  }
}

void DatabaseFolder::CreateFile(const std::string& alias, const std::string& fileName,
                                const std::string& password, const std::string& statements) {
  TLDBDatabase database;
  Describe(database, alias, fileName, password);
  database.CreateDatabase();
  // The alias is looked up by name, so this runs while the local database that carries it still
  // exists.
  Run(alias, statements);
}

void DatabaseFolder::Run(const std::string& alias, const std::string& statements) {
  TLDBQuery query;
  query.SetDatabaseName(alias);
  query.SQL().Add(statements);
  query.ExecSQL();
}

int EngineCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ELDBException& error) {
    return error.NativeError();
  }
  return 0;
}

std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

}  // namespace ldb::components_test
