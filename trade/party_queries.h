#pragma once
// The parties of the trade documents: customers (`Customer`) and suppliers
// (`Supply`), which share their columns.

#include <string>

namespace ado {
class TADOQuery;
}

namespace trade {

// Opens the party of `partyTable` ("Customer" or "Supply") whose code is
// `code` on `query`, the code bound as a parameter; empty when there is none.
void OpenPartyByCode(ado::TADOQuery& query, const std::string& partyTable, const std::string& code);

// Opens the parties of `partyTable` whose code is `text` (`byCode`) or
// whose name is like `text`.
void OpenPartiesMatching(ado::TADOQuery& query, const std::string& partyTable, bool byCode, const std::string& text);

}  // namespace trade
