#pragma once
// The totals of a list of document lines whose documents carry a discount in
// their header: the lines add up their prices and VAT, the discounts come
// from a statement over the listed documents' headers. Shown as five
// figures: the amount, the discount, the amount after it, the VAT and the
// grand total.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/ado/ado_query.h"

namespace reports {

class DiscountTotals {
 public:
  void Clear();
  // One line of the list: its price and its VAT.
  void AddLine(double price, double vat);
  // Adds the discounts in the first column of `statement`, run on `query`
  // with the parameters `bind` gives it; a null discount adds nothing.
  void AddDiscounts(ado::TADOQuery& query, const std::vector<std::string>& statement,
                    const std::function<void(ado::TADOQuery&)>& bind);
  // The five figures; the discount counts only where `countsDiscount`, so
  // that the figures shown always add up.
  std::array<double, 5> Figures(bool countsDiscount) const;

 private:
  double sum_ = 0;
  double tax_ = 0;
  double discount_ = 0;
};

}  // namespace reports
