#include "reports/line_number_column.h"

namespace reports {

report::TQRSysData* AddLineNumberColumn(TTradeReportLayout& layout) {
  const double left = layout.NextColumnLeft();
  layout.AddText(layout.PageHeader, "QRNumberHeading", "ที่", left, 48, 36, vcl::taLeftJustify, true);
  auto* number = layout.Create<report::TQRSysData>(layout.Detail, "QRLineNumber");
  number->SetData(report::qrsDetailNo);
  number->SetBounds(left, 2, 36, 20);
  return number;
}

}  // namespace reports
