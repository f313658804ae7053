#pragma once
// How the layer calls event handlers.
//
// Every handler runs inside an EventScope. While a scope is open, a form
// freed with Release() stays alive; it is freed when the outermost scope
// closes, so a handler may close and release its own form and return safely.
//
// Errors. An exception from a handler that runs because the user did
// something (vcl::input), or that the layer raises on its own account
// (OnCreate, OnShow, OnActivate, OnEnter, OnExit, OnTimer), is shown in the
// standard error box - an error box of the dialog service with the
// exception's message - and goes no further: that handler stops where it
// stood, and the layer carries on. A handler reached from program code
// (Button1->Click(), SetText firing OnChange, SetItemIndex firing OnClick,
// Close firing OnClose) passes its exception on to that code.

#include <exception>
#include <utility>

#include "platform/vcl/errors.h"

namespace vcl {

class EventScope {
 public:
  EventScope();
  ~EventScope();
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

  // Whether a handler (or a user action) is running.
  static bool Active();

  // Whether the running user action has shown the cause of its failure
  // (ShowFailureCause, dialogs.h); forgotten when the action's outermost
  // scope closes.
  static bool FailureCauseShown();
  static void MarkFailureCauseShown();
};

// Held by a modal window while it waits for the person's input. Each click or
// key press it handles is then a user action of its own: a scope opened
// directly inside the wait is an action's outermost one, so a failure cause
// shown in one action does not silence the boxes of the next. The action that
// opened the window gets its own failure cause back when the wait ends.
class ModalWaitActions {
 public:
  ModalWaitActions();
  ~ModalWaitActions();
  ModalWaitActions(const ModalWaitActions&) = delete;
  ModalWaitActions& operator=(const ModalWaitActions&) = delete;

 private:
  int openerActionDepth_;
  bool openerFailureCauseShown_;
};

// The standard error box for an error that escaped a handler.
void ShowException(const std::exception& error);

// Runs `work` as one user action or one event of the layer's own.
template <class Work>
void Guarded(Work&& work) {
  EventScope scope;
  try {
    std::forward<Work>(work)();
  } catch (const EDriverError&) {
    throw;
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

// Calls an event handler, if assigned. The handler is copied first, so that
// it may reassign its own event.
template <class Handler, class... Args>
void Fire(const Handler& handler, Args&&... args) {
  if (!handler) return;
  const Handler call = handler;
  EventScope scope;
  call(std::forward<Args>(args)...);
}

// Calls an event the layer raises on its own account (see above).
template <class Handler, class... Args>
void FireGuarded(const Handler& handler, Args&&... args) {
  if (!handler) return;
  const Handler call = handler;
  Guarded([&] { call(std::forward<Args>(args)...); });
}

}  // namespace vcl
