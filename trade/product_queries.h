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

// Writes `lot` as the default lot (`lot_default`) of product `productNo`.
void SetProductDefaultLot(ado::TADOQuery& query, const std::string& productNo, const std::string& lot);

}  // namespace trade
