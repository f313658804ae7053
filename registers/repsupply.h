#pragma once
// Trepsupply: the supplier list (party_list_window.h). The CSV file is
// "รายการทะเบียนผู้ขาย.csv".

#include "registers/party_list_window.h"

class Trepsupply : public registers::TPartyListWindow {
 public:
  explicit Trepsupply(vcl::TComponent* owner);
};
