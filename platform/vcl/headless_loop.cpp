/*
 * Drives modal windows from a queue of scripted actions and runs posted actions on request.
 * RunModal tests `finished` before each action, so a form already done uses none.
 */
#include "platform/vcl/headless_loop.h"

#include "platform/vcl/errors.h"
#include "platform/vcl/form.h"

namespace vcl {

void HeadlessLoop::WhenModal(std::string className, ModalAction action) {
  modalActions_.push_back({std::move(className), std::move(action)});
}

void HeadlessLoop::Post(std::function<void()> action) { posted_.push_back(std::move(action)); }

void HeadlessLoop::Run(TApplication& /*application*/) { ProcessMessages(); }

void HeadlessLoop::RunModal(TForm& form, const std::function<bool()>& finished) {
  while (!finished()) {
    if (modalActions_.empty()) {
      throw EDriverError("The modal window " + form.ClassName() +
                         " waits for input, but the test scripted none for it");
    }
    Scripted next = std::move(modalActions_.front());
    // Removed before it runs, so that a modal window opened by the action takes the next one.
    modalActions_.pop_front();
    if (!next.className.empty() && next.className != form.ClassName()) {
      throw EDriverError("The test scripted input for the modal window " + next.className +
                         ", but " + form.ClassName() + " opened");
    }
    next.action(form);
  }
}

void HeadlessLoop::ProcessMessages() {
  std::deque<std::function<void()>> waiting;
  // Actions posted while these run land in the emptied queue and wait for the next call.
  waiting.swap(posted_);
  for (auto& action : waiting) action();
}

}  // namespace vcl
