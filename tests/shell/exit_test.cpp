// Closing the main window: the exit question, the backup reminder, the end.

#include <gtest/gtest.h>

#include "tests/shell/program_fixture.h"

namespace shelltest {
namespace {

// Closes the main window by the menu entry and by the close box, answering Yes and No to each. The
// fixture lets the start-up stop early and drops the dialogs it raised, so that the recorded ones
// belong to the closing alone. Each case then opens a child window with typed text, queues its
// answer and closes. Yes must bring the reminder and end the program; No must leave both windows
// and the text as they were.
constexpr const char* kExitQuestion = "ต้องการเลิกการทำงาน ?";

// A child window with unsaved input, which No must leave alone.
class TOpenDocument : public vcl::TForm {
 public:
  explicit TOpenDocument(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetFormStyle(vcl::fsMDIChild);
    Edit1 = Create<vcl::TEdit>(this, "Edit1");
    Edit1->SetTabStop(true);
  }
  vcl::TEdit* Edit1;
};

struct ExitCase {
  const char* name;
  bool throughMenu;  // EXIT1, or else the window's close box
  vcl::TModalResult answer;
};

class ExitTest : public ::testing::TestWithParam<ExitCase> {
 protected:
  void SetUp() override {
    program.WriteSettingsFiles("3");
    program.RemoveFile("app_path.txt");  // the start-up stops at once; the exit does not care
    program.Start();
    // Without this the exit question would not be sure to be the first recorded dialog, which the
    // test relies on.
    program.driver.ClearDialogs();
  }
  void CloseMain() {
    if (GetParam().throughMenu) {
      program.driver.ClickMenu(program.Main(), {"เริ่ม / เลิก", "เลิกการทำงาน ( EXIT )"});
    } else {
      program.driver.Close(program.Main());
    }
  }
  ProgramUnderTest program;
};

TEST_P(ExitTest, AsksFirstAndEndsOnlyOnYesAfterTheBackupReminder) {
  // This form exists only in the test, so it is registered here before the driver is asked to open
  // it.
  program.driver.App().RegisterForm<TOpenDocument>("TOpenDocument");
  auto& document = program.driver.Open<TOpenDocument>();
  program.driver.Type(*document.Edit1, "ยังไม่บันทึก");
  // Queued before the closing starts, because the question is asked and answered while CloseMain
  // runs.
  program.driver.AnswerNextDialog(GetParam().answer);

  CloseMain();

  const auto& dialogs = program.driver.Dialogs();
  // Stops the test when nothing was asked, since the next lines read the first element.
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs[0].text, kExitQuestion);
  EXPECT_EQ(dialogs[0].buttons, vcl::TMsgDlgButtons::mbYesNo);
  if (GetParam().answer == vcl::mrYes) {
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].type, vcl::TMsgDlgType::mtInformation);
    // Only this sentence is looked for; the rest of the reminder is left open.
    EXPECT_NE(dialogs[1].text.find("< นี่เป็นข้อความเตือน ไม่ใช่เป็นการสำรองข้อมูล >"), std::string::npos);
    EXPECT_TRUE(program.driver.App().Terminated());
  } else {
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(program.driver.App().Terminated());
    EXPECT_TRUE(program.Main().Visible());
    EXPECT_TRUE(document.Visible());
    EXPECT_EQ(document.Edit1->Text(), "ยังไม่บันทึก");
  }
}

// GoogleTest appends the name to the test's own, so each name has to be unique and made of letters
// and digits without blanks.
INSTANTIATE_TEST_SUITE_P(Ways, ExitTest,
                         ::testing::Values(ExitCase{"CloseBoxYes", false, vcl::mrYes},
                                           ExitCase{"CloseBoxNo", false, vcl::mrNo},
                                           ExitCase{"MenuYes", true, vcl::mrYes},
                                           ExitCase{"MenuNo", true, vcl::mrNo}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shelltest
