#include "platform/vcl/events.h"

#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"

namespace vcl {
namespace {
int depth = 0;
bool failureCauseShown = false;
}  // namespace

EventScope::EventScope() { ++depth; }

EventScope::~EventScope() {
  if (--depth > 0) return;
  failureCauseShown = false;
  if (Application != nullptr) Application->FreeReleasedForms();
}

bool EventScope::Active() { return depth > 0; }

bool EventScope::FailureCauseShown() { return failureCauseShown; }

void EventScope::MarkFailureCauseShown() {
  if (Active()) failureCauseShown = true;
}

void ShowException(const std::exception& error) {
  MessageDlg(error.what(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
}

}  // namespace vcl
