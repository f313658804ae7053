#include "trade/credit_note_totals.h"

#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"

namespace trade {

CreditNoteFigures ReadCreditNoteTotals(ado::TADOConnection& connection, const std::string& number,
                                                     VatMode vatMode) {
  ado::TADOQuery query;
  query.SetConnection(&connection);
  SetStatement(query, {" select inv_ref, pro_qty, unit_price, discount, tax_rate from invoice1 ",
                       " where inv_no = :pinv_no ", " order by auto "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
  std::vector<CreditNoteLine> lines;
  for (query.First(); !query.Eof(); query.Next()) {
    lines.push_back({FieldText(query, "inv_ref"), FieldNumber(query, "pro_qty"), FieldNumber(query, "unit_price"),
                     FieldNumber(query, "discount"), FieldNumber(query, "tax_rate")});
  }
  query.Close();
  return ComputeCreditNoteFigures(lines, vatMode, [&query](const std::string& documentNo) {
    return CreditedDocumentValue(query, documentNo);
  });
}

}  // namespace trade
