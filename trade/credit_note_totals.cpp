#include "trade/credit_note_totals.h"

#include <set>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/text/utf8.h"
#include "trade/mobile_fields.h"
#include "trade_print/document_totals.h"

namespace trade {

trade_print::TCreditNoteFigures ComputeCreditNoteTotals(
    const std::vector<CreditNoteTotalsLine>& lines, const std::string& vatType,
    const std::function<double(const std::string& documentNo)>& documentValue) {
  trade_print::TCreditNoteFigures totals;
  std::set<std::string> counted;
  for (const CreditNoteTotalsLine& line : lines) {
    if (!text::Trim(line.inv_ref).empty() && counted.insert(line.inv_ref).second)
      totals.oldValue += documentValue(line.inv_ref);
    const double net = trade_print::LineNet({line.quantity, line.unitPrice, line.discountPercent, line.taxRate});
    totals.vat += trade_print::LineVat(net, line.taxRate, vatType);
    totals.creditValue += net;
  }
  totals.trueValue = totals.oldValue + totals.creditValue;
  if (vatType == "1") totals.creditValue -= totals.vat;
  totals.grandTotal = totals.creditValue + totals.vat;
  return totals;
}

trade_print::TCreditNoteFigures ReadCreditNoteTotals(ado::TADOConnection& connection, const std::string& number,
                                                     const std::string& vatType) {
  ado::TADOQuery query;
  query.SetConnection(&connection);
  SetStatement(query, {" select inv_ref, pro_qty, unit_price, discount, tax_rate from invoice1 ",
                       " where inv_no = :pinv_no ", " order by auto "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
  std::vector<CreditNoteTotalsLine> lines;
  for (query.First(); !query.Eof(); query.Next()) {
    lines.push_back({FieldText(query, "inv_ref"), FieldNumber(query, "pro_qty"), FieldNumber(query, "unit_price"),
                     FieldNumber(query, "discount"), FieldNumber(query, "tax_rate")});
  }
  query.Close();
  const auto documentValue = [&query](const std::string& documentNo) {
    SetStatement(query, {" select price, inv_no  from invoice1 ", " where inv_no = :p_inv_no "});
    query.ParamByName("p_inv_no").SetAsString(documentNo);
    query.Open();
    double sum = 0;
    for (query.First(); !query.Eof(); query.Next()) sum += FieldNumber(query, "price");
    query.Close();
    return sum;
  };
  return ComputeCreditNoteTotals(lines, vatType, documentValue);
}

}  // namespace trade
