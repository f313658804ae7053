#include "rental/line_totals.h"

#include "platform/ado/ado_query.h"

namespace rental {

void LineTotals::Add(const RentalLine& line) {
  rent += line.TOTAL;
  amounts += line.PRICE;
  vat += line.TAX;
  deposits += line.EARN;
  fines += line.FINE_BATH;
  grandTotals += line.GRAND_TOTAL;
  units += static_cast<std::int64_t>(line.QTY);
}

LineTotals SumLines(ado::TADOQuery& lines) {
  lines.Open();
  LineTotals totals;
  for (lines.First(); !lines.Eof(); lines.Next()) totals.Add(ReadRentalLine(lines));
  lines.Close();
  return totals;
}

}  // namespace rental
