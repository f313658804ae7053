#pragma once
// Trep_booking: the register of the bookings, with the booked days.

#include "rental_print/reports/document_register_form.h"

class Trep_booking : public rental_reports::DocumentRegisterForm {
 public:
  explicit Trep_booking(vcl::TComponent* owner);
};
