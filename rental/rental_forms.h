#pragma once
// The rental windows in the application's forms registry, under the class
// names the main menu opens them by ("TRent_New" for the rental items,
// "TTmp_Rent" for rental quotations, "TBooking" for bookings).

namespace vcl {
class TApplication;
}

namespace rental {

void RegisterRentalForms(vcl::TApplication& application);

}  // namespace rental
