/*
 * Reads the arguments from left to right and stops at the first one it cannot use, leaving the
 * reason in the error text.
 */
#include "shell/startup_options.h"

namespace shell {

std::optional<StartupOptions> ParseStartupOptions(const std::vector<std::string_view>& args,
                                                  std::string& error) {
  StartupOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != kBusinessConnectionOption) {
      error = "unknown argument \"" + std::string(args[i]) + "\"";
      return std::nullopt;
    }
    if (i + 1 == args.size()) {
      error = std::string(kBusinessConnectionOption) + " needs a connection string";
      return std::nullopt;
    }
    // Stepping past the value keeps it from being read as an option; a repeated option replaces
    // the earlier value.
    options.businessConnectionString = std::string(args[++i]);
  }
  return options;
}

}  // namespace shell
