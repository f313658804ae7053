#include "dbengine/sql/ldb_database.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/data/errors.h"

namespace ldb {

namespace {

// Every database component alive, in the order they were made.
std::vector<TLDBDatabase*>& Databases() {
  static std::vector<TLDBDatabase*> databases;
  return databases;
}

bool SameText(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

TLDBDatabase::TLDBDatabase() { Databases().push_back(this); }

TLDBDatabase::~TLDBDatabase() { std::erase(Databases(), this); }

void TLDBDatabase::SetDatabaseFileName(std::string fileName) {
  if (fileName == databaseFileName_) return;
  Close();
  databaseFileName_ = std::move(fileName);
}

void TLDBDatabase::Close() {}

TLDBDatabase* TLDBDatabase::Find(const std::string& sessionName, const std::string& databaseName) {
  for (TLDBDatabase* database : Databases()) {
    if (SameText(database->sessionName_, sessionName) && SameText(database->databaseName_, databaseName)) {
      return database;
    }
  }
  return nullptr;
}

void TLDBDatabase::Connect() {
  if (databaseName_.empty()) throw data::EDatabaseError("Database name missing");
  std::error_code error;
  if (!std::filesystem::exists(databaseFileName_, error)) {
    throw data::EDatabaseError("Database file '" + databaseFileName_ + "' does not exist");
  }
  throw data::EDatabaseError("Database open error: '" + databaseFileName_ +
                             "' is a local database file, which this build cannot read yet");
}

}  // namespace ldb
