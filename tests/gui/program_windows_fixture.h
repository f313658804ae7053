#pragma once
// The program's windows on a new installation's data folder, each business
// database kind: the data folder as the working directory and AppPath, the
// business connection, the clock fixed on 10/01/2567 09:30, every window
// class registered, and the test driver with Qt's application made.

#include <filesystem>
#include <memory>
#include <string>

#include "common/clock.h"
#include "platform/vcl/driver.h"
#include "screen_fixture.h"
#include "tests/support/business_tables_test.h"

namespace gui::testing {

class ProgramWindowsTest : public testsupport::BusinessTablesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  QtApplicationReady qt;
  vcl::TestDriver driver;
  std::unique_ptr<ScopedFixedClock> clock;
  std::string working;
  std::filesystem::path previousFolder;
};

}  // namespace gui::testing
