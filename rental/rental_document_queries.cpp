/*
 * Builds the SQL that reads and writes rental lines and puts it into a TADOQuery that the caller
 * passes in. Functions named Select leave the statement bound but unopened, those named Open leave
 * the rows open for the caller, and those returning a value read their rows and close the query
 * again. The Prepare functions only set the text, so the caller binds the parameters and executes
 * it, while DeleteLine does all three itself. A query holds one statement at a time, so finish
 * with its rows before passing it to another function here.
 */
#include "rental/rental_document_queries.h"

#include <vector>

#include "platform/ado/ado_query.h"
#include "rental/rent_new_statement.h"

namespace rental {

namespace {

// The columns every lines table has, as a line insert writes them.
constexpr std::string_view kInsertColumns[] = {
    "V_BILL", "V_MEDIA", "R_BILL",   "S_BILL",   "REF_ORDER", "V_CODE",  "V_NAME",    "ATTRIB",    "ATTRIB2",
    "M_CODE", "M_NAME",  "D_BORROW", "D_LIMIT",  "RENT_D",    "R_PERIOD", "QTY",      "P_PER_U",   "PRICE",
    "M_DISPER", "M_DISBATH", "ADD_PER", "M_F_VAT", "TAX_RATE", "FINE_C", "FINE_R",    "FINE_BATH", "EARN",
    "TOTAL",  "TAX",     "GRAND_TOTAL", "STK_POST", "STK_RET", "F_END",  "F_OK"};

// What an edit of a line writes back.
constexpr std::string_view kEditedColumns[] = {
    "V_CODE", "V_NAME",  "ATTRIB", "ATTRIB2", "QTY",   "D_BORROW", "D_LIMIT",     "RENT_D", "R_PERIOD",
    "P_PER_U", "PRICE",  "M_DISPER", "EARN",  "TOTAL", "TAX",      "GRAND_TOTAL", "FINE_C", "FINE_BATH"};

// The parameter of a column in an insert: ":p" + the column, the lot and the
// reference named after the product.
std::string ValueParameter(std::string_view column) {
  // QTY becomes ":pQTY", but ATTRIB becomes ":pV_ATTRIB". PrepareContractUpdate spells the same
  // names out by hand, so a change to this rule has to be repeated there.
  if (column == "ATTRIB") return ":pV_ATTRIB";
  if (column == "ATTRIB2") return ":pV_ATTRIB2";
  return ":p" + std::string(column);
}

// Gives the clause with its own leading space, ready to be the last part of a statement. AsStored
// gives empty text, which leaves the order to the database.
const char* OrderClause(LineOrder order) {
  switch (order) {
    case LineOrder::AsStored:
      return "";
    case LineOrder::ByEntry:
      return " order by auto ";
    case LineOrder::LatestReturnFirst:
      return " order by d_return DESC  ";
  }
  // Reached only by a value outside the enumerators, which is then treated like AsStored.
  return "";
}

// Sets the text only. The placeholders it numbers are filled by SelectCustomerLines, so the two
// must count the statuses in the same way.
void AddCustomerLineStatement(ado::TADOQuery& query, const std::string& table,
                              std::initializer_list<std::string_view> statuses, LineOrder order) {
  std::string condition = " Where (m_code = :mEdit) ";
  if (statuses.size() > 0) {
    // A placeholder stands for one value, so each status gets its own, numbered from 0. Two
    // statuses give "f_end = :f_end0 or f_end = :f_end1".
    std::string anyStatus;
    for (std::size_t i = 0; i < statuses.size(); ++i)
      anyStatus += (i == 0 ? "" : " or ") + std::string("f_end = :f_end") + std::to_string(i);
    // The parentheses are needed because "and" binds tighter than "or" in SQL. Without them, lines
    // of other customers would match from the second status on.
    condition += " and (" + anyStatus + ") ";
  }
  SetStatement(query, {"select * from " + table, condition, OrderClause(order)});
}

}  // namespace

// ---- reading ----

void SelectDocumentLines(ado::TADOQuery& query, const std::string& table, const std::string& number) {
  // A table name cannot be a bound parameter, so it is joined into the text, while the document
  // number is bound.
  SetStatement(query, {"select * from " + table + " ", " Where v_bill =:p_post_inv_no ", " order by auto "});
  query.ParamByName("p_post_inv_no").SetAsString(number);
}

void OpenDocumentLines(ado::TADOQuery& query, const std::string& table, const std::string& number) {
  SelectDocumentLines(query, table, number);
  query.Open();
}

void SelectReturnLines(ado::TADOQuery& query, const std::string& returnNo) {
  SetStatement(query, {" select * from v_rent ", " Where r_bill =:p_r_bill ", " order by auto "});
  query.ParamByName("p_r_bill").SetAsString(returnNo);
}

void SelectCustomerLines(ado::TADOQuery& query, const std::string& table, const std::string& customerCode,
                         std::initializer_list<std::string_view> statuses, LineOrder order) {
  // The statement goes first because the parameters below are looked up by the names it
  // introduces.
  AddCustomerLineStatement(query, table, statuses, order);
  int index = 0;
  // Walks the statuses in the same order as the statement was built, so f_end0 takes the first
  // one. An empty list binds nothing here, and the statement then has no status condition either.
  for (std::string_view status : statuses)
    query.ParamByName("f_end" + std::to_string(index++)).SetAsString(std::string(status));
  query.ParamByName("mEdit").SetAsString(customerCode);
}

void OpenCustomerLines(ado::TADOQuery& query, const std::string& table, const std::string& customerCode,
                       std::initializer_list<std::string_view> statuses, LineOrder order) {
  SelectCustomerLines(query, table, customerCode, statuses, order);
  query.Open();
}

// Lines of any status count, returned ones included, because only the customer and product are
// compared.
bool CustomerHasProductLines(ado::TADOQuery& query, const std::string& table, const std::string& customerCode,
                             const std::string& productCode) {
  SetStatement(query, {" select m_code, v_code from " + table + " ", " where m_code =:pm_code and v_code =:pv_code "});
  query.ParamByName("pm_code").SetAsString(customerCode);
  query.ParamByName("pv_code").SetAsString(productCode);
  query.Open();
  // Taken before Close, since a closed query has no rows left to test.
  const bool found = !query.IsEmpty();
  query.Close();
  return found;
}

// Adds up the quantities row by row, so lines of 2 and 3 units give 5. The customer code and
// product code must both match, and no matching line gives 0.
double UnitsOutWithCustomer(ado::TADOQuery& query, const std::string& customerCode, const std::string& productCode) {
  SetStatement(query, {" select qty from v_rent where stk_post = 1 ", " and v_code =:qv_code ", " and m_code =:qm_code "});
  query.ParamByName("qv_code").SetAsString(productCode);
  query.ParamByName("qm_code").SetAsString(customerCode);
  query.Open();
  double units = 0;
  for (query.First(); !query.Eof(); query.Next()) units += query.FieldByName("qty")->AsFloat();
  query.Close();
  return units;
}

// Sums the deposits over every line of the voucher whatever its status, so returned lines count
// too. A number without lines gives 0.
double VoucherDeposits(ado::TADOQuery& query, const std::string& rentNo) {
  SetStatement(query, {" select earn from v_rent ", " Where v_bill =:p_v_bill "});
  query.ParamByName("p_v_bill").SetAsString(rentNo);
  query.Open();
  double deposits = 0;
  for (query.First(); !query.Eof(); query.Next()) deposits += query.FieldByName("earn")->AsFloat();
  query.Close();
  return deposits;
}

// A voucher whose lines differ in status is listed as soon as one of them has this status.
void OpenVoucherNumbers(ado::TADOQuery& query, std::string_view status) {
  SetStatement(query, {" select distinct v_bill from v_rent ", " where f_end = :pf_end "});
  query.ParamByName("pf_end").SetAsString(std::string(status));
  query.Open();
}

// `order` is appended as it stands, so it must bring its own "order by" or be empty. Take a
// voucher with one rental date and three lines, two returned together and one still out: EveryLine
// gives three rows, Distinct two and OnePerVoucher one.
void OpenVoucherList(ado::TADOQuery& query, VoucherRows rows, const char* order) {
  switch (rows) {
    case VoucherRows::EveryLine:
      SetStatement(query, {" select v_bill , r_bill , d_borrow , d_return from v_rent ", order});
      break;
    case VoucherRows::Distinct:
      SetStatement(query, {" select distinct v_bill , r_bill , d_borrow , d_return from v_rent ", order});
      break;
    // Each aggregate is worked out on its own, so the row runs from the earliest rental date to
    // the latest return date, and these may come from different lines.
    case VoucherRows::OnePerVoucher:
      // The other columns are taken from the voucher's lines by aggregate, so
      // every database kind accepts the grouping.
      SetStatement(query, {" select v_bill, max(r_bill) as r_bill, min(d_borrow) as d_borrow, "
                           "max(d_return) as d_return from v_rent  group by v_bill ",
                           order});
      break;
  }
  query.Open();
}

void OpenQuotationList(ado::TADOQuery& query, bool byName) {
  SetStatement(query, {" select distinct(v_bill) , m_name , r_bill , d_borrow , d_return from tmp_rent ",
                       byName ? " order by m_name " : " order by v_bill "});
  query.Open();
}

// The name is not a grouping column, so it has to be aggregated. The alias keeps the field name
// m_name for readers of the list and for the sort by name.
void OpenBookingList(ado::TADOQuery& query, bool byName) {
  // One row per booking number, whatever its lines differ in.
  SetStatement(query, {" select v_bill , max(m_name) as m_name from tmp_book ", " group by v_bill ",
                       byName ? " order by m_name " : " order by v_bill "});
  query.Open();
}

namespace {

// Shared by both return views so that they deliver the same fields and one reader can work with
// either. The text already holds the "from" part, and its trailing space separates it from the
// condition that follows.
constexpr const char* kReturnViewColumns =
    "select v_bill, r_bill, d_borrow, d_limit, d_return, v_code, v_name, attrib, attrib2, "
    "qty, stk_ret, fine_r, fine_c, fine_bath, auto, f_end, f_ok from v_rent ";

}  // namespace

void OpenReturnVoucherView(ado::TADOQuery& query, const std::string& returnNo) {
  SetStatement(query, {kReturnViewColumns, " where r_bill =:p_post_ret_no ", " order by auto "});
  query.ParamByName("p_post_ret_no").SetAsString(returnNo);
  query.Open();
}

// Gives the same fields as OpenReturnVoucherView, but finds the line by its own key, so it needs
// no return number.
void OpenReturnedLineView(ado::TADOQuery& query, std::int64_t lineAuto) {
  SetStatement(query, {kReturnViewColumns, " where auto =:p_auto "});
  query.ParamByName("p_auto").SetAsInteger(lineAuto);
  query.Open();
}

// Two tests cover every overlap. Against a booking of days 8 to 11, the range 10 to 12 is found by
// the first because its begin lies inside. The range 5 to 20 has neither end inside and is found
// only by the second. "between" includes its limits, so a range beginning on day 11 overlaps as
// well.
bool BookingOverlaps(ado::TADOQuery& query, const std::string& productCode, const std::string& lot,
                     const std::string& begin, const std::string& end) {
  // Runs one complete check and closes the query, so the next condition can reuse it. The second
  // check runs only when the first finds nothing.
  const auto found = [&](const char* condition) {
    SetStatement(query, {" select v_code, attrib from tmp_book  ", " where v_code = :v_code ", " and attrib = :attrib ",
                         condition});
    // Both conditions name both ends of the range, so the same four parameters are bound each
    // time.
    query.ParamByName("v_code").SetAsString(productCode);
    query.ParamByName("attrib").SetAsString(lot);
    query.ParamByName("mpBegin").SetAsString(begin);
    query.ParamByName("mpEnd").SetAsString(end);
    query.Open();
    const bool any = !query.IsEmpty();
    query.Close();
    return any;
  };
  // Either end of the range lies within a booking, or the range encloses one.
  return found("  and  (:mpBegin between rd_borrow and rd_limit or :mpEnd between rd_borrow and rd_limit ) ") ||
         found("  and    (:mpBegin <= rd_borrow and :mpEnd >= rd_limit)  ");
}

// No `namePart` means no name condition at all. An empty one still adds the condition with the
// pattern "%%", which matches every name that is not null.
void OpenLinesByPaidFlag(ado::TADOQuery& query, std::string_view paidFlag, const std::optional<std::string>& namePart) {
  SetStatement(query, {" select auto, v_bill, m_code, m_name, v_code, v_name, attrib, d_borrow, d_limit, "
                       "d_return, f_end, f_ok, grand_total from v_rent ",
                       " where f_ok = :pf_ok "});
  // Added before the "order by" line because the statement is read in the order its lines are
  // added.
  if (namePart) query.SQL().Add(" and m_name like :pm_name ");
  query.SQL().Add(" order by v_bill ");
  query.ParamByName("pf_ok").SetAsString(std::string(paidFlag));
  // Bound only when the condition was added, since otherwise the statement has no such parameter.
  // The percent signs let the part stand anywhere in the name, so "ann" finds "Joanna".
  if (namePart) query.ParamByName("pm_name").SetAsString("%" + *namePart + "%");
  query.Open();
}

// ---- writing ----

void PrepareLineInsert(ado::TADOQuery& query, const std::string& table,
                       std::initializer_list<std::string_view> extraColumns) {
  std::string columns;
  std::string values;
  // Extends both lists in one call, so the nth value always belongs to the nth column. After two
  // calls they read "V_BILL,V_MEDIA" and ":pV_BILL,:pV_MEDIA".
  const auto add = [&](std::string_view column) {
    columns += (columns.empty() ? "" : ",") + std::string(column);
    values += (values.empty() ? "" : ",") + ValueParameter(column);
  };
  for (std::string_view column : kInsertColumns) add(column);
  // `extraColumns` must not repeat a column of kInsertColumns, because an insert that names a
  // column twice is rejected.
  for (std::string_view column : extraColumns) add(column);
  SetStatement(query, {" insert into " + table + " ", " (" + columns + ") ", " values ", " (" + values + ") "});
}

// Columns outside kEditedColumns, such as V_BILL, M_CODE, F_END and STK_POST, keep their stored
// values unless `extraColumns` names them.
void PrepareEditedLineUpdate(ado::TADOQuery& query, const std::string& table,
                             std::initializer_list<std::string_view> extraColumns) {
  std::string assignments;
  const auto add = [&](std::string_view column) {
    assignments += (assignments.empty() ? " " : ", ") + std::string(column) + "=" + ValueParameter(column);
  };
  for (std::string_view column : kEditedColumns) add(column);
  for (std::string_view column : extraColumns) add(column);
  // The caller must bind p_AUTO as well as the values, because it alone limits the update to one
  // line.
  SetStatement(query, {" update " + table + " ", " set ", assignments, " where AUTO =:p_AUTO "});
}

// V_BILL is not among the columns set, so the line stays in its document. Every other column must
// be given a value, including those the user did not change.
void PrepareContractUpdate(ado::TADOQuery& query) {
  SetStatement(query,
               {" update contract set ", " V_MEDIA=:pV_MEDIA,R_BILL=:pR_BILL,S_BILL=:pS_BILL,REF_ORDER=:pREF_ORDER, ",
                " V_CODE=:pV_CODE,V_NAME=:pV_NAME,ATTRIB=:pV_ATTRIB,ATTRIB2=:pV_ATTRIB2,M_CODE=:pM_CODE,M_NAME=:pM_NAME,"
                "D_BORROW=:pD_BORROW,D_LIMIT=:pD_LIMIT,RENT_D=:pRENT_D,R_PERIOD=:pR_PERIOD, ",
                " QTY=:pQTY,P_PER_U=:pP_PER_U,PRICE=:pPRICE,M_DISPER=:pM_DISPER,M_DISBATH=:pM_DISBATH,ADD_PER=:pADD_PER, ",
                " M_F_VAT=:pM_F_VAT,TAX_RATE=:pTAX_RATE,FINE_C=:pFINE_C,FINE_R=:pFINE_R,FINE_BATH=:pFINE_BATH,EARN=:pEARN, ",
                " TOTAL=:pTOTAL,TAX=:pTAX,GRAND_TOTAL=:pGRAND_TOTAL, ",
                " STK_POST=:pSTK_POST,STK_RET=:pSTK_RET,F_END=:pF_END,F_OK=:pF_OK, ",
                " M_DRIVER=:pM_DRIVER,M_HOTEL=:pM_HOTEL,M_ADD1=:pM_ADD1,M_ADD2=:pM_ADD2,M_ADD4=:pM_ADD4, ",
                " M_ZIP=:pM_ZIP,M_TEL=:pM_TEL ", " where AUTO =:p_AUTO "});
}

// When the line is no longer out, the update matches no row and raises no error. The caller can
// tell this only from the number of rows affected.
void PrepareReturnUpdate(ado::TADOQuery& query) {
  SetStatement(
      query,
      {" update v_rent ", " set ", " R_BILL=:pR_BILL, ",
       " D_LIMIT=:pD_LIMIT,D_RETURN=:pD_RETURN,T_RETURN=:pT_RETURN,FINE_C=:pFINE_C, ",
       " FINE_R=:pFINE_R,FINE_BATH=:pFINE_BATH,RETURN_MEMO=:pRETURN_MEMO,F_END=:pF_END,F_OK=:PF_OK,STK_POST=:pSTK_POST ",
       " where AUTO =:p_AUTO ",
       // Only a line still out is returned: another counter may have
       // returned it since the list was read.
       " and F_END =:p_out "});
}

// The two forms take different parameters: pFINE_C exists only when restoring, and pF_OK only
// otherwise. Neither form touches D_LIMIT, T_RETURN or RETURN_MEMO, so those keep what the return
// wrote.
void PrepareReturnUndo(ado::TADOQuery& query, bool restore) {
  if (restore) {
    SetStatement(query, {" update v_rent ", " set ", " R_BILL=:pR_BILL, ", " D_RETURN=:pD_RETURN,FINE_C=:pFINE_C, ",
                         " FINE_R=:pFINE_R,FINE_BATH=:pFINE_BATH,F_END=:pF_END,STK_POST=:pSTK_POST ",
                         " where AUTO =:p_AUTO "});
  } else {
    SetStatement(query, {" update v_rent ", " set ", " R_BILL=:pR_BILL,D_RETURN=:pD_RETURN,FINE_R=:pFINE_R, ",
                         " FINE_BATH=:pFINE_BATH,F_END=:pF_END,F_OK=:pF_OK,STK_POST=:pSTK_POST  ",
                         " where AUTO =:p_AUTO "});
  }
}

void PreparePaidFlagUpdate(ado::TADOQuery& query) {
  SetStatement(query, {" update v_rent ", " set ", " F_OK=:PF_OK ", " where AUTO =:p_AUTO "});
}

// Runs at once, with no further step by the caller. A line that is already gone matches no row and
// is not an error.
void DeleteLine(ado::TADOQuery& query, const std::string& table, std::int64_t lineAuto) {
  SetStatement(query, {" delete from " + table + " ", " where AUTO =:p_AUTO "});
  query.ParamByName("p_AUTO").SetAsInteger(lineAuto);
  query.ExecSQL();
}

}  // namespace rental
