#pragma once
// The stock balance of a product. The system keeps no stock table: what is
// on hand is counted from the document lines - units received on purchase
// and goods-received lines (order1, stk_post 2), less units sold (invoice1,
// stk_post 1), less the spare parts used in service (service1, every line)
// where the window counts them, less units out on rent (v_rent, stk_post 1).
// The sales and purchase windows, the rental windows and the product
// register all count it so; the product's opening quantity (pro_total) is
// for the caller to add.
//
// Each term is the sum of its rows read one by one, a NULL quantity counting
// as 0. For one lot the lot (`attrib`) is part of the key: only lines whose
// lot equals it count, so lines without a lot (NULL) never do. The reads are
// separate statements without a transaction; the result is meant to be used
// at once.

#include <string>

namespace ado {
class TADOQuery;
}

enum class ServiceUse {
  NotCounted,  // the purchase window and the rental window
  Subtracted,  // the sales window, the other rental windows and the product register
};

// The balance of product `productNo` over all its lots. Runs its statements
// in turn on `query` (which must have the business connection) and leaves it
// closed; raises what the database raises.
double ProductStockBalance(ado::TADOQuery& query, const std::string& productNo, ServiceUse serviceUse);

// The balance of product `productNo` in its lot `lot` only, as above.
double LotStockBalance(ado::TADOQuery& query, const std::string& productNo, const std::string& lot,
                       ServiceUse serviceUse);
