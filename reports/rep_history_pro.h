#pragma once
// Trep_history_pro: the purchase or sale history of all products or one product picked from the grid.

#include "reports/history_report_form.h"

class Trep_history_pro : public reports::HistoryReportForm {
 public:
  explicit Trep_history_pro(vcl::TComponent* owner) : HistoryReportForm(owner, false) {}
};
