/*
 * Lets long work show a dialog without running in a modal loop. StartWait arms a timer, the work
 * calls Progress again and again, and StopWait ends it; Progress handles pending messages, which
 * lets the timer tick and the Abort click arrive in the middle of the work. Showing the form
 * disables the other windows and hiding it enables them again. One form serves one piece of work
 * after another, so its flags are reset at each start.
 */
#include "dbengine/components/frm_wait.h"

#include <algorithm>

#include "platform/vcl/application.h"

namespace ldb {

namespace {

constexpr const char* kWaitFormClassName = "TfrmWait";
constexpr int kShowDelayMilliseconds = 500;
// Work this far on when the delay is over ends soon enough without a dialog.
constexpr int kNoDialogPastPercent = 50;

}  // namespace

TfrmWait::TfrmWait(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("Please Wait...");
  SetBorderStyle(vcl::bsDialog);
  SetBorderIcons({false, false, false});
  SetFormStyle(vcl::fsStayOnTop);
  SetPosition(vcl::poDesktopCenter);
  SetClientWidth(312);
  SetClientHeight(118);
  lMessage = Create<vcl::TLabel>(this, "lMessage");
  lMessage->SetBounds(0, 0, 312, 49);
  lMessage->SetCaption("Wait...");
  lMessage->SetAlignment(vcl::taCenter);
  lMessage->SetWordWrap(true);
  pb = Create<vcl::TProgressBar>(this, "pb");
  pb->SetBounds(16, 64, 281, 16);
  pb->SetMin(0);
  pb->SetMax(100);
  btnCancel = Create<vcl::TButton>(this, "btnCancel");
  btnCancel->SetBounds(104, 89, 75, 25);
  btnCancel->SetCaption("Abort");
  // Cancel and Default together let both Esc and Enter press the button.
  btnCancel->SetCancel(true);
  btnCancel->SetDefault(true);
  btnCancel->OnClick = [this] { btnCancelClick(); };
  ShowTimer = Create<vcl::TTimer>("ShowTimer");
  ShowTimer->SetEnabled(false);
  ShowTimer->SetInterval(kShowDelayMilliseconds);
  ShowTimer->OnTimer = [this] { ShowTimerTimer(); };
  OnShow = [this] { FormShow(); };
  OnHide = [this] { FormHide(); };
}

void TfrmWait::StartWait(const std::string& message) {
  lMessage->SetCaption(message);
  // An abort left from the previous work would make the first Progress of this one answer false.
  aborted_ = false;
  stopped_ = false;
  shown_ = false;
  SetActiveControl(btnCancel);
  ShowTimer->SetEnabled(true);
}

bool TfrmWait::Progress(int percent) {
  // Set before messages are handled, so a tick due now judges the new percentage.
  pb->SetPosition(percent);
  vcl::Application->ProcessMessages();
  return !aborted_;
}

void TfrmWait::StopWait() {
  ShowTimer->SetEnabled(false);
  // Set as well as stopping the timer, since ShowTimerTimer tests it before showing the form.
  stopped_ = true;
  Hide();
}

void TfrmWait::ShowTimerTimer() {
  // Makes the timer fire once: at 50 percent the dialog appears, at 51 it does not, and the
  // question is not asked again until the next StartWait.
  ShowTimer->SetEnabled(false);
  if (!stopped_ && pb->Position() <= kNoDialogPastPercent) Show();
  vcl::Application->ProcessMessages();
}

void TfrmWait::FormShow() {
  ShowTimer->SetEnabled(false);
  activeBefore_ = vcl::Application->ActiveForm();
  disabledForms_.clear();
  for (vcl::TForm* form : vcl::Application->ShownForms()) {
    // A form that is already disabled is left off the list, so FormHide does not enable what
    // something else had disabled.
    if (form == this || !form->Enabled()) continue;
    form->SetEnabled(false);
    disabledForms_.push_back(form);
  }
  shown_ = true;
}

void TfrmWait::FormHide() {
  ShowTimer->SetEnabled(false);
  // When the dialog did not appear there are no windows to enable or activate again.
  if (!shown_) return;
  for (vcl::TForm* form : disabledForms_) form->SetEnabled(true);
  disabledForms_.clear();
  const auto& shown = vcl::Application->ShownForms();
  // The form active before may have closed during the work, so its pointer is looked up among the
  // shown forms before it is used.
  if (activeBefore_ != nullptr && std::find(shown.begin(), shown.end(), activeBefore_) != shown.end())
    vcl::Application->ActivateForm(*activeBefore_);
  shown_ = false;
}

// Only sets the flag; the work learns of it from the result of Progress.
void TfrmWait::btnCancelClick() { aborted_ = true; }

void InstallWaitDialog(vcl::TApplication& application) { application.RegisterForm<TfrmWait>(kWaitFormClassName); }

TfrmWait& WaitDialog() {
  // The cast relies on this class name being registered for TfrmWait, so InstallWaitDialog has to
  // run before the first call.
  if (auto* existing = static_cast<TfrmWait*>(vcl::Application->FindForm(kWaitFormClassName))) return *existing;
  return *static_cast<TfrmWait*>(vcl::Application->CreateForm(kWaitFormClassName));
}

}  // namespace ldb
