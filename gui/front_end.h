#pragma once
// FrontEnd: the desktop for an application object. While it lives, the
// application's forms show as windows (renderer.h) and take the user's input
// (input_router.h), its message loop is Qt's (qt_message_loop.h), its timers
// tick (timer_driver.h), its boxes are real dialogs (qt_dialogs.h), its
// clipboard is the desktop's (qt_clipboard.h), its reports preview, print and
// write PDF files (report_output.h), and its text has the Thai faces. The
// desktop session ending closes the program as its main window's close box
// does; the system ending it (end_signals.h) undoes the windows' unfinished
// work and ends it without asking. A QApplication must exist first.
//
//   QApplication qt(argc, argv);
//   vcl::TApplication application;
//   gui::FrontEnd frontEnd(application);
//   ... create the main form ...
//   application.Run();

#include <QObject>
#include <memory>

#include "gui/end_signals.h"
#include "gui/input_router.h"
#include "gui/own_words.h"
#include "gui/renderer.h"
#include "gui/timer_driver.h"
#include "platform/vcl/application.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"

class QSessionManager;

namespace gui {

class QtMessageLoop;

class FrontEnd {
 public:
  explicit FrontEnd(vcl::TApplication& application);
  // Leaves the application headless again.
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  Renderer& Screen() { return renderer_; }

 private:
  void EndOfSession(QSessionManager& session);

  vcl::TApplication& application_;
  Renderer renderer_;
  InputRouter router_;
  TimerDriver timers_;
  std::shared_ptr<QtMessageLoop> loop_;
  std::shared_ptr<vcl::DialogHandler> previousDialogs_;
  std::shared_ptr<vcl::ClipboardHandler> previousClipboard_;
  QObject sessionEnd_;  // the session's requests reach the program while it lives
  OwnWordsTranslator ownWords_;
  EndSignals endSignals_{application_};
};

}  // namespace gui
