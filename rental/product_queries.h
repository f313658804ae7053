#pragma once
// The products of the rental windows (`product`) and the lots they were
// received under (`order1`).

#include <optional>
#include <string>

namespace ado {
class TADOQuery;
}

namespace rental {

// Opens the product of `code` on `query`; empty when there is none.
void OpenProduct(ado::TADOQuery& query, const std::string& code);

// Whether the product is stock-kept (`cut_stock` "1"): only such goods are
// rented, quoted or booked. Reads through `query`, left closed; false for an
// empty or unknown code.
bool ProductIsStockKept(ado::TADOQuery& query, const std::string& productCode);

// The lot of a received line of the product, under the lot `lot` (any lot
// when it is empty); none when no such line was received. Reads through
// `query`, left closed.
std::optional<std::string> ReceivedLot(ado::TADOQuery& query, const std::string& productCode, const std::string& lot);

}  // namespace rental
