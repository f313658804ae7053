#include "screen_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageLogContext>

namespace gui::testing {

namespace {

// The offscreen platform says what it cannot do for each window; nothing
// in the tests depends on it.
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  qt_message_output(type, context, message);
}

}  // namespace

void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  qInstallMessageHandler(QuietPlatform);
  // The tests never need a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the process
}

ScreenTest::ScreenTest() { sample::RegisterSampleForms(driver.App()); }

ScreenTest::~ScreenTest() { Settle(); }

void ScreenTest::TypeKeys(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

void ScreenTest::Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace gui::testing
