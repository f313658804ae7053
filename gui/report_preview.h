#pragma once
// The preview window of a report (see report_output.h).

#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <functional>

#include "platform/report/quick_rep.h"

namespace gui {

class ReportPreview : public QDialog {
 public:
  // `print` prints the report as the preview's print command does.
  ReportPreview(report::TQuickRep& report, std::function<void()> print, QWidget* parent);

  QPrintPreviewWidget& Pages() { return *pages_; }
  // Writes the pages shown into a PDF file; an error shows in the error box.
  void SaveAsPdf(const QString& path);

 private:
  void AskForPdfFile();

  report::TQuickRep& report_;
  QPrinter screen_;  // the paper the preview shows
  QPrintPreviewWidget* pages_;
};

}  // namespace gui
