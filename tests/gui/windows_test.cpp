// Windows: the MDI frame starts maximised with its menu, children open in
// its MDI area, a window's close box asks its form, and modal windows wait
// in Qt's event loop.

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/qt_message_loop.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dialogs.h"
#include "screen_fixture.h"

namespace gui::testing {
namespace {

using sample::TAsk;
using sample::TDocument;
using sample::TFrame;

class FrameTest : public ScreenTest {
 protected:
  FrameTest() : frame(*driver.App().CreateMainForm<TFrame>()) { driver.App().Run(); }

  QMainWindow& Window() { return *static_cast<QMainWindow*>(renderer.WindowOf(frame)->Frame()); }
  QAction* Action(const vcl::TMenuItem& item) { return renderer.WindowOf(frame)->MenuBar()->ActionOf(item); }

  TFrame& frame;
};

TEST_F(FrameTest, TheMainWindowStartsMaximisedWithItsMenu) {
  EXPECT_TRUE(Window().isVisible());
  EXPECT_TRUE(Window().windowState() & Qt::WindowMaximized);
  ASSERT_NE(renderer.WindowOf(frame)->MdiArea(), nullptr);
  const QList<QAction*> bar = Window().menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), QStringLiteral("เริ่ม / เลิก"));
  EXPECT_NE(bar[0]->menu(), nullptr);
  EXPECT_EQ(bar[1]->menu(), nullptr);  // a command on the bar itself
}

TEST_F(FrameTest, MenuActionsFollowTheItems) {
  EXPECT_FALSE(Action(*frame.mmLater)->isEnabled());
  EXPECT_FALSE(Action(*frame.mmHidden)->isVisible());
  frame.mmLater->SetEnabled(true);
  EXPECT_TRUE(Action(*frame.mmLater)->isEnabled());
  Action(*frame.mmLater)->trigger();
  Action(*frame.N17)->trigger();
  EXPECT_EQ(frame.log, (std::vector<std::string>{"mmLaterClick", "N17Click"}));

  auto* added = frame.Create<vcl::TMenuItem>(frame.N1, "mmAdded");
  added->SetCaption("เพิ่ม");
  ASSERT_NE(Action(*added), nullptr);
  EXPECT_EQ(Action(*added)->text(), QStringLiteral("เพิ่ม"));
}

// An item that a user cannot reach (its submenu is disabled) does nothing,
// even when its action is triggered.
TEST_F(FrameTest, AnItemUnderADisabledSubmenuDoesNothing) {
  frame.N1->SetEnabled(false);
  EXPECT_FALSE(Action(*frame.N1)->isEnabled());
  Action(*frame.mmOpen)->trigger();
  EXPECT_TRUE(frame.log.empty());
}

TEST_F(FrameTest, ChildrenOpenInTheMdiAreaAndTheCloseBoxAsksTheForm) {
  Action(*frame.mmOpen)->trigger();
  auto* document = driver.App().FindForm<TDocument>();
  ASSERT_NE(document, nullptr);
  auto* child = qobject_cast<QMdiSubWindow*>(renderer.WindowOf(*document)->Frame());
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(renderer.WindowOf(frame)->MdiArea()->subWindowList().contains(child));
  EXPECT_EQ(child->widget()->size(), QSize(400, 300));

  child->close();  // the form frees itself (caFree)
  EXPECT_EQ(driver.App().FindForm<TDocument>(), nullptr);
  EXPECT_TRUE(child->isHidden());
}

// The close box of a child whose own close button is disabled keeps it open
// and says what finishes first; once the button can be pressed, the close box
// presses it.
TEST_F(FrameTest, TheCloseBoxOfAChildDoesWhatItsCloseButtonDoes) {
  Action(*frame.mmOpen)->trigger();
  auto* document = driver.App().FindForm<TDocument>();
  ASSERT_NE(document, nullptr);
  auto* closeButton = document->Create<vcl::TButton>(document, "Button11");
  closeButton->SetCaption("ปิดหน้านี้");
  closeButton->OnClick = [document] { document->Close(); };
  closeButton->SetEnabled(false);
  auto* finishButton = document->Create<vcl::TButton>(document, "Button12");
  finishButton->SetCaption("(+) จบการยืม");
  document->SetCloseButtons(closeButton, nullptr, {finishButton});
  auto* child = qobject_cast<QMdiSubWindow*>(renderer.WindowOf(*document)->Frame());
  ASSERT_NE(child, nullptr);

  child->close();
  EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{"ยังปิดหน้าต่างนี้ไม่ได้ กรุณากด \"(+) จบการยืม\" ก่อน"});
  EXPECT_EQ(driver.App().FindForm<TDocument>(), document);
  EXPECT_TRUE(child->isVisible());

  closeButton->SetEnabled(true);
  child->close();
  EXPECT_EQ(driver.App().FindForm<TDocument>(), nullptr);
  EXPECT_TRUE(child->isHidden());
}

// The main form's close box runs its close handlers; a refusal keeps the
// window open.
TEST_F(FrameTest, ARefusedCloseKeepsTheWindow) {
  frame.OnCloseQuery = [](bool& canClose) { canClose = false; };
  Window().close();
  EXPECT_FALSE(driver.App().Terminated());
  EXPECT_TRUE(Window().isVisible());
  frame.OnCloseQuery = nullptr;
  Window().close();
  EXPECT_TRUE(driver.App().Terminated());
}

class ModalTest : public ScreenTest {
 protected:
  ModalTest() { driver.App().SetMessageLoop(loop); }
  ~ModalTest() override { driver.App().SetMessageLoop(nullptr); }

  // Shows a TAsk modally; `act` runs once Qt's event loop waits for it.
  vcl::TModalResult AskAndDo(const std::function<void(TAsk&)>& act) {
    auto* ask = driver.App().CreateForm<TAsk>();
    QTimer::singleShot(0, [&] { act(*ask); });
    const vcl::TModalResult result = ask->ShowModal();
    answer = ask->Edit1->Text();
    return result;
  }
  QWidget* WidgetIn(const vcl::TComponent& component) { return WidgetOf<QWidget>(component); }

  std::shared_ptr<QtMessageLoop> loop = std::make_shared<QtMessageLoop>();
  std::string answer;
};

TEST_F(ModalTest, ShowModalWaitsInQtsEventLoopUntilAButtonEndsIt) {
  const vcl::TModalResult typedAndOk = AskAndDo([&](TAsk& ask) {
    QTest::keyClicks(WidgetIn(*ask.Edit1), "ok");
    QTest::keyClick(WidgetIn(*ask.Edit1), Qt::Key_Return);  // the Default button
  });
  EXPECT_EQ(typedAndOk, vcl::mrOk);
  EXPECT_EQ(answer, "ok");

  const vcl::TModalResult escaped =
      AskAndDo([&](TAsk& ask) { QTest::keyClick(WidgetIn(*ask.Edit1), Qt::Key_Escape); });
  EXPECT_EQ(escaped, vcl::mrCancel);

  const vcl::TModalResult clicked =
      AskAndDo([&](TAsk& ask) { QTest::mouseClick(WidgetIn(*ask.ButtonCancel), Qt::LeftButton); });
  EXPECT_EQ(clicked, vcl::mrCancel);
}

TEST_F(ModalTest, ARefusedCloseKeepsTheModalWindowWaiting) {
  int queries = 0;
  const vcl::TModalResult result = AskAndDo([&](TAsk& ask) {
    ask.OnCloseQuery = [&](bool& canClose) { canClose = ++queries > 1; };
    QTest::mouseClick(WidgetIn(*ask.ButtonOk), Qt::LeftButton);  // refused
    QTimer::singleShot(0, [this, form = &ask] { QTest::mouseClick(WidgetIn(*form->ButtonOk), Qt::LeftButton); });
  });
  EXPECT_EQ(result, vcl::mrOk);
  EXPECT_EQ(queries, 2);
}

// Each click or key press in a modal window is a user action of its own: a
// save that fails for a cause shows that cause once, and so does the next
// failed save in the same window; the save's own error box stays silent.
TEST_F(ModalTest, EachFailedSaveInTheModalWindowShowsItsCauseOnce) {
  const std::string cause = "ติดต่อเซิร์ฟเวอร์ไม่ได้ : ไม่ได้บันทึกสิ่งใด";
  const vcl::TModalResult result = AskAndDo([&](TAsk& ask) {
    ask.ButtonOk->SetModalResult(vcl::mrNone);  // a failed save keeps the window open
    ask.ButtonOk->OnClick = [&] {
      vcl::ShowFailureCause(cause);
      throw std::runtime_error("server closed the connection");
    };
    QTest::mouseClick(WidgetIn(*ask.ButtonOk), Qt::LeftButton);
    QTest::mouseClick(WidgetIn(*ask.ButtonOk), Qt::LeftButton);
    QTest::keyClick(WidgetIn(*ask.Edit1), Qt::Key_Return);  // the Default button
    QTest::keyClick(WidgetIn(*ask.Edit1), Qt::Key_Escape);
  });
  EXPECT_EQ(result, vcl::mrCancel);
  EXPECT_EQ(driver.DialogTexts(), (std::vector<std::string>{cause, cause, cause}));
}

}  // namespace
}  // namespace gui::testing
