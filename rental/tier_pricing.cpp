/*
 * Prices a product by quantity: the thresholds are loaded once and kept, Tier turns a quantity
 * into a level, and TierPrice reads the product column for that level. Thresholds must be set
 * before pricing, or each price comes out as 0.
 */
#include "rental/tier_pricing.h"

#include "platform/ado/ado_query.h"
#include "rental/rent_new_statement.h"

namespace rental {

void TierPricing::ReadThresholds(ado::TADOQuery& query_scale) {
  SetStatement(query_scale, {" select  scale1, scale2, scale3, scale4, scale5 from scale "});
  query_scale.Open();
  hasThresholds_ = !query_scale.IsEmpty();
  for (std::size_t level = 0; level < thresholds_.size(); ++level) {
    const std::string column = "scale" + std::to_string(level + 1);
    thresholds_[level] = hasThresholds_ ? query_scale.FieldByName(column)->AsFloat() : 0;
  }
  query_scale.Close();
}

void TierPricing::SetThresholds(const std::array<double, 5>& thresholds) {
  thresholds_ = thresholds;
  hasThresholds_ = true;
}

int TierPricing::Tier(double quantity) const {
  // Without this test the zero thresholds would put a quantity of 0 or more in tier 5.
  if (!hasThresholds_) return 0;
  // The scan runs from the top level down. With thresholds 1, 10, 50, 100 and 500, a quantity of
  // 60 fails 500 and 100 and stops at tier 3.
  for (int level = static_cast<int>(thresholds_.size()); level >= 1; --level) {
    if (quantity >= thresholds_[static_cast<std::size_t>(level - 1)]) return level;
  }
  return 0;
}

double TierPricing::TierPrice(ado::TADOQuery& scale_product, const std::string& productCode,
                              PriceBasis basis, double quantity) const {
  SetStatement(scale_product, {" select * from product ", " where pro_no = :pro_no "});
  scale_product.ParamByName("pro_no").SetAsString(productCode);
  scale_product.Open();
  const int tier = Tier(quantity);
  double price = 0;
  if (tier > 0 && !scale_product.IsEmpty()) {
    const std::string column = (basis == PriceBasis::Daily ? "r_day_p" : "r_month_p") + std::to_string(tier);
    price = scale_product.FieldByName(column)->AsFloat();
  }
  scale_product.Close();
  return price;
}

}  // namespace rental
