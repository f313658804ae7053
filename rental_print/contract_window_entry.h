#pragma once
// What the contract window shows when a contract prints: the place of
// delivery and the period of the line on screen, as they stand. The Qz
// contract prints its site and its period from these, not from the stored
// line.

#include <string>

#include "platform/data/datetime.h"

namespace rental_print {

struct TContractWindowEntry {
  std::string deliveryPlace;
  std::string address1;
  std::string address2;
  std::string province;
  std::string postalCode;
  std::string telephone;
  data::TDateTime start = 0;
  data::TDateTime due = 0;
};

}  // namespace rental_print
