#pragma once
// Where a report's pages go. The front end installs an output that shows a
// modal preview (from which the user may print or write a PDF) and prints
// through the system's printers; tests install one that records the pages.
// Without one, Preview and Print lay the pages out and do nothing else.

#include <memory>

namespace report {

class TQuickRep;

class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  // Shows report.Pages() in a modal preview and returns when the user closes
  // it. The preview's print command calls report.Print().
  virtual void ShowPreview(TQuickRep& report) = 0;
  // Sends report.Pages() to the default printer without a dialog.
  virtual void SendToPrinter(TQuickRep& report) = 0;
};

// The installed output, or nullptr.
ReportOutput* CurrentReportOutput();
// Installs an output; nullptr removes it.
void InstallReportOutput(std::shared_ptr<ReportOutput> output);

// Installs an output for the lifetime of the guard, then the previous one again.
class ScopedReportOutput {
 public:
  explicit ScopedReportOutput(std::shared_ptr<ReportOutput> output);
  ~ScopedReportOutput();
  ScopedReportOutput(const ScopedReportOutput&) = delete;
  ScopedReportOutput& operator=(const ScopedReportOutput&) = delete;

 private:
  std::shared_ptr<ReportOutput> previous_;
};

}  // namespace report
