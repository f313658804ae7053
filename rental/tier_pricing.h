#pragma once
// The rental price tier: the quantity of units of a line, compared with the
// five thresholds of the price levels (table `scale`), picks one of the five
// rent prices of the product, daily (R_DAY_P1 .. R_DAY_P5) or monthly
// (R_MONTH_P1 .. R_MONTH_P5). The highest threshold the quantity reaches
// wins; a quantity below the first threshold has the price 0.
//
// The rental windows read the thresholds once, when they are first activated.
// Without a `scale` row there are no thresholds at all, and a line priced
// then would silently take some tier: the windows refuse such a line.

#include <array>
#include <string>

#include "rental/rental_line.h"

namespace ado {
class TADOQuery;
}

namespace rental {

class TierPricing {
 public:
  // Reads the first row of `scale` through the window's query `query_scale`
  // (left closed). Raises what the database raises.
  void ReadThresholds(ado::TADOQuery& query_scale);
  // Sets the thresholds directly.
  void SetThresholds(const std::array<double, 5>& thresholds);
  bool HasThresholds() const { return hasThresholds_; }

  // The tier (1 to 5) the quantity reaches; 0 below the first threshold or
  // without thresholds.
  int Tier(double quantity) const;

  // `TierPrice`: the unit price of the product for the price basis and
  // quantity, read through `scale_product` (left closed). 0 for an unknown
  // product.
  double TierPrice(ado::TADOQuery& scale_product, const std::string& productCode, PriceBasis basis,
                   double quantity) const;

 private:
  std::array<double, 5> thresholds_{};
  bool hasThresholds_ = false;
};

// "ยังไม่ได้กำหนดระดับราคา ..." : what the windows say when they refuse a line
// for want of thresholds.
inline constexpr const char* kNoPriceLevelsMessage =
    "ยังไม่ได้กำหนดระดับราคา (scale) ... ไม่สามารถบันทึกข้อมูลได้";

}  // namespace rental
