/*
 * Holds the one output shared by the whole program, and lets a guard replace it for a while.
 */
#include "platform/report/output.h"

namespace report {

namespace {

std::shared_ptr<ReportOutput>& Installed() {
  static std::shared_ptr<ReportOutput> output;
  return output;
}

}  // namespace

ReportOutput* CurrentReportOutput() { return Installed().get(); }

void InstallReportOutput(std::shared_ptr<ReportOutput> output) { Installed() = std::move(output); }

// previous_ is saved before the swap; nested guards must end in reverse order.
ScopedReportOutput::ScopedReportOutput(std::shared_ptr<ReportOutput> output) : previous_(Installed()) {
  Installed() = std::move(output);
}

ScopedReportOutput::~ScopedReportOutput() { Installed() = std::move(previous_); }

}  // namespace report
