#pragma once
// Stock available for rent. The system keeps no stock table: the units of a
// product and lot that can be rented are computed from the document lines,
// units received on purchase and goods-received lines (order1, stk_post 2)
// minus units sold (invoice1, stk_post 1) minus units out on rent (v_rent,
// stk_post 1). The rental window stops there; the other rental windows also
// subtract the parts used in service (service1, every line).
//
// The lot (`attrib`) is part of the key: only lines whose lot equals the one
// asked for count, so lines without a lot (NULL) never do. A NULL quantity
// counts as 0. The reads are separate statements without a transaction; the
// result is meant to be used at once.

#include <string>

namespace ado {
class TADOQuery;
}

namespace rental {

enum class ServiceUse {
  NotCounted,  // the rental window
  Subtracted,  // the add-items, contract, quotation and booking windows
};

// `RentableBalance`: available units of the product and lot. Runs its
// statements in turn on the window's query `qStk_Post` (which must have the
// window's connection) and leaves it closed. Raises what the database raises.
double RentableBalance(ado::TADOQuery& qStk_Post, const std::string& productCode,
                       const std::string& lot, ServiceUse serviceUse);

}  // namespace rental
