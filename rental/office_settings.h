#pragma once
// The settings rows the rental document windows read at activation: the
// office row (`keldasys`) with its VAT state and cash drawer port, and the
// rental series heads (`rent_sys`).

#include <string>

namespace ado {
class TADOQuery;
}

namespace rental {

struct OfficeSettings {
  std::string haveVat;  // "1" when the office charges VAT
  std::string comPort;  // the cash drawer's port digit, "0" none
};

// Reads the office row through `query`, left closed; empty texts when there is none.
OfficeSettings ReadOfficeSettings(ado::TADOQuery& query);

struct SeriesHeads {
  std::string rent;    // `prefix1`, of the rent vouchers
  std::string ret;     // `prefix2`, of the return vouchers
};

// Reads the rental series heads through `query`, left closed.
SeriesHeads ReadRentalSeriesHeads(ado::TADOQuery& query);

}  // namespace rental
