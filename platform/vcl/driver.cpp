/*
 * Plays a user's steps on the windows by calling vcl::input and turning a refused step into an
 * EDriverError that names the step and the reason. Require is the gate for this. Steps given by
 * caption or item text first look up their target, then pass on to the step that acts on it.
 * Scripted answers and modal actions are queued ahead of the step that needs them, since that step
 * does not return until its box or modal window is done.
 */
#include "platform/vcl/driver.h"

#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/input.h"
#include "platform/vcl/lists.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/timer.h"

namespace vcl {
namespace {

// An unnamed component goes by its class name, so the error still says what was acted on.
std::string Describe(const TComponent& component) {
  return component.Name().empty() ? component.ClassName() : component.Name();
}

// The arguments are evaluated before the call, so the reason is worked out even when the step
// succeeds, and then dropped. An empty reason reads "refused".
void Require(bool done, const std::string& step, const std::string& reason) {
  if (!done) throw EDriverError("Cannot " + step + ": " + (reason.empty() ? "refused" : reason));
}

}  // namespace

TestDriver::TestDriver()
    : app_(std::make_unique<TApplication>()), loop_(std::make_shared<HeadlessLoop>()) {
  app_->SetMessageLoop(loop_);
}

// Members go in reverse order of declaration: the dialog guard first, which puts the former
// handler back, then the driver's hold on the loop, then the application.
TestDriver::~TestDriver() = default;

void TestDriver::Activate(TForm& form) {
  Require(input::ActivateForm(form), "activate " + form.ClassName(), app_->WhyBlocked(form));
}

void TestDriver::Close(TForm& form) {
  Require(input::CloseForm(form), "close " + form.ClassName(), app_->WhyBlocked(form));
}

// Call this before the step that opens the window: that step stays in the modal loop until the
// window closes, so a later call would come too late.
void TestDriver::WhenModal(std::string className, std::function<void(TForm&)> action) {
  loop_->WhenModal(std::move(className), std::move(action));
}

void TestDriver::Type(TWinControl& control, std::string_view text) {
  Focus(control);
  // Reaching the control is not enough: a handler run by the focus change may move the focus on,
  // and the keys would then land in another control.
  Require(control.Focused(), "type into " + Describe(control), "it did not keep the focus");
  // Entering a field selects its text only with AutoSelect on, and TMemo turns that off. Selecting
  // here makes the typed text replace the old one in either case: "xy" typed over "abc" gives
  // "xy", not "abcxy".
  if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) edit->SelectAll();
  if (auto* comboBox = dynamic_cast<TComboBox*>(&control)) comboBox->SelectAll();
  Type(text);
}

void TestDriver::Type(std::string_view text) {
  Require(input::Type(text), "type \"" + std::string(text) + "\"", "no window is active");
}

void TestDriver::PressKey(char32_t key) {
  Require(input::Key(key), "press a key", "no window is active");
}

void TestDriver::PressAccelerator(TForm& form, char32_t key) {
  Require(input::PressAccelerator(form, key), "press Alt with a key on " + form.ClassName(),
          "nothing a user can reach has that accelerator");
}

void TestDriver::Click(TControl& control) {
  Require(input::Click(control), "click " + Describe(control), input::WhyUnreachable(control));
}

void TestDriver::DoubleClick(TControl& control) {
  Require(input::DoubleClick(control), "double-click " + Describe(control), input::WhyUnreachable(control));
}

void TestDriver::Focus(TWinControl& control) {
  Require(input::Focus(control), "focus " + Describe(control), input::WhyUnreachable(control));
}

void TestDriver::Click(TMenuItem& item) {
  Require(input::ClickMenu(item), "click the menu item " + Describe(item), input::WhyUnreachable(item));
}

void TestDriver::ClickMenu(TForm& form, const std::vector<std::string>& captions) {
  TMenuItem* item = form.Menu() != nullptr ? form.Menu()->FindPath(captions) : nullptr;
  // Covers both a window without a menu and a path that is not found. Require throws on null, so
  // the dereference below always has an item.
  Require(item != nullptr, "find the menu item", "the window's menu has no such path");
  Click(*item);
}

void TestDriver::Select(TComboBox& comboBox, int index) {
  Require(input::SelectItem(comboBox, index), "pick item " + std::to_string(index) + " of " + Describe(comboBox),
          input::WhyUnreachable(comboBox));
}

void TestDriver::Select(TComboBox& comboBox, std::string_view item) {
  const int index = comboBox.Items().IndexOf(item);
  // Checked before the index overload is called, so the error quotes the text asked for and not a
  // negative index.
  Require(index >= 0, "pick \"" + std::string(item) + "\" in " + Describe(comboBox), "no such item");
  Select(comboBox, index);
}

void TestDriver::Select(TRadioGroup& radioGroup, int index) {
  Require(input::SelectItem(radioGroup, index), "pick item " + std::to_string(index) + " of " + Describe(radioGroup),
          input::WhyUnreachable(radioGroup));
}

void TestDriver::SelectTab(TPageControl& pageControl, TTabSheet& page) {
  // Taken before the step, so it describes the page as the user found it. A hidden tab is named
  // first, since the page control itself may well be reachable.
  const std::string reason = page.TabVisible() ? input::WhyUnreachable(pageControl) : "the page has no tab";
  Require(input::SelectTab(pageControl, page), "pick the page " + Describe(page), reason);
}

void TestDriver::PickDate(TDateTimePicker& picker, data::TDateTime date) {
  Require(input::PickDate(picker, date), "pick a date in " + Describe(picker), input::WhyUnreachable(picker));
}

void TestDriver::TypeDate(TDateTimePicker& picker, std::string_view text) {
  Require(input::TypeDate(picker, text), "type a date into " + Describe(picker), input::WhyUnreachable(picker));
}

void TestDriver::PickDate(TMonthCalendar& calendar, data::TDateTime date) {
  Require(input::PickDate(calendar, date), "pick a date in " + Describe(calendar), input::WhyUnreachable(calendar));
}

// Rows count from 1: row 5 of a grid with 3 rows fails with "the grid shows 3 rows". A row below 1
// or a bad column does not meet that test and gets the reason from WhyUnreachable.
void TestDriver::PickRow(TDBGrid& grid, int row, int column) {
  Require(input::ClickCell(grid, row, column), "pick row " + std::to_string(row) + " of " + Describe(grid),
          grid.RowCount() < row ? "the grid shows " + std::to_string(grid.RowCount()) + " rows"
                                : input::WhyUnreachable(grid));
}

void TestDriver::DoubleClickRow(TDBGrid& grid, int row, int column) {
  Require(input::DoubleClickCell(grid, row, column),
          "double-click row " + std::to_string(row) + " of " + Describe(grid),
          grid.RowCount() < row ? "the grid shows " + std::to_string(grid.RowCount()) + " rows"
                                : input::WhyUnreachable(grid));
}

void TestDriver::Navigate(TDBNavigator& navigator, TNavigateBtn button) {
  // A disabled button is reported as such; only for an enabled one is the navigator's own
  // reachability the reason.
  Require(input::ClickNavigator(navigator, button), "press a button of " + Describe(navigator),
          navigator.ButtonEnabled(button) ? input::WhyUnreachable(navigator) : "the button is disabled");
}

// The vcl:: qualifier is needed: the member hides the free function of the same name, and an
// unqualified call would recurse without end.
void TestDriver::AdvanceTimers(int milliseconds) { vcl::AdvanceTimers(milliseconds); }

// Two calls before a step serve the next two boxes in that order. The result is not checked
// against the buttons the box offers.
void TestDriver::AnswerNextDialog(TModalResult result, std::string value) {
  dialogs_->Answer(result, std::move(value));
}

}  // namespace vcl
