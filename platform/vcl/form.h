#pragma once
// TForm: a window. Forms are created by the application's forms registry
// (application.h), which runs OnCreate once the window's constructor has built
// its components.
//
// Life of a form:
//  - Show(): OnShow, then the form becomes the active form (OnActivate), then
//    its focused control - the one named before showing, or else the first in
//    tab order - receives the focus (OnEnter). An MDI child shows itself when
//    created.
//  - OnActivate fires each time the form becomes the active form: when shown,
//    when the user switches to it, and when the form above it is hidden or
//    closed. An MDI child is the exception when the form above it was modal:
//    the frame, not the child, regains the activation then, and the child's
//    OnActivate does not fire.
//  - Close(): OnCloseQuery may refuse; OnClose gets the default action -
//    caHide, or caMinimize for an MDI child (caNone without a minimise icon) -
//    and may change it; caFree hides the form and releases it. Closing the
//    main form terminates the application instead.
//  - ShowModal(): shows the form and runs the application's message loop
//    until ModalResult is set (a button's ModalResult does it when clicked;
//    Close sets mrCancel), then OnCloseQuery and OnClose decide as above - a
//    refusal or caNone keeps the form open - and the form is hidden. Returns
//    the ModalResult. Each click or key press the form handles meanwhile is
//    a user action of its own (events.h, ModalWaitActions).
//  - Release(): the form is freed once no handler is running (events.h).
//  - CloseBox(): the window's close box (vcl::input::CloseForm). A form that
//    names its own close button (SetCloseButtons) closes only through it:
//    the close box presses it while it can be pressed. While it cannot, the
//    close box asks whether to drop the change being edited when the form's
//    drop-change button can be pressed (Yes presses that button, then the
//    close button once it can be pressed again); otherwise the window stays
//    open and says which of its finishing buttons to press first. A form
//    without a close button of its own closes as Close() does.
//  - TApplication::CloseWindows() (the program ending) asks each window as
//    its close box does, but a window without a close button of its own is
//    freed rather than hidden or minimised.
//  - TApplication::EndUnattended() (the system ending the program) asks no
//    one: each window undoes its unfinished work (UndoForUnattendedEnd) and
//    the application is terminated.
//
// Keys reach the active form (vcl::input): with KeyPreview the form's
// OnKeyPress sees the key first, then the focused control's OnKeyPress, then
// the control's own processing (an edit types the character); a handler that
// sets the key to 0 swallows it. Enter that the control does not use clicks
// the form's Default button, Escape its Cancel button; Tab moves the focus
// along the tab order and reaches no handler.
//
// A form's Width and Height are its client area; borders are the front end's.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/control.h"
#include "platform/vcl/dialogs.h"

namespace vcl {

class TApplication;
class TButton;
class TMainMenu;

enum TFormStyle { fsNormal, fsMDIForm, fsMDIChild, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

struct TBorderIcons {
  bool systemMenu = true;
  bool minimize = true;
  bool maximize = true;
  bool operator==(const TBorderIcons&) const = default;
};

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  // The class it was registered under ("TRent_New").
  std::string ClassName() const override { return className_.empty() ? "TForm" : className_; }

  using TControl::Caption;
  using TControl::SetCaption;
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int width) { SetWidth(width); }
  void SetClientHeight(int height) { SetHeight(height); }

  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style) { Update(formStyle_, style, prop::FormStyle); }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state) { Update(windowState_, state, prop::WindowState); }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { Update(position_, position, prop::Position); }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style) { Update(borderStyle_, style, prop::BorderStyle); }
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons) { Update(borderIcons_, icons, prop::BorderIcons); }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool preview) { Update(keyPreview_, preview, prop::KeyPreview); }
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu) { Update(menu_, menu, prop::Menu); }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { Update(modalResult_, result, prop::ModalResult); }

  // The focused control (nullptr when none). Setting it moves the focus as
  // SetFocus does.
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);

  void SetVisible(bool visible) override;
  void Show();
  void Hide();
  TModalResult ShowModal();
  void Close();
  // Runs OnCloseQuery; false when it refuses.
  bool CloseQuery();
  void Release();
  // The window's own close button; the button that drops a change being
  // edited (a register's "ยกเลิก"), nullptr when none; and the buttons that
  // finish the work which keeps the close button disabled (see CloseBox).
  void SetCloseButtons(TControl* close, TControl* dropChange = nullptr, std::vector<TControl*> finishing = {});
  // The window's close box (see the header comment).
  void CloseBox();
  // The window asked to close as the program ends; false when it stays open.
  bool CloseForExit();
  // The program is ended with no one there to answer (the system ends it):
  // what the window has written of unfinished work is undone as its own
  // cancel undoes it - OnUnattendedEnd when the window has one, else its
  // drop-change button while that can be pressed.
  void UndoForUnattendedEnd();
  // The application's active form.
  bool Active() const;
  // ShowModal is waiting for this form.
  bool Modal() const { return modal_; }

  // Moves the focus to the next focusable control in tab order after
  // `current` (or before it), wrapping round; from nowhere to the first.
  void SelectNext(TWinControl* current, bool forward);
  // A key typed on the form (see the header comment); vcl::input calls it.
  void KeyPress(char32_t key);

  std::function<void()> OnCreate;
  std::function<void()> OnShow;
  std::function<void()> OnHide;
  std::function<void()> OnActivate;
  std::function<void(TCloseAction& action)> OnClose;
  std::function<void(bool& canClose)> OnCloseQuery;
  // See UndoForUnattendedEnd.
  std::function<void()> OnUnattendedEnd;

 private:
  friend class TApplication;
  friend class TControl;
  friend class TWinControl;

  // Runs OnCreate; an MDI child then shows itself.
  void DoCreate();
  void HideForm(bool modalReturn);
  // The application made this the active form.
  void Activated(bool fireOnActivate);
  TModalResult RunModal();
  // The modal loop's test: whether the form may stop being modal now.
  bool ModalFinished();
  void RequestFocus(TWinControl& control);
  void MoveFocus(TWinControl* control);
  void ControlLostReach(TControl& control);
  TButton* DialogButton(bool isDefault) const;

  TApplication& app_;
  std::string className_;
  TFormStyle formStyle_ = fsNormal;
  TWindowState windowState_ = wsNormal;
  TPosition position_ = poDesigned;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_;
  bool keyPreview_ = false;
  TMainMenu* menu_ = nullptr;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool destroying_ = false;  // the observers were told; tell them nothing more
  TWinControl* activeControl_ = nullptr;
  TControl* closeButton_ = nullptr;
  TControl* dropChangeButton_ = nullptr;
  std::vector<TControl*> finishingButtons_;
  bool focusSettled_ = false;      // the focus was placed since the form was shown
  unsigned focusRequests_ = 0;     // tells a focus move that a handler moved the focus itself
};

}  // namespace vcl
