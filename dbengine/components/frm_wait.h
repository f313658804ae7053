#pragma once
// TfrmWait: the engine's wait dialog, the progress of a table copy, import or
// restructure and of a database repair whose events nobody handles. A piece
// of work starts it, reports its progress and stops it; the dialog appears
// only when the work is still running 500 ms after the start and is not past
// half way by then, and while it is shown every other window is disabled.
// Abort asks the work to stop at its next progress report. In English,
// whatever the program's language.

#include <string>
#include <vector>

#include "platform/vcl/buttons.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/timer.h"

namespace vcl {
class TApplication;
}

namespace ldb {

class TfrmWait : public vcl::TForm {
 public:
  explicit TfrmWait(vcl::TComponent* owner);

  vcl::TLabel* lMessage;
  vcl::TProgressBar* pb;
  vcl::TButton* btnCancel;
  vcl::TTimer* ShowTimer;

  // Arms the dialog for a piece of work with its message; the bar is the
  // caller's to set to 0.
  void StartWait(const std::string& message);
  // The bar at the percentage, pending input handled; false once the user
  // pressed Abort.
  bool Progress(int percent);
  // Hides the dialog, also before it appeared.
  void StopWait();
  bool Aborted() const { return aborted_; }

  void ShowTimerTimer();
  void FormShow();
  void FormHide();
  void btnCancelClick();

 private:
  bool aborted_ = false;
  // Set once the work stopped, so that a tick still due shows nothing.
  bool stopped_ = true;
  bool shown_ = false;
  vcl::TForm* activeBefore_ = nullptr;
  std::vector<vcl::TForm*> disabledForms_;
};

// Registers the dialog with the application; WaitDialog() makes it there on
// first use.
void InstallWaitDialog(vcl::TApplication& application);
// The one wait dialog of the running program.
TfrmWait& WaitDialog();

}  // namespace ldb
