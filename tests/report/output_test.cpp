/*
 * Checks how a report hands its laid-out pages to the installed output and which events it raises
 * around that. ScopedReportOutput installs a RecordingOutput for the length of a scope; Preview()
 * or Print() then lays out the SmallReport, calls the output, and raises AfterPreview or
 * AfterPrint once the output has returned. The current output is shared state, so a scope that
 * replaces it has to put the previous one back.
 */
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace {

using namespace report;
using report_test::NumberedLines;
using report_test::RecordingOutput;
using report_test::SmallReport;

struct OutputCase {
  const char* name;
  bool preview;
  std::string call;
  std::vector<std::string> events;
};

class OutputTest : public testing::TestWithParam<OutputCase> {};

// The 25 lines need two pages: of the 259.4 mm between the margins, title, headers and footer take
// 80, leaving room for 17 details of 10 mm, and the other 8 go to the next page.
TEST_P(OutputTest, HandsThePagesToTheOutputThenRaisesTheAfterEvent) {
  const auto& c = GetParam();
  auto output = std::make_shared<RecordingOutput>();
  ScopedReportOutput installed(output);
  SmallReport small(NumberedLines(25));
  std::vector<std::string> events;
  small.report->AfterPreview = [&events] { events.push_back("AfterPreview"); };
  small.report->AfterPrint = [&events] { events.push_back("AfterPrint"); };

  if (c.preview) {
    small.report->Preview();
  } else {
    small.report->Print();
  }
  EXPECT_EQ(output->calls, std::vector<std::string>{c.call});
  // The braces make a list holding the number 2, not a list of two elements.
  EXPECT_EQ(output->pageCounts, std::vector<std::size_t>{2});
  EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Output, OutputTest,
                         testing::Values(OutputCase{"Preview", true, "preview", {"AfterPreview"}},
                                         OutputCase{"Print", false, "print", {"AfterPrint"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Relies on no output being installed at this point: with nothing to receive the pages, neither
// After event is raised.
TEST(Output, WithoutAnOutputPagesAreLaidOutAndNothingElse) {
  SmallReport small(NumberedLines(3));
  bool raised = false;
  small.report->AfterPreview = [&raised] { raised = true; };
  small.report->AfterPrint = [&raised] { raised = true; };
  small.report->Preview();
  EXPECT_EQ(small.report->Pages().size(), 1u);
  small.report->Print();
  EXPECT_EQ(small.report->Pages().size(), 1u);
  EXPECT_FALSE(raised);
}

// A preview from which the user prints once, then closes it.
class PrintingPreview : public RecordingOutput {
 public:
  void ShowPreview(TQuickRep& report) override {
    RecordingOutput::ShowPreview(report);
    report.Print();
  }
};

TEST(Output, PrintFromThePreviewLaysOutAgain) {
  auto output = std::make_shared<PrintingPreview>();
  ScopedReportOutput installed(output);
  SmallReport small(NumberedLines(3));
  std::vector<std::string> events;
  small.report->BeforePrint = [&events](bool&) { events.push_back("BeforePrint"); };
  small.report->AfterPreview = [&events] { events.push_back("AfterPreview"); };
  small.report->AfterPrint = [&events] { events.push_back("AfterPrint"); };
  small.report->Preview();

  EXPECT_EQ(output->calls, (std::vector<std::string>{"preview", "print"}));
  // Both layouts raise BeforePrint. AfterPrint precedes AfterPreview because Print() runs to its
  // end while ShowPreview is still active.
  EXPECT_EQ(events, (std::vector<std::string>{"BeforePrint", "BeforePrint", "AfterPrint", "AfterPreview"}));
}

TEST(Output, AfterPreviewMayReleaseTheReport) {
  ScopedReportOutput installed(std::make_shared<RecordingOutput>());
  auto dataSet = report_test::LinesDataSet(NumberedLines(2));
  // Held by a raw pointer because the AfterPreview handler deletes the report; a smart pointer
  // would delete it a second time.
  auto* report = new TQuickRep(nullptr);
  auto* detail = report->Create<TQRBand>(report, "Detail");
  auto* code = report->Create<TQRDBText>(detail, "Code");
  code->SetDataSet(dataSet.get());
  code->SetDataField("CODE");
  report->SetDataSet(dataSet.get());
  bool released = false;
  report->AfterPreview = [report, &released] {
    delete report;
    released = true;
  };
  report->Preview();
  EXPECT_TRUE(released);
}

TEST(Output, ScopedOutputRestoresThePreviousOne) {
  auto outer = std::make_shared<RecordingOutput>();
  ScopedReportOutput first(outer);
  {
    // Lives until the closing brace, where its destructor has to reinstall outer.
    ScopedReportOutput second(std::make_shared<RecordingOutput>());
    EXPECT_NE(CurrentReportOutput(), outer.get());
  }
  EXPECT_EQ(CurrentReportOutput(), outer.get());
}

}  // namespace
