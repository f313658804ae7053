#pragma once
// The user's input. The front end turns what the user does into these calls,
// and the test driver (driver.h) makes the same calls, so a test takes the
// user's path. Each call first checks that a user could do it now - the
// control shown and enabled with its parents, its window shown and not behind
// a modal window - and returns false when not, doing nothing. Otherwise it
// does what the user's action does (a click first moves the focus to a
// control that takes it, which runs OnExit and OnEnter), and any error a
// handler lets escape is shown in the standard error box (events.h).

#include <string>
#include <string_view>

#include "platform/data/datetime.h"

namespace vcl {

class TComboBox;
class TControl;
class TDateTimePicker;
class TDBGrid;
class TDBNavigator;
class TForm;
class TMenuItem;
class TMonthCalendar;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TTimer;
class TWinControl;
enum TNavigateBtn : int;

namespace input {

// Why a user cannot reach it now; empty when they can.
std::string WhyUnreachable(const TControl& control);
std::string WhyUnreachable(const TMenuItem& item);

bool Click(TControl& control);
// A click followed by a double click.
bool DoubleClick(TControl& control);
// Puts the focus into the control (a click into an edit).
bool Focus(TWinControl& control);
// A character typed on the active form: kKeyEnter, kKeyEscape, kKeyTab and
// kKeyBackspace included.
bool Key(char32_t key);
// Each character of the UTF-8 text typed in turn.
bool Type(std::string_view text);
bool ActivateForm(TForm& form);
// The window's close box (TForm::CloseBox).
bool CloseForm(TForm& form);
bool ClickMenu(TMenuItem& item);
// Alt with a key on the form: a menu of the menu bar, else a button or check
// box, whose caption has that accelerator.
bool PressAccelerator(TForm& form, char32_t key);
// A key pressed while `submenu` is open: its item with that accelerator.
bool PressAccelerator(TMenuItem& submenu, char32_t key);
bool SelectItem(TComboBox& comboBox, int index);
bool SelectItem(TRadioGroup& radioGroup, int index);
// A click on the page's tab; false for a page without a tab.
bool SelectTab(TPageControl& pageControl, TTabSheet& page);
bool PickDate(TDateTimePicker& picker, data::TDateTime date);
// A date typed into the picker's field and left (TDateTimePicker::UserType).
bool TypeDate(TDateTimePicker& picker, std::string_view text);
bool PickDate(TMonthCalendar& calendar, data::TDateTime date);
// A click on a cell: the dataset moves to the row (1-based), then
// OnCellClick fires for the column (0-based).
bool ClickCell(TDBGrid& grid, int row, int column);
bool DoubleClickCell(TDBGrid& grid, int row, int column);
bool ClickNavigator(TDBNavigator& navigator, TNavigateBtn button);
// A tick of the timer (the front end's timer, or AdvanceTimers headless).
void TimerFired(TTimer& timer);

}  // namespace input
}  // namespace vcl
