#pragma once
// The rental windows in the application's forms registry, under the class
// names the main menu opens them by ("TRent_New" for the rental items).

namespace vcl {
class TApplication;
}

namespace rental {

void RegisterRentalForms(vcl::TApplication& application);

}  // namespace rental
