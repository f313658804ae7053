/*
 * Registers each database component in a process-wide list for as long as it lives, so that it can
 * be found by session and alias. Connect checks the alias first, then the file, and ends in an
 * exception on every path.
 */
#include "dbengine/sql/ldb_database.h"

#include <filesystem>
#include <vector>

#include "platform/data/errors.h"
#include "platform/text/ascii_case.h"

namespace ldb {

namespace {

// Every database component alive, in the order they were made.
std::vector<TLDBDatabase*>& Databases() {
  // Being local to the function, the list is built on first use, so even a static component can
  // register safely during start-up.
  static std::vector<TLDBDatabase*> databases;
  return databases;
}

}  // namespace

TLDBDatabase::TLDBDatabase() { Databases().push_back(this); }

// Removing the entry keeps Find from returning a pointer to a destroyed component.
TLDBDatabase::~TLDBDatabase() { std::erase(Databases(), this); }

void TLDBDatabase::SetDatabaseFileName(std::string fileName) {
  if (fileName == databaseFileName_) return;
  Close();
  databaseFileName_ = std::move(fileName);
}

void TLDBDatabase::Close() {}

// Names are compared as they stand now, so a renamed component is found under its new alias. If
// two share a session and alias, the one made first wins.
TLDBDatabase* TLDBDatabase::Find(const std::string& sessionName, const std::string& databaseName) {
  for (TLDBDatabase* database : Databases()) {
    if (text::SameText(database->sessionName_, sessionName) && text::SameText(database->databaseName_, databaseName)) {
      return database;
    }
  }
  return nullptr;
}

void TLDBDatabase::Connect() {
  if (databaseName_.empty()) throw data::EDatabaseError("Database name missing");
  std::error_code error;
  // With the error code argument a failed check does not throw; it counts as a missing file.
  if (!std::filesystem::exists(databaseFileName_, error)) {
    throw data::EDatabaseError("Database file '" + databaseFileName_ + "' does not exist");
  }
  throw data::EDatabaseError("Database open error: '" + databaseFileName_ +
                             "' is a local database file, which this build cannot read yet");
}

}  // namespace ldb
