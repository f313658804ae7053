// The command line of the start-up.

#include <gtest/gtest.h>

#include "shell/startup_options.h"

namespace shell {
namespace {

struct OptionsCase {
  std::vector<std::string_view> args;
  bool accepted;
  // nullopt means the option was not given; an empty string means it was given with an empty
  // value, and the test keeps the two apart.
  std::optional<std::string> connection;
  // Compared only when the arguments are refused.
  std::string error;
};

TEST(StartupOptionsTest, TakesTheBusinessConnectionAndRefusesWhatItDoesNotKnow) {
  const std::vector<OptionsCase> cases{
      {{}, true, std::nullopt, ""},
      {{"--business-connection", "DRIVER=SQLite3;Database=/d/veltorent.s3db;"}, true,
       "DRIVER=SQLite3;Database=/d/veltorent.s3db;", ""},
      {{"--business-connection", ""}, true, "", ""},
      {{"--business-connection"}, false, std::nullopt, "--business-connection needs a connection string"},
      {{"--verbose"}, false, std::nullopt, "unknown argument \"--verbose\""},
  };
  for (const OptionsCase& c : cases) {
    std::string error;
    const std::optional<StartupOptions> options = ParseStartupOptions(c.args, error);
    // A wrong verdict ends the whole test, so later rows do not run.
    ASSERT_EQ(options.has_value(), c.accepted) << error;
    if (options) {
      EXPECT_EQ(options->businessConnectionString, c.connection);
    } else {
      // The whole message must match, so --verbose has to come back inside its quotes.
      EXPECT_EQ(error, c.error);
    }
  }
}

}  // namespace
}  // namespace shell
