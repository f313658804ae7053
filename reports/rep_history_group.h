#pragma once
// Trep_history_group: the purchase or sale history of all product groups or one group.

#include "reports/history_report_form.h"

class Trep_history_group : public reports::HistoryReportForm {
 public:
  explicit Trep_history_group(vcl::TComponent* owner) : HistoryReportForm(owner, true) {}
};
