#pragma once
// The totals of a credit note as the database holds its lines, by the one
// rule of common/credit_note_figures.h.

#include <string>

#include "common/credit_note_figures.h"

namespace ado {
class TADOConnection;
}

namespace trade {

// The totals of the note `number` as the database holds its lines.
CreditNoteFigures ReadCreditNoteTotals(ado::TADOConnection& connection, const std::string& number,
                                                     VatMode vatMode);

}  // namespace trade
