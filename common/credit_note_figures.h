#pragma once
// The figures of a credit note, beside the document totals they are made of:
// one rule, which the credit note layout prints and the credit-note window
// shows and writes into the header (credit and carry on too, for the
// document it makes).
//
// Old value: the line amounts (price, each to the satang as it printed) of
// every document the note's lines credit, each document counted once however
// its lines are spread over the note. The credit value, VAT and grand total
// are the note's document totals, with VAT (trade_document_totals.h): the
// VAT is the note's own, at each rate, not a sum of line VATs. The true value
// is the old value plus the lines' nets (before VAT is taken out of them when
// the prices include VAT). A stored note prints and shows the credit value,
// VAT and grand total of its header, what it charged when it was saved,
// whatever rule was in force then. Every figure is in satang, so the printed ones
// add up. With the negative quantities of a credit note all but the old
// value are negative or 0.

#include <functional>
#include <string>
#include <vector>

#include "common/document_vat.h"
#include "common/trade_document_totals.h"

namespace ado {
class TADOQuery;
}

// The credit-note window's document kind.
inline constexpr int kCreditNoteKind = 0;

struct CreditNoteFigures {
  double oldValue = 0;     // the credited invoices' line amounts
  double trueValue = 0;    // old value + credit value, before VAT is taken out
  double creditValue = 0;  // the note's lines, net of VAT
  double vat = 0;
  double grandTotal = 0;
};

struct CreditNoteLine {
  std::string inv_ref;  // the credited document
  double quantity = 0;
  double unitPrice = 0;
  double discountPercent = 0;
  double taxRate = 0;
};

// The line amounts of every document the lines credit, each counted once.
double CreditedDocumentsValue(const std::vector<CreditNoteLine>& lines,
                              const std::function<double(const std::string& documentNo)>& documentValue);

// The figures of a note from its lines.
CreditNoteFigures ComputeCreditNoteFigures(const std::vector<CreditNoteLine>& lines, VatMode mode,
                                           const std::function<double(const std::string& documentNo)>& documentValue);

// The figures of a stored note whose header holds `total`, `vat` and
// `grandTotal` (StoredTradeDocumentTotals), and whose credited documents'
// line amounts come to `oldValue`.
CreditNoteFigures StoredCreditNoteFigures(double oldValue, double total, double vat, double grandTotal, VatMode mode);

// The line amounts of the sales document `number` (0 for none), read through
// `query`, each to the satang as it printed; `query` is left closed.
double CreditedDocumentValue(ado::TADOQuery& query, const std::string& number);
