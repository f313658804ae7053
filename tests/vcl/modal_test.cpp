// Modal windows: ShowModal waits inside the message loop until ModalResult is
// set or the window closes; headless, the test acts inside it.

#include <gtest/gtest.h>

#include "example_forms.h"
#include "platform/vcl/application.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/errors.h"
#include "platform/vcl/observer.h"

namespace vcl::example {
namespace {

// Every test starts from a fresh fixture whose constructor has already opened TMain as the main
// form. Tests then reach TLogin either through a click on that form or by creating one themselves.
class ModalTest : public ::testing::Test {
 protected:
  ModalTest() {
    RegisterExampleForms();
    main = driver.App().CreateMainForm<TMain>();
    driver.App().Run();
  }

  TestDriver driver;
  TMain* main = nullptr;
};

TEST_F(ModalTest, TheUserLogsInThroughTheModalLoginWindowOpenedFromTheMenu) {
  main->DisableMainMenu();
  // The action is queued before the click because ShowModal does not return while the window is
  // open. Code placed after the click could not act on the window.
  driver.WhenModal<TLogin>([&](TLogin& login) {
    EXPECT_TRUE(login.Modal());
    EXPECT_EQ(login.ActiveControl(), login.Edit1);  // FormActivate focused the name
    driver.Type("admin");
    driver.PressEnter();  // Edit1KeyPress moves on to the password
    driver.Type("58 07");  // the blank is swallowed by Edit2KeyPress
    driver.PressEnter();   // the default button
  });

  // This call returns only once the modal window has closed, so the checks below see the finished
  // login.
  driver.ClickMenu(*main, {"เริ่ม / เลิก", "Login / Logout"});

  EXPECT_EQ(main->user, "admin");
  EXPECT_TRUE(main->mmrent->Enabled());
  EXPECT_EQ(driver.App().FindForm<TLogin>(), nullptr);  // closed with caFree and freed
  EXPECT_EQ(driver.App().ActiveForm(), main);
  EXPECT_TRUE(driver.DialogTexts().empty());
  // Zero pending actions proves that the queued input was used, not left over.
  EXPECT_EQ(driver.Loop().PendingModalActions(), 0u);
}

TEST_F(ModalTest, AWrongPasswordKeepsTheWindowOpenUntilTheUserCancels) {
  driver.WhenModal<TLogin>([&](TLogin& login) {
    driver.Type(*login.Edit1, "admin");
    driver.Type(*login.Edit2, "1234");
    driver.Click(*login.Button1);
    EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{"รหัสไม่ถูกต้อง"});
    EXPECT_EQ(login.ActiveControl(), login.Edit1);
  });
  // The first action leaves the window open, so the same modal loop goes on to this second one.
  // Actions are taken in the order they were queued.
  driver.WhenModal<TLogin>([&](TLogin&) { driver.PressEscape(); });  // the cancel button

  driver.Click(*main->mmlogin1);

  EXPECT_EQ(main->user, "");
  EXPECT_EQ(driver.App().ModalForms().size(), 0u);
}

TEST_F(ModalTest, ClosingTheModalWindowEndsItWithCancelAndRunsOnClose) {
  TLogin* login = driver.App().CreateForm<TLogin>();
  driver.WhenModal<TLogin>([&](TLogin& form) { driver.Close(form); });
  // The form is freed by the time the test continues, so `login` dangles after this call. The next
  // check therefore looks the form up by class.
  EXPECT_EQ(login->ShowModal(), mrCancel);
  // FormClose asked for caFree: freed once the test's own action ended.
  EXPECT_EQ(driver.App().FindForm<TLogin>(), nullptr);
}

TEST_F(ModalTest, ACloseQueryThatRefusesKeepsTheModalWindowOpen) {
  TLogin* login = driver.App().CreateForm<TLogin>();
  int asked = 0;
  // The first close makes `asked` 1 and is refused; the second makes it 2 and is allowed.
  login->OnCloseQuery = [&](bool& canClose) { canClose = ++asked > 1; };
  driver.WhenModal<TLogin>([&](TLogin& form) { driver.Click(*form.Button2); });
  driver.WhenModal<TLogin>([&](TLogin& form) {
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.ModalResult(), mrNone);  // the refusal cleared it
    driver.Click(*form.Button2);
  });

  EXPECT_EQ(login->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

TEST_F(ModalTest, WindowsBehindAModalWindowCannotBeReached) {
  driver.WhenModal<TLogin>([&](TLogin& login) {
    EXPECT_THROW(driver.Click(*main->mmrent), EDriverError);
    EXPECT_THROW(driver.Close(*main), EDriverError);
    driver.Click(*login.Button2);
  });
  driver.Click(*main->mmlogin1);
  // The same click works once the login window is gone, which shows that the modal window was what
  // blocked it.
  EXPECT_NO_THROW(driver.Click(*main->mmrent));
}

TEST_F(ModalTest, AModalWindowWithoutScriptedInputFailsTheTestInsteadOfWaiting) {
  TLogin* login = driver.App().CreateForm<TLogin>();
  EXPECT_THROW(login->ShowModal(), EDriverError);
  // The error must also undo the modal state: the form is hidden again and off the modal list.
  EXPECT_FALSE(login->Visible());
  EXPECT_TRUE(driver.App().ModalForms().empty());
}

TEST_F(ModalTest, ScriptedInputForAnotherWindowClassFailsTheTest) {
  driver.WhenModal<TDocument>([](TDocument&) {});
  // The queued action expects TDocument but the click opens TLogin, and the mismatch surfaces as
  // an exception from the click.
  EXPECT_THROW(driver.Click(*main->mmlogin1), EDriverError);
}

TEST_F(ModalTest, AVisibleWindowCannotBecomeModal) {
  TLogin* login = driver.App().CreateForm<TLogin>();
  login->Show();
  EXPECT_THROW(login->ShowModal(), EInvalidOperation);
}

TEST_F(ModalTest, ModalWindowsNest) {
  std::vector<std::string> order;
  driver.WhenModal<TLogin>([&](TLogin& outer) {
    auto* inner = driver.App().CreateForm<TLogin>();
    // The inner action is queued while the outer one is still running, so the nested ShowModal
    // below finds it.
    driver.WhenModal<TLogin>([&](TLogin& form) {
      order.push_back("inner");
      EXPECT_EQ(driver.App().ModalForms().size(), 2u);
      EXPECT_THROW(driver.Click(*outer.Button2), EDriverError);
      driver.Click(*form.Button2);
    });
    // The inner loop runs to its end inside the outer action, hence "inner" is recorded before
    // "outer".
    EXPECT_EQ(inner->ShowModal(), mrCancel);
    order.push_back("outer");
    EXPECT_EQ(driver.App().ActiveForm(), &outer);
    driver.Click(*outer.Button2);
  });
  driver.Click(*main->mmlogin1);
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(ModalTest, TerminatingTheApplicationEndsAModalLoop) {
  TLogin* login = driver.App().CreateForm<TLogin>();
  driver.WhenModal<TLogin>([&](TLogin&) { driver.App().Terminate(); });
  EXPECT_EQ(login->ShowModal(), mrCancel);
}

}  // namespace
}  // namespace vcl::example
