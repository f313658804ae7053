#pragma once
// The party search page the trade windows share: a list of parties (cust_no,
// cust_name) searched by code or by the beginning of the name.

#include <string>

#include "platform/data/dataset.h"
#include "platform/data/variant.h"
#include "trade/mobile_fields.h"

namespace trade {

// The code or the name of the list's current row.
inline std::string PartyText(const data::TDataSet& list, bool byCode) {
  return FieldText(list, byCode ? "cust_no" : "cust_name");
}

// Moves the list to the typed party (a code ignoring case, or the first name
// beginning with the text) and gives the code or name of the row it is on.
inline std::string FindParty(data::TDataSet& list, bool byCode, const std::string& typed) {
  if (byCode)
    list.Locate("cust_no", data::Variant(typed), {data::loCaseInsensitive});
  else
    list.Locate("cust_name", data::Variant(typed), {data::loPartialKey});
  return PartyText(list, byCode);
}

}  // namespace trade
