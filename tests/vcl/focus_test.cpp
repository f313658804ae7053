// Focus: which control has it, OnEnter / OnExit, and what happens when the
// focus is aimed at a control that cannot take it.

#include <functional>

#include <gtest/gtest.h>

#include "example_forms.h"
#include "platform/vcl/driver.h"

namespace vcl::example {
namespace {

// Drives a running application through TestDriver and checks which control ends up as
// ActiveControl, and in what order the focus events come. The fixture starts TMain and opens a
// TDocument from its menu, so a test begins with that document's activation already done and Edit1
// focused. Tests then read the document's own log or put their own handlers in place of its
// handlers. FocusRefused runs one test body over a table of controls that cannot take the focus.
class FocusTest : public ::testing::Test {
 protected:
  FocusTest() {
    RegisterExampleForms();
    main = driver.App().CreateMainForm<TMain>();
    driver.App().Run();
    driver.Click(*main->mmrent);
    doc = driver.App().FindForm<TDocument>();
  }

  TestDriver driver;
  TMain* main = nullptr;
  TDocument* doc = nullptr;
};

TEST_F(FocusTest, TheFormFocusesTheControlItsActivationNamed) {
  EXPECT_EQ(doc->ActiveControl(), doc->Edit1);
  EXPECT_TRUE(doc->Edit1->Focused());
}

TEST_F(FocusTest, MovingTheFocusRunsOnExitThenOnEnter) {
  // The log is not cleared after the fixture, so its first three entries come from opening the
  // document and only the last two from Enter.
  driver.Type(*doc->Edit1, "C001");
  driver.PressEnter();  // Edit1KeyPress shows page 2 and focuses Edit2
  EXPECT_EQ(doc->PageControl1->ActivePage(), doc->TabSheet2);
  EXPECT_EQ(doc->ActiveControl(), doc->Edit2);
  EXPECT_EQ(doc->log, (std::vector<std::string>{"FormCreate", "FormActivate", "RadioGroup1Click 0",
                                                "Edit1Exit", "Edit2Enter"}));
}

TEST_F(FocusTest, AnOnExitThatPutsTheFocusBackKeepsIt) {
  // This runs while the focus is already leaving for Button11. The click is delivered only after
  // the focus has moved, so sending the focus back also cancels it.
  doc->Edit1->OnExit = [&] { doc->Edit1->SetFocus(); };
  int clicks = 0;
  doc->Button11->OnClick = [&] { ++clicks; };
  driver.Click(*doc->Button11);
  EXPECT_EQ(doc->ActiveControl(), doc->Edit1);
  EXPECT_EQ(clicks, 0);  // the click is lost with the focus, as on the desktop
}

// The cases are built before any document exists, so each one holds a function that finds or
// creates its control, not a pointer to it.
struct Unfocusable {
  const char* name;
  std::function<TWinControl*(TDocument&)> prepare;  // returns the control to aim at
};

class FocusRefused : public FocusTest, public ::testing::WithParamInterface<Unfocusable> {};

TEST_P(FocusRefused, LeavesTheFocusWhereItWasWithoutEvents) {
  TWinControl* target = GetParam().prepare(*doc);
  // Cleared after prepare, so that only events caused by SetFocus would show.
  doc->log.clear();
  target->SetFocus();
  EXPECT_EQ(doc->ActiveControl(), doc->Edit1);
  EXPECT_TRUE(doc->log.empty());
  EXPECT_FALSE(target->CanFocus());
  EXPECT_THROW(driver.Focus(*target), EDriverError);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FocusRefused,
    ::testing::Values(
        Unfocusable{"Hidden", [](TDocument& d) { d.ComboBox1->SetVisible(false); return d.ComboBox1; }},
        Unfocusable{"Disabled", [](TDocument& d) { d.ComboBox1->SetEnabled(false); return d.ComboBox1; }},
        Unfocusable{"OnAPageNotShown", [](TDocument& d) { return d.Edit2; }},
        Unfocusable{"InADisabledParent",
                    [](TDocument& d) {
                      // The edit itself stays enabled and visible, which leaves the panel as the
                      // only reason for the refusal.
                      auto* panel = d.Create<TPanel>(&d, "Panel9");
                      panel->SetEnabled(false);
                      return d.Create<TEdit>(panel, "Edit9");
                    }},
        Unfocusable{"InAHiddenParent",
                    [](TDocument& d) {
                      auto* panel = d.Create<TPanel>(&d, "Panel9");
                      panel->SetVisible(false);
                      return d.Create<TEdit>(panel, "Edit9");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusTest, HidingOrDisablingTheFocusedControlLeavesTheFormWithoutFocus) {
  doc->Edit1->SetVisible(false);
  EXPECT_EQ(doc->ActiveControl(), nullptr);
  doc->Edit1->SetVisible(true);
  // Without the focus back on Edit1, the second null check would pass whatever disabling the page
  // did.
  doc->Edit1->SetFocus();
  doc->TabSheet1->SetEnabled(false);  // a parent
  EXPECT_EQ(doc->ActiveControl(), nullptr);
}

TEST_F(FocusTest, ShowingAnotherPageMovesTheFocusOffTheOldOne) {
  // The focus goes to the page control itself, not to Edit2 on the new page. Edit1Exit as the last
  // entry shows that no Edit2Enter followed.
  doc->PageControl1->SetActivePage(doc->TabSheet2);
  EXPECT_EQ(doc->ActiveControl(), doc->PageControl1);
  EXPECT_EQ(doc->log.back(), "Edit1Exit");
}

TEST_F(FocusTest, AControlFocusedBeforeTheFormIsShownGetsTheFocusAndOnEnterWhenItShows) {
  auto* login = driver.App().CreateForm<TLogin>();
  // With no activation handler, the form's own code cannot choose another control when it shows.
  login->OnActivate = nullptr;
  std::vector<std::string> events;
  login->Edit2->OnEnter = [&] { events.push_back("Edit2Enter"); };
  login->Edit2->SetFocus();
  EXPECT_TRUE(events.empty());
  login->Show();
  EXPECT_EQ(login->ActiveControl(), login->Edit2);
  EXPECT_EQ(events, std::vector<std::string>{"Edit2Enter"});
}

TEST_F(FocusTest, WithNothingNamedTheFirstControlInTabOrderGetsTheFocus) {
  auto* login = driver.App().CreateForm<TLogin>();
  login->OnActivate = nullptr;
  // Edit1 comes before Edit2 in tab order, so disabling it shows that the search skips controls
  // that cannot take the focus.
  login->Edit1->SetEnabled(false);
  login->Show();
  EXPECT_EQ(login->ActiveControl(), login->Edit2);
}

TEST_F(FocusTest, ClickingAButtonTakesTheFocusFromTheEditFirst) {
  std::vector<std::string> order;
  doc->Edit1->OnExit = [&] { order.push_back("Edit1Exit"); };
  doc->Button11->OnClick = [&] { order.push_back("Button11Click"); };
  driver.Click(*doc->Button11);
  EXPECT_EQ(order, (std::vector<std::string>{"Edit1Exit", "Button11Click"}));
  EXPECT_EQ(doc->ActiveControl(), doc->Button11);
}

}  // namespace
}  // namespace vcl::example
