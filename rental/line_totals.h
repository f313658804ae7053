#pragma once
// The sums of a rental document's lines that its totals row shows, each line
// counted to the satang as it shows and prints.

#include <cstdint>

#include "rental/rental_line.h"

namespace ado {
class TADOQuery;
}

namespace rental {

struct LineTotals {
  double rent = 0;         // TOTAL: each line's rent after its discounts
  double amounts = 0;      // PRICE
  double vat = 0;          // TAX
  double deposits = 0;     // EARN
  double fines = 0;        // FINE_BATH
  double grandTotals = 0;  // GRAND_TOTAL as stored: rent and VAT
  std::int64_t units = 0;  // QTY, whole units

  void Add(const RentalLine& line);
};

// The sums of the lines `lines` selects: opened, read to the end, closed.
LineTotals SumLines(ado::TADOQuery& lines);

}  // namespace rental
