#pragma once
// Trepcust: the customer list (party_list_window.h), with the customer's note
// shown under the grid for the current row. The CSV file is
// "รายการทะเบียนลูกค้า.csv".

#include "platform/vcl/edits.h"
#include "registers/party_list_window.h"

class Trepcust : public registers::TPartyListWindow {
 public:
  explicit Trepcust(vcl::TComponent* owner);

  vcl::TMemo* Memo1;

 protected:
  void ShowRow() override;
};
