/*
 * Builds the SQL behind the billing windows, binds its values and runs it on the query passed in.
 * The list functions leave that query open on its result for the caller to read, while the status
 * update executes and checks its row count. Due dates are stored as text, so both the column and
 * the bound limits are rearranged to year, month, day before they are compared. The `substring`
 * flag must match the database, since it selects both the function name and the way strings are
 * joined.
 */
#include "trade/billing_queries.h"

#include <stdexcept>

#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"

namespace trade {

namespace {

// dd/mm/yyyy as yyyymmdd, which orders as the dates do.
std::string DateKey(const std::string& date) {
  // Text too short to be a full date, including an empty one, goes through unchanged, which also
  // keeps substr from throwing.
  if (date.size() < 10) return date;
  // "05/01/2567" becomes "25670105". Offsets count from 0 here but from 1 in the SQL below, and
  // both forms must yield the same key.
  return date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2);
}

// The due date of a header (its column `column`) as yyyymmdd, in the dialect.
std::string DueDateKey(const std::string& column, bool substring) {
  // The dialect with substring() joins strings with +, the other with ||.
  if (substring)
    return " substring(" + column + ",7,4)+ substring(" + column + ",4,2)+ substring(" + column + ",1,2) ";
  return " substr(" + column + ",7,4) || substr(" + column + ",4,2) || substr(" + column + ",1,2) ";
}

std::string Part(const char* text, int from, int length, bool substring) {
  return std::string(substring ? " substring(" : " substr(") + text + "," + std::to_string(from) + "," +
         std::to_string(length) + ") ";
}

}  // namespace

void OpenSalesBillingGroups(ado::TADOQuery& query, const DueRange& due, int status, const std::string& digit,
                            bool substring) {
  // The inner select repeats the due range and status of the outer one, so a total covers the same
  // documents as its group. The outer select does not test fg_bill, so a group whose documents are
  // all billed is still listed, with a total of 0. A null fg_bill counts as not billed.
  SetStatement(query, {"select distinct(p_Bill), cust_no, cust_name, ",
                       // The total of a group leaves out the documents already billed.
                       " (select coalesce(sum(n.sum_total), 0) from invoice n where n.p_bill = invoice.p_bill and " +
                           DueDateKey("n.Due_Date", substring) +
                           " between :mBegin2 and :mEnd2 and coalesce(n.fg_bill, 0) <> 1 and n.fg_ok = :mFg_Ok2)"
                           " as msum_sum_total ",
                       " FROM Invoice ", " Where " + DueDateKey("Due_Date", substring) + " between :mBegin and :mEnd ",
                       " and fg_ok = :mFg_Ok ", " and" + Part("p_bill", 6, 1, substring) + "= :pdigit ",
                       " group by p_Bill,cust_no,cust_name ", " order by Cust_Name "});
  // The inner select has its own parameter names ending in 2, so each value is bound twice.
  for (const char* suffix : {"", "2"}) {
    query.ParamByName(std::string("mBegin") + suffix).SetAsString(DateKey(due.from));
    query.ParamByName(std::string("mEnd") + suffix).SetAsString(DateKey(due.to));
    query.ParamByName(std::string("mFg_Ok") + suffix).SetAsInteger(status);
  }
  query.ParamByName("pdigit").SetAsString(digit);
  query.Open();
}

void OpenUnbilledSalesOfGroup(ado::TADOQuery& query, const std::string& group, int status, const DueRange& due,
                              bool substring) {
  // Uses the same conditions as the group total, so the listed documents add up to msum_sum_total
  // when called with the same range and status.
  SetStatement(query, {" select * from invoice where P_Bill = :pp_bill ", " And coalesce(Fg_Bill, 0) <> 1 ",
                       " and fg_ok = :mFg_Ok ",
                       " and " + DueDateKey("Due_Date", substring) + " between :mBegin and :mEnd ",
                       " order by inv_no "});
  query.ParamByName("pp_bill").SetAsString(group);
  query.ParamByName("mFg_Ok").SetAsInteger(status);
  query.ParamByName("mBegin").SetAsString(DateKey(due.from));
  query.ParamByName("mEnd").SetAsString(DateKey(due.to));
  query.Open();
}

void OpenPurchaseBillingGroups(ado::TADOQuery& query, const std::string& period, const std::string& digit,
                               int status, bool substring) {
  // Characters 2 to 5 of p_bill hold the year and month, compared with a period such as "6701";
  // character 6 is the kind digit tested below.
  const std::string periodKey = substring ? " substring(p_bill,2,2)+ substring(p_bill,4,2) "
                                          : " substr(p_bill,2,2)|| substr(p_bill,4,2) ";
  SetStatement(query, {" select p_bill, cust_no , cust_name from order0 ",
                       " where (" + periodKey + ") between :pfrom and :pto ",
                       " and " + Part("p_bill", 6, 1, substring) + " = :pdigit ", " and fg_ok = :pfg_ok ",
                       " group by p_bill,cust_no,cust_name ", " order by p_bill "});
  // One due month: both ends of the range are that month.
  query.ParamByName("pfrom").SetAsString(period);
  query.ParamByName("pto").SetAsString(period);
  query.ParamByName("pdigit").SetAsString(digit);
  query.ParamByName("pfg_ok").SetAsInteger(status);
  query.Open();
}

void OpenPurchaseTotalsOfGroup(ado::TADOQuery& query, const std::string& group, int status) {
  // Returns one row per document and leaves the adding up to the caller. fg_bill is not tested, so
  // billed purchases are included.
  SetStatement(query, {" select sum_total from order0 ", " where p_bill = :pp_bill ", " and fg_ok = :pfg_ok "});
  query.ParamByName("pp_bill").SetAsString(group);
  query.ParamByName("pfg_ok").SetAsInteger(status);
  query.Open();
}

void OpenUnbilledPurchasesOfGroup(ado::TADOQuery& query, const std::string& group, int status) {
  SetStatement(query, {"select * from Order0  where P_Bill = :pp_bill and fg_ok = :pfg_ok And coalesce(Fg_Bill, 0) <> 1 "
                       "order by inv_no "});
  query.ParamByName("pp_bill").SetAsString(group);
  query.ParamByName("pfg_ok").SetAsInteger(status);
  query.Open();
}

void SetPaymentStatus(ado::TADOQuery& query, const std::string& headerTable, const std::string& number, int status) {
  // A table name cannot be bound as a parameter, so headerTable becomes part of the statement and
  // must be a name fixed in code.
  SetStatement(query, {" update " + headerTable + " ", " set ", " fg_ok=:pfg_ok ", " where inv_no =:pinv_no "});
  query.ParamByName("pfg_ok").SetAsInteger(status);
  query.ParamByName("pinv_no").SetAsString(number);
  // Any count other than one raises, but only after the update has run.
  if (query.ExecSQL() != 1) throw std::runtime_error("document " + number + " not found");
}

}  // namespace trade
