#pragma once
// The running line number ("ที่") of a printed list, as a column of its own
// at the given place, in the face of the list's data.

#include "reports/trade_report_layout.h"

namespace reports {

report::TQRSysData* AddLineNumberColumn(TTradeReportLayout& layout, double left, double headingTop = 48);

}  // namespace reports
