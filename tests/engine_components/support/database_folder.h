#pragma once
// A fresh folder for each test's database files, removed when the test ends, and the
// helpers that make an encrypted database file through the components and fill it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb::components_test {

class DatabaseFolder : public ::testing::Test {
 protected:
  DatabaseFolder();
  ~DatabaseFolder() override;

  std::string PathOf(const std::string& fileName) const { return (folder / fileName).string(); }
  // Describes the file to the component: its alias, path and password.
  static void Describe(TLDBDatabase& database, const std::string& alias, const std::string& fileName,
                       const std::string& password);
  // Creates the file and runs the statements (separated by ";") on it through a query.
  void CreateFile(const std::string& alias, const std::string& fileName, const std::string& password,
                  const std::string& statements);
  // Runs the statements on the alias through a query of their own.
  static void Run(const std::string& alias, const std::string& statements);

  const std::filesystem::path folder;
};

// The native code of the ELDBException `action` raises, 0 when it raises none.
int EngineCodeOf(const std::function<void()>& action);
// The message of the exception `action` raises, "" when it raises none.
std::string MessageOf(const std::function<void()>& action);

}  // namespace ldb::components_test
