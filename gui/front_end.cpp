#include "gui/front_end.h"

#include <QApplication>
#include <QSessionManager>

#include "gui/fonts.h"
#include "gui/qt_clipboard.h"
#include "gui/qt_dialogs.h"
#include "gui/qt_message_loop.h"
#include "gui/report_output.h"
#include "platform/report/output.h"
#include "platform/vcl/form.h"
#include "platform/vcl/input.h"

namespace gui {

FrontEnd::FrontEnd(vcl::TApplication& application)
    : application_(application),
      router_(renderer_),
      loop_(std::make_shared<QtMessageLoop>()),
      previousDialogs_(vcl::SetDialogHandler(std::make_shared<QtDialogs>())),
      previousClipboard_(vcl::SetClipboardHandler(std::make_shared<QtClipboard>())) {
  InstallApplicationFont();
  // Only the application ends the program (closing the main form does).
  QApplication::setQuitOnLastWindowClosed(false);
  QCoreApplication::installTranslator(&ownWords_);
  application_.SetMessageLoop(loop_);
  report::InstallReportOutput(std::make_shared<QtReportOutput>());
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &sessionEnd_,
                   [this](QSessionManager& session) { EndOfSession(session); });
}

// The desktop session ending closes the program as its main window's close
// box does; while the user keeps it open, or cannot be asked, the session
// is asked to wait.
void FrontEnd::EndOfSession(QSessionManager& session) {
  vcl::TForm* main = application_.MainForm();
  if (main == nullptr || application_.Terminated()) return;
  if (!session.allowsInteraction()) {
    session.cancel();
    return;
  }
  if (!application_.ModalForms().empty()) {
    application_.ActivateForm(*application_.ModalForms().back());
  } else {
    vcl::input::CloseForm(*main);
  }
  session.release();
  if (!application_.Terminated()) session.cancel();
}

FrontEnd::~FrontEnd() {
  QCoreApplication::removeTranslator(&ownWords_);
  report::InstallReportOutput(nullptr);
  application_.SetMessageLoop(nullptr);
  vcl::SetDialogHandler(previousDialogs_);
  vcl::SetClipboardHandler(previousClipboard_);
}

}  // namespace gui
