#include "platform/vcl/events.h"

#include <utility>

#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"

namespace vcl {
namespace {
int depth = 0;
// The depth below a user action's outermost scope: 0, or inside a modal
// window's wait the depth of that wait.
int actionDepth = 0;
bool failureCauseShown = false;
}  // namespace

EventScope::EventScope() { ++depth; }

EventScope::~EventScope() {
  if (--depth == actionDepth) failureCauseShown = false;
  if (depth > 0) return;
  if (Application != nullptr) Application->FreeReleasedForms();
}

bool EventScope::Active() { return depth > 0; }

bool EventScope::FailureCauseShown() { return failureCauseShown; }

void EventScope::MarkFailureCauseShown() {
  if (depth > actionDepth) failureCauseShown = true;
}

ModalWaitActions::ModalWaitActions()
    : openerActionDepth_(std::exchange(actionDepth, depth)),
      openerFailureCauseShown_(std::exchange(failureCauseShown, false)) {}

ModalWaitActions::~ModalWaitActions() {
  actionDepth = openerActionDepth_;
  failureCauseShown = openerFailureCauseShown_;
}

void ShowException(const std::exception& error) {
  MessageDlg(error.what(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
}

}  // namespace vcl
