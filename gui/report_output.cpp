/*
 * Runs a report's preview as a modal dialog and sends its pages to a printer, both through the
 * helpers in report_printing.h. The preview's print command lets the user set up chosen_ and then
 * calls the report's Print. SendToPrinter prefers that same printer, so the choice carries over to
 * later reports.
 */
#include "gui/report_output.h"

#include <QApplication>
#include <QPrintDialog>
#include <stdexcept>

#include "gui/report_preview.h"
#include "gui/report_printing.h"
#include "platform/report/quick_rep.h"
#include "platform/vcl/events.h"

namespace gui {

QtReportOutput::QtReportOutput() = default;

QtReportOutput::~QtReportOutput() = default;

void QtReportOutput::ShowPreview(report::TQuickRep& report) {
  ReportPreview preview(
      report,
      [this, &report] {
        // Made at the first print command and kept, so a later dialog opens with the settings of
        // the last one.
        if (chosen_ == nullptr) chosen_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(chosen_.get(), QApplication::activeWindow());
        if (dialog.exec() == QDialog::Accepted) vcl::Guarded([&report] { report.Print(); });
      },
      QApplication::activeWindow());
  preview.setWindowModality(Qt::ApplicationModal);
  preview.exec();
}

void QtReportOutput::SendToPrinter(report::TQuickRep& report) {
  QPrinter defaultPrinter(QPrinter::HighResolution);
  QPrinter& printer = chosen_ != nullptr ? *chosen_ : defaultPrinter;
  // Only native output needs a printer name.
  if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty()) {
    throw std::runtime_error("No printer is installed");
  }
  PreparePrinter(printer, report.Pages());
  if (report.Page().Duplex()) printer.setDuplex(QPrinter::DuplexAuto);
  if (!PrintPages(printer, report.Pages())) throw std::runtime_error("The printer could not be opened");
}

}  // namespace gui
