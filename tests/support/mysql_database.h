#pragma once
// A fresh, empty database on the MySQL-compatible server that the ODBC
// connection string in VELTORENT_TEST_MYSQL names (scripts/with-mariadb.sh
// starts one), for the report that reads such a server. Each object creates
// a database of a unique name beside the one the string names, and drops it
// when it dies. Tests skip when the variable is not set, as they do without
// VELTORENT_TEST_PG.

#include <memory>
#include <string>

#include "platform/ado/ado_connection.h"

namespace testsupport {

class MySqlDatabase {
 public:
  // nullptr, with the reason, when VELTORENT_TEST_MYSQL is not set.
  static std::unique_ptr<MySqlDatabase> Create(std::string& unavailableReason);
  explicit MySqlDatabase(const std::string& serverConnectionString);
  ~MySqlDatabase();
  MySqlDatabase(const MySqlDatabase&) = delete;
  MySqlDatabase& operator=(const MySqlDatabase&) = delete;

  // The parts of the connection to this database.
  const std::string& Host() const { return host_; }
  const std::string& Port() const { return port_; }
  const std::string& Name() const { return name_; }
  const std::string& User() const { return user_; }
  const std::string& Password() const { return password_; }
  // An ODBC connection string of this database.
  const std::string& ConnectionString() const { return connectionString_; }
  // Runs one statement on this database.
  void Execute(const std::string& sql);

 private:
  ado::TADOConnection admin_;
  ado::TADOConnection connection_;
  std::string host_;
  std::string port_;
  std::string name_;
  std::string user_;
  std::string password_;
  std::string connectionString_;
};

}  // namespace testsupport
