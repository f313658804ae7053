#include "gui/qt_message_loop.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>

#include "platform/vcl/form.h"

namespace gui {

QtMessageLoop::QtMessageLoop() { vcl::AddObserver(*this); }

QtMessageLoop::~QtMessageLoop() { vcl::RemoveObserver(*this); }

void QtMessageLoop::Run(vcl::TApplication& application) {
  if (!application.Terminated()) QApplication::exec();
}

void QtMessageLoop::RunModal(vcl::TForm& form, const std::function<bool()>& finished) {
  ModalWait wait(&form, &finished);
  waits_.push_back(&wait);
  // The loop also ends when the whole application quits; the form then
  // finishes as the application is terminated.
  while (!wait.done) {
    wait.done = finished();
    if (!wait.done) wait.loop.exec();
  }
  std::erase(waits_, &wait);
}

void QtMessageLoop::ProcessMessages() { QApplication::processEvents(); }

void QtMessageLoop::PropertyChanged(vcl::TComponent& component, std::string_view property) {
  if (property == vcl::prop::Terminated) {
    CheckLater(nullptr);
    QApplication::exit(0);
  } else if (property == vcl::prop::ModalResult) {
    CheckLater(static_cast<const vcl::TForm*>(&component));
  }
}

void QtMessageLoop::FormHidden(vcl::TForm& form) { CheckLater(&form); }

void QtMessageLoop::CheckLater(const vcl::TForm* form) {
  QTimer::singleShot(0, &context_, [this, form] { Check(form); });
}

void QtMessageLoop::Check(const vcl::TForm* form) {
  // The innermost wait first: an outer one can end only after it. A close
  // handler that finishes a wait may open or end other modal windows.
  const std::vector<ModalWait*> waits(waits_.rbegin(), waits_.rend());
  for (ModalWait* waiting : waits) {
    if (std::find(waits_.begin(), waits_.end(), waiting) == waits_.end()) continue;
    ModalWait& wait = *waiting;
    if (wait.done || (form != nullptr && wait.form != form)) continue;
    wait.done = (*wait.finished)();
    if (wait.done) wait.loop.exit();
  }
}

}  // namespace gui
