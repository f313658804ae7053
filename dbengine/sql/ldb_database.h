#pragma once
// TLDBDatabase: one local database file under an alias. Queries name the
// alias in their DatabaseName and find the database through it; the database
// connects when the first of them opens.
//
// The engine that reads and writes database files is not part of this build
// yet. Until it is, connecting raises: a missing file with the error the
// engine gives for it ("Database file '...' does not exist"), and an existing
// file with "Database open error", since nothing here can read it. Nothing is
// ever connected, so Close has nothing to close.

#include <string>

namespace ldb {

class TLDBDatabase {
 public:
  TLDBDatabase();
  ~TLDBDatabase();
  TLDBDatabase(const TLDBDatabase&) = delete;
  TLDBDatabase& operator=(const TLDBDatabase&) = delete;

  // Path of the file; a bare name is taken relative to the working directory.
  const std::string& DatabaseFileName() const { return databaseFileName_; }
  void SetDatabaseFileName(std::string fileName);
  // The alias queries find the database by ("control" for the control database).
  const std::string& DatabaseName() const { return databaseName_; }
  void SetDatabaseName(std::string name) { databaseName_ = std::move(name); }
  const std::string& Password() const { return password_; }
  void SetPassword(std::string password) { password_ = std::move(password); }
  // Open the file for this process alone.
  bool Exclusive() const { return exclusive_; }
  void SetExclusive(bool exclusive) { exclusive_ = exclusive; }
  bool MultiUser() const { return multiUser_; }
  void SetMultiUser(bool multiUser) { multiUser_ = multiUser; }
  int MaxConnections() const { return maxConnections_; }
  void SetMaxConnections(int maxConnections) { maxConnections_ = maxConnections; }
  const std::string& SessionName() const { return sessionName_; }
  void SetSessionName(std::string name) { sessionName_ = std::move(name); }

  // Closes the datasets on the database and disconnects; the next dataset
  // open connects again. Closing a database that is not connected does nothing.
  void Close();

  // The database of that alias in the session (letter case ignored), or nullptr.
  static TLDBDatabase* Find(const std::string& sessionName, const std::string& databaseName);

  // Connects to the file (see the header comment): raises EDatabaseError
  // "Database name missing" without an alias, "Database file '<name>' does not
  // exist" for a missing file, "Database open error" otherwise.
  void Connect();

 private:
  std::string databaseFileName_;
  std::string databaseName_;
  std::string password_;
  bool exclusive_ = false;
  bool multiUser_ = false;
  int maxConnections_ = 500;
  std::string sessionName_ = "Default";
};

}  // namespace ldb
