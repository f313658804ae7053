/*
 * Gives a test a MySQL database of its own on a server named by an environment variable. Create()
 * returns null with a reason when no server is given. Otherwise the constructor splits the
 * server's connection string, creates a uniquely named database over the admin connection and
 * points a second connection at it. Statements of the test run on the second, and the destructor
 * drops the database over the first.
 */
#include "tests/support/mysql_database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "platform/text/ascii_case.h"

namespace testsupport {

namespace {

// "KEY=value;..." into upper-case keys and their values.
std::map<std::string, std::string> Parts(const std::string& connectionString) {
  std::map<std::string, std::string> parts;
  std::istringstream pieces(connectionString);
  std::string piece;
  while (std::getline(pieces, piece, ';')) {
    const std::size_t equals = piece.find('=');
    // Only the first equals sign divides, so "Pwd=a=b" gives PWD the value a=b. Pieces without one
    // are skipped, and a repeated key keeps its last value.
    if (equals != std::string::npos) parts[text::AsciiUpperCase(piece.substr(0, equals))] = piece.substr(equals + 1);
  }
  return parts;
}

// The process id, a counter and a random part, as for the other test databases.
std::string UniqueDatabaseName(const std::string& base) {
  // The counter tells apart the databases of one process; the process id and the salt, drawn once,
  // tell apart processes sharing a server.
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}() % 100000;
  return base + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(salt);
}

}  // namespace

std::unique_ptr<MySqlDatabase> MySqlDatabase::Create(std::string& unavailableReason) {
  const char* server = std::getenv("VELTORENT_TEST_MYSQL");
  // An empty variable counts as unset.
  if (server == nullptr || *server == '\0') {
    unavailableReason =
        "VELTORENT_TEST_MYSQL is not set: run the tests under scripts/with-mariadb.sh to include the MySQL server";
    return nullptr;
  }
  return std::make_unique<MySqlDatabase>(server);
}

MySqlDatabase::MySqlDatabase(const std::string& serverConnectionString) {
  auto parts = Parts(serverConnectionString);
  // A key the string lacks reads as empty text here and raises nothing.
  host_ = parts["SERVER"];
  port_ = parts["PORT"];
  user_ = parts["UID"];
  password_ = parts["PWD"];
  name_ = UniqueDatabaseName(parts["DATABASE"]);
  admin_.SetLoginPrompt(false);
  admin_.SetConnectionString(serverConnectionString);
  // Comes before the second connection string, which names this database.
  admin_.Execute("create database " + name_ + " character set utf8mb4");
  connectionString_ = "DRIVER=" + parts["DRIVER"] + ";Server=" + host_ + ";Port=" + port_ + ";Database=" + name_ +
                      ";Uid=" + user_ + ";Pwd=" + password_ + ";CHARSET=utf8mb4;";
  connection_.SetLoginPrompt(false);
  connection_.SetConnectionString(connectionString_);
}

MySqlDatabase::~MySqlDatabase() {
  // The test's connection is closed before its database is dropped.
  connection_.Close();
  try {
    admin_.Execute("drop database " + name_);
  } catch (const std::exception& e) {
    // An exception leaving a destructor would end the whole test program, so a failed drop is
    // reported as a test failure instead.
    ADD_FAILURE() << "Could not drop the test database " << name_ << ": " << e.what();
  }
}

void MySqlDatabase::Execute(const std::string& sql) { connection_.Execute(sql); }

}  // namespace testsupport
