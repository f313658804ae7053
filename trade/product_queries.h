#pragma once
// The products (`product`) the line panels of the trade document windows
// pick from, and what a saved line writes back into its product.

#include <string>

namespace ado {
class TADOQuery;
}

namespace trade {

// Opens the code, name and group of every product, ordered by the column
// searched (`choice` 0 code, 1 name, 2 group: trade/product_list.h).
void OpenProductList(ado::TADOQuery& query, int choice);

// Opens the product whose code is `productNo`, the code bound as a parameter;
// empty when there is none.
void OpenProductByCode(ado::TADOQuery& query, const std::string& productNo);

// Opens the product whose code, name or group (`choice` 0, 1, 2) is `value`.
void OpenProductBy(ado::TADOQuery& query, int choice, const std::string& value);

// Opens the product's prices of its mixed-goods levels (price1_mix to price3_mix).
void OpenProductMixPrices(ado::TADOQuery& query, const std::string& productNo);

// Opens the product's sale prices by quantity level with their levels
// (pro_sprice, pro_sp2 to pro_sp5, scale1 to scale5).
void OpenProductLevelPrices(ado::TADOQuery& query, const std::string& productNo);

// Opens the quantity levels of the shop's prices (`scale`).
void OpenPriceLevels(ado::TADOQuery& query);

// Opens the quantity levels (pro_qty1 to pro_qty3) of mixed-goods group `mixGroup` (`scale_mix`).
void OpenMixGroupLevels(ado::TADOQuery& query, const std::string& mixGroup);

// Writes `lot` as the default lot (`lot_default`) of product `productNo`.
void SetProductDefaultLot(ado::TADOQuery& query, const std::string& productNo, const std::string& lot);

}  // namespace trade
