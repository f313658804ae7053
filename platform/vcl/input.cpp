/*
 * Delivers user input to controls, menus and forms in two stages: a test that changes nothing,
 * then the action inside Guarded. The tests return a reason as text, and an empty text lets the
 * input go on. Actions that need the focus first pass through OnControl, which tests, lets
 * Approach bring up the form and the focus, then acts. A true result means the input was let
 * through, not that a handler succeeded or the focus arrived.
 */
#include "platform/vcl/input.h"

#include <optional>

#include "platform/text/utf8.h"
#include "platform/vcl/accelerators.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/events.h"
#include "platform/vcl/form.h"
#include "platform/vcl/lists.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/timer.h"

namespace vcl::input {
namespace {

std::string Describe(const TComponent& component) {
  return component.Name().empty() ? component.ClassName() : component.Name();
}

std::string WhyFormBlocked(const TForm& form) {
  // A missing application is reported as a reason too, so callers that stop on a non-empty text
  // can use Application afterwards without a null test.
  if (Application == nullptr) return "there is no application";
  return Application->WhyBlocked(form);
}

// What a user's pointer does before the action: the window comes to the
// front and a control that takes the focus gets it. False when the focus
// could not move there (an OnExit kept it elsewhere).
bool Approach(TControl& control) {
  TForm* form = control.ParentForm();
  Application->ActivateForm(*form);
  auto* focusable = dynamic_cast<TWinControl*>(&control);
  if (focusable == nullptr || !focusable->TabStop()) return true;
  focusable->SetFocus();
  // Moving the focus runs OnExit and OnEnter, which may hide or disable this control, so its focus
  // and reachability are tested again before the action.
  return focusable->Focused() && WhyUnreachable(control).empty();
}

// Runs a user's action on a control a user can reach.
template <class Action>
bool OnControl(TControl& control, Action action) {
  if (!WhyUnreachable(control).empty()) return false;
  Guarded([&] {
    if (Approach(control)) action();
  });
  return true;
}

// The caption of a control that Alt with its accelerator clicks.
std::optional<std::string> AcceleratedCaption(const TControl& control) {
  if (auto* button = dynamic_cast<const TButton*>(&control)) return button->Caption();
  if (auto* check = dynamic_cast<const TCheckBox*>(&control)) return check->Caption();
  if (auto* radio = dynamic_cast<const TRadioButton*>(&control)) return radio->Caption();
  if (auto* speed = dynamic_cast<const TSpeedButton*>(&control)) return speed->Caption();
  return std::nullopt;
}

// The control of the container with that accelerator that a user can reach.
TControl* FindAccelerated(const TWinControl& container, char32_t key) {
  // The search is depth first in Controls() order, so a match inside an earlier panel wins over a
  // later control directly on the form. A match the user cannot reach is passed over in favour of
  // a later one.
  for (TControl* control : container.Controls()) {
    const std::optional<std::string> caption = AcceleratedCaption(*control);
    if (caption && IsAccelerator(key, *caption) && WhyUnreachable(*control).empty()) return control;
    if (auto* inner = dynamic_cast<TWinControl*>(control)) {
      if (TControl* found = FindAccelerated(*inner, key)) return found;
    }
  }
  return nullptr;
}

}  // namespace

std::string WhyUnreachable(const TControl& control) {
  const TForm* form = control.ParentForm();
  if (form == nullptr) return Describe(control) + " is not on a form";
  // The walk stops short of the form, and the innermost obstacle is reported: for a hidden button
  // on a disabled panel the text names the button.
  for (const TControl* c = &control; c != form; c = c->Parent()) {
    if (!c->Visible()) return Describe(*c) + " is hidden";
    if (!c->Enabled()) return Describe(*c) + " is disabled";
    if (c->Parent() != nullptr && !c->Parent()->ShowsChild(*c)) {
      return Describe(*c) + " is on a page that is not shown";
    }
  }
  if (!form->Enabled()) return "the window " + form->ClassName() + " is disabled";
  return WhyFormBlocked(*form);
}

std::string WhyUnreachable(const TMenuItem& item) {
  // The loop ends before the root, so the root's own flags are not tested. An item with no parent
  // goes straight to the form test.
  for (const TMenuItem* i = &item; i->Parent() != nullptr; i = i->Parent()) {
    if (!i->Visible()) return "the menu item " + Describe(*i) + " is hidden";
    if (!i->Enabled()) return "the menu item " + Describe(*i) + " is disabled";
  }
  const TForm* form = item.Form();
  if (form == nullptr) return "the menu item " + Describe(item) + " is in no window's menu";
  return WhyFormBlocked(*form);
}

bool Click(TControl& control) {
  return OnControl(control, [&] { control.UserClick(); });
}

bool DoubleClick(TControl& control) {
  return OnControl(control, [&] {
    control.UserClick();
    control.UserDblClick();
  });
}

bool Focus(TWinControl& control) {
  if (!WhyUnreachable(control).empty()) return false;
  Guarded([&] {
    Application->ActivateForm(*control.ParentForm());
    control.SetFocus();
  });
  return true;
}

bool Key(char32_t key) {
  TForm* form = Application != nullptr ? Application->ActiveForm() : nullptr;
  if (form == nullptr) return false;
  Guarded([&] { form->KeyPress(key); });
  return true;
}

bool Type(std::string_view text) {
  // Key looks up the active form for each character, so if one character changes the active form,
  // the rest go to the new one. Characters delivered before a false result stay typed.
  for (char32_t character : text::DecodeUtf8(text)) {
    if (!Key(character)) return false;
  }
  return true;
}

bool ActivateForm(TForm& form) {
  if (!WhyFormBlocked(form).empty()) return false;
  Guarded([&] { Application->ActivateForm(form); });
  return true;
}

bool CloseForm(TForm& form) {
  if (!WhyFormBlocked(form).empty()) return false;
  Guarded([&] { form.CloseBox(); });
  return true;
}

bool ClickMenu(TMenuItem& item) {
  if (!WhyUnreachable(item).empty()) return false;
  Guarded([&] { item.Click(); });
  return true;
}

bool PressAccelerator(TForm& form, char32_t key) {
  if (!WhyFormBlocked(form).empty()) return false;
  if (form.Menu() != nullptr) {
    // The menu bar's answer is final: a disabled item with this accelerator gives false, and the
    // controls are not searched.
    if (TMenuItem* item = form.Menu()->Items().FindByAccelerator(key)) return ClickMenu(*item);
  }
  TControl* control = FindAccelerated(form, key);
  return control != nullptr && Click(*control);
}

bool PressAccelerator(TMenuItem& submenu, char32_t key) {
  if (!WhyUnreachable(submenu).empty()) return false;
  TMenuItem* item = submenu.FindByAccelerator(key);
  return item != nullptr && ClickMenu(*item);
}

bool SelectItem(TComboBox& comboBox, int index) {
  // SetItemIndex would take an index outside the list as -1 and clear the choice, so it is refused
  // here: with 3 items, 2 passes and 3 does not.
  if (index < 0 || index >= comboBox.Items().Count()) return false;
  return OnControl(comboBox, [&] { comboBox.UserSelect(index); });
}

bool SelectItem(TRadioGroup& radioGroup, int index) {
  if (index < 0 || index >= radioGroup.Items().Count()) return false;
  return OnControl(radioGroup, [&] { radioGroup.UserSelect(index); });
}

bool SelectTab(TPageControl& pageControl, TTabSheet& page) {
  if (page.PageControl() != &pageControl || !page.TabVisible() || !page.Enabled()) return false;
  if (!WhyUnreachable(pageControl).empty()) return false;
  Guarded([&] { pageControl.UserSelect(page); });
  return true;
}

bool PickDate(TDateTimePicker& picker, data::TDateTime date) {
  return OnControl(picker, [&] { picker.UserPick(date); });
}

bool TypeDate(TDateTimePicker& picker, std::string_view text) {
  return OnControl(picker, [&] { picker.UserType(text); });
}

bool PickDate(TMonthCalendar& calendar, data::TDateTime date) {
  return OnControl(calendar, [&] { calendar.UserPick(date); });
}

bool ClickCell(TDBGrid& grid, int row, int column) {
  // With 10 rows and 3 columns, rows 1 to 10 and columns 0 to 2 pass; a grid without rows refuses
  // every cell.
  if (row < 1 || row > grid.RowCount() || column < 0 ||
      column >= static_cast<int>(grid.AllColumns().size())) {
    return false;
  }
  return OnControl(grid, [&] { grid.UserClickCell(row, column); });
}

bool DoubleClickCell(TDBGrid& grid, int row, int column) {
  if (!ClickCell(grid, row, column)) return false;
  // UserDblClick is given no cell, so it relies on the click before it.
  Guarded([&] { grid.UserDblClick(); });
  return true;
}

bool ClickNavigator(TDBNavigator& navigator, TNavigateBtn button) {
  if (!navigator.ButtonEnabled(button)) return false;
  return OnControl(navigator, [&] { navigator.BtnClick(button); });
}

void TimerFired(TTimer& timer) {
  // No reachability test is made here, so a modal window does not stop the tick from reaching the
  // timer.
  Guarded([&] { timer.Tick(); });
}

}  // namespace vcl::input
