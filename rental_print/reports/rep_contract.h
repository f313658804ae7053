#pragma once
// Trep_contract: the register of the rental contracts.

#include "rental_print/reports/document_register_form.h"

class Trep_contract : public rental_reports::DocumentRegisterForm {
 public:
  explicit Trep_contract(vcl::TComponent* owner);
};
