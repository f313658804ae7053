#pragma once
// The running line number ("ที่") of a printed list, as the next column.

#include "reports/trade_report_layout.h"

namespace reports {

report::TQRSysData* AddLineNumberColumn(TTradeReportLayout& layout);

}  // namespace reports
