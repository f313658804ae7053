#include "platform/vcl/dialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vcl/application.h"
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
