// The dialog service on screen: each box shows the system's text and title
// over the active window, and the button the user presses is the answer.

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "gui/qt_dialogs.h"
#include "screen_fixture.h"

namespace gui::testing {
namespace {

// Swaps the process-wide dialog handler for the Qt one, so that calls such as vcl::Confirm or
// vcl::InputQuery open real Qt boxes. Those calls block until the box is answered, so each test
// first queues the user's part with WhenShown and only then asks. The queued part runs inside the
// box's own event loop, notes what the box shows and presses a button or closes it. The call then
// returns and the test compares its answer and the noted texts.
class DialogsTest : public ::testing::Test {
 protected:
  // The title set here is the one the tests expect on a box that is asked without a title of its
  // own. The replaced handler is kept so that the destructor can put it back, or later tests in
  // the same process would get Qt boxes.
  DialogsTest() {
    EnsureQtApplication();
    application.SetTitle("Kelda VeltoRENT 5.0");
    previous = vcl::SetDialogHandler(std::make_shared<QtDialogs>());
  }
  ~DialogsTest() override { vcl::SetDialogHandler(previous); }

  // Runs `user` on the box once it waits for an answer.
  void WhenShown(std::function<void(QWidget&)> user) {
    // A zero delay still waits for an event loop, and the next one to run is that of the modal
    // box. `user` is captured by copy because WhenShown has returned by the time the timer fires.
    // The timer fires once, so every box needs its own WhenShown call.
    QTimer::singleShot(0, [user] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      user(*box);
    });
  }

  vcl::TApplication application;
  std::shared_ptr<vcl::DialogHandler> previous;
};

struct MessageCase {
  const char* what;
  // Brings calls with different results to one modal result. Confirm gives only a bool, mapped to
  // mrYes or mrNo; ShowMessage gives nothing, so its row returns a fixed mrOk and really tests the
  // text, the title and that OK closes the box.
  std::function<vcl::TModalResult()> ask;
  QMessageBox::StandardButton pressed;
  vcl::TModalResult answer;
  QString title;
};

TEST_F(DialogsTest, MessageBoxesShowTheTextAndReturnTheButtonPressed) {
  const MessageCase cases[] = {
      {"confirmation, No", [] { return vcl::Confirm("ต้องการเลิกการทำงาน ?") ? vcl::mrYes : vcl::mrNo; },
       QMessageBox::No, vcl::mrNo, QStringLiteral("Kelda VeltoRENT 5.0")},
      {"confirmation, Yes, own title", [] { return vcl::Confirm("พิมพ์ ?", "พิมพ์") ? vcl::mrYes : vcl::mrNo; },
       QMessageBox::Yes, vcl::mrYes, QStringLiteral("พิมพ์")},
      {"Yes/No/Cancel",
       [] {
         return vcl::MessageDlg("บันทึก ?", vcl::TMsgDlgType::mtConfirmation, vcl::TMsgDlgButtons::mbYesNoCancel);
       },
       QMessageBox::Cancel, vcl::mrCancel, QStringLiteral("Kelda VeltoRENT 5.0")},
      {"information",
       [] {
         vcl::ShowMessage("บันทึกเสร็จแล้ว");
         return vcl::mrOk;
       },
       QMessageBox::Ok, vcl::mrOk, QStringLiteral("Kelda VeltoRENT 5.0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString text;
    QString title;
    // Capturing the locals by reference is sound because they outlive the blocking call below,
    // during which this runs. They must be read before the click, which ends the box.
    WhenShown([&](QWidget& widget) {
      auto& box = dynamic_cast<QMessageBox&>(widget);
      text = box.text();
      title = box.windowTitle();
      box.button(c.pressed)->click();
    });
    EXPECT_EQ(c.ask(), c.answer);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(title, c.title);
  }
}

TEST_F(DialogsTest, AConfirmationShowsTheTextVerbatim) {
  QString text;
  WhenShown([&](QWidget& widget) {
    auto& box = dynamic_cast<QMessageBox&>(widget);
    text = box.text();
    box.button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(vcl::Confirm("ต้องการเลิกการทำงาน ?"));
  EXPECT_EQ(text, QStringLiteral("ต้องการเลิกการทำงาน ?"));
}

TEST_F(DialogsTest, AnInputBoxReturnsTheTextOnOkAndNothingOnCancel) {
  QString prompt;
  WhenShown([&](QWidget& widget) {
    auto& box = dynamic_cast<QInputDialog&>(widget);
    prompt = box.labelText();
    // The default text has to stand in the field before the user changes it.
    EXPECT_EQ(box.textValue(), QStringLiteral("000001"));
    box.setTextValue(QStringLiteral("000042"));
    box.accept();
  });
  EXPECT_EQ(vcl::InputQuery("เลขที่", "เลขที่เอกสาร", "000001"), std::optional<std::string>("000042"));
  EXPECT_EQ(prompt, QStringLiteral("เลขที่เอกสาร"));

  // Cancel is queued afresh for each of the two calls, which differ in their answer: InputQuery
  // returns nullopt, while InputBox falls back to the default text.
  WhenShown([](QWidget& widget) { dynamic_cast<QInputDialog&>(widget).reject(); });
  EXPECT_EQ(vcl::InputQuery("เลขที่", "เลขที่เอกสาร", "000001"), std::nullopt);
  WhenShown([](QWidget& widget) { dynamic_cast<QInputDialog&>(widget).reject(); });
  EXPECT_EQ(vcl::InputBox("เลขที่", "เลขที่เอกสาร", "000001"), "000001");
}

// Qt names its buttons in English only: under the Thai setting every box
// names them in Thai, under the English one in English; and a box with a
// short text is still wide enough for its whole title.
TEST_F(DialogsTest, TheButtonsReadInTheShopsLanguageAndTheTitleShowsWhole) {
  struct Case {
    vcl::TLanguage language;
    QStringList yesNoCancel;  // Yes, No, Cancel
    QStringList okCancel;     // OK, Cancel
  };
  const Case cases[] = {
      {vcl::TLanguage::Thai, {"ใช่", "ไม่ใช่", "ยกเลิก"}, {"ตกลง", "ยกเลิก"}},
      {vcl::TLanguage::English, {"Yes", "No", "Cancel"}, {"OK", "Cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.okCancel.front().toStdString());
    // Set before any box of this round is created, since the button texts are read from the box as
    // soon as it is shown.
    application.SetLanguage(c.language);
    QStringList shown;
    int width = 0;
    int titleWidth = 0;
    WhenShown([&](QWidget& widget) {
      auto& box = dynamic_cast<QMessageBox&>(widget);
      for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) shown << box.button(button)->text();
      width = box.width();
      // MessageDlg is given no title, so this measures the application's, in the box's own font. A
      // title 200 pixels wide there asks for a box of at least 200 * 3 / 2 + 160 = 460.
      titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
      box.button(QMessageBox::No)->click();
    });
    vcl::MessageDlg("ลบ ?", vcl::TMsgDlgType::mtConfirmation, vcl::TMsgDlgButtons::mbYesNoCancel);
    EXPECT_EQ(shown, c.yesNoCancel);
    // A title bar's face, larger than the box's, and its icon and buttons.
    EXPECT_GE(width, titleWidth * 3 / 2 + 160);

    // The lambdas append to `shown`, so it is emptied before each box.
    shown.clear();
    WhenShown([&](QWidget& widget) {
      auto& box = dynamic_cast<QMessageBox&>(widget);
      shown << box.button(QMessageBox::Ok)->text();
      box.button(QMessageBox::Ok)->click();
    });
    vcl::ShowMessage("บันทึกเสร็จแล้ว");
    // The information box is checked for OK alone, hence only the first entry of the list.
    EXPECT_EQ(shown, c.okCancel.mid(0, 1));

    shown.clear();
    WhenShown([&](QWidget& widget) {
      auto& box = dynamic_cast<QInputDialog&>(widget);
      shown << box.okButtonText() << box.cancelButtonText();
      box.reject();
    });
    vcl::InputQuery("เลขที่", "เลขที่เอกสาร", "000001");
    EXPECT_EQ(shown, c.okCancel);
  }
}

}  // namespace
}  // namespace gui::testing
