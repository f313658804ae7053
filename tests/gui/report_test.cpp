// Report pages on paper: the page model drawn at the device's millimetres,
// into PDF files, and the preview window over the pages.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "gui/page_painter.h"
#include "gui/report_output.h"
#include "gui/report_printing.h"
#include "platform/report/quick_rep.h"
#include "screen_fixture.h"

namespace gui::testing {
namespace {

// An A6 page with a filled 10 mm square 10 mm from the top left corner.
report::Page SquarePage() {
  report::Page page;
  page.number = 1;
  page.width = 105;
  page.height = 148;
  page.boxes.push_back({"QRShape1", {10, 10, 10, 10}, 0, report::TLineStyle::Solid, vcl::clBlack, vcl::clBlack});
  page.texts.push_back({"QRLabel1", "ใบเช่า", {10, 30, 50, 8}, 10, 30, {"Loma", 12}, vcl::taLeftJustify, false});
  return page;
}

TEST(PagePainterTest, DrawsAtTheDevicesMillimetres) {
  EnsureQtApplication();
  QImage image(1050, 1480, QImage::Format_RGB32);  // 10 pixels a millimetre
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPage(painter, SquarePage());
  painter.end();
  EXPECT_EQ(image.pixelColor(150, 150), QColor(Qt::black));  // inside the square
  EXPECT_EQ(image.pixelColor(250, 150), QColor(Qt::white));  // right of it
  EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));    // in the margin
  bool textInked = false;
  for (int y = 300; y < 380 && !textInked; ++y) {
    for (int x = 100; x < 400 && !textInked; ++x) textInked = image.pixelColor(x, y) != QColor(Qt::white);
  }
  EXPECT_TRUE(textInked);
}

TEST(ReportPrintingTest, WritesThePagesIntoAPdfFile) {
  EnsureQtApplication();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("report.pdf"));
  ASSERT_TRUE(WritePdf({SquarePage(), SquarePage()}, path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
  EXPECT_FALSE(WritePdf({SquarePage()}, folder.filePath(QStringLiteral("no/such/folder/report.pdf"))));
}

TEST(ReportOutputTest, ThePreviewShowsEveryPageUntilClosed) {
  EnsureQtApplication();
  vcl::TApplication application;
  report::TQuickRep report(nullptr);
  report.SetPrintIfEmpty(true);
  int afterPreview = 0;
  report.AfterPreview = [&] { ++afterPreview; };
  report::ScopedReportOutput output(std::make_shared<QtReportOutput>());
  int pagesShown = -1;
  QTimer::singleShot(0, [&] {
    auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    pagesShown = preview->findChild<QPrintPreviewWidget*>()->pageCount();
    preview->accept();
  });
  report.Preview();
  EXPECT_EQ(pagesShown, static_cast<int>(report.Pages().size()));
  EXPECT_EQ(afterPreview, 1);
}

}  // namespace
}  // namespace gui::testing
