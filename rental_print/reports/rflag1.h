#pragma once
// TRflag1: lines rented in the period and still out.

#include "rental_print/reports/status_report_form.h"

class TRflag1 : public rental_reports::StatusReportForm {
 public:
  explicit TRflag1(vcl::TComponent* owner);
};
