#pragma once
// The totals of a credit note, from its lines (credit_note_totals.cpp holds
// the one rule, which the credit-note window shows and writes into the
// header, and credit and carry on writes for the document it makes).
//
// Old value: the line amounts (price) of every document the note's lines
// credit, each document counted once however its lines are spread over the
// note. Per line: net = quantity x unit price less a discount percent above
// 0; the nets add up to the credit value; a line with a rate above 0 adds VAT
// (on top of the net under VAT type "0", inside it under "1"). The true value
// is the old value plus the credit value; under VAT type "1" the VAT is then
// taken out of the credit value; the grand total is credit value plus VAT.
// With the negative quantities of a credit note all but the old value are
// negative or 0.

#include <functional>
#include <string>
#include <vector>

#include "trade_print/f_prn_note8_1_1.h"

namespace ado {
class TADOConnection;
}

namespace trade {

struct CreditNoteTotalsLine {
  std::string inv_ref;  // the credited document
  double quantity = 0;
  double unitPrice = 0;
  double discountPercent = 0;
  double taxRate = 0;
};

trade_print::TCreditNoteFigures ComputeCreditNoteTotals(
    const std::vector<CreditNoteTotalsLine>& lines, const std::string& vatType,
    const std::function<double(const std::string& documentNo)>& documentValue);

// The totals of the note `number` as the database holds its lines.
trade_print::TCreditNoteFigures ReadCreditNoteTotals(ado::TADOConnection& connection, const std::string& number,
                                                     const std::string& vatType);

}  // namespace trade
