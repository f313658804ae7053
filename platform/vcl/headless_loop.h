#pragma once
// The message loop without a screen. Nothing happens unless a test makes it
// happen, so a modal window runs what the test scripted for it:
//
//   loop.WhenModal("Tpassword_advance", [&](TForm& login) { ... type, click ... });
//   main->mmlogin1->Click();   // ShowModal runs the action inside its loop
//
// Each scripted action serves one turn of the next modal loop, in the order
// they were scripted; a modal window that is still open after an action takes
// the next one. A modal window that finds no action, or an action meant for
// another class, raises EDriverError instead of waiting for ever.
//
// Actions posted with Post run at the next ProcessMessages, as input that
// arrived while the program was busy.

#include <deque>
#include <functional>
#include <string>

#include "platform/vcl/application.h"

namespace vcl {

class HeadlessLoop : public MessageLoop {
 public:
  using ModalAction = std::function<void(TForm& form)>;

  // `className` empty: any class.
  void WhenModal(std::string className, ModalAction action);
  std::size_t PendingModalActions() const { return modalActions_.size(); }
  void Post(std::function<void()> action);

  // Runs what was posted, then returns: headless, nothing else can happen.
  void Run(TApplication& application) override;
  void RunModal(TForm& form, const std::function<bool()>& finished) override;
  void ProcessMessages() override;

 private:
  struct Scripted {
    std::string className;
    ModalAction action;
  };
  std::deque<Scripted> modalActions_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace vcl
