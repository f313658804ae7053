// The life of a window: creation through the registry, showing, activation,
// closing with its actions, release, and errors that escape a handler.

#include <stdexcept>

#include <gtest/gtest.h>

#include "example_forms.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/errors.h"

namespace vcl::example {
namespace {

// Follows windows from creation to release under a running TMain, with TestDriver playing the
// user. OpenDocument gives a test an MDI child by way of the menu, while TLogin serves as the
// ordinary window, the modal dialog and the subject of the CloseActions table. Modal handlers and
// dialog answers must be queued before the action that needs them, because that action does not
// return until the dialog is gone. The handlers' logs and counters, and the driver's record of
// dialogs, show what happened.
class FormsTest : public ::testing::Test {
 protected:
  FormsTest() {
    RegisterExampleForms();
    main = driver.App().CreateMainForm<TMain>();
    driver.App().Run();
  }

  // Each call opens another document. FindForm returns the newest one, so two calls give two
  // different windows.
  TDocument& OpenDocument() {
    driver.Click(*main->mmrent);
    return *driver.App().FindForm<TDocument>();
  }

  TestDriver driver;
  TMain* main = nullptr;
};

TEST_F(FormsTest, TheRegistryCreatesWindowsByClassNameAndFindsTheNewest) {
  TForm* first = driver.App().CreateForm("TLogin");
  TForm* second = driver.App().CreateForm("TLogin");
  EXPECT_EQ(first->ClassName(), "TLogin");
  EXPECT_NE(dynamic_cast<TLogin*>(first), nullptr);
  EXPECT_EQ(driver.App().FindForm("TLogin"), second);
  // An unknown class name gives null when searching but throws when creating.
  EXPECT_EQ(driver.App().FindForm("TNothing"), nullptr);
  EXPECT_THROW(driver.App().CreateForm("TNothing"), EComponentError);
  EXPECT_TRUE(driver.App().IsRegistered("TLogin"));
  EXPECT_FALSE(driver.App().IsRegistered("TNothing"));
  EXPECT_EQ(static_cast<TLogin*>(first)->log, std::vector<std::string>{"FormCreate"});
  EXPECT_FALSE(first->Visible());  // an ordinary window waits for Show
}

TEST_F(FormsTest, AnMdiChildShowsItselfWhenCreatedAndRunsCreateShowActivateInOrder) {
  TDocument& doc = OpenDocument();
  EXPECT_TRUE(doc.Visible());
  EXPECT_EQ(doc.log, (std::vector<std::string>{"FormCreate", "FormActivate", "RadioGroup1Click 0"}));
  EXPECT_EQ(driver.App().ActiveForm(), &doc);
  EXPECT_EQ(driver.App().MDIChildren(), std::vector<TForm*>{&doc});
}

TEST_F(FormsTest, OnActivateFiresAtEveryActivation) {
  TDocument& first = OpenDocument();
  TDocument& second = OpenDocument();
  EXPECT_EQ(first.activations, 1);
  driver.Activate(first);
  // The window activated last stands at the end of the list.
  EXPECT_EQ(driver.App().ShownForms(), (std::vector<TForm*>{main, &second, &first}));
  driver.Activate(second);
  driver.Activate(second);  // already active: no new activation
  // The first window counts 1 on opening and 2 here. The second also reaches 2, since activating
  // it twice in a row counts once. Closing the second then brings the first to 3.
  EXPECT_EQ(first.activations, 2);
  EXPECT_EQ(second.activations, 2);
  driver.Close(second);  // the child below becomes active again
  EXPECT_EQ(first.activations, 3);
}

TEST_F(FormsTest, AModalWindowClosingOverAnMdiChildDoesNotReactivateTheChild) {
  TDocument& doc = OpenDocument();
  // Registered before the click, because the click opens the dialog modally and returns only once
  // this handler has closed it.
  driver.WhenModal<TLogin>([&](TLogin& login) { driver.Click(*login.Button2); });
  driver.Click(*main->mmlogin1);
  EXPECT_EQ(doc.activations, 1);
  EXPECT_EQ(driver.App().ActiveForm(), &doc);
}

TEST_F(FormsTest, AModalWindowClosingOverAnOrdinaryWindowReactivatesIt) {
  auto* owner = driver.App().CreateForm<TLogin>();
  int activations = 0;
  owner->OnActivate = [&] { ++activations; };
  owner->Show();
  auto* dialog = driver.App().CreateForm<TLogin>();
  driver.WhenModal<TLogin>([&](TLogin& login) { driver.Click(*login.Button2); });
  dialog->ShowModal();
  // One activation comes from Show and one from the dialog closing. An MDI child in the same
  // position stays at 1.
  EXPECT_EQ(activations, 2);
}

// The action is used only when overrideAction is true, so the caNone in the two default cases has
// no effect. The visible and state fields are compared only when the window is expected to
// survive.
struct CloseCase {
  const char* name;
  TFormStyle style;
  bool overrideAction;
  TCloseAction action;
  bool visible;
  bool exists;
  TWindowState state;
};

class CloseActions : public FormsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseActions, DecideWhatBecomesOfTheWindow) {
  const CloseCase& c = GetParam();
  auto* form = driver.App().CreateForm<TLogin>();
  form->SetFormStyle(c.style);
  if (c.overrideAction) {
    form->OnClose = [&](TCloseAction& action) { action = c.action; };
  } else {
    // Removing TLogin's own handler lets the form style decide: an ordinary window hides, an MDI
    // child is minimised.
    form->OnClose = nullptr;  // the default action
  }
  form->Show();
  driver.Close(*form);
  // The form pointer dangles once caFree has taken effect, so the window is looked up by class
  // before the pointer is used again.
  const bool exists = driver.App().FindForm<TLogin>() != nullptr;
  EXPECT_EQ(exists, c.exists);
  if (exists) {
    EXPECT_EQ(form->Visible(), c.visible);
    EXPECT_EQ(form->WindowState(), c.state);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, CloseActions,
    ::testing::Values(CloseCase{"DefaultHides", fsNormal, false, caNone, false, true, wsNormal},
                      CloseCase{"DefaultMinimisesAnMdiChild", fsMDIChild, false, caNone, true, true, wsMinimized},
                      CloseCase{"None", fsNormal, true, caNone, true, true, wsNormal},
                      CloseCase{"Hide", fsNormal, true, caHide, false, true, wsNormal},
                      CloseCase{"Minimize", fsNormal, true, caMinimize, true, true, wsMinimized},
                      CloseCase{"Free", fsNormal, true, caFree, false, false, wsNormal}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormsTest, ACloseQueryThatRefusesKeepsTheWindowAndSkipsOnClose) {
  TDocument& doc = OpenDocument();
  doc.OnCloseQuery = [](bool& canClose) { canClose = false; };
  driver.Close(doc);
  EXPECT_TRUE(doc.Visible());
  // The last entry still dates from the opening, so FormClose was not called.
  EXPECT_EQ(doc.log.back(), "RadioGroup1Click 0");
}

TEST_F(FormsTest, AWindowClosingItselfFromItsOwnButtonIsFreedAfterTheHandler) {
  TDocument& doc = OpenDocument();
  bool ranAfterClose = false;
  doc.Button11->OnClick = [&] {
    // Close runs FormClose at once but puts off the release until the handler has returned. That
    // is why the next line may still read the document's log. The flag is a local of the test and
    // outlives the form.
    doc.Close();
    ranAfterClose = doc.log.back() == "FormClose";  // still alive here
  };
  driver.Click(*doc.Button11);
  EXPECT_TRUE(ranAfterClose);
  EXPECT_EQ(driver.App().FindForm<TDocument>(), nullptr);
}

TEST_F(FormsTest, ClosingTheMainWindowAsksAndNoKeepsTheProgramRunning) {
  TDocument& doc = OpenDocument();
  driver.Type(*doc.Edit1, "C001");
  // Queued before the click, because the question is asked inside it.
  driver.AnswerNo();
  driver.Click(*main->EXIT1);
  EXPECT_FALSE(driver.App().Terminated());
  EXPECT_EQ(doc.Edit1->Text(), "C001");

  driver.AnswerYes();
  driver.Close(*main);
  EXPECT_TRUE(driver.App().Terminated());
  // The list covers both attempts: the refused one adds one question, the accepted one adds the
  // question and then a further message.
  EXPECT_EQ(driver.DialogTexts(),
            (std::vector<std::string>{"ต้องการเลิกการทำงาน ?", "ต้องการเลิกการทำงาน ?", "ต้องสำรองข้อมูลไว้"}));
}

TEST_F(FormsTest, TerminatingBeforeTheLoopRunsEndsTheProgramWithoutShowingOrAsking) {
  TestDriver other;
  // Registration goes to the current application, so the second driver needs its own.
  RegisterExampleForms();
  auto* frame = other.App().CreateMainForm<TMain>();
  // Run finds the program already ended, so the main window stays hidden and its exit question is
  // not asked.
  other.App().Terminate();
  other.App().Run();
  EXPECT_FALSE(frame->Visible());
  EXPECT_TRUE(other.DialogTexts().empty());
}

TEST_F(FormsTest, AnErrorInOnCreateIsShownAndTheWindowIsStillCreated) {
  driver.App().RegisterForm("TBroken", [](TComponent* owner) {
    auto form = std::make_unique<TLogin>(owner);
    // Set inside the factory, before CreateForm fires OnCreate. The error therefore arises during
    // creation, ends up in a dialog, and the caller still gets its form.
    form->OnCreate = [] { throw std::runtime_error("Cannot open file \"app_path.txt\""); };
    return form;
  });
  TForm* form = driver.App().CreateForm("TBroken");
  EXPECT_NE(form, nullptr);
  // An assertion that stops the test, since the next lines index the first dialog.
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].type, TMsgDlgType::mtError);
  EXPECT_EQ(driver.Dialogs()[0].text, "Cannot open file \"app_path.txt\"");
}

TEST_F(FormsTest, AnErrorInAClickHandlerStopsTheHandlerAndShowsTheMessage) {
  TDocument& doc = OpenDocument();
  bool reachedTheEnd = false;
  doc.Button11->OnClick = [&] {
    throw std::runtime_error("'abc' is not a valid floating point value");
    reachedTheEnd = true;
  };
  // The driver's click counts as a user's action, so the application catches the error and shows
  // its message instead of letting it reach the caller.
  EXPECT_NO_THROW(driver.Click(*doc.Button11));
  EXPECT_FALSE(reachedTheEnd);
  EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{"'abc' is not a valid floating point value"});
  EXPECT_TRUE(doc.Visible());
}

TEST_F(FormsTest, AnErrorFromCodeThatClicksAButtonReachesThatCode) {
  TDocument& doc = OpenDocument();
  doc.Button11->OnClick = [] { throw std::runtime_error("boom"); };
  // Here the button is clicked directly, with no user event around it, so the exception passes
  // straight to the caller and the application does not turn it into a dialog.
  EXPECT_THROW(doc.Button11->Click(), std::runtime_error);
}

TEST_F(FormsTest, AButtonsModalResultIsGivenToItsWindow) {
  auto* login = driver.App().CreateForm<TLogin>();
  // The window was never shown, modally or otherwise, yet the click still stores the button's
  // result in it.
  login->Button2->Click();
  EXPECT_EQ(login->ModalResult(), mrCancel);
}

}  // namespace
}  // namespace vcl::example
