/*
 * Ties fourteen report window classes to the text names under which the application can find them.
 * Each registration is a template call on the class itself, which is why every window's header is
 * included here.
 */
#include "rental_print/reports/rental_report_forms.h"

#include "platform/vcl/application.h"
#include "rental_print/reports/rep_rent.h"
#include "rental_print/reports/rep_booking.h"
#include "rental_print/reports/rep_contract.h"
#include "rental_print/reports/rep_rent_between.h"
#include "rental_print/reports/rep_rent_continue.h"
#include "rental_print/reports/rep_rent_per.h"
#include "rental_print/reports/rdebit1.h"
#include "rental_print/reports/rflag0.h"
#include "rental_print/reports/rflag1.h"
#include "rental_print/reports/rflag2.h"
#include "rental_print/reports/rflag3.h"
#include "rental_print/reports/rflag4.h"
#include "rental_print/reports/rep_earn.h"
#include "rental_print/reports/rproduct2.h"

namespace rental_reports {

// Must run before any of these windows is opened by name. A new window needs its include and a
// line here; the compiler does not compare the text with the class, so a misspelling shows up only
// when the name is looked up.
void RegisterRentalReportForms(vcl::TApplication& application) {
  application.RegisterForm<Trep_rent>("Trep_rent");
  application.RegisterForm<Trep_booking>("Trep_booking");
  application.RegisterForm<Trep_contract>("Trep_contract");
  application.RegisterForm<Trep_rent_between>("Trep_rent_between");
  application.RegisterForm<Trep_rent_continue>("Trep_rent_continue");
  application.RegisterForm<Trep_rent_per>("Trep_rent_per");
  application.RegisterForm<TRdebit1>("TRdebit1");
  application.RegisterForm<TRflag0>("TRflag0");
  application.RegisterForm<TRflag1>("TRflag1");
  application.RegisterForm<TRflag2>("TRflag2");
  application.RegisterForm<TRflag3>("TRflag3");
  application.RegisterForm<TRflag4>("TRflag4");
  application.RegisterForm<Trep_earn>("Trep_earn");
  application.RegisterForm<TRproduct2>("TRproduct2");
}

}  // namespace rental_reports
