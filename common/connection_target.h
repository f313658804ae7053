#pragma once
// What a stored connection string names, the password aside: the server and
// its port, the database (a server's database or a database file) and the ODBC
// data source. Messages name the target by these, never by the string itself,
// which may carry a password.

#include <string>

#include "platform/ado/connection_string.h"

struct ConnectionTarget {
  explicit ConnectionTarget(const std::string& connectionString)
      : server(ado::OdbcAttribute(connectionString, "Server")),
        port(ado::OdbcAttribute(connectionString, "Port")),
        database(ado::OdbcAttribute(connectionString, "Database")),
        dataSource(ado::OdbcAttribute(connectionString, "DSN")) {
    if (server.empty()) server = ado::OdbcAttribute(connectionString, "Servername");
  }

  std::string server;
  std::string port;
  std::string database;
  std::string dataSource;
};

// Where a message says the business database of `connectionString` is, the
// password aside: "เซิร์ฟเวอร์ฐานข้อมูล host:port ฐานข้อมูล "name"", a database
// file or an ODBC data source; "" when the string names none of them.
std::string DatabasePlace(const std::string& connectionString);
