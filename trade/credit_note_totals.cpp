/*
 * Gives a credit note's figures in two ways: computed afresh from its lines, or taken from its
 * header with only the old value worked out from the lines. Either way one query first reads the
 * lines and then looks up the value of the credited documents, so the lines are held in memory and
 * the query is closed before the lookups start.
 */
#include "trade/credit_note_totals.h"

#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"

namespace trade {

namespace {

// The lines of the note `number`, read through `query`, left closed.
std::vector<CreditNoteLine> ReadNoteLines(ado::TADOQuery& query, const std::string& number) {
  SetStatement(query, {" select inv_ref, pro_qty, unit_price, discount, tax_rate from invoice1 ",
                       " where inv_no = :pinv_no ", " order by auto "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
  std::vector<CreditNoteLine> lines;
  for (query.First(); !query.Eof(); query.Next()) {
    // The values are matched by position, so their order here must follow that of CreditNoteLine.
    lines.push_back({FieldText(query, "inv_ref"), FieldNumber(query, "pro_qty"), FieldNumber(query, "unit_price"),
                     FieldNumber(query, "discount"), FieldNumber(query, "tax_rate")});
  }
  query.Close();
  return lines;
}

}  // namespace

CreditNoteFigures ReadCreditNoteTotals(ado::TADOConnection& connection, const std::string& number, VatMode vatMode) {
  ado::TADOQuery query;
  query.SetConnection(&connection);
  // The lines are fully read before the computation begins, which leaves the query free for the
  // callback.
  return ComputeCreditNoteFigures(ReadNoteLines(query, number), vatMode, [&query](const std::string& documentNo) {
    return CreditedDocumentValue(query, documentNo);
  });
}

CreditNoteFigures ReadStoredCreditNoteFigures(ado::TADOConnection& connection, const std::string& number,
                                              VatMode vatMode) {
  ado::TADOQuery query;
  query.SetConnection(&connection);
  SetStatement(query, {" select total, tax, sum_total from invoice ", " where inv_no = :pinv_no "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
  if (query.IsEmpty()) return {};
  // Copied out before closing, because ReadNoteLines puts its own statement into the same query.
  const double total = FieldNumber(query, "total");
  const double vat = FieldNumber(query, "tax");
  const double grandTotal = FieldNumber(query, "sum_total");
  query.Close();
  const double oldValue = CreditedDocumentsValue(ReadNoteLines(query, number), [&query](const std::string& documentNo) {
    return CreditedDocumentValue(query, documentNo);
  });
  return StoredCreditNoteFigures(oldValue, total, vat, grandTotal, vatMode);
}

}  // namespace trade
