#include "gui/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace gui {
namespace {

// The pipe's writing end, for the handler.
volatile std::sig_atomic_t signalPipe = -1;

// Only async-signal-safe calls here: one write(), errno kept.
void OnEndSignal(int number) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  if (signalPipe >= 0) {
    // A full pipe holds an end to read already.
    const ssize_t written = write(signalPipe, &byte, 1);
    static_cast<void>(written);
  }
  errno = savedErrno;
}

}  // namespace

EndSignals::EndSignals(vcl::TApplication& application) : application_(application) {
  if (pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
  signalPipe = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Received(); });
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

EndSignals::~EndSignals() {
  if (pipe_[0] < 0) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  signalPipe = -1;
  notifier_.reset();
  close(pipe_[0]);
  close(pipe_[1]);
}

void EndSignals::Received() {
  unsigned char byte = 0;
  while (read(pipe_[0], &byte, 1) == 1) {
  }
  notifier_->setEnabled(false);  // one end is enough
  if (!application_.Terminated()) application_.EndUnattended();
}

}  // namespace gui
