// Copying a field's text to the clipboard, headless and through an
// installed clipboard handler.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "example_forms.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/driver.h"

namespace vcl::example {
namespace {

class ClipboardTest : public ::testing::Test {
 protected:
  // The forms must be registered before the login window can be opened. The seeded text lets a
  // test see whether the clipboard was touched.
  ClipboardTest() {
    RegisterExampleForms();
    form = &driver.Open<TLogin>();
    Clipboard().SetAsText("held before");
  }
  // The clipboard is reached through a global function and outlives the fixture, so its text is
  // cleared for the next test.
  ~ClipboardTest() override { Clipboard().Clear(); }

  TestDriver driver;
  TLogin* form = nullptr;
};

// Each case prepares a fresh login window and names the field to copy from.
struct CopyCase {
  const char* what;
  // Sets up the field's text and selection and returns the field; the loop below does the copying.
  std::function<TEdit&(TestDriver&, TLogin&)> prepare;
  std::string expected;
};

TEST(ClipboardCopyTest, CopyPutsTheSelectedTextOnTheClipboardAndNothingElse) {
  // Where "held before" is expected, nothing was selected, and copying then leaves the clipboard
  // as it was instead of emptying it.
  const CopyCase cases[] = {
      {"hidden holder selected by code",
       [](TestDriver&, TLogin& f) -> TEdit& {
         // Hiding comes first to show that a field needs neither to be visible nor to be entered
         // for its selection to be copied.
         f.Edit1->Hide();
         f.Edit1->SetText("P-0001");
         f.Edit1->SelectAll();
         return *f.Edit1;
       },
       "P-0001"},
      {"entering the field selects its text",
       [](TestDriver& d, TLogin& f) -> TEdit& {
         f.Edit2->SetText("สินค้า 12");
         // No SelectAll is needed here, since the click enters the field and that selects its
         // whole text.
         d.Click(*f.Edit2);
         return *f.Edit2;
       },
       "สินค้า 12"},
      {"a text set after the selection is not selected",
       [](TestDriver&, TLogin& f) -> TEdit& {
         f.Edit1->SetText("old");
         f.Edit1->SelectAll();
         f.Edit1->SetText("new");
         return *f.Edit1;
       },
       "held before"},
      {"typing ends the selection",
       [](TestDriver& d, TLogin& f) -> TEdit& {
         d.Type(*f.Edit1, "abc");
         return *f.Edit1;
       },
       "held before"},
      {"an empty field has nothing to select",
       [](TestDriver&, TLogin& f) -> TEdit& {
         f.Edit1->Clear();
         f.Edit1->SelectAll();
         return *f.Edit1;
       },
       "held before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own driver and window, so no selection or hidden field carries over.
    TestDriver driver;
    RegisterExampleForms();
    // Seeded again in every round because a successful copy replaces the text.
    Clipboard().SetAsText("held before");
    c.prepare(driver, driver.Open<TLogin>()).CopyToClipboard();
    EXPECT_EQ(Clipboard().AsText(), c.expected);
  }
  Clipboard().Clear();
}

class RecordingClipboard : public ClipboardHandler {
 public:
  std::string Text() const override { return text; }
  void SetText(const std::string& value) override { text = value; }
  // Public so that the test can change it directly, as another program would.
  std::string text;
};

TEST_F(ClipboardTest, AnInstalledHandlerHoldsTheClipboardUntilItIsRemoved) {
  auto desktop = std::make_shared<RecordingClipboard>();
  // The handler that was in place is kept so that it can be put back at the end.
  const auto previous = SetClipboardHandler(desktop);

  form->Edit1->SetText("P-0002");
  form->Edit1->SelectAll();
  form->Edit1->CopyToClipboard();
  EXPECT_EQ(desktop->text, "P-0002");
  // Changed behind the clipboard's back: the next read must ask the handler again and not return
  // the text copied before.
  desktop->text = "copied in another program";
  EXPECT_EQ(Clipboard().AsText(), "copied in another program");

  // Installing a handler returns the one it replaces, here the recording one.
  EXPECT_EQ(SetClipboardHandler(previous), desktop);
  EXPECT_EQ(Clipboard().AsText(), "held before");  // the in-memory clipboard was left alone
}

}  // namespace
}  // namespace vcl::example
