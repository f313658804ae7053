/*
 * Turns a connection string into a Thai phrase for messages, naming the first it finds of server,
 * database and data source.
 */
#include "common/connection_target.h"

std::string DatabasePlace(const std::string& connectionString) {
  const ConnectionTarget target(connectionString);
  if (!target.server.empty()) {
    return "เซิร์ฟเวอร์ฐานข้อมูล " + target.server + (target.port.empty() ? "" : ":" + target.port) +
           (target.database.empty() ? "" : " ฐานข้อมูล \"" + target.database + "\"");
  }
  // Without a server, Database is read as a file.
  if (!target.database.empty()) return "ไฟล์ฐานข้อมูล \"" + target.database + "\"";
  if (!target.dataSource.empty()) return "แหล่งข้อมูล ODBC \"" + target.dataSource + "\"";
  return {};
}
