#include "platform/vcl/dialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "example_forms.h"
#include "platform/vcl/application.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/events.h"

namespace vcl {
namespace {

TEST(ScriptedDialogs, RecordsEveryBoxInOrderAndAnswersFromTheScript) {
  ScopedScriptedDialogs dialogs;
  dialogs->Answer(mrOk);  // every box takes the next answer, message boxes too
  dialogs->Answer(mrNo);
  dialogs->AnswerInput("000123");

  ShowMessage("บันทึกเสร็จแล้ว");
  const bool quit = Confirm("ต้องการเลิกการทำงาน ?");
  const auto number = InputQuery("เลขที่", "ป้อนเลขที่", "000001");

  EXPECT_FALSE(quit);
  EXPECT_EQ(number, "000123");
  EXPECT_EQ(dialogs->Texts(), (std::vector<std::string>{"บันทึกเสร็จแล้ว", "ต้องการเลิกการทำงาน ?",
                                                         "ป้อนเลขที่"}));
  EXPECT_EQ(dialogs->Shown()[1].buttons, TMsgDlgButtons::mbYesNo);
  EXPECT_EQ(dialogs->Shown()[2].defaultValue, "000001");
}

TEST(ScriptedDialogs, UnscriptedBoxesTakeTheirFirstButtonAndInputBoxesTheirDefault) {
  ScopedScriptedDialogs dialogs;
  EXPECT_TRUE(Confirm("?"));
  EXPECT_EQ(MessageDlg("?", TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNoCancel), mrYes);
  EXPECT_EQ(InputBox("c", "p", "000001"), "000001");
}

// A user action that failed for a cause shown in its box says nothing more
// with OK alone; it still asks its questions; the next action is heard again.
TEST(FailureCause, ClosesTheInformationBoxesOfTheActionItFailed) {
  ScopedScriptedDialogs dialogs;
  Guarded([] {
    ShowFailureCause("ไม่ได้บันทึกข้อมูล : เปลี่ยนระบบฐานข้อมูล");
    ShowMessage("ไม่สามารถบันทึกข้อมูล ขณะนี้ได้");
    ShowFailureCause("ไม่ได้บันทึกข้อมูล : เปลี่ยนระบบฐานข้อมูล");
    EXPECT_TRUE(Confirm("พิมพ์ ?"));
    throw std::runtime_error("ไม่ได้บันทึกข้อมูล : เปลี่ยนระบบฐานข้อมูล");
  });
  Guarded([] { ShowMessage("บันทึกเสร็จแล้ว"); });
  // Outside an action the cause is a box like any other.
  ShowFailureCause("ไม่ได้บันทึกข้อมูล");
  ShowMessage("ไม่สามารถบันทึกข้อมูล ขณะนี้ได้");
  EXPECT_EQ(dialogs->Texts(),
            (std::vector<std::string>{"ไม่ได้บันทึกข้อมูล : เปลี่ยนระบบฐานข้อมูล", "พิมพ์ ?", "บันทึกเสร็จแล้ว",
                                      "ไม่ได้บันทึกข้อมูล", "ไม่สามารถบันทึกข้อมูล ขณะนี้ได้"}));
}

// A modal window opened from the menu, whose Login button stands for a save
// that fails for its cause while the server is down: the cause, then the
// window's own "could not save" box and the cause again, both silent.
constexpr const char* kServerCause = "ติดต่อเซิร์ฟเวอร์ไม่ได้ : ไม่ได้บันทึกสิ่งใด";
constexpr const char* kCouldNotSave = "ไม่สามารถบันทึกข้อมูล ขณะนี้ได้";
constexpr const char* kSaved = "บันทึกเสร็จแล้ว";

class ModalFailureCause : public ::testing::Test {
 protected:
  ModalFailureCause() {
    example::RegisterExampleForms();
    main = driver.App().CreateMainForm<example::TMain>();
    driver.App().Run();
  }

  void SaveFailsWhileTheServerIsDown(example::TLogin& login) {
    login.Button1->OnClick = [this] {
      if (!serverDown) {
        ShowMessage(kSaved);
        return;
      }
      ShowFailureCause(kServerCause);
      ShowMessage(kCouldNotSave);
      ShowFailureCause(kServerCause);
    };
  }

  TestDriver driver;
  example::TMain* main = nullptr;
  bool serverDown = true;
};

// What the person does in the window, each step an action of its own.
enum class ModalStep { ClickSave, PressEnterToSave, ServerBack };

struct ModalFailureCase {
  const char* name;
  std::vector<ModalStep> steps;
  std::vector<std::string> boxes;
};

class ModalFailureCauses : public ModalFailureCause, public ::testing::WithParamInterface<ModalFailureCase> {};

// Each click or key press in a modal window is a user action of its own: its
// failure shows its cause once, and the window's next action is heard again.
TEST_P(ModalFailureCauses, EachActionInTheWindowShowsItsOwnCauseOnce) {
  const ModalFailureCase& c = GetParam();
  driver.WhenModal<example::TLogin>([&](example::TLogin& login) {
    SaveFailsWhileTheServerIsDown(login);
    for (const ModalStep step : c.steps) {
      switch (step) {
        case ModalStep::ClickSave:
          driver.Click(*login.Button1);
          break;
        case ModalStep::PressEnterToSave:
          driver.Type(*login.Edit2, "1");
          driver.PressEnter();  // the default button
          break;
        case ModalStep::ServerBack:
          serverDown = false;
          break;
      }
    }
    driver.PressEscape();
  });
  driver.ClickMenu(*main, {"เริ่ม / เลิก", "Login / Logout"});
  EXPECT_EQ(driver.DialogTexts(), c.boxes);
  EXPECT_TRUE(driver.App().ModalForms().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ModalFailureCauses,
    ::testing::Values(
        ModalFailureCase{"OneFailedSave", {ModalStep::ClickSave}, {kServerCause}},
        ModalFailureCase{"TwoFailedClicks",
                         {ModalStep::ClickSave, ModalStep::ClickSave},
                         {kServerCause, kServerCause}},
        ModalFailureCase{"AFailedClickThenAFailedEnter",
                         {ModalStep::ClickSave, ModalStep::PressEnterToSave},
                         {kServerCause, kServerCause}},
        ModalFailureCase{"AFailedSaveThenOneWithTheServerBack",
                         {ModalStep::ClickSave, ModalStep::ServerBack, ModalStep::ClickSave},
                         {kServerCause, kSaved}}),
    [](const auto& info) { return std::string(info.param.name); });

// The action that opened the window keeps what it was: a failure cause it
// showed before the window still silences its boxes after the window closes,
// but not the boxes of the window's own actions.
TEST_F(ModalFailureCause, TheOpeningActionKeepsItsOwnFailureCauseAcrossTheWindow) {
  auto* login = driver.App().CreateForm<example::TLogin>();
  serverDown = false;
  driver.WhenModal<example::TLogin>([&](example::TLogin& window) {
    SaveFailsWhileTheServerIsDown(window);
    driver.Click(*window.Button1);
    driver.PressEscape();
  });
  Guarded([&] {
    ShowFailureCause(kServerCause);
    login->ShowModal();
    ShowMessage(kCouldNotSave);
  });
  EXPECT_EQ(driver.DialogTexts(), (std::vector<std::string>{kServerCause, kSaved}));
}

struct InputCase {
  const char* name;
  TModalResult button;
  std::string typed;
  std::optional<std::string> query;
  std::string box;
};

class InputBoxes : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputBoxes, CancelMeansNoValueForQueryAndTheDefaultForInputBox) {
  const InputCase& c = GetParam();
  ScopedScriptedDialogs dialogs;
  dialogs->Answer(c.button, c.typed);
  dialogs->Answer(c.button, c.typed);
  EXPECT_EQ(InputQuery("c", "p", "000001"), c.query);
  EXPECT_EQ(InputBox("c", "p", "000001"), c.box);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, InputBoxes,
    ::testing::Values(InputCase{"Ok", mrOk, "000042", std::string("000042"), "000042"},
                      InputCase{"OkEmpty", mrOk, "", std::string(""), ""},
                      InputCase{"Cancel", mrCancel, "000042", std::nullopt, "000001"}),
    [](const auto& info) { return std::string(info.param.name); });

// A box waits on the person: shown while the work that led to it shows the
// hourglass, it shows the ordinary cursor, and the hourglass is back once the
// box is answered; any other cursor stays as it is.
TEST(BoxCursor, ABoxShowsTheOrdinaryCursorInPlaceOfTheHourglass) {
  struct CursorAtBox : DialogHandler {
    DialogAnswer Show(const DialogRequest&) override {
      seen = Application->Cursor();
      return {mrOk, {}};
    }
    TCursor seen = crArrow;
  };
  struct Case {
    TCursor before, atBox;
  };
  TApplication application;
  const auto handler = std::make_shared<CursorAtBox>();
  const std::shared_ptr<DialogHandler> previous = SetDialogHandler(handler);
  for (const Case c : {Case{crHourGlass, crDefault}, Case{crDefault, crDefault}, Case{crHandPoint, crHandPoint}}) {
    SCOPED_TRACE(c.before);
    application.SetCursor(c.before);
    ShowMessage("ติดต่อเซิร์ฟเวอร์ไม่ได้");
    EXPECT_EQ(handler->seen, c.atBox);
    EXPECT_EQ(application.Cursor(), c.before);
  }
  SetDialogHandler(previous);
}

}  // namespace
}  // namespace vcl
