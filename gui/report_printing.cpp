/*
 * Sets a printer's paper from a report's first page and paints the pages on it one after another.
 * A PDF file takes the same path, with a printer that writes to a file.
 */
#include "gui/report_printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include "gui/page_painter.h"

namespace gui {

void PreparePrinter(QPrinter& printer, const std::vector<report::Page>& pages) {
  // Puts the origin at the corner of the paper instead of the printable area.
  printer.setFullPage(true);
  if (pages.empty()) return;
  const QSizeF paper(pages.front().width, pages.front().height);
  printer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool PrintPages(QPrinter& printer, const std::vector<report::Page>& pages) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  bool first = true;
  for (const report::Page& page : pages) {
    // Beginning the painter already opened the first sheet, so three pages need two calls.
    if (!first) printer.newPage();
    first = false;
    PaintPage(painter, page);
  }
  return painter.end();
}

bool WritePdf(const std::vector<report::Page>& pages, const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  PreparePrinter(printer, pages);
  return PrintPages(printer, pages);
}

}  // namespace gui
