#pragma once
// TTradeReportLayout: the printed list of a trade report window, on the
// rental reports' list (title, column headings, one detail line per row,
// summary) with what the trade lists add: the page number at the foot, the
// printing date and time, landscape paper, and a footer after each document
// with that document's sums, which restart with every document.
//
// A list that prints one line per document keeps its detail band but lays
// it out at no height, so that the document sums still add up every line.

#include <string>
#include <string_view>
#include <vector>

#include "platform/report/group.h"
#include "rental_print/reports/rental_report_layout.h"

namespace reports {

using rental_reports::ReportColumn;

class TTradeReportLayout : public rental_reports::TRentalReportLayout {
 public:
  // Letter, portrait, 10 mm margins, the page number at the foot.
  explicit TTradeReportLayout(vcl::TComponent* owner);
  std::string ClassName() const override { return "TTradeReportLayout"; }

  report::TQRGroup* DocumentGroup = nullptr;
  report::TQRBand* DocumentFooter = nullptr;
  report::TQRSysData* PrintedAt = nullptr;

  void SetLandscape() { Page().SetOrientation(report::poLandscape); }
  // The printing date and time at the top right.
  void AddPrintDateTime();
  // The group by `breakField` and its footer band, which starts with `caption`.
  report::TQRLabel* AddDocumentFooter(const std::string& breakField, std::string caption);
  // A data text of the current row on the document footer.
  report::TQRDBText* AddFooterText(std::string_view name, const std::string& field, double left, double width);
  // The document's sum of a column's field, under that column.
  report::TQRExpr* AddFooterSum(const std::string& field);
  // A caption and its value at the given line of the summary (value returned).
  report::TQRLabel* AddSummaryLine(std::string_view name, std::string caption, int line, double valueLeft);
  // Lines printed or not (false: the detail band lays out at no height).
  void ShowDetailLines(bool shown);
  // The heading of the column that prints `field`.
  report::TQRLabel* Heading(std::string_view field) const;

 private:
  double detailHeight_;
};

}  // namespace reports
