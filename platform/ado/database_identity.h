#pragma once
// Which database a connection string reaches, however it is spelt: the kind
// of server its driver reaches, the server and its port, and the database.
// Two strings that differ only in the order or case of their keywords, in
// attributes that choose no database (a user, a password, the driver's
// options), in braces, in the driver's name against its library's path, in a
// data source named instead of its attributes, or in a default left out,
// name the same database.
//
// Where a spelling cannot be told apart for certain, two strings are taken
// for one database rather than two: the names of this machine's loopback
// server (localhost, 127.0.0.1, ::1, or no server at all, which the
// PostgreSQL driver reaches through the local socket) are one server.

#include <string>
#include <string_view>

namespace ado {

struct DatabaseIdentity {
  std::string driver;    // the driver family, or the driver's own name
  std::string server;    // in lower case; "localhost" for the loopback server
  std::string port;      // the family's default when none is given
  std::string database;  // a file's canonical path for SQLite

  bool operator==(const DatabaseIdentity&) const = default;
};

DatabaseIdentity IdentityOf(std::string_view connectionString);

}  // namespace ado
