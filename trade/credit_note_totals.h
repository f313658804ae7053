#pragma once
// The figures of a credit note as the database holds it, by the one rule of
// common/credit_note_figures.h: computed from its lines for its header, and
// as its header stores them for the window to show.

#include <string>

#include "common/credit_note_figures.h"

namespace ado {
class TADOConnection;
}

namespace trade {

// The totals of the note `number` as the database holds its lines.
CreditNoteFigures ReadCreditNoteTotals(ado::TADOConnection& connection, const std::string& number, VatMode vatMode);

// The figures of the stored note `number`: the credit value, VAT and grand
// total its header holds, what its paper prints, and the old value of the
// documents its lines credit. A note gone from the database has none.
CreditNoteFigures ReadStoredCreditNoteFigures(ado::TADOConnection& connection, const std::string& number,
                                              VatMode vatMode);

}  // namespace trade
