#pragma once
// What the start-up says when it cannot go on: which settings file, control
// database or business database failed, and what to check, with the text of
// the engine or driver under it (common/failure_message.h). No message
// carries a password, nor more than an excerpt of a settings file.

#include <string>

namespace shell {

// A settings file of the working or data folder that cannot be read.
std::string SettingsFileFailure(const std::string& path, const std::string& cause);

// The database kind the settings file `kindFile` gives has no connection row
// in the control database `controlFile`.
std::string ProviderMissing(const std::string& kind, const std::string& kindFile, const std::string& controlFile);

// The business database of `connectionString` cannot be reached: the
// server and database, the database file or the data source it names.
std::string BusinessConnectionFailure(const std::string& connectionString, const std::string& controlFile,
                                      const std::string& cause);

// The business database was reached but the office settings cannot be read
// from it (tables missing, not this program's database, a damaged file).
std::string OfficeSettingsFailure(const std::string& connectionString, const std::string& cause);

}  // namespace shell
