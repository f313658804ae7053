// The close box of a window does what the window's own close button does:
// it presses that button while it can be pressed; while it cannot, it asks
// whether to drop the change being edited, or says which button finishes the
// work first, and the window stays open.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/form.h"

namespace vcl {
namespace {

constexpr const char* kDropQuestion =
    "ข้อมูลที่แก้ไขยังไม่ได้บันทึก ต้องการยกเลิกการแก้ไข และปิดหน้าต่างนี้ หรือไม่ ?";

// A window with a register's tool bar (edit, cancel, exit) and a counter's
// finishing buttons on a panel.
class TGuardedWindow : public TForm {
 public:
  explicit TGuardedWindow(TComponent* owner) : TForm(owner) {
    Toolbar = Create<TPanel>(this, "Toolbar");
    EditButton = Create<TSpeedButton>(Toolbar, "EditButton");
    EditButton->SetCaption("แ&ก้ไข");
    EditButton->OnClick = [this] { SetEditing(true); };
    CancelButton = Create<TSpeedButton>(Toolbar, "CancelButton");
    CancelButton->SetCaption("&ยกเลิก");
    CancelButton->OnClick = [this] {
      log.push_back("cancel");
      SetEditing(false);
    };
    ExitButton = Create<TSpeedButton>(Toolbar, "ExitButton");
    ExitButton->SetCaption("เ&ลิก");
    ExitButton->OnClick = [this] {
      log.push_back("exit");
      Close();
    };
    FinishButton = Create<TButton>(Toolbar, "FinishButton");
    FinishButton->SetCaption("(+) จบการยืม");
    LeaveButton = Create<TButton>(Toolbar, "LeaveButton");
    LeaveButton->SetCaption("ยกเลิก/กลับ");
    SetEditing(false);
  }

  void SetEditing(bool editing) {
    EditButton->SetEnabled(!editing);
    ExitButton->SetEnabled(!editing);
    CancelButton->SetEnabled(editing);
  }

  TPanel* Toolbar;
  TSpeedButton* EditButton;
  TSpeedButton* CancelButton;
  TSpeedButton* ExitButton;
  TButton* FinishButton;
  TButton* LeaveButton;
  std::vector<std::string> log;
};

class CloseBoxTest : public ::testing::Test {
 protected:
  CloseBoxTest() {
    driver.App().RegisterForm<TForm>("TForm");
    driver.App().RegisterForm<TGuardedWindow>("TGuardedWindow");
    driver.App().CreateMainForm<TForm>();
    driver.App().Run();
    window = &driver.Open<TGuardedWindow>();
  }

  TestDriver driver;
  TGuardedWindow* window = nullptr;
};

TEST_F(CloseBoxTest, AWindowWithoutACloseButtonOfItsOwnCloses) {
  driver.Close(*window);
  EXPECT_FALSE(window->Visible());
  EXPECT_TRUE(driver.DialogTexts().empty());
}

TEST_F(CloseBoxTest, PressesTheWindowsCloseButtonWhileItCanBePressed) {
  window->SetCloseButtons(window->ExitButton, window->CancelButton);
  driver.Close(*window);
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(window->log, std::vector<std::string>{"exit"});
  EXPECT_TRUE(driver.DialogTexts().empty());
}

TEST_F(CloseBoxTest, WhileEditingAsksToDropTheChangeAndCancelsAndClosesOnYes) {
  window->SetCloseButtons(window->ExitButton, window->CancelButton);
  driver.Click(*window->EditButton);
  driver.AnswerYes();
  driver.Close(*window);
  EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{kDropQuestion});
  EXPECT_EQ(window->log, (std::vector<std::string>{"cancel", "exit"}));
  EXPECT_FALSE(window->Visible());
}

TEST_F(CloseBoxTest, WhileEditingNoKeepsTheWindowAndTheChange) {
  window->SetCloseButtons(window->ExitButton, window->CancelButton);
  driver.Click(*window->EditButton);
  driver.AnswerNo();
  driver.Close(*window);
  EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{kDropQuestion});
  EXPECT_TRUE(window->log.empty());
  EXPECT_TRUE(window->Visible());
  EXPECT_TRUE(window->CancelButton->Enabled());
}

TEST_F(CloseBoxTest, ADisabledCloseButtonKeepsTheWindowOpenAndNamesWhatFinishesFirst) {
  struct Case {
    const char* name;
    bool finishEnabled;
    bool leaveEnabled;
    const char* message;
  };
  const Case cases[] = {
      {"finish only", true, false, "ยังปิดหน้าต่างนี้ไม่ได้ กรุณากด \"(+) จบการยืม\" ก่อน"},
      {"both", true, true, "ยังปิดหน้าต่างนี้ไม่ได้ กรุณากด \"(+) จบการยืม\" หรือ \"ยกเลิก/กลับ\" ก่อน"},
      {"none", false, false, "ยังปิดหน้าต่างนี้ไม่ได้ กรุณาทำรายการที่ค้างอยู่ให้เสร็จก่อน"},
  };
  window->SetCloseButtons(window->ExitButton, nullptr, {window->FinishButton, window->LeaveButton});
  window->ExitButton->SetEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->FinishButton->SetEnabled(c.finishEnabled);
    window->LeaveButton->SetEnabled(c.leaveEnabled);
    driver.ClearDialogs();
    driver.Close(*window);
    EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(window->log.empty());
  }
}

TEST_F(CloseBoxTest, ACloseButtonOnADisabledPanelCountsAsDisabled) {
  window->SetCloseButtons(window->ExitButton, nullptr, {window->FinishButton});
  window->Toolbar->SetEnabled(false);
  driver.Close(*window);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{"ยังปิดหน้าต่างนี้ไม่ได้ กรุณาทำรายการที่ค้างอยู่ให้เสร็จก่อน"});
}


TEST_F(CloseBoxTest, AFinishingButtonOnAPageNotShownIsNotNamed) {
  auto* pages = window->Create<TPageControl>(window, "Pages");
  auto* documentPage = window->Create<TTabSheet>(pages, "DocumentPage");
  auto* searchPage = window->Create<TTabSheet>(pages, "SearchPage");
  auto* backButton = window->Create<TButton>(searchPage, "BackButton");
  backButton->SetCaption("กลับ");
  window->SetCloseButtons(window->ExitButton, nullptr, {backButton, window->FinishButton});
  window->ExitButton->SetEnabled(false);
  window->FinishButton->SetEnabled(false);
  pages->SetActivePage(documentPage);
  driver.Close(*window);
  pages->SetActivePage(searchPage);
  driver.Close(*window);
  EXPECT_EQ(driver.DialogTexts(), (std::vector<std::string>{"ยังปิดหน้าต่างนี้ไม่ได้ กรุณาทำรายการที่ค้างอยู่ให้เสร็จก่อน",
                                                            "ยังปิดหน้าต่างนี้ไม่ได้ กรุณากด \"กลับ\" ก่อน"}));
  EXPECT_TRUE(window->Visible());
}

// The program ending asks every window as its close box does, the newest
// first: a window without a close button of its own goes, one that cannot
// close yet stops the asking and stays in front, and the main form is left
// to the caller.
TEST_F(CloseBoxTest, ClosingEveryWindowStopsAtOneThatMustFinishFirst) {
  window->SetCloseButtons(window->ExitButton, nullptr, {window->FinishButton});
  window->ExitButton->SetEnabled(false);
  driver.Open<TForm>();
  auto& closable = driver.Open<TGuardedWindow>();
  closable.SetCloseButtons(closable.ExitButton, closable.CancelButton);

  EXPECT_FALSE(driver.App().CloseWindows());
  EXPECT_EQ(closable.log, std::vector<std::string>{"exit"});
  EXPECT_FALSE(closable.Visible());
  EXPECT_EQ(driver.App().FindForm("TForm"), driver.App().MainForm()) << "the plain window is freed";
  EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{"ยังปิดหน้าต่างนี้ไม่ได้ กรุณากด \"(+) จบการยืม\" ก่อน"});
  EXPECT_EQ(driver.App().ActiveForm(), window);
  EXPECT_TRUE(driver.App().MainForm()->Visible());

  window->ExitButton->SetEnabled(true);
  EXPECT_TRUE(driver.App().CloseWindows());
  EXPECT_FALSE(window->Visible());
  EXPECT_TRUE(driver.App().MainForm()->Visible());
}

// The program ended with no one there to answer: a window being edited
// drops its change as its cancel button does, a window with an end of its
// own runs it, any other window is left as it is; nothing is asked, and the
// application ends.
TEST_F(CloseBoxTest, AnUnattendedEndUndoesWhatEachWindowHasUnfinishedWithoutAsking) {
  const struct {
    const char* what;
    bool editing;
    bool ownEnd;
    std::vector<std::string> log;
  } cases[] = {
      {"being edited", true, false, {"cancel"}},
      {"not being edited", false, false, {}},
      {"with an end of its own", true, true, {"own end"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDriver ending;
    ending.App().RegisterForm<TGuardedWindow>("TGuardedWindow");
    auto& edited = ending.Open<TGuardedWindow>();
    edited.SetCloseButtons(edited.ExitButton, edited.CancelButton);
    if (c.ownEnd) edited.OnUnattendedEnd = [&edited] { edited.log.push_back("own end"); };
    edited.SetEditing(c.editing);

    ending.App().EndUnattended();

    EXPECT_EQ(edited.log, c.log);
    EXPECT_TRUE(ending.DialogTexts().empty());
    EXPECT_TRUE(ending.App().Terminated());
  }
}

}  // namespace
}  // namespace vcl
