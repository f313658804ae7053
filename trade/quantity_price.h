#pragma once
// The unit price a product's quantity levels give a line: levels 1 to 5, each
// a quantity threshold and a price (`pro_sprice`, `pro_sp2` .. `pro_sp5`).

#include <array>
#include <optional>

#include "platform/data/dataset.h"

namespace trade {

inline constexpr std::size_t kQuantityLevels = 5;
using QuantityLevelValues = std::array<double, kQuantityLevels>;

// The price of the highest level whose threshold the quantity reaches. A
// level whose price is 0 was never set: it gives way to the nearest lower
// level that has a price, down to level 1, whose price counts as it is. Below
// the first threshold no level applies.
std::optional<double> QuantityLevelPrice(double quantity, const QuantityLevelValues& thresholds,
                                         const QuantityLevelValues& prices);

// The five level prices of the product row the dataset stands on.
QuantityLevelValues ProductLevelPrices(const data::TDataSet& product);
// The five thresholds (`scale1` .. `scale5`) of the row the dataset stands on:
// the shop's levels in table `scale`, or a product's own.
QuantityLevelValues LevelThresholds(const data::TDataSet& row);

}  // namespace trade
