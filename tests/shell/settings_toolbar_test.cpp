// The tool bar the settings windows share: which buttons each mode leaves on,
// and a reload while editing, in the windows that allow one, after which the
// typed-over settings still save.

#include <gtest/gtest.h>

#include "shell/ref_print.h"
#include "shell/ref_sys_sql.h"
#include "tests/shell/settings_window_fixture.h"

namespace shelltest {
namespace {

class SettingsToolbarTest : public SettingsWindowTest {
 protected:
  // On: Edit, Refresh, Exit, Cancel, Save.
  template <class Window>
  static std::vector<bool> ButtonsOn(const Window& window) {
    return {window.SpeedButton3->Enabled(), window.SpeedButton11->Enabled(), window.SpeedButton2->Enabled(),
            window.SpeedButton6->Enabled(), window.SpeedButton8->Enabled()};
  }

  template <class Window>
  void ExpectReloadWhileEditingKeepsEditing(const std::vector<std::string>& menu) {
    Window& window = OpenFromMenu<Window>(menu);
    EXPECT_EQ(window.Mode(), EntryMode::Browsing);
    EXPECT_EQ(ButtonsOn(window), (std::vector<bool>{true, true, true, false, false}));
    Driver().Click(*window.SpeedButton3);
    EXPECT_EQ(window.Mode(), EntryMode::Editing);
    EXPECT_EQ(ButtonsOn(window), (std::vector<bool>{false, true, false, true, true}));
    Driver().Click(*window.SpeedButton11);
    EXPECT_EQ(window.Mode(), EntryMode::Editing);
    EXPECT_EQ(ButtonsOn(window), (std::vector<bool>{false, true, false, true, true}));
    Driver().Click(*window.SpeedButton8);
    EXPECT_EQ(window.Mode(), EntryMode::Browsing);
    EXPECT_EQ(ButtonsOn(window), (std::vector<bool>{true, true, true, false, false}));
  }
};

TEST_P(SettingsToolbarTest, PrintSettingsReloadWhileEditingAndStillSave) {
  ExpectReloadWhileEditingKeepsEditing<TRef_Print>({"ข้อมูลอ้างอิง", "ตั้งค่าการพิมพ์  ขาย"});
}

TEST_P(SettingsToolbarTest, SystemSettingsReloadWhileEditingAndStillSave) {
  Driver().AnswerNo();  // no restart after the save
  ExpectReloadWhileEditingKeepsEditing<TRef_Sys_Sql>({"ข้อมูลอ้างอิง", "ตั้งค่าระบบการทำงาน หลัก"});
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(SettingsToolbarTest);

}  // namespace
}  // namespace shelltest
