#include "gui/front_end.h"

#include <QApplication>

#include "gui/fonts.h"
#include "gui/qt_clipboard.h"
#include "gui/qt_dialogs.h"
#include "gui/qt_message_loop.h"
#include "gui/report_output.h"
#include "platform/report/output.h"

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
  application_.SetMessageLoop(loop_);
  report::InstallReportOutput(std::make_shared<QtReportOutput>());
}

FrontEnd::~FrontEnd() {
  report::InstallReportOutput(nullptr);
  application_.SetMessageLoop(nullptr);
  vcl::SetDialogHandler(previousDialogs_);
  vcl::SetClipboardHandler(previousClipboard_);
}

}  // namespace gui
