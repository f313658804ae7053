/*
 * Builds and runs the SQL that reads, deletes and reprices trade documents. Each function sets a
 * whole statement on the caller's query, binds the values by name and then opens or executes it.
 * The functions that open a result leave it open for the caller to read and close, except the
 * mixed-group sum, which closes it and returns a number. No transaction is started here, so a
 * caller that needs several statements to succeed together has to wrap them, as DocumentLineSave
 * does. Since a query holds one statement at a time, a result must be read before the same query
 * is used again.
 */
#include "trade/document_queries.h"

#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"
#include "trade/trade_line.h"

namespace trade {

namespace {

// The first five characters of inv_no are compared for equality, so head must be exactly five
// long: "AB012" finds "AB0120007", while "AB01" does not. The trailing blank lets further
// conditions be appended directly.
std::string SeriesCondition(const DocumentSeries& series) {
  return series.substring ? " where substring(inv_no,1,5) = :phead " : " where substr(inv_no,1,5) = :phead ";
}

}  // namespace

// Like the table name, columns goes into the statement as text and is not bound, so it must come
// from the program and never from what a user typed.
void OpenSeriesDocuments(ado::TADOQuery& query, const DocumentSeries& series, const std::string& columns) {
  SetStatement(query, {" select " + columns + " from " + series.headerTable, SeriesCondition(series),
                       " order by inv_no "});
  query.ParamByName("phead").SetAsString(series.head);
  query.Open();
}

// The series condition stays beside the number, so a number belonging to another series in the
// same table gives an empty result.
void OpenSeriesDocument(ado::TADOQuery& query, const DocumentSeries& series, const std::string& columns,
                        const std::string& number) {
  SetStatement(query, {" select " + columns + " from " + series.headerTable, SeriesCondition(series),
                       " and inv_no = :pinv_no ", " order by inv_no "});
  query.ParamByName("phead").SetAsString(series.head);
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
}

// Without a match the whole series is listed. Amount and pattern are tested separately, so a match
// carrying both must satisfy both on the same column. The column and orderColumn become part of
// the text and must be names the program chose.
void SearchSeriesDocuments(ado::TADOQuery& query, const DocumentSeries& series, const std::string& columns,
                           const std::optional<DocumentMatch>& match, const std::string& orderColumn) {
  SetStatement(query, {" select " + columns + " from " + series.headerTable, SeriesCondition(series)});
  // Conditions are added before the order by line, which has to end the statement.
  if (match && match->amount) query.SQL().Add(" and " + match->column + " = :pamount ");
  if (match && match->pattern) query.SQL().Add(" and " + match->column + " like :ptext ");
  query.SQL().Add(" order by " + orderColumn + " ");
  query.ParamByName("phead").SetAsString(series.head);
  // These tests repeat the ones that added the conditions; they must stay alike so that a
  // parameter is bound exactly when its placeholder is in the text.
  if (match && match->amount) query.ParamByName("pamount").SetAsFloat(*match->amount);
  if (match && match->pattern) query.ParamByName("ptext").SetAsString(*match->pattern);
  query.Open();
}

// The result stays open even when empty. WriteLine uses this as an existence check and closes it
// before going on.
void OpenDocumentHeader(ado::TADOQuery& query, const std::string& headerTable, const std::string& number) {
  SetStatement(query, {" select * from " + headerTable, " where inv_no = :pinv_no "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
}

void OpenDocumentLines(ado::TADOQuery& query, const std::string& lineTable, const std::string& number) {
  SetStatement(query, {" select * from " + lineTable, " where inv_no = :pinv_no ", " order by auto "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
}

// Several documents may carry the same reference, so the caller can get more than one row, in no
// fixed order.
void OpenDocumentsOfReference(ado::TADOQuery& query, const std::string& headerTable, const std::string& reference) {
  SetStatement(query, {" select inv_no from " + headerTable + " where ref_bill = :porder "});
  query.ParamByName("porder").SetAsString(reference);
  query.Open();
}

// Removes the header row only; this statement does not touch the document's lines. A number that
// is not stored deletes nothing and is not reported.
void DeleteDocumentHeader(ado::TADOQuery& query, const std::string& headerTable, const std::string& number) {
  SetStatement(query, {" delete from " + headerTable + " where inv_no = :pinv_no "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.ExecSQL();
}

// The key alone selects the row, with no check of the document it belongs to. A key already gone
// is passed over silently.
void DeleteDocumentLine(ado::TADOQuery& query, const std::string& lineTable, std::int64_t key) {
  SetStatement(query, {" delete from " + lineTable, " where auto = :pauto "});
  query.ParamByName("pauto").SetAsInteger(key);
  query.ExecSQL();
}

// Only rows whose stk_post equals 2.00 count. A lot received on several lines gives several rows,
// with no order set.
void OpenReceivedLot(ado::TADOQuery& query, const std::string& productNo, const std::string& lot) {
  SetStatement(query, {" Select unit_price,discount from order1 ", " where pro_no =:qpro_no ", " and attrib =:qlot_no ",
                       " and stk_post = 2.00 "});
  query.ParamByName("qpro_no").SetAsString(productNo);
  query.ParamByName("qlot_no").SetAsString(lot);
  query.Open();
}

void OpenLineFigures(ado::TADOQuery& query, const std::string& lineTable, const std::string& number) {
  SetStatement(query, {" select pro_qty, unit_price, discount, tax_rate from " + lineTable,
                       " where inv_no = :pinv_no ", " order by auto "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
}

// A product entered on several lines gives one row for each; the quantities are not added up here.
void OpenProductLinesOf(ado::TADOQuery& query, const std::string& lineTable, const std::string& number,
                        const std::string& productNo) {
  SetStatement(query, {" select pro_no, pro_qty from " + lineTable, " where inv_no =:p_inv_no ",
                       " and pro_no =:p_pro_no "});
  query.ParamByName("p_inv_no").SetAsString(number);
  query.ParamByName("p_pro_no").SetAsString(productNo);
  query.Open();
}

// The database does the adding: lines of 2 and 3 give 5. With no matching line the sum still
// yields one row, whose qty is null, so the result then depends on how FieldNumber reads a null.
double MixGroupQuantityOf(ado::TADOQuery& query, const std::string& lineTable, const std::string& number,
                          const std::string& mixGroup) {
  SetStatement(query, {" select sum(pro_qty) as qty from " + lineTable, " where inv_no =:p_inv_no ",
                       " and pro_mix =:p_pro_mix "});
  query.ParamByName("p_inv_no").SetAsString(number);
  query.ParamByName("p_pro_mix").SetAsString(mixGroup);
  query.Open();
  // The sum is read before Close, while the row is still there.
  const double total = FieldNumber(query, "qty");
  query.Close();
  return total;
}

void OpenMixGroupLines(ado::TADOQuery& query, const std::string& lineTable, const std::string& number,
                       const std::string& mixGroup) {
  SetStatement(query, {" select * from " + lineTable, " where inv_no =:p_inv_no ", " and pro_mix =:p_pro_mix ",
                       " order by auto "});
  query.ParamByName("p_inv_no").SetAsString(number);
  query.ParamByName("p_pro_mix").SetAsString(mixGroup);
  query.Open();
}

// Writes the amounts exactly as line carries them, so price, tax and total must be worked out
// beforehand. Product, unit and document number stay as stored, and auto_ must be the key of an
// existing row.
void UpdateLinePrice(ado::TADOQuery& query, const std::string& lineTable, const TradeLine& line) {
  SetStatement(query, {" update " + lineTable + " set ", " pro_qty=:ppro_qty, ",
                       " unit_price=:punit_price,discount=:pdiscount, ",
                       " price=:pprice,s_price=:ps_price,tax_rate=:ptax_rate,tax=:ptax,total=:ptotal ",
                       " where auto =:pauto "});
  query.ParamByName("ppro_qty").SetAsFloat(line.pro_qty);
  query.ParamByName("punit_price").SetAsFloat(line.unit_price);
  query.ParamByName("pdiscount").SetAsFloat(line.discount);
  query.ParamByName("pprice").SetAsFloat(line.price);
  query.ParamByName("ps_price").SetAsFloat(line.s_price);
  query.ParamByName("ptax_rate").SetAsFloat(line.tax_rate);
  query.ParamByName("ptax").SetAsFloat(line.tax);
  query.ParamByName("ptotal").SetAsFloat(line.total);
  query.ParamByName("pauto").SetAsInteger(line.auto_);
  query.ExecSQL();
}

// Runs the update at once and passes no row count back, so a number that is not stored changes
// nothing without notice, unlike an update sent through UpdateStoredHeader.
void UpdateHeaderTotalsAndStaff(ado::TADOQuery& query, const std::string& headerTable, const std::string& number,
                                const HeaderTotalsAndStaff& values) {
  SetStatement(query, {" update " + headerTable + " set ",
                       " total = :ptotal, discount = :pdiscount, tax = :ptax, sum_total = :psum_total, ",
                       " sale_no = :psale_no, sale_name = :psale_name ", " where inv_no = :pinv_no "});
  query.ParamByName("ptotal").SetAsFloat(values.total);
  query.ParamByName("pdiscount").SetAsFloat(values.discount);
  query.ParamByName("ptax").SetAsFloat(values.tax);
  query.ParamByName("psum_total").SetAsFloat(values.sumTotal);
  query.ParamByName("psale_no").SetAsString(values.saleNo);
  query.ParamByName("psale_name").SetAsString(values.saleName);
  query.ParamByName("pinv_no").SetAsString(number);
  query.ExecSQL();
}

// Only the unit price decides what is distinct: lines at 10, 12 and 10 give two rows, 10 and 12.
// No order is set, so the first row is not necessarily the latest price.
void OpenEarlierPrices(ado::TADOQuery& query, const std::string& lineTable, const std::string& productNo,
                       const std::string& partyNo) {
  SetStatement(query, {" select distinct(unit_price) as unit_price from " + lineTable, " where pro_no = :ppro_no ",
                       " and cust_no = :pcust_no "});
  query.ParamByName("ppro_no").SetAsString(productNo);
  query.ParamByName("pcust_no").SetAsString(partyNo);
  query.Open();
}

}  // namespace trade
