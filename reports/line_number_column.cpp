/*
 * Puts a heading in the page header and, at the same left edge and width, a detail field that
 * prints the running line number, which is returned to the caller.
 */
#include "reports/line_number_column.h"

namespace reports {

report::TQRSysData* AddLineNumberColumn(TTradeReportLayout& layout, double left, double headingTop) {
  layout.AddText(layout.PageHeader, "QRNumberHeading", "ที่", left, headingTop, 36, vcl::taLeftJustify, true);
  auto* number = layout.Create<report::TQRSysData>(layout.Detail, "QRLineNumber");
  number->SetData(report::qrsDetailNo);
  number->SetBounds(left, 2, 36, 20);
  number->SetFont(rental_reports::ReportDataFont());
  return number;
}

}  // namespace reports
