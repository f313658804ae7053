#pragma once
// A small report over an in-memory dataset of voucher lines, with every band
// type, and an output that records what was asked of it.

#include <memory>
#include <string>
#include <vector>

#include "platform/data/rowset_dataset.h"
#include "platform/report/band.h"
#include "platform/report/computed_text.h"
#include "platform/report/output.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_elements.h"

namespace report_test {

struct Line {
  std::string code;
  std::string name;
  double amount;
};

// A dataset of lines: CODE (text), NAME (text), AMOUNT (float).
std::unique_ptr<data::TRowsetDataSet> LinesDataSet(const std::vector<Line>& lines);

// What a test output was asked to do, in order: "preview" or "print", with
// the number of pages it was given.
class RecordingOutput : public report::ReportOutput {
 public:
  void ShowPreview(report::TQuickRep& report) override;
  void SendToPrinter(report::TQuickRep& report) override;

  std::vector<std::string> calls;
  std::vector<std::size_t> pageCounts;
};

// Letter portrait in millimetres with 10 mm margins; each band 20 mm high
// (the detail 10 mm) holding one label or data text named after its band.
class SmallReport {
 public:
  explicit SmallReport(const std::vector<Line>& lines);

  std::unique_ptr<data::TRowsetDataSet> dataSet;
  std::unique_ptr<report::TQuickRep> report;
  report::TQRBand* title;
  report::TQRBand* pageHeader;
  report::TQRBand* columnHeader;
  report::TQRBand* detail;
  report::TQRBand* summary;
  report::TQRBand* pageFooter;
  report::TQRLabel* titleLabel;
  report::TQRLabel* headerLabel;
  report::TQRLabel* columnLabel;
  report::TQRDBText* codeText;
  report::TQRSysData* detailNo;
  report::TQRExpr* summarySum;
  report::TQRSysData* pageNo;
  report::TQRExpr* footerSum;
};

// The component names printed on a page, in the order of their text lines.
std::vector<std::string> TextComponents(const report::Page& page);

// `count` lines L1, L2, ... with amounts 1, 2, ...
std::vector<Line> NumberedLines(int count);

}  // namespace report_test
