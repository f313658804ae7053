/*
 * Reads five thresholds and five prices from a row into arrays, then picks the price a quantity
 * earns by searching from the highest level down.
 */
#include "trade/quantity_price.h"

#include "trade/mobile_fields.h"

namespace trade {

// With thresholds 1, 10, 50, 100, 500 and prices 20, 18, 0, 15, 0, a quantity of 60 stops at the
// third level, finds 0 there and falls back to 18. A quantity of 0.5 reaches no level and gives no
// value, which differs from a price of 0.
std::optional<double> QuantityLevelPrice(double quantity, const QuantityLevelValues& thresholds,
                                         const QuantityLevelValues& prices) {
  for (std::size_t level = kQuantityLevels; level-- > 0;) {
    if (quantity < thresholds[level]) continue;
    while (level > 0 && prices[level] == 0) --level;
    return prices[level];
  }
  return std::nullopt;
}

namespace {

// The order of the column names fixes the level order, lowest first.
QuantityLevelValues ColumnNumbers(const data::TDataSet& row, const std::array<const char*, kQuantityLevels>& columns) {
  QuantityLevelValues values{};
  for (std::size_t level = 0; level < kQuantityLevels; ++level) values[level] = FieldNumber(row, columns[level]);
  return values;
}

}  // namespace

QuantityLevelValues ProductLevelPrices(const data::TDataSet& product) {
  return ColumnNumbers(product, {"pro_sprice", "pro_sp2", "pro_sp3", "pro_sp4", "pro_sp5"});
}

QuantityLevelValues LevelThresholds(const data::TDataSet& row) {
  return ColumnNumbers(row, {"scale1", "scale2", "scale3", "scale4", "scale5"});
}

}  // namespace trade
