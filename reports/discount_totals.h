#pragma once
// The totals of a list of document lines whose documents carry a discount in
// their header: the lines add up their prices, VAT and totals, the discounts
// come from a statement over the listed documents' headers. Shown as five
// figures: the amount, the discount, the amount after it, the VAT and the
// grand total. The grand total is what the lines charge - each line's total,
// which holds its VAT whether added on top or inside the price - less the
// discount: VAT inside an amount is never added to it again.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/ado/ado_query.h"

namespace reports {

class DiscountTotals {
 public:
  void Clear();
  // One line of the list: its price, its VAT and its total.
  void AddLine(double price, double vat, double total);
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
  double total_ = 0;
  double discount_ = 0;
};

}  // namespace reports
