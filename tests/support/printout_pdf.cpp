/*
 * Writes laid-out pages as a PDF into the folder an environment variable names, starting a Qt
 * application first if the process has none.
 */
#include "tests/support/printout_pdf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "gui/report_printing.h"

namespace testsupport {

namespace {

void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  // Must come before the constructor, which chooses the platform plugin; a value already set wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps referring to argc and argv, so they must outlive this call.
  static int argc = 1;
  static char name[] = "printout_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace

void KeepPrintoutWhenAsked(const std::string& name, const std::vector<report::Page>& pages) {
  const QByteArray folder = qgetenv("VELTORENT_PRINTOUT_PDF_DIR");
  if (folder.isEmpty() || pages.empty()) return;
  EnsureQtApplication();
  const QString path = QDir(QString::fromUtf8(folder)).filePath(QString::fromStdString(name + ".pdf"));
  EXPECT_TRUE(gui::WritePdf(pages, path)) << path.toStdString();
}

}  // namespace testsupport
