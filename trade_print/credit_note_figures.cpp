/*
 * Works out the amounts of a credit note from its lines, and looks up the value of a credited
 * document. The first function takes the lookup as a callback, so it needs no database itself.
 */
#include "trade_print/credit_note_figures.h"

#include <set>

#include "common/money.h"
#include "common/trade_line_amounts.h"
#include "platform/ado/ado_query.h"
#include "platform/data/field.h"
#include "platform/text/utf8.h"

namespace trade_print {

TCreditNoteFigures ComputeCreditNoteFigures(const std::vector<TCreditNoteLine>& lines, const std::string& vatType,
                                            const std::function<double(const std::string& documentNo)>& documentValue) {
  TCreditNoteFigures figures;
  std::set<std::string> counted;
  for (const TCreditNoteLine& line : lines) {
    // A document named by several lines is valued once, at its first appearance; lines with a
    // blank reference add no old value but still count below.
    if (!text::Trim(line.inv_ref).empty() && counted.insert(line.inv_ref).second)
      figures.oldValue += documentValue(line.inv_ref);
    const double net = TradeLineNet(line.quantity, line.unitPrice, line.discountPercent);
    figures.vat += TradeLineVat(net, line.taxRate, vatType);
    figures.creditValue += net;
  }
  figures.oldValue = ToSatang(figures.oldValue);
  figures.creditValue = ToSatang(figures.creditValue);
  figures.vat = ToSatang(figures.vat);
  figures.trueValue = ToSatang(figures.oldValue + figures.creditValue);
  // With type "1" the VAT is inside the line amounts and is taken out here: 107 with VAT 7 becomes
  // 100, and the grand total returns to 107. The true value above uses the amount before this
  // step.
  if (vatType == "1") figures.creditValue = ToSatang(figures.creditValue - figures.vat);
  figures.grandTotal = ToSatang(figures.creditValue + figures.vat);
  return figures;
}

// Closes the query before and after use, so the caller must not be reading from it. A blank number
// returns 0 and leaves it untouched.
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
    // Prices are rounded row by row before adding; a null price counts as nothing.
    if (!price->IsNull()) sum += ToSatang(price->AsFloat());
  }
  query.Close();
  return sum;
}

}  // namespace trade_print
