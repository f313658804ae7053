#pragma once
// The lots and serial numbers a product came in with: the `attrib` of its
// purchase lines (`order1`). The product register offers them as the
// product's default lot, and the trade windows' line panels as the lot of a
// line, so both read them through this one statement.

#include <string>

namespace ado {
class TADOQuery;
}

// Opens the lots of the product whose code is `productNo` (bound as a
// parameter), each once and in order; empty when it never came in.
void OpenProductLots(ado::TADOQuery& query, const std::string& productNo);
