#pragma once
// EndSignals: the system ending the program - SIGTERM (a desktop's shutdown,
// kill), SIGHUP (the terminal or session gone), SIGINT (Ctrl+C) - ends it as
// the end of the desktop session would with no one there to answer: each
// window undoes its unfinished work and the application is terminated
// (vcl::TApplication::EndUnattended). The signal handler only writes the
// signal's number into a pipe; the event loop reads it and ends the program,
// so nothing unsafe runs inside the handler. While it lives the signals are
// the program's; its end gives them back their previous handling.

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <memory>

#include "platform/vcl/application.h"

namespace gui {

class EndSignals {
 public:
  explicit EndSignals(vcl::TApplication& application);
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  static constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};

  void Received();

  vcl::TApplication& application_;
  std::array<int, 2> pipe_{-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace gui
