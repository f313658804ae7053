/*
 * Logs the administrator in before each settings test and reads data files back unchanged, byte
 * for byte.
 */
#include "tests/shell/settings_window_fixture.h"

#include <fstream>
#include <sstream>

namespace shelltest {

void SettingsWindowTest::SetUp() {
  StartedProgramTest::SetUp();
  // A skip in the base set-up only returns from it, so the login must be held back here.
  if (IsSkipped()) return;
  program->LogIn("admin", "5807");
  Driver().ClearDialogs();
}

std::string SettingsWindowTest::ReadDataFile(const std::string& name) const {
  std::ifstream file(DataFile(name), std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace shelltest
