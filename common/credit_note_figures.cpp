/*
 * Works out the figures of a credit note, either from its lines or from stored totals. Both ways
 * end in CreditNoteFiguresOf, so a reopened note follows the same arithmetic as one being edited.
 * The value of the credited documents comes in through a callback or as a number, which keeps the
 * calculation apart from the database; CreditedDocumentValue reads that value for one document.
 */
#include "common/credit_note_figures.h"

#include <set>

#include "common/money.h"
#include "platform/ado/ado_query.h"
#include "platform/data/field.h"
#include "platform/text/utf8.h"

namespace {

// The figures of a note whose credit value, VAT and grand total are `totals`
// and whose credited documents' line amounts come to `oldValue`.
CreditNoteFigures CreditNoteFiguresOf(double oldValue, const TradeDocumentTotals& totals, VatMode mode) {
  CreditNoteFigures figures;
  figures.oldValue = ToSatang(oldValue);
  figures.creditValue = totals.total;
  figures.vat = totals.vat;
  figures.grandTotal = totals.grandTotal;
  // The lines' nets: with prices including VAT, the grand total.
  const double nets = mode == VatMode::Inside ? totals.grandTotal : totals.total;
  // With an old value of 1000, a total of 100 and a grand total of 107, this gives 1107 in Inside
  // mode and 1100 otherwise.
  figures.trueValue = ToSatang(figures.oldValue + nets);
  return figures;
}

bool CreditNoteCarriesVat() { return DocumentKindCarriesVat(kCreditNoteKind); }

}  // namespace

double CreditedDocumentsValue(const std::vector<CreditNoteLine>& lines,
                              const std::function<double(const std::string& documentNo)>& documentValue) {
  double value = 0;
  std::set<std::string> counted;
  for (const CreditNoteLine& line : lines) {
    // A document named on several lines counts once: insert reports true only the first time, so
    // lines for A, A and B add two values. Blank references are skipped.
    if (!text::Trim(line.inv_ref).empty() && counted.insert(line.inv_ref).second) value += documentValue(line.inv_ref);
  }
  return ToSatang(value);
}

CreditNoteFigures ComputeCreditNoteFigures(const std::vector<CreditNoteLine>& lines, VatMode mode,
                                           const std::function<double(const std::string& documentNo)>& documentValue) {
  std::vector<TradeTotalsLine> totalsLines;
  for (const CreditNoteLine& line : lines) {
    totalsLines.push_back({line.quantity, line.unitPrice, line.discountPercent, line.taxRate});
  }
  return CreditNoteFiguresOf(CreditedDocumentsValue(lines, documentValue),
                             ComputeTradeDocumentTotals(totalsLines, CreditNoteCarriesVat(), mode, 0), mode);
}

CreditNoteFigures StoredCreditNoteFigures(double oldValue, double total, double vat, double grandTotal, VatMode mode) {
  return CreditNoteFiguresOf(oldValue, StoredTradeDocumentTotals(total, 0, vat, grandTotal, CreditNoteCarriesVat()),
                             mode);
}

// Takes over the caller's query, replacing its SQL and leaving it closed, so it must not be one
// whose rows are still being read. A blank number returns 0 before the query is touched.
double CreditedDocumentValue(ado::TADOQuery& query, const std::string& number) {
  if (text::Trim(number).empty()) return 0;
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(" select price, inv_no  from invoice1 ");
  query.SQL().Add(" where inv_no =:p_inv_no ");
  query.ParamByName("p_inv_no").SetAsString(number);
  query.Open();
  double sum = 0;
  for (query.First(); !query.Eof(); query.Next()) {
    const data::TField* price = query.FieldByName("price");
    if (!price->IsNull()) sum += ToSatang(price->AsFloat());
  }
  query.Close();
  return sum;
}
