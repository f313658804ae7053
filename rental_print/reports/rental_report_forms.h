#pragma once
// The rental report windows in the application's forms registry, under the
// class names the main menu opens them by.

namespace vcl {
class TApplication;
}

namespace rental_reports {

void RegisterRentalReportForms(vcl::TApplication& application);

}  // namespace rental_reports
