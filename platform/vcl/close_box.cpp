// The close box of a window does what the window's own close button does, so
// that no window can be left through its close box with its work half done.

#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/accelerators.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "platform/vcl/form.h"

namespace vcl {
namespace {

constexpr const char* kDropChangeQuestion =
    "ข้อมูลที่แก้ไขยังไม่ได้บันทึก ต้องการยกเลิกการแก้ไข และปิดหน้าต่างนี้ หรือไม่ ?";
constexpr const char* kCannotCloseYet = "ยังปิดหน้าต่างนี้ไม่ได้ ";
constexpr const char* kFinishWorkFirst = "กรุณาทำรายการที่ค้างอยู่ให้เสร็จก่อน";

// Whether a user could press the button: shown and enabled with every parent
// up to its form (on whichever page of the window it sits).
bool CanBePressed(const TControl* button) {
  if (button == nullptr) return false;
  for (const TControl* c = button; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

// Whether the user sees the button to press now: a button on a page not
// shown is not named, or the message would send the user looking for it.
bool IsInSight(const TControl* button) { return CanBePressed(button) && button->VisibleInForm(); }

std::string ButtonCaption(const TControl& button) {
  if (auto* pressed = dynamic_cast<const TButton*>(&button)) return CaptionText(pressed->Caption());
  if (auto* speed = dynamic_cast<const TSpeedButton*>(&button)) return CaptionText(speed->Caption());
  return {};
}

// "Press X or Y first", naming the finishing buttons a user can see and press now.
std::string FinishFirstMessage(const std::vector<TControl*>& finishing) {
  std::string named;
  for (const TControl* button : finishing) {
    if (!IsInSight(button)) continue;
    const std::string caption = ButtonCaption(*button);
    if (caption.empty()) continue;
    if (!named.empty()) named += " หรือ ";
    named += "\"" + caption + "\"";
  }
  if (named.empty()) return std::string(kCannotCloseYet) + kFinishWorkFirst;
  return std::string(kCannotCloseYet) + "กรุณากด " + named + " ก่อน";
}

}  // namespace

void TForm::SetCloseButtons(TControl* close, TControl* dropChange, std::vector<TControl*> finishing) {
  closeButton_ = close;
  dropChangeButton_ = dropChange;
  finishingButtons_ = std::move(finishing);
}

void TForm::CloseBox() {
  EventScope scope;
  if (closeButton_ == nullptr) {
    Close();
    return;
  }
  if (CanBePressed(closeButton_)) {
    closeButton_->UserClick();
    return;
  }
  if (CanBePressed(dropChangeButton_)) {
    if (!Confirm(kDropChangeQuestion)) return;
    dropChangeButton_->UserClick();
    if (Visible() && CanBePressed(closeButton_)) closeButton_->UserClick();
    return;
  }
  ShowMessage(FinishFirstMessage(finishingButtons_));
}

bool TForm::CloseForExit() {
  EventScope scope;
  if (closeButton_ != nullptr) {
    CloseBox();
    return !Visible();
  }
  if (!CloseQuery()) return false;
  TCloseAction action = caFree;
  Fire(OnClose, action);
  if (action == caNone) return false;
  Hide();
  Release();
  return true;
}

void TForm::UndoForUnattendedEnd() {
  EventScope scope;
  if (OnUnattendedEnd) {
    FireGuarded(OnUnattendedEnd);
  } else if (closeButton_ != nullptr && !CanBePressed(closeButton_) && CanBePressed(dropChangeButton_)) {
    dropChangeButton_->UserClick();
  }
}

void TApplication::EndUnattended() {
  EventScope scope;
  const std::shared_ptr<DialogHandler> answering = SetDialogHandler(nullptr);
  // Newest activation first: a modal window before the window that opened it.
  const std::vector<TForm*> windows(activation_.rbegin(), activation_.rend());
  for (TForm* form : windows) {
    if (Exists(form)) form->UndoForUnattendedEnd();
  }
  SetDialogHandler(answering);
  Terminate();
}

bool TApplication::CloseWindows() {
  EventScope scope;
  if (!modalForms_.empty()) {
    ActivateForm(*modalForms_.back());
    return false;
  }
  // Newest activation first; a window closed by another's close is skipped.
  const std::vector<TForm*> shown(activation_.rbegin(), activation_.rend());
  for (TForm* form : shown) {
    if (form == mainForm_ || !Exists(form) || !form->Visible()) continue;
    if (form->WindowState() == wsMinimized) form->SetWindowState(wsNormal);
    ActivateForm(*form);
    if (!form->CloseForExit()) {
      if (Exists(form) && form->Visible()) ActivateForm(*form);
      return false;
    }
  }
  return true;
}

}  // namespace vcl
