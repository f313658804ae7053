#pragma once
// TRflag3: lines returned late in the period of their return dates. Its
// product-type group only runs the statement again.

#include "rental_print/reports/status_report_form.h"

class TRflag3 : public rental_reports::StatusReportForm {
 public:
  explicit TRflag3(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup2;  // product type
};
