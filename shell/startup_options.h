#pragma once
// The command-line options that change the start-up.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Developer option: "--business-connection <connection string>".
inline constexpr std::string_view kBusinessConnectionOption = "--business-connection";

struct StartupOptions {
  // Given by the developer option: the start-up takes it as the business
  // connection string in place of the control database's provider row, so the
  // program runs on a data folder before the local engine can read
  // "data_control.ldb". Every other start-up step runs as usual.
  std::optional<std::string> businessConnectionString;
};

// The options among the program's arguments (without the program name).
// Returns nothing and says why in `error` for an argument it does not know
// or an option without its value.
std::optional<StartupOptions> ParseStartupOptions(const std::vector<std::string_view>& args,
                                                  std::string& error);

}  // namespace shell
