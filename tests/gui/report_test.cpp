// Report pages on paper: the page model drawn at the device's millimetres,
// into PDF files, and the preview window over the pages.

#include <QApplication>
#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QFile>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

#include "gui/front_end.h"
#include "gui/page_painter.h"
#include "gui/report_output.h"
#include "gui/report_printing.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_block.h"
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

// The ink of a painted page at 20 pixels a millimetre: its extent in millimetres.
struct Ink {
  double left = 1e9, top = 1e9, right = -1, bottom = -1;
};

Ink InkOf(const report::Page& page) {
  constexpr double kPixelsPerMm = 20;
  QImage image(static_cast<int>(page.width * kPixelsPerMm), static_cast<int>(page.height * kPixelsPerMm),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(20000);
  image.setDotsPerMeterY(20000);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPage(painter, page);
  painter.end();
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) > 160) continue;
      ink.left = std::min(ink.left, x / kPixelsPerMm);
      ink.right = std::max(ink.right, (x + 1) / kPixelsPerMm);
      ink.top = std::min(ink.top, y / kPixelsPerMm);
      ink.bottom = std::max(ink.bottom, (y + 1) / kPixelsPerMm);
    }
  }
  return ink;
}

// A line laid out by the report layer with the font files' measurer, as a
// printout lays it out.
report::Page PageWithLine(const std::string& text, report::TRectMm box, vcl::TAlignment alignment) {
  report::Page page;
  page.width = 80;
  page.height = 40;
  const report::TextBlock block{"QRLabel1", box, {"Umpush", 12 * 0.65}, alignment, false};
  report::PlaceLines(page, block, {text}, report::CurrentTextMeasurer());
  return page;
}

TEST(PagePainterTest, AFigureNarrowedToItsBoxPrintsEveryDigitInsideIt) {
  EnsureQtApplication();
  const report::TRectMm box{20, 10, 6, 5};
  const report::Page page = PageWithLine("2000", box, vcl::taRightJustify);
  ASSERT_EQ(page.texts.size(), 1u);
  ASSERT_LT(page.texts[0].narrowing, 1) << "the box is narrower than the figure";
  const Ink ink = InkOf(page);
  EXPECT_GE(ink.left, box.left - 0.2);
  // The last digit ends inside the box with the room the face leaves after
  // it, rather than being cut at the box's edge.
  EXPECT_LT(ink.right, box.Right() - 0.04);
  EXPECT_GT(ink.right - ink.left, 0.85 * box.width);
}

TEST(PagePainterTest, VowelsBelowTheLinePrintWholeInALowBox) {
  EnsureQtApplication();
  const report::TRectMm box{10, 10, 40, 2.5};
  const Ink ink = InkOf(PageWithLine("รหัสลูกค้า", box, vcl::taLeftJustify));
  EXPECT_GT(ink.bottom, box.Bottom() + 0.2) << "the vowel under ล is drawn below the box";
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

// The preview's tools and the file dialog its "Save as PDF" opens read in
// the shop's language.
TEST(ReportOutputTest, ThePreviewsToolsAndFileDialogReadInTheShopsLanguage) {
  EnsureQtApplication();
  struct Case {
    vcl::TLanguage language;
    QStringList tools;
    QStringList fileDialog;  // the title, the accept and reject buttons, the file name caption, the name column
  };
  const Case cases[] = {
      {vcl::TLanguage::Thai,
       {"พิมพ์", "บันทึกเป็น PDF", "ขยาย", "ย่อ", "พอดีความกว้าง", "ปิด"},
       {"บันทึกเป็น PDF", "บันทึก", "ยกเลิก", "ชื่อไฟล์:", "ชื่อ"}},
      {vcl::TLanguage::English,
       {"Print", "Save as PDF", "Zoom in", "Zoom out", "Fit width", "Close"},
       {"Save as PDF", "Save", "Cancel", "File name:", "Name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tools.front().toStdString());
    vcl::TApplication application;
    application.SetLanguage(c.language);
    FrontEnd frontEnd(application);
    report::TQuickRep report(nullptr);
    report.SetPrintIfEmpty(true);
    QStringList tools;
    QStringList fileDialog;
    QTimer::singleShot(0, [&] {
      auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(preview, nullptr);
      QAction* save = nullptr;
      for (QAction* action : preview->findChild<QToolBar*>()->actions()) {
        if (action->isSeparator()) continue;
        tools << action->text();
        if (tools.size() == 2) save = action;
      }
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        fileDialog << dialog->windowTitle() << dialog->labelText(QFileDialog::Accept)
                   << dialog->labelText(QFileDialog::Reject) << dialog->labelText(QFileDialog::FileName)
                   << dialog->findChild<QTreeView*>()->model()->headerData(0, Qt::Horizontal).toString();
        dialog->reject();
      });
      save->trigger();
      preview->accept();
    });
    report.Preview();
    EXPECT_EQ(tools, c.tools);
    EXPECT_EQ(fileDialog, c.fileDialog);
  }
}

}  // namespace
}  // namespace gui::testing
