#pragma once
// A fresh folder for each test's database files, removed when the test ends, and the
// helpers that make an encrypted database file through the components and fill it. Before
// the folder goes, every database file in it is walked for broken rules of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "tests/engine_files/engine_files_support.h"

namespace ldb::components_test {

class DatabaseFolder : public ::testing::Test {
 protected:
  DatabaseFolder();
  ~DatabaseFolder() override;

  std::string PathOf(const std::string& fileName) const { return (folder / fileName).string(); }
  // Describes the file to the component: its alias, path and password. The password is
  // one the walk of the folder's files may open a file with.
  static void Describe(TLDBDatabase& database, const std::string& alias, const std::string& fileName,
                       const std::string& password);
  // Creates the file and runs the statements (separated by ";") on it through a query.
  void CreateFile(const std::string& alias, const std::string& fileName, const std::string& password,
                  const std::string& statements);
  // Runs the statements on the alias through a query of their own.
  static void Run(const std::string& alias, const std::string& statements);

  // For a test that damages its files on purpose: its files are not walked.
  void LeaveFilesUnwalked() { filesWalked_ = false; }
  // For a test whose writer stops inside a transaction or whose work is undone: its files
  // may hold lost space, while damage still fails it.
  void AllowLostSpace() { lostSpace_.emplace(); }

  const std::filesystem::path folder;

 private:
  // A failure for each database file in the folder that breaks a rule of its own, opened with
  // whichever password the test described it with.
  void ExpectFilesSound() const;

  bool filesWalked_ = true;
  std::optional<test_support::LostSpaceAllowed> lostSpace_;
};

// The native code of the ELDBException `action` raises, 0 when it raises none.
int EngineCodeOf(const std::function<void()>& action);
// The message of the exception `action` raises, "" when it raises none.
std::string MessageOf(const std::function<void()>& action);

}  // namespace ldb::components_test
