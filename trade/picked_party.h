#pragma once
// The party a sales or purchase window holds as the party registers' pick
// target (registers/party_pick_target.h): its code, name, card and birth
// date taken from a row of a party table, or forgotten for a new document
// or a code that finds none.

#include <string>

#include "platform/data/dataset.h"
#include "registers/party_pick_target.h"
#include "trade/mobile_fields.h"

namespace trade {

inline void TakePickedParty(registers::PartyPickTarget& target, const data::TDataSet& row) {
  target.PartyNo = FieldText(row, "cust_no");
  target.PartyName = FieldText(row, "cust_name");
  target.PartyCard = FieldText(row, "cust_card");
  target.PartyBirth = FieldText(row, "cust_birth");
}

inline void ForgetPickedParty(registers::PartyPickTarget& target) {
  for (std::string* party : {&target.PartyNo, &target.PartyName, &target.PartyCard, &target.PartyBirth})
    party->clear();
}

}  // namespace trade
