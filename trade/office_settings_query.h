#pragma once
// The office settings row (`keldasys`) of the business database, as the trade
// document windows read it at activation: the series heads, VAT state and
// print settings.

namespace ado {
class TADOQuery;
}

namespace trade {

// Opens every column of the settings rows on `query`; the window reads the first row.
void OpenOfficeSettings(ado::TADOQuery& query);

}  // namespace trade
