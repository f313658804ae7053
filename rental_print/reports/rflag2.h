#pragma once
// TRflag2: lines returned on time in the period of their return dates.

#include "rental_print/reports/status_report_form.h"

class TRflag2 : public rental_reports::StatusReportForm {
 public:
  explicit TRflag2(vcl::TComponent* owner);
};
