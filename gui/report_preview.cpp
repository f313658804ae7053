/*
 * Builds the preview dialog: a toolbar over a print preview widget that asks for its pages
 * whenever it has to draw them. Each request reads the report's pages afresh and paints them with
 * PrintPages, the same routine that serves paper and PDF, so all three show the same layout. The
 * print command is handed in by the caller, while saving as PDF is done here.
 */
#include "gui/report_preview.h"

#include <QFileDialog>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "gui/own_words.h"
#include "gui/qt_text.h"
#include "gui/report_printing.h"
#include "platform/vcl/events.h"

namespace gui {

ReportPreview::ReportPreview(report::TQuickRep& report, std::function<void()> print, QWidget* parent)
    : QDialog(parent), report_(report), screen_(QPrinter::ScreenResolution) {
  setWindowTitle(Word(OwnWord::Preview));
  // The paper size is set before the widget is made on this printer, so its first drawing already
  // has the report's format.
  PreparePrinter(screen_, report_.Pages());
  pages_ = new QPrintPreviewWidget(&screen_, this);
  // The pages are drawn into the printer the signal passes, which records them for the screen.
  QObject::connect(pages_, &QPrintPreviewWidget::paintRequested, this,
                   [this](QPrinter* printer) { PrintPages(*printer, report_.Pages()); });
  auto* tools = new QToolBar(this);
  tools->addAction(Word(OwnWord::Print), this, [this, print = std::move(print)] {
    print();
    pages_->updatePreview();  // printing laid the report out again
  });
  tools->addAction(Word(OwnWord::SaveAsPdf), this, [this] { AskForPdfFile(); });
  tools->addSeparator();
  tools->addAction(Word(OwnWord::ZoomIn), pages_, [this] { pages_->zoomIn(); });
  tools->addAction(Word(OwnWord::ZoomOut), pages_, [this] { pages_->zoomOut(); });
  tools->addAction(Word(OwnWord::FitWidth), pages_, [this] { pages_->fitToWidth(); });
  tools->addSeparator();
  tools->addAction(Word(OwnWord::Close), this, [this] { accept(); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tools);
  // The stretch of 1 gives the pages all the height the toolbar leaves.
  layout->addWidget(pages_, 1);
  resize(900, 700);
}

void ReportPreview::AskForPdfFile() {
  // The front end's own dialog, as the desktop's would speak its own language.
  QFileDialog dialog(this, Word(OwnWord::SaveAsPdf), QString(), Word(OwnWord::PdfFiles));
  dialog.setObjectName(QStringLiteral("PdfFileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setLabelText(QFileDialog::LookIn, Word(OwnWord::LookIn));
  dialog.setLabelText(QFileDialog::FileName, Word(OwnWord::FileName));
  dialog.setLabelText(QFileDialog::FileType, Word(OwnWord::FileType));
  dialog.setLabelText(QFileDialog::Accept, Word(OwnWord::Save));
  dialog.setLabelText(QFileDialog::Reject, Word(OwnWord::Cancel));
  // A cancelled dialog writes nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveAsPdf(dialog.selectedFiles().constFirst());
}

void ReportPreview::SaveAsPdf(const QString& path) {
  vcl::Guarded([&] {
    // WritePdf reports failure only by its result; throwing here turns that into an error Guarded
    // can handle, with the path in its message.
    if (!WritePdf(report_.Pages(), path)) throw std::runtime_error("Cannot write " + FromQString(path));
  });
}

}  // namespace gui
