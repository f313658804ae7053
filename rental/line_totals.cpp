#include "rental/line_totals.h"

#include "common/money.h"
#include "platform/ado/ado_query.h"

namespace rental {

void LineTotals::Add(const RentalLine& line) {
  // Each figure as the grid and the papers show it: lines stored before
  // amounts were taken to the satang still add up to what is printed.
  rent += ToSatang(line.TOTAL);
  amounts += ToSatang(line.PRICE);
  vat += ToSatang(line.TAX);
  deposits += ToSatang(line.EARN);
  fines += ToSatang(line.FINE_BATH);
  grandTotals += ToSatang(line.GRAND_TOTAL);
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
