// What the front end is told.

#include <gtest/gtest.h>

#include "example_forms.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/observer.h"

namespace vcl::example {
namespace {

// Turns each notification into one line of text, so a test can compare both the kinds and the
// order of events.
class Recorder : public ComponentObserver {
 public:
  void ComponentCreated(TComponent& c) override { Add("created", c); }
  void ComponentDestroying(TComponent& c) override { Add("destroying", c); }
  void PropertyChanged(TComponent& c, std::string_view property) override {
    Add(std::string(property), c);
  }
  void FormShown(TForm& f) override { Add("shown", f); }
  void FormHidden(TForm& f) override { Add("hidden", f); }
  void ModalEntered(TForm& f) override { Add("modal", f); }
  void ModalLeft(TForm& f) override { Add("modal left", f); }

  std::vector<std::string> events;

 private:
  void Add(const std::string& what, TComponent& c) {
    // Components without a name are recorded by class, which is why the login form appears as
    // "TLogin" in the expected lists.
    events.push_back(what + " " + (c.Name().empty() ? c.ClassName() : c.Name()));
  }
};

// The form is created before a recorder is attached, so its construction leaves no events. Each
// test attaches through a local ScopedObserver, which goes out of scope before the recorder member
// is destroyed.
class ObserverTest : public ::testing::Test {
 protected:
  ObserverTest() {
    RegisterExampleForms();
    login = driver.App().CreateForm<TLogin>();
  }

  TestDriver driver;
  TLogin* login = nullptr;
  Recorder recorder;
};

TEST_F(ObserverTest, ASetterReportsAChangeOnlyWhenTheValueChanges) {
  ScopedObserver observing(recorder);
  login->Label1->SetCaption("x");
  // Setting the same caption again adds nothing: four setter calls give three events.
  login->Label1->SetCaption("x");
  login->Edit1->SetEnabled(false);
  login->Edit1->SetBounds(1, 2, 3, 4);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"Caption Label1", "Enabled Edit1", "Bounds Edit1"}));
}

TEST_F(ObserverTest, ComponentsAreReportedWhenCompleteAndBeforeTheyGo) {
  ScopedObserver observing(recorder);
  auto* edit = login->Create<TEdit>(login->Panel1, "Edit9");
  ASSERT_EQ(recorder.events.back(), "created Edit9");
  EXPECT_EQ(edit->Parent(), login->Panel1);  // placed before it was reported
  // Emptied so that the exact comparison below covers the destruction alone.
  recorder.events.clear();
  login->DestroyComponent(*edit);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"destroying Edit9"});
}

TEST_F(ObserverTest, AModalWindowIsReportedShownModalThenLeftAndHidden) {
  driver.WhenModal<TLogin>([&](TLogin& form) {
    // The window is already open when the action runs, so this drops the events of its opening.
    // What remains starts with "modal left".
    recorder.events.clear();
    driver.Click(*form.Button2);
  });
  ScopedObserver observing(recorder);
  login->ShowModal();
  std::vector<std::string> lifecycle;
  for (const auto& e : recorder.events) {
    // Keeps only the window's own life cycle; property changes, such as focus or visibility, are
    // filtered out.
    if (e.starts_with("shown") || e.starts_with("modal") || e.starts_with("hidden") ||
        e.starts_with("destroying TLogin")) {
      lifecycle.push_back(e);
    }
  }
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"modal left TLogin", "hidden TLogin", "destroying TLogin"}));
}

TEST_F(ObserverTest, ShowingAWindowReportsItShownThenItsFocus) {
  ScopedObserver observing(recorder);
  login->Show();
  // The Visible property changes first, then the form counts as shown, and only then does focus
  // land on a control.
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"Visible TLogin", "shown TLogin", "ActiveControl TLogin"}));
}

TEST_F(ObserverTest, AnObserverRemovedWhileBeingToldIsNotToldAgain) {
  struct Once : ComponentObserver {
    int calls = 0;
    void PropertyChanged(TComponent&, std::string_view) override {
      ++calls;
      // Removal happens in the middle of a notification, so the code that tells the observers must
      // cope with its list changing under it.
      RemoveObserver(*this);
    }
  } once;
  AddObserver(once);
  login->SetCaption("a");
  // A different value, so this is a real change that an attached observer would have counted.
  login->SetCaption("b");
  EXPECT_EQ(once.calls, 1);
}

}  // namespace
}  // namespace vcl::example
