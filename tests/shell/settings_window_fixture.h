#pragma once
// A settings window of the started program, opened from the main menu by the
// administrator, on a fresh business database of each kind.

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/shell/program_fixture.h"

namespace shelltest {

class SettingsWindowTest : public StartedProgramTest {
 protected:
  void SetUp() override;

  vcl::TestDriver& Driver() { return program->driver; }
  // Clicks the menu item and returns the window it opened.
  template <class T>
  T& OpenFromMenu(const std::vector<std::string>& captions) {
    Driver().ClickMenu(program->Main(), captions);
    T* window = Driver().App().FindForm<T>();
    if (window == nullptr) throw std::runtime_error("the menu item opened no window");
    return *window;
  }
  // A file of the data folder.
  std::string DataFile(const std::string& name) const { return program->DataFolderPrefix() + name; }
  std::string ReadDataFile(const std::string& name) const;
};

}  // namespace shelltest
