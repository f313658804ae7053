#include "rental/rental_forms.h"

#include "platform/vcl/application.h"
#include "rental/rent_new.h"

namespace rental {

void RegisterRentalForms(vcl::TApplication& application) {
  application.RegisterForm<TRent_New>("TRent_New");
}

}  // namespace rental
