#pragma once
// The stock balance of a product's lot as the sales and purchase windows
// count it: received (order1, stk_post 2) less sold (invoice1, stk_post 1)
// and out on rent (v_rent); the sales window also takes off the spare parts
// used in service (service1).

#include <string>

#include "platform/ado/ado_query.h"

namespace trade {

double LotBalance(ado::TADOQuery& query, const std::string& productNo, const std::string& lot, bool lessServiced);

}  // namespace trade
