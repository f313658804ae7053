/*
 * Moves a trade document's header between a dataset row, a TradeHeader and SQL statements. Three
 * tables pair each column name with its member, and reading, binding and the insert and full
 * update texts all loop over them, so they cover the same columns. A parameter is named "p" plus
 * its column. The Prepare functions only fill the query; running it is left to the caller. Small
 * helpers judge credit terms and build the billing group.
 */
#include "trade/trade_header.h"

#include <algorithm>

#include "common/credit_terms.h"
#include "platform/ado/ado_query.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace trade {

namespace {

// The name serves as database column and, after "p", as parameter name. The member pointer says
// which field of a header goes with it.
struct HeaderTextColumn {
  const char* name;
  std::string TradeHeader::*member;
};
struct HeaderNumberColumn {
  const char* name;
  double TradeHeader::*member;
};
struct FlagColumn {
  const char* name;
  int TradeHeader::*member;
};

// To add a text column, add the member and one row here; reading, insert and full update then
// follow. The column must exist in every table written through these statements.
const HeaderTextColumn kHeaderTextColumns[] = {
    {"inv_no", &TradeHeader::inv_no},       {"of_no", &TradeHeader::of_no},
    {"ret_no", &TradeHeader::ret_no},       {"ref_bill", &TradeHeader::ref_bill},
    {"p_bill", &TradeHeader::p_bill},       {"inv_type", &TradeHeader::inv_type},
    {"inv_date", &TradeHeader::inv_date},   {"inv_time", &TradeHeader::inv_time},
    {"warn_date", &TradeHeader::warn_date}, {"ret_date", &TradeHeader::ret_date},
    {"cust_no", &TradeHeader::cust_no},     {"cust_name", &TradeHeader::cust_name},
    {"sale_no", &TradeHeader::sale_no},     {"sale_name", &TradeHeader::sale_name},
    {"ref_order", &TradeHeader::ref_order}, {"due_date", &TradeHeader::due_date},
    {"get_bill", &TradeHeader::get_bill},   {"get_money", &TradeHeader::get_money},
    {"money_ok", &TradeHeader::money_ok},   {"cust_cre", &TradeHeader::cust_cre},
    {"fp", &TradeHeader::fp},               {"fg_end", &TradeHeader::fg_end},
    {"fg_bye", &TradeHeader::fg_bye},
};
const HeaderNumberColumn kHeaderNumberColumns[] = {
    {"tax_rate", &TradeHeader::tax_rate},   {"total", &TradeHeader::total},
    {"tax", &TradeHeader::tax},             {"sum_total", &TradeHeader::sum_total},
    {"cust_disc", &TradeHeader::cust_disc}, {"earn", &TradeHeader::earn},
    {"discount", &TradeHeader::discount},
};
const FlagColumn kFlagColumns[] = {
    {"fg_bill", &TradeHeader::fg_bill},
    {"fg_money", &TradeHeader::fg_money},
    {"fg_ok", &TradeHeader::fg_ok},
};

// Parameters are found by name in the SQL text, so the text must be complete before this is
// called.
void BindHeader(ado::TADOQuery& query, const TradeHeader& header) {
  for (const HeaderTextColumn& column : kHeaderTextColumns)
    query.ParamByName(std::string("p") + column.name).SetAsString(header.*column.member);
  for (const HeaderNumberColumn& column : kHeaderNumberColumns)
    query.ParamByName(std::string("p") + column.name).SetAsFloat(header.*column.member);
  for (const FlagColumn& column : kFlagColumns)
    query.ParamByName(std::string("p") + column.name).SetAsInteger(header.*column.member);
}

// Texts, numbers, then flags. The pointers refer to string literals and stay valid after the
// vector is gone.
std::vector<const char*> HeaderColumnNames() {
  std::vector<const char*> names;
  for (const HeaderTextColumn& column : kHeaderTextColumns) names.push_back(column.name);
  for (const HeaderNumberColumn& column : kHeaderNumberColumns) names.push_back(column.name);
  for (const FlagColumn& column : kFlagColumns) names.push_back(column.name);
  return names;
}

// Add appends to the SQL, so without the clear a reused query would keep its previous statement in
// front of the new one.
void Reset(ado::TADOQuery& query) {
  query.Close();
  query.SQL().Clear();
}

}  // namespace

// Compares the whole text exactly, so a trailing space or a different case makes a term unlisted.
bool IsListedCreditTerm(std::string_view term) {
  const auto in = [term](const auto& terms) { return std::find(terms.begin(), terms.end(), term) != terms.end(); };
  return in(kCreditTermTexts) || in(kCreditTermTextsEnglish);
}

// Relies on cash being the first entry of both lists; reordering them would change which documents
// start as paid. An empty or unknown term counts as not processed.
int PaymentStatusOfTerm(std::string_view term) {
  return term == kCreditTermTexts[0] || term == kCreditTermTextsEnglish[0] ? kPaymentReceived : kPaymentNotProcessed;
}

// Reads the current row without moving the dataset, so the caller positions it first.
TradeHeader ReadTradeHeader(const data::TDataSet& dataSet) {
  TradeHeader header;
  for (const HeaderTextColumn& column : kHeaderTextColumns) {
    if (const data::TField* field = dataSet.FindField(column.name)) header.*column.member = field->AsString();
  }
  for (const HeaderNumberColumn& column : kHeaderNumberColumns) {
    const data::TField* field = dataSet.FindField(column.name);
    // A missing column or a null value leaves the member at its starting 0.
    if (field != nullptr && !field->IsNull()) header.*column.member = field->AsFloat();
  }
  for (const FlagColumn& column : kFlagColumns) {
    const data::TField* field = dataSet.FindField(column.name);
    if (field != nullptr && !field->IsNull()) header.*column.member = static_cast<int>(field->AsInteger());
  }
  return header;
}

// Expects the due date as dd/mm/yyyy. For "25/12/2567", number "67121005" and party "C07" the
// parts are "0", "67", "12", "1" and "C07", giving "067121C07".
std::string BillingGroup(const std::string& dueDate, const std::string& number, const std::string& partyCode) {
  const auto part = [](const std::string& text, std::size_t from, std::size_t count) {
    // substr throws when the start lies beyond the end, so short text gives an empty part instead.
    // Nothing is padded: without a due date the example becomes "01C07".
    return from < text.size() ? text.substr(from, count) : std::string();
  };
  return "0" + part(dueDate, 8, 2) + part(dueDate, 3, 2) + part(number, 4, 1) + partyCode;
}

void PrepareHeaderInsert(ado::TADOQuery& query, const std::string& table, const TradeHeader& header) {
  Reset(query);
  std::string columns;
  std::string values;
  // Both lists grow in the same pass, so each value stands at its column's position:
  // "inv_no,of_no" beside ":pinv_no,:pof_no".
  for (const char* name : HeaderColumnNames()) {
    columns += (columns.empty() ? "" : ",") + std::string(name);
    values += (values.empty() ? ":p" : ",:p") + std::string(name);
  }
  query.SQL().Add(" insert into " + table + " ");
  query.SQL().Add(" (" + columns + ") ");
  query.SQL().Add(" values (" + values + ") ");
  BindHeader(query, header);
}

// Overwrites all the listed columns, so a header that was only partly filled blanks the rest of
// the row. Start from ReadTradeHeader to keep stored values.
void PrepareHeaderUpdate(ado::TADOQuery& query, const std::string& table, const TradeHeader& header,
                         const std::string& number) {
  Reset(query);
  query.SQL().Add(" update " + table + " set ");
  std::string assignments;
  for (const char* name : HeaderColumnNames())
    assignments += (assignments.empty() ? " " : ", ") + std::string(name) + " = :p" + name;
  query.SQL().Add(assignments);
  // Has its own parameter because :pinv_no already carries the new value of inv_no. This lets a
  // document be renumbered: the old number finds the row and header.inv_no replaces it.
  query.SQL().Add(" where inv_no = :pwhere_inv_no ");
  BindHeader(query, header);
  query.ParamByName("pwhere_inv_no").SetAsString(number);
}

// Writes just the four amounts and leaves the other columns as stored. The row is chosen by the
// number argument, not by header.inv_no.
void PrepareTotalsUpdate(ado::TADOQuery& query, const std::string& table, const TradeHeader& header,
                         const std::string& number) {
  Reset(query);
  query.SQL().Add(" update " + table + " set total = :ptotal, discount = :pdiscount, tax = :ptax, "
                  "sum_total = :psum_total ");
  query.SQL().Add(" where inv_no = :pinv_no ");
  query.ParamByName("ptotal").SetAsFloat(header.total);
  query.ParamByName("pdiscount").SetAsFloat(header.discount);
  query.ParamByName("ptax").SetAsFloat(header.tax);
  query.ParamByName("psum_total").SetAsFloat(header.sum_total);
  query.ParamByName("pinv_no").SetAsString(number);
}

}  // namespace trade
