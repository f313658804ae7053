/*
 * Keeps four running sums for a document list and derives five figures from them. Clear must come
 * before a new list, as the two adding methods add to what is there.
 */
#include "reports/discount_totals.h"

#include "platform/data/field.h"

namespace reports {

void DiscountTotals::Clear() {
  sum_ = 0;
  tax_ = 0;
  total_ = 0;
  discount_ = 0;
}

void DiscountTotals::AddLine(double price, double vat, double total) {
  sum_ += price;
  tax_ += vat;
  total_ += total;
}

void DiscountTotals::AddDiscounts(ado::TADOQuery& query, const std::vector<std::string>& statement,
                                  const std::function<void(ado::TADOQuery&)>& bind) {
  query.Close();
  query.SQL().Clear();
  for (const std::string& piece : statement) query.SQL().Add(piece);
  bind(query);
  query.Open();
  for (query.First(); !query.Eof(); query.Next()) {
    const data::TField* discount = query.Fields()[0];
    if (!discount->IsNull()) discount_ += discount->AsFloat();
  }
  query.Close();
}

// A sum of 1000, tax 70, total 1070 and discount 100 give 1000, 100, 900, 70 and 970.
std::array<double, 5> DiscountTotals::Figures(bool countsDiscount) const {
  const double discount = countsDiscount ? discount_ : 0;
  return {sum_, discount, sum_ - discount, tax_, total_ - discount};
}

}  // namespace reports
