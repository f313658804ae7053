#pragma once
// The report output on the desktop. The preview is a modal window over the
// active one: the pages at a zoom the user chooses, and commands to print
// them (a print dialog chooses the printer, then the report prints as its
// Print does, laid out again), to write them into a PDF file, and to close.
// A report sent to the printer without a preview goes to the printer chosen
// last in a preview, or else to the default printer.

#include <QPrinter>
#include <memory>

#include "platform/report/output.h"

namespace gui {

class QtReportOutput : public report::ReportOutput {
 public:
  QtReportOutput();
  ~QtReportOutput() override;

  void ShowPreview(report::TQuickRep& report) override;
  void SendToPrinter(report::TQuickRep& report) override;

 private:
  // The printer the user chose in a preview's print dialog.
  std::unique_ptr<QPrinter> chosen_;
};

}  // namespace gui
