/*
 * Registers the rental window classes under text names, so that a window can be opened by name; a
 * changed name here has to be changed wherever the window is asked for.
 */
#include "rental/rental_forms.h"

#include "platform/vcl/application.h"
#include "rental/booking.h"
#include "rental/ct_rent.h"
#include "rental/insert_rent.h"
#include "rental/paid_from_credit.h"
#include "rental/rent_new.h"
#include "rental/tmp_rent.h"

namespace rental {

void RegisterRentalForms(vcl::TApplication& application) {
  application.RegisterForm<TRent_New>("TRent_New");
  application.RegisterForm<TTmp_Rent>("TTmp_Rent");
  application.RegisterForm<TBooking>("TBooking");
  application.RegisterForm<TCt_Rent>("TCt_Rent");
  application.RegisterForm<Tpaid_from_credit>("Tpaid_from_credit");
  application.RegisterForm<Tinsert_rent>("Tinsert_rent");
}

}  // namespace rental
