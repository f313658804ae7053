#pragma once
// Naming the database server of a data folder: the program's
// "--database-server" command, run in the working directory, points the
// control database's row of database kind "4" (PostgreSQL) or "2" (SQL
// Server) at the host and port of the server's machine, as each station of a
// shop on several machines does once. Only the row's server and port change;
// the driver, the database and any other attribute stay as they were.
//
// A kind without a server, a missing or malformed host, a port that is not a
// number from 1 to 65535, a working directory without app_path.txt and a data
// folder without a control database are refused with a message, as is a row
// that names an ODBC data source instead of its server; a refusal changes
// nothing. The data folder's station lock is held exclusively while the row
// is written, so that no program of this machine starts on a half-named
// server (refused while a program runs).

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace shell {

// Why `host` names no server's machine: empty when it is a host name
// (letters, digits and '-', in labels parted by '.') or an IPv4 or IPv6
// address.
std::string HostProblem(const std::string& host);

// Returns the exit code: 0 named, 1 refused. Prints what it did on `out`, or
// why it did nothing on `err`. Without `port` the kind's usual port.
int DatabaseServerCommand(const std::filesystem::path& workingDirectory, const std::string& kind,
                          const std::string& host, const std::optional<std::string>& port, std::ostream& out,
                          std::ostream& err);

}  // namespace shell
