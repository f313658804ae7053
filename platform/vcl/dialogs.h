#pragma once
// The dialog service: every message box, confirmation and input prompt of the
// system goes through here. The front end installs a handler that shows real
// dialogs; tests install a ScriptedDialogs that records what was shown and
// answers from a script.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Which buttons a box offers.
enum class TMsgDlgButtons { mbOK, mbYesNo, mbYesNoCancel, mbOKCancel };

// Results of a modal box or window.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// One box as it was asked for.
struct DialogRequest {
  enum class Kind { Message, Question, Input };
  Kind kind = Kind::Message;
  TMsgDlgType type = TMsgDlgType::mtInformation;
  TMsgDlgButtons buttons = TMsgDlgButtons::mbOK;
  std::string caption;
  std::string text;          // the message, or the prompt of an input box
  std::string defaultValue;  // input boxes only
};

// What the user did with a box: the button, and for an input box the text.
struct DialogAnswer {
  TModalResult result = mrOk;
  std::string value;
};

class DialogHandler {
 public:
  virtual ~DialogHandler() = default;
  virtual DialogAnswer Show(const DialogRequest& request) = 0;
};

// Installs the handler that shows every box from now on; returns the previous one.
// Without a handler, boxes are answered with their first button and an input
// box with its default, and nothing is shown.
std::shared_ptr<DialogHandler> SetDialogHandler(std::shared_ptr<DialogHandler> handler);
std::shared_ptr<DialogHandler> GetDialogHandler();

// An information box with OK.
void ShowMessage(const std::string& text);
// The box of a failure's cause: a change the program refused, saying why.
// The user action it is shown in has failed for that cause, so no further
// box with OK alone is shown in that action - the window's own "could not
// save" box, the error the refusal raised - nor this one again: one box, the
// cause's. Questions are still asked. Outside a user action it is an
// information box like any other.
void ShowFailureCause(const std::string& text);
// A box of the given type and buttons; returns the button pressed (mrOk, mrYes, ...).
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        const std::string& caption = {});
// Yes/No question; true when the answer is Yes.
bool Confirm(const std::string& text, const std::string& caption = {});
// An input box. Returns the text typed when the user pressed OK, nothing on Cancel.
std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                      const std::string& defaultValue);
// An input box whose Cancel yields the default value.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultValue);

// For tests: records every box in order and answers from a queue of scripted
// answers; when the queue is empty a box gets its first button (OK or Yes) and
// an input box its default.
class ScriptedDialogs : public DialogHandler {
 public:
  DialogAnswer Show(const DialogRequest& request) override;

  void Answer(TModalResult result, std::string value = {});
  void AnswerInput(std::string value) { Answer(mrOk, std::move(value)); }

  const std::vector<DialogRequest>& Shown() const { return shown_; }
  std::vector<std::string> Texts() const;
  void Clear();

 private:
  std::deque<DialogAnswer> script_;
  std::vector<DialogRequest> shown_;
};

// Installs a ScriptedDialogs for the lifetime of the guard (tests).
class ScopedScriptedDialogs {
 public:
  ScopedScriptedDialogs();
  ~ScopedScriptedDialogs();
  ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
  ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;
  ScriptedDialogs& operator*() { return *dialogs_; }
  ScriptedDialogs* operator->() { return dialogs_.get(); }

 private:
  std::shared_ptr<ScriptedDialogs> dialogs_;
  std::shared_ptr<DialogHandler> previous_;
};

}  // namespace vcl
