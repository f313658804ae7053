/*
 * Points one row of a data folder's control database at a server's host and port. The checks run
 * from the cheapest to the dearest: the kind, host and port as plain text, then the data folder,
 * then the stored row, and the station lock comes last, just before the write. Each check refuses
 * by throwing, and the one catch block in DatabaseServerCommand turns that into text on `err` and
 * exit code 1. The control database itself is read and written through the functions of
 * server_database.cpp.
 */
#include "shell/server_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <stdexcept>

#include "platform/ado/connection_string.h"
#include "shell/control_database_files.h"
#include "shell/server_database.h"
#include "shell/shell_constants.h"
#include "shell/station_lock.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// `usualPort` is text because it takes the same way through CheckedPort as a port the user gave.
struct ServerKind {
  const char* kind;
  const char* name;
  const char* usualPort;
};

constexpr ServerKind kServerKinds[] = {{"4", "PostgreSQL", "5432"}, {"2", "SQL Server", "1433"}};

// The reference is to an element of the constant table, so it stays valid after the call.
const ServerKind& KindWithServer(const std::string& kind) {
  for (const ServerKind& known : kServerKinds)
    if (kind == known.kind) return known;
  throw std::runtime_error("Database kind \"" + kind +
                           "\" has no server: name the server of kind 4 (PostgreSQL) or 2 (SQL Server)");
}

// The buffer takes the longer of the two results, the 16 bytes of an IPv6 address; what is written
// there is dropped. Shortened forms such as "192.168.1" do not parse.
bool IsAddress(const std::string& host) {
  unsigned char address[16];
  return inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// The cast matters: std::isalnum is undefined for a negative char, which a byte of non-ASCII text
// can be. The test for empty comes before front() and back(), which need at least one character.
bool IsHostLabel(const std::string& label) {
  const auto letterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  return !label.empty() && label.size() <= 63 && letterOrDigit(label.front()) && letterOrDigit(label.back()) &&
         std::all_of(label.begin(), label.end(), [&](char c) { return letterOrDigit(c) || c == '-'; });
}

bool IsHostName(const std::string& host) {
  if (host.size() > 253) return false;
  // A name of digits and dots alone reads as an IPv4 address, and is none.
  if (host.find_first_not_of("0123456789.") == std::string::npos) return false;
  // Checks one label per turn. "shop.lan" gives "shop" (start 0, dot 4), then "lan" (start 5, no
  // further dot) and ends. A leading, trailing or doubled dot leaves an empty label, which
  // IsHostLabel refuses.
  size_t start = 0;
  for (;;) {
    const size_t dot = host.find('.', start);
    if (!IsHostLabel(host.substr(start, dot == std::string::npos ? std::string::npos : dot - start))) return false;
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}

// The port as written into the connection string; raises when it is none.
std::string CheckedPort(const std::string& port) {
  // At most five digits reach std::stoi below, so the largest value is 99999 and the conversion
  // can neither overflow nor throw.
  const bool digits = !port.empty() && port.size() <= 5 &&
                      std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535)
    throw std::runtime_error("\"" + port + "\" is no port: a port is a number from 1 to 65535");
  // The round trip through a number drops leading zeros: "05432" is written as "5432".
  return std::to_string(std::stoi(port));
}

// The row's connection string as an ODBC string the server and port can be set in.
std::string OdbcRow(const std::string& row, const ServerKind& kind) {
  const std::string dataSource = ado::OdbcAttribute(row, "DSN");
  if (!dataSource.empty())
    throw std::runtime_error(std::string("The control database names the ODBC data source \"") + dataSource +
                             "\" for database kind " + kind.kind +
                             ": its server is set where that data source is defined (odbc.ini)");
  // The server and port are set as ODBC attributes, so a row that names a provider is converted
  // first; a row already in ODBC form passes unchanged.
  return ado::NamesProvider(row) ? ado::OdbcConnectionString(row) : row;
}

}  // namespace

// "shop-server:5432" is refused because ':' fits neither a label nor an address there, hence the
// hint to give the port on its own.
std::string HostProblem(const std::string& host) {
  if (host.empty()) return "No server named: give the host name or the address of the server's machine";
  if (IsAddress(host) || IsHostName(host)) return {};
  return "\"" + host +
         "\" is no host name or address: a name is letters, digits and '-' in parts joined by '.' "
         "(shop-server, server.shop.lan), an address is like 192.168.1.10; give the port on its own";
}

int DatabaseServerCommand(const fs::path& workingDirectory, const std::string& kind, const std::string& host,
                          const std::optional<std::string>& port, std::ostream& out, std::ostream& err) {
  try {
    const ServerKind& serverKind = KindWithServer(kind);
    if (const std::string problem = HostProblem(host); !problem.empty()) throw std::runtime_error(problem);
    const std::string serverPort = CheckedPort(port.value_or(serverKind.usualPort));
    const std::string dataFolder = DataFolderOfWorkingDirectory(workingDirectory);
    // Plain string concatenation: the data folder has to end in its separator.
    const fs::path controlDatabase = dataFolder + kControlDatabaseFile;
    const std::string row = OdbcRow(ProviderConnectionString(controlDatabase, kind), serverKind);
    // The lock has to be a named object: a discarded return value would be destroyed at the end of
    // this line, before the row is written.
    const StationLock noProgramRuns = LockOutEveryProgram(dataFolder);
    // The drivers read either keyword; the one the row gives is set.
    const bool givesServername =
        ado::OdbcAttribute(row, "Server").empty() && !ado::OdbcAttribute(row, "Servername").empty();
    // The inner call sets the host, the outer one sets the port in its result. A row with neither
    // keyword gets "Server".
    const std::string named =
        ado::WithOdbcAttribute(ado::WithOdbcAttribute(row, givesServername ? "Servername" : "Server", host), "Port",
                               serverPort);
    ReplaceProviderConnectionString(controlDatabase, kind, named);
    const std::string database = ado::OdbcAttribute(named, "Database");
    out << "The data folder " << dataFolder << " now names the " << serverKind.name << " server " << host
        << ", port " << serverPort << ", for database kind " << kind << " (database " << database << ").\n";
    if (kind == "4")
      out << "The driver takes the password from ~/.pgpass of the user who runs the program, a line\n"
          << "  " << host << ":" << serverPort << ":" << database << ":NAME:PASSWORD\n";
    // Naming the server does not switch the folder to it: the kind file decides that, and this
    // command leaves it to the user.
    out << "The program works on it once the data folder's database kind is " << kind << ":\n"
        << "  printf " << kind << " > " << dataFolder << kDatabaseKindFile << "\n";
    return 0;
  } catch (const std::exception& e) {
    err << e.what() << "\nNothing was changed.\n";
  }
  return 1;
}

}  // namespace shell
