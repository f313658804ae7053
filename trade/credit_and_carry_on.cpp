/*
 * Moves the goods lines of one sales document to another within invoice1. CarryLines reads the
 * source's lines into memory, inserts a copy of each under the target's header values, sets the
 * originals' amounts to 0 by key, then restates and totals the target and the source. The steps
 * share one query object, so each must be done with its rows before the next sets its own
 * statement.
 */
#include "trade/credit_and_carry_on.h"

#include <map>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "trade/credit_note_totals.h"
#include "trade/line_amounts_restatement.h"
#include "trade/mobile_fields.h"

namespace trade {

namespace {

// The columns a carried line takes from its source line.
const char* const kCopiedTexts[] = {"pro_no",   "pro_pict",  "pro_name", "attrib", "attrib2",
                                    "pro_unit", "warn_date", "v_status", "p_bill", "cut_stock"};
// Each name in the two arrays serves as the column read, the column inserted and, with a leading
// p, the parameter name. A column added here is carried over but not zeroed, since ClearLine names
// its columns itself.
const char* const kCopiedNumbers[] = {"pro_qty", "unit_price", "earn", "discount", "price",
                                      "s_price", "tax_rate",   "tax",  "total",    "stk_post"};

}  // namespace

struct CreditAndCarryOn::SourceLine {
  std::int64_t key = 0;
  std::map<std::string, std::string> texts;
  std::map<std::string, double> numbers;
  // Kept outside the maps because it is bound as an integer.
  int fg_bill = 0;
};

CreditAndCarryOn::CreditAndCarryOn(ado::TADOConnection& connection, VatMode vatMode)
    : connection_(connection), vatMode_(vatMode), query_(new ado::TADOQuery) {
  query_->SetConnection(&connection_);
}

CreditAndCarryOn::~CreditAndCarryOn() { delete query_; }

void CreditAndCarryOn::CarryLines(const std::string& source, const TradeHeader& target) {
  const std::vector<SourceLine> lines = ReadLines(source);
  for (const SourceLine& line : lines) CopyLine(line, target);
  // Clearing goes by the keys read at the start, so only rows that were copied lose their amounts.
  for (const SourceLine& line : lines) ClearLine(line.key);
  // The totals come last because they are computed from the lines as stored. A source without
  // lines skips both loops and still has both headers written.
  WriteTotals(target.inv_no);
  WriteTotals(source);
}

std::vector<CreditAndCarryOn::SourceLine> CreditAndCarryOn::ReadLines(const std::string& source) {
  SetStatement(*query_, {" select * from invoice1 ", " where inv_no =:p_inv_no ", " order by auto "});
  query_->ParamByName("p_inv_no").SetAsString(source);
  query_->Open();
  std::vector<SourceLine> lines;
  for (query_->First(); !query_->Eof(); query_->Next()) {
    SourceLine line;
    line.key = static_cast<std::int64_t>(FieldNumber(*query_, "auto"));
    for (const char* column : kCopiedTexts) line.texts[column] = FieldText(*query_, column);
    for (const char* column : kCopiedNumbers) line.numbers[column] = FieldNumber(*query_, column);
    line.fg_bill = static_cast<int>(FieldNumber(*query_, "fg_bill"));
    lines.push_back(std::move(line));
  }
  query_->Close();
  return lines;
}

void CreditAndCarryOn::CopyLine(const SourceLine& line, const TradeHeader& target) {
  // The two lists grow in step, so each value stands at the place of its column: pro_qty adds
  // ",pro_qty" and ",:ppro_qty", p_bill adds ",p_bill" and ",:pp_bill".
  std::string columns = "inv_no,of_no,inv_date,inv_time,cust_no,fg_bill";
  std::string values = ":pinv_no,:pof_no,:pinv_date,:pinv_time,:pcust_no,:pfg_bill";
  for (const char* column : kCopiedTexts) {
    columns += std::string(",") + column;
    values += std::string(",:p") + column;
  }
  for (const char* column : kCopiedNumbers) {
    columns += std::string(",") + column;
    values += std::string(",:p") + column;
  }
  SetStatement(*query_, {" insert into invoice1 ", " (" + columns + ") ", " values ", " (" + values + ") "});
  // The carried lines belong to the new document: its office, date, time
  // and customer, so that they count wherever that document's lines count.
  query_->ParamByName("pinv_no").SetAsString(target.inv_no);
  query_->ParamByName("pof_no").SetAsString(target.of_no);
  query_->ParamByName("pinv_date").SetAsString(target.inv_date);
  query_->ParamByName("pinv_time").SetAsString(target.inv_time);
  query_->ParamByName("pcust_no").SetAsString(target.cust_no);
  query_->ParamByName("pfg_bill").SetAsInteger(line.fg_bill);
  // The maps run in alphabetical order, not in that of the arrays; binding by name makes the order
  // irrelevant.
  for (const auto& [column, value] : line.texts) query_->ParamByName("p" + column).SetAsString(value);
  for (const auto& [column, value] : line.numbers) query_->ParamByName("p" + column).SetAsFloat(value);
  query_->ExecSQL();
}

void CreditAndCarryOn::ClearLine(std::int64_t key) {
  // VAT and total go with the amount, so that nothing that sums the lines
  // still counts the goods carried away.
  SetStatement(*query_, {" update invoice1 ",
                         " set pro_qty = :pzero, unit_price = :pzero, discount = :pzero, price = :pzero, ",
                         " s_price = :pzero, tax = :pzero, total = :pzero ", " where auto =:pauto "});
  // One parameter serves all seven columns. The columns earn, tax_rate and stk_post and the texts
  // are not in the statement and keep their values.
  query_->ParamByName("pzero").SetAsFloat(0);
  query_->ParamByName("pauto").SetAsInteger(key);
  query_->ExecSQL();
}

void CreditAndCarryOn::WriteTotals(const std::string& number) {
  // The lines are restated before they are summed. The sums are read through another query on the
  // same connection, which therefore sees the caller's uncommitted changes.
  RestateLineAmounts(*query_, "invoice1", number, DocumentKindCarriesVat(kCreditNoteKind), vatMode_);
  const CreditNoteFigures totals = ReadCreditNoteTotals(connection_, number, vatMode_);
  TradeHeader header;
  header.total = totals.creditValue;
  header.tax = totals.vat;
  header.sum_total = totals.grandTotal;
  PrepareTotalsUpdate(*query_, "invoice", header, number);
  query_->ExecSQL();
}

}  // namespace trade
