#pragma once
// The application's message loop on Qt's event loop. Run runs the
// application's event loop until the application is terminated; ShowModal
// waits in a nested event loop, which ends once the form may stop being
// modal. Whether it may is asked only when something that decides it
// happened: the form's ModalResult was set, the form was hidden, or the
// application was terminated.

#include <QEventLoop>
#include <functional>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/observer.h"

namespace gui {

class QtMessageLoop : public vcl::MessageLoop, public vcl::ComponentObserver {
 public:
  QtMessageLoop();
  ~QtMessageLoop() override;

  void Run(vcl::TApplication& application) override;
  void RunModal(vcl::TForm& form, const std::function<bool()>& finished) override;
  void ProcessMessages() override;

  void PropertyChanged(vcl::TComponent& component, std::string_view property) override;
  void FormHidden(vcl::TForm& form) override;

 private:
  struct ModalWait {
    ModalWait(vcl::TForm* waitingForm, const std::function<bool()>* isFinished)
        : form(waitingForm), finished(isFinished) {}
    vcl::TForm* form;
    const std::function<bool()>* finished;
    QEventLoop loop;
    bool done = false;
  };

  // Asks the waits of the form (every wait when null), once control is back
  // in the event loop, whether they are over.
  void CheckLater(const vcl::TForm* form);
  void Check(const vcl::TForm* form);

  std::vector<ModalWait*> waits_;
  QObject context_;
};

}  // namespace gui
