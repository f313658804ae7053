#pragma once
// A reference register on a fresh business database of each kind, with the
// schema and its installation rows, the register windows registered, and the
// test driver standing in for the person at the keyboard.

#include "platform/vcl/driver.h"
#include "tests/support/business_tables_test.h"

namespace registers_test {

class RegisterWindowTest : public testsupport::BusinessTablesTest {
 protected:
  void SetUp() override;

  // Opens a register window as its menu item does.
  template <class T>
  T& OpenWindow() {
    return driver.Open<T>();
  }

  vcl::TestDriver driver;
};

}  // namespace registers_test
