/*
 * Moves item lines between a dataset, the TradeLine struct and the line tables. Two tables of
 * column names and member pointers drive the reading, the statement text and the parameter
 * binding, so the three agree on the columns. ReadTradeLine fills a struct from a row,
 * SetLineAmounts works out its money values, and PrepareLineInsert or PrepareLineUpdate sets a
 * query's text and values. Neither runs the query; that is left to the caller.
 */
#include "trade/trade_line.h"

#include <vector>

#include "common/credit_terms.h"
#include "platform/ado/ado_query.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace trade {

namespace {

// Pairs a column name with the member that holds it, so a loop can reach the member through the
// pointer. A column added to the table is read, inserted and updated without further code, and
// must then exist in every line table written.
struct LineTextColumn {
  const char* name;
  std::string TradeLine::*member;
};
struct LineNumberColumn {
  const char* name;
  double TradeLine::*member;
};

// Every column the windows write except inv_no, which only an insert writes.
const LineTextColumn kLineTextColumns[] = {
    {"of_no", &TradeLine::of_no},         {"inv_date", &TradeLine::inv_date},
    {"inv_time", &TradeLine::inv_time},   {"cust_no", &TradeLine::cust_no},
    {"pro_no", &TradeLine::pro_no},       {"pro_name", &TradeLine::pro_name},
    {"pro_mix", &TradeLine::pro_mix},
    {"attrib", &TradeLine::attrib},       {"attrib2", &TradeLine::attrib2},
    {"pro_unit", &TradeLine::pro_unit},   {"warn_date", &TradeLine::warn_date},
    {"exp_date", &TradeLine::exp_date},   {"v_status", &TradeLine::v_status},
    {"p_bill", &TradeLine::p_bill},       {"cut_stock", &TradeLine::cut_stock},
};
const LineNumberColumn kLineNumberColumns[] = {
    {"pro_qty", &TradeLine::pro_qty},   {"unit_price", &TradeLine::unit_price},
    {"earn", &TradeLine::earn},         {"discount", &TradeLine::discount},
    {"price", &TradeLine::price},       {"s_price", &TradeLine::s_price},
    {"tax_rate", &TradeLine::tax_rate}, {"tax", &TradeLine::tax},
    {"total", &TradeLine::total},       {"stk_post", &TradeLine::stk_post},
};

std::vector<std::string> LineColumnNames() {
  std::vector<std::string> names;
  for (const LineTextColumn& column : kLineTextColumns) names.emplace_back(column.name);
  for (const LineNumberColumn& column : kLineNumberColumns) names.emplace_back(column.name);
  // fg_bill is an int and fits neither table, so it is handled by name here, in BindLine and in
  // ReadTradeLine.
  names.emplace_back("fg_bill");
  return names;
}

// Expects the statement text to be set already, with each parameter named p plus its column:
// unit_price binds to :punit_price.
void BindLine(ado::TADOQuery& query, const TradeLine& line) {
  for (const LineTextColumn& column : kLineTextColumns)
    query.ParamByName(std::string("p") + column.name).SetAsString(line.*column.member);
  for (const LineNumberColumn& column : kLineNumberColumns)
    query.ParamByName(std::string("p") + column.name).SetAsFloat(line.*column.member);
  query.ParamByName("pfg_bill").SetAsInteger(line.fg_bill);
}

}  // namespace

TradeLine ReadTradeLine(const data::TDataSet& dataSet) {
  TradeLine line;
  // A missing or null key leaves auto_ at 0, the mark of a line not yet stored.
  if (const data::TField* key = dataSet.FindField("auto"); key != nullptr && !key->IsNull())
    line.auto_ = key->AsInteger();
  if (const data::TField* number = dataSet.FindField("inv_no")) line.inv_no = number->AsString();
  for (const LineTextColumn& column : kLineTextColumns) {
    if (const data::TField* field = dataSet.FindField(column.name)) line.*column.member = field->AsString();
  }
  for (const LineNumberColumn& column : kLineNumberColumns) {
    const data::TField* field = dataSet.FindField(column.name);
    // A null number keeps the member's default of 0 rather than being converted.
    if (field != nullptr && !field->IsNull()) line.*column.member = field->AsFloat();
  }
  if (const data::TField* flag = dataSet.FindField("fg_bill"); flag != nullptr && !flag->IsNull())
    line.fg_bill = static_cast<int>(flag->AsInteger());
  return line;
}

void SetLineAmounts(TradeLine& line, bool withVat, VatMode mode) {
  // Quantity, unit price, discount and tax rate must be set before this call; only price, tax and
  // total are overwritten.
  const LineAmounts amounts =
      ComputeLineAmounts(line.pro_qty, line.unit_price, line.discount, withVat, mode, line.tax_rate);
  line.price = amounts.price;
  line.tax = amounts.tax;
  line.total = amounts.total;
}

std::string WarrantyEndDate(const std::string& startDate, const std::string& warrantyTerm) {
  return warrantyTerm.empty() ? std::string() : ExpiryDateFromTerm(startDate, warrantyTerm);
}

void PrepareLineInsert(ado::TADOQuery& query, const std::string& table, const TradeLine& line) {
  query.Close();
  query.SQL().Clear();
  // The loop puts a comma before each name, so inv_no starts both lists and the two stay in the
  // same order.
  std::string columns = "inv_no";
  std::string values = ":pinv_no";
  for (const std::string& name : LineColumnNames()) {
    columns += "," + name;
    values += ",:p" + name;
  }
  query.SQL().Add(" insert into " + table + " ");
  query.SQL().Add(" (" + columns + ") ");
  query.SQL().Add(" values (" + values + ") ");
  query.ParamByName("pinv_no").SetAsString(line.inv_no);
  BindLine(query, line);
}

void PrepareLineUpdate(ado::TADOQuery& query, const std::string& table, const TradeLine& line) {
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(" update " + table + " set ");
  // Only the first assignment goes without a comma: " of_no = :pof_no, inv_date = :pinv_date" and
  // so on.
  std::string assignments;
  for (const std::string& name : LineColumnNames())
    assignments += (assignments.empty() ? " " : ", ") + name + " = :p" + name;
  query.SQL().Add(assignments);
  query.SQL().Add(" where auto = :pauto ");
  BindLine(query, line);
  query.ParamByName("pauto").SetAsInteger(line.auto_);
}

}  // namespace trade
