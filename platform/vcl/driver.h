#pragma once
// TestDriver: a person at the keyboard, for window tests. While it lives it is
// the application (vcl::Application), it answers the dialog boxes from a
// script and records them, and it runs scripted actions inside modal windows.
// It acts only through vcl::input, so each step takes the user's path; a step
// a user could not take (a click on a disabled button, typing with no window
// active) raises EDriverError saying why.
//
//   vcl::TestDriver driver;
//   driver.App().RegisterForm<TLogin>("TLogin");
//   auto& login = driver.Open<TLogin>();
//   driver.Type(*login.Edit1, "admin");
//   driver.PressEnter();                 // Edit1's handler moves on to Edit2
//   driver.AnswerNextDialog(vcl::mrYes);
//   driver.Click(*login.Button1);
//   EXPECT_EQ(driver.DialogTexts(), ...);

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form.h"
#include "platform/vcl/headless_loop.h"

namespace vcl {

class TComboBox;
class TDateTimePicker;
class TDBGrid;
class TMenuItem;
class TMonthCalendar;
class TPageControl;
class TRadioGroup;
class TTabSheet;

class TestDriver {
 public:
  TestDriver();
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  TApplication& App() { return *app_; }
  HeadlessLoop& Loop() { return *loop_; }

  // --- windows ---
  // Creates a window of a registered class and shows it (an MDI child shows itself).
  template <class T>
  T& Open() {
    T* form = app_->CreateForm<T>();
    if (!form->Visible()) form->Show();
    return *form;
  }
  void Activate(TForm& form);
  // The window's close box.
  void Close(TForm& form);
  // The next modal window (of the class, when given) runs `action` inside its
  // modal loop; see headless_loop.h.
  void WhenModal(std::string className, std::function<void(TForm&)> action);
  template <class T>
  void WhenModal(std::function<void(T&)> action) {
    WhenModal(app_->RegisteredName<T>(), [action](TForm& form) { action(static_cast<T&>(form)); });
  }

  // --- keyboard ---
  // Puts the focus into the control and selects its whole text, as a user
  // who tabs there does, then types the text key by key: the typed text
  // replaces what the field held.
  void Type(TWinControl& control, std::string_view text);
  // Types into the focused control of the active window.
  void Type(std::string_view text);
  void PressKey(char32_t key);
  void PressEnter() { PressKey(kKeyEnter); }
  void PressEscape() { PressKey(kKeyEscape); }
  void PressTab() { PressKey(kKeyTab); }
  void PressBackspace() { PressKey(kKeyBackspace); }
  // Alt with the key.
  void PressAccelerator(TForm& form, char32_t key);

  // --- pointer ---
  void Click(TControl& control);
  void DoubleClick(TControl& control);
  void Focus(TWinControl& control);
  void Click(TMenuItem& item);
  // The menu item reached through the captions as shown ("เริ่ม / เลิก", "Login / Logout").
  void ClickMenu(TForm& form, const std::vector<std::string>& captions);
  void Select(TComboBox& comboBox, int index);
  void Select(TComboBox& comboBox, std::string_view item);
  void Select(TRadioGroup& radioGroup, int index);
  void SelectTab(TPageControl& pageControl, TTabSheet& page);
  void PickDate(TDateTimePicker& picker, data::TDateTime date);
  // Types "dd/mm/yyyy" (Buddhist era) into the picker's field and leaves it.
  void TypeDate(TDateTimePicker& picker, std::string_view text);
  void PickDate(TMonthCalendar& calendar, data::TDateTime date);
  // Clicks a cell of the row (1-based) and column (0-based).
  void PickRow(TDBGrid& grid, int row, int column = 0);
  void DoubleClickRow(TDBGrid& grid, int row, int column = 0);
  void Navigate(TDBNavigator& navigator, TNavigateBtn button);

  // --- time ---
  void AdvanceTimers(int milliseconds);

  // --- dialog boxes ---
  // The answer the next box gets; unanswered boxes take their first button.
  void AnswerNextDialog(TModalResult result, std::string value = {});
  void AnswerYes() { AnswerNextDialog(mrYes); }
  void AnswerNo() { AnswerNextDialog(mrNo); }
  void AnswerCancel() { AnswerNextDialog(mrCancel); }
  void AnswerInput(std::string value) { AnswerNextDialog(mrOk, std::move(value)); }
  const std::vector<DialogRequest>& Dialogs() { return dialogs_->Shown(); }
  std::vector<std::string> DialogTexts() { return dialogs_->Texts(); }
  void ClearDialogs() { dialogs_->Clear(); }

 private:
  std::unique_ptr<TApplication> app_;
  std::shared_ptr<HeadlessLoop> loop_;
  ScopedScriptedDialogs dialogs_;
};

}  // namespace vcl
