#pragma once
// The figures of a credit note, from its lines: one rule, which the credit
// note layout prints and the credit-note window shows and writes into the
// header (credit and carry on too, for the document it makes).
//
// Old value: the line amounts (price, each to the satang as it printed) of
// every document the note's lines credit, each document counted once however
// its lines are spread over the note. Per line: the net and VAT of
// trade_line_amounts.h; the nets add up to the credit value, the VAT of the
// lines to the VAT. The true value is the old value plus the credit value;
// under VAT type "1" the VAT is then taken out of the credit value; the grand
// total is credit value plus VAT. Every figure is in satang, so the printed
// ones add up. With the negative quantities of a credit note all but the old
// value are negative or 0.

#include <functional>
#include <string>
#include <vector>

namespace ado {
class TADOQuery;
}

namespace trade_print {

struct TCreditNoteFigures {
  double oldValue = 0;     // the credited invoices' line amounts
  double trueValue = 0;    // old value + credit value, before VAT is taken out
  double creditValue = 0;  // the note's lines, net of VAT
  double vat = 0;
  double grandTotal = 0;
};

struct TCreditNoteLine {
  std::string inv_ref;  // the credited document
  double quantity = 0;
  double unitPrice = 0;
  double discountPercent = 0;
  double taxRate = 0;
};

TCreditNoteFigures ComputeCreditNoteFigures(const std::vector<TCreditNoteLine>& lines, const std::string& vatType,
                                            const std::function<double(const std::string& documentNo)>& documentValue);

// The line amounts of the sales document `number` (0 for none), read through
// `query`, each to the satang as it printed; `query` is left closed.
double CreditedDocumentValue(ado::TADOQuery& query, const std::string& number);

}  // namespace trade_print
