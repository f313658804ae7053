#include "gui/report_preview.h"

#include <QFileDialog>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "gui/qt_text.h"
#include "gui/report_printing.h"
#include "platform/vcl/events.h"

namespace gui {

ReportPreview::ReportPreview(report::TQuickRep& report, std::function<void()> print, QWidget* parent)
    : QDialog(parent), report_(report), screen_(QPrinter::ScreenResolution) {
  setWindowTitle(QStringLiteral("Preview"));
  PreparePrinter(screen_, report_.Pages());
  pages_ = new QPrintPreviewWidget(&screen_, this);
  QObject::connect(pages_, &QPrintPreviewWidget::paintRequested, this,
                   [this](QPrinter* printer) { PrintPages(*printer, report_.Pages()); });
  auto* tools = new QToolBar(this);
  tools->addAction(QStringLiteral("Print"), this, [this, print = std::move(print)] {
    print();
    pages_->updatePreview();  // printing laid the report out again
  });
  tools->addAction(QStringLiteral("Save as PDF"), this, [this] { AskForPdfFile(); });
  tools->addSeparator();
  tools->addAction(QStringLiteral("Zoom in"), pages_, [this] { pages_->zoomIn(); });
  tools->addAction(QStringLiteral("Zoom out"), pages_, [this] { pages_->zoomOut(); });
  tools->addAction(QStringLiteral("Fit width"), pages_, [this] { pages_->fitToWidth(); });
  tools->addSeparator();
  tools->addAction(QStringLiteral("Close"), this, [this] { accept(); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tools);
  layout->addWidget(pages_, 1);
  resize(900, 700);
}

void ReportPreview::AskForPdfFile() {
  const QString path =
      QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"), QString(), QStringLiteral("PDF (*.pdf)"));
  if (!path.isEmpty()) SaveAsPdf(path);
}

void ReportPreview::SaveAsPdf(const QString& path) {
  vcl::Guarded([&] {
    if (!WritePdf(report_.Pages(), path)) throw std::runtime_error("Cannot write " + FromQString(path));
  });
}

}  // namespace gui
