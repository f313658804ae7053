/*
 * Turns each request for a message, question or input box into a DialogRequest and passes it
 * through Ask, which hands it to the installed handler or answers it without showing anything. The
 * other free functions build requests or reduce the answers to a button, a bool or a text. The
 * installed handler is shared by the whole process, so a box goes to whichever one is in place
 * when it is asked for. ScriptedDialogs is a handler that answers from a queue, and its guard
 * swaps it in and later puts the former one back.
 */
#include "platform/vcl/dialogs.h"

#include <utility>

#include "platform/vcl/application.h"
#include "platform/vcl/events.h"

namespace vcl {
namespace {

std::shared_ptr<DialogHandler>& CurrentHandler() {
  static std::shared_ptr<DialogHandler> handler;
  return handler;
}

TModalResult FirstButton(TMsgDlgButtons buttons) {
  switch (buttons) {
    case TMsgDlgButtons::mbYesNo:
    case TMsgDlgButtons::mbYesNoCancel:
      return mrYes;
    case TMsgDlgButtons::mbOK:
    case TMsgDlgButtons::mbOKCancel:
      return mrOk;
  }
  return mrOk;
}

// An input box is asked with mbOKCancel, so it gets mrOk and its default, which InputQuery returns
// as if it had been accepted. A Yes/No box gets mrYes, so Confirm yields true.
DialogAnswer DefaultAnswer(const DialogRequest& request) {
  return {FirstButton(request.buttons), request.defaultValue};
}

// A box waits on the person, not the program: it shows the ordinary
// cursor, though the work that led to it shows the hourglass, which is back
// once the box is answered.
class OrdinaryCursorWhileShown {
 public:
  OrdinaryCursorWhileShown() : before_(Application != nullptr ? Application->Cursor() : crDefault) {
    // No null check is needed: before_ can be crHourGlass only when it was read from an existing
    // Application. The destructor checks again because the application may go while the box is up.
    if (before_ == crHourGlass) Application->SetCursor(crDefault);
  }
  ~OrdinaryCursorWhileShown() {
    if (before_ == crHourGlass && Application != nullptr) Application->SetCursor(crHourGlass);
  }
  OrdinaryCursorWhileShown(const OrdinaryCursorWhileShown&) = delete;
  OrdinaryCursorWhileShown& operator=(const OrdinaryCursorWhileShown&) = delete;

 private:
  TCursor before_;
};

DialogAnswer Ask(const DialogRequest& request) {
  // The action failed for a cause already shown: a box with OK alone would
  // only say it again.
  if (request.kind == DialogRequest::Kind::Message && EventScope::FailureCauseShown()) return DefaultAnswer(request);
  // Holds its own reference, so the handler outlives Show even if another one is installed
  // meanwhile.
  auto handler = CurrentHandler();
  if (!handler) return DefaultAnswer(request);
  const OrdinaryCursorWhileShown cursor;
  return handler->Show(request);
}

}  // namespace

std::shared_ptr<DialogHandler> SetDialogHandler(std::shared_ptr<DialogHandler> handler) {
  return std::exchange(CurrentHandler(), std::move(handler));
}

std::shared_ptr<DialogHandler> GetDialogHandler() { return CurrentHandler(); }

void ShowMessage(const std::string& text) {
  Ask({DialogRequest::Kind::Message, TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK, {}, text, {}});
}

void ShowFailureCause(const std::string& text) {
  ShowMessage(text);
  // Marked after the box, because Ask would otherwise suppress the cause itself.
  EventScope::MarkFailureCauseShown();
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        const std::string& caption) {
  // OK alone makes a Message, which Ask may suppress after a failure cause; other button sets
  // carry a decision the caller needs.
  const auto kind = buttons == TMsgDlgButtons::mbOK ? DialogRequest::Kind::Message
                                                    : DialogRequest::Kind::Question;
  return Ask({kind, type, buttons, caption, text, {}}).result;
}

bool Confirm(const std::string& text, const std::string& caption) {
  return MessageDlg(text, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo, caption) == mrYes;
}

std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                      const std::string& defaultValue) {
  const DialogAnswer answer = Ask({DialogRequest::Kind::Input, TMsgDlgType::mtCustom,
                                   TMsgDlgButtons::mbOKCancel, caption, prompt, defaultValue});
  // An empty text confirmed with OK is still a value, distinct from nullopt.
  if (answer.result != mrOk) return std::nullopt;
  return answer.value;
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultValue) {
  return InputQuery(caption, prompt, defaultValue).value_or(defaultValue);
}

DialogAnswer ScriptedDialogs::Show(const DialogRequest& request) {
  shown_.push_back(request);
  if (script_.empty()) return DefaultAnswer(request);
  DialogAnswer answer = std::move(script_.front());
  script_.pop_front();
  return answer;
}

// Answers are taken in order whatever the kind of box. A box that Ask suppresses never reaches
// Show and uses none up.
void ScriptedDialogs::Answer(TModalResult result, std::string value) {
  script_.push_back({result, std::move(value)});
}

std::vector<std::string> ScriptedDialogs::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(shown_.size());
  for (const auto& request : shown_) texts.push_back(request.text);
  return texts;
}

void ScriptedDialogs::Clear() {
  script_.clear();
  shown_.clear();
}

ScopedScriptedDialogs::ScopedScriptedDialogs()
    : dialogs_(std::make_shared<ScriptedDialogs>()), previous_(SetDialogHandler(dialogs_)) {}

// Guards must end in reverse order of creation, or an older handler comes back too early. A null
// previous_ restores the unshown default answers.
ScopedScriptedDialogs::~ScopedScriptedDialogs() { SetDialogHandler(previous_); }

}  // namespace vcl
