// The program's main window on screen: started as the program starts it, in
// a working folder without settings files, it shows maximised with its menu,
// the feature items disabled until a login.

#include <QAction>
#include <QMainWindow>
#include <filesystem>

#include "screen_fixture.h"
#include "shell/main.h"
#include "shell/program.h"

namespace gui::testing {
namespace {

// The constructor body runs after ScreenTest is built and the destructor body runs before
// ScreenTest is torn down, so the working folder is switched for the test body alone.
class ProgramTest : public ScreenTest {
 protected:
  ProgramTest() : working(std::filesystem::temp_directory_path() / "veltorent_gui_program_test") {
    std::filesystem::create_directories(working);
    // The old folder must be read before the switch, because the destructor returns to it.
    previous = std::filesystem::current_path();
    std::filesystem::current_path(working);
  }
  // Leaves the folder before deleting it, since some platforms refuse to remove a process's
  // current directory.
  ~ProgramTest() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(working);
  }

  std::filesystem::path working;
  std::filesystem::path previous;
};

TEST_F(ProgramTest, TheMainWindowStartsMaximisedWithTheFeatureItemsDisabled) {
  TMAIN& main = shell::StartProgram(driver.App());
  driver.App().Run();
  const FormView* window = renderer.WindowOf(main);
  ASSERT_NE(window, nullptr);
  auto& frame = *static_cast<QMainWindow*>(window->Frame());
  EXPECT_TRUE(frame.isVisible());
  EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
  // The expected text is exactly 21 characters long, so whatever follows it in the title is not
  // compared.
  EXPECT_EQ(frame.windowTitle().left(21), QStringLiteral("Kelda  VeltoRENT 5.02"));
  ASSERT_NE(window->MenuBar(), nullptr);
  const MenuBarView& menu = *window->MenuBar();
  struct ItemCase {
    const vcl::TMenuItem* item;
    bool enabled;
    bool visible;
  };
  // Disabled and hidden are separate states here: mmrent is greyed but still visible, while
  // mmchoose_database is both disabled and hidden.
  const ItemCase cases[] = {
      {main.mmlogin1, true, true},   {main.EXIT1, true, true},           {main.mmrent, false, true},
      {main.mmsearch, false, true},  {main.mmchoose_database, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item->Name());
    const QAction* action = menu.ActionOf(*c.item);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->isEnabled(), c.enabled);
    EXPECT_EQ(action->isVisible(), c.visible);
  }
}

}  // namespace
}  // namespace gui::testing
