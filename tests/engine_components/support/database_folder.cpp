#include "support/database_folder.h"

#include "dbengine/storage/definitions/record_buffer.h"

namespace ldb::components_test {

DatabaseFolder::DatabaseFolder()
    : folder(std::filesystem::temp_directory_path() / GenerateUniqueName("ldbcomp")) {
  std::filesystem::create_directories(folder);
}

DatabaseFolder::~DatabaseFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void DatabaseFolder::Describe(TLDBDatabase& database, const std::string& alias, const std::string& fileName,
                              const std::string& password) {
  database.SetDatabaseName(alias);
  database.SetDatabaseFileName(fileName);
  database.SetPassword(password);
}

void DatabaseFolder::CreateFile(const std::string& alias, const std::string& fileName,
                                const std::string& password, const std::string& statements) {
  TLDBDatabase database;
  Describe(database, alias, fileName, password);
  database.CreateDatabase();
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
