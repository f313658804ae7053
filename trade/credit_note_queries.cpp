/*
 * Writes a credit note's line to invoice1 and opens the list of sale lines that can be credited.
 * The insert and the update use the same parameter names for the columns they share, so one
 * function binds these for both, while the values that belong to one statement are bound in its
 * branch. The caller lends the query: writing replaces its statement, and opening the list leaves
 * it open for the caller to read.
 */
#include "trade/credit_note_queries.h"

#include <utility>

#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"
#include "trade/trade_line.h"

namespace trade {

namespace {

// Binds the 25 parameters that the insert and the update have in common. The statement must be set
// first, and a column added to both statements needs its entry here.
void BindCreditNoteLine(ado::TADOQuery& query, const TradeLine& line, const CreditedValues& credited) {
  // The pairs point at the caller's strings instead of copying them, which holds because they are
  // used up before this function returns.
  const std::pair<const char*, const std::string*> texts[] = {
      {"pinv_ref", &credited.inv_ref}, {"pcust_no", &line.cust_no},     {"ppro_no", &line.pro_no},
      {"ppro_name", &line.pro_name},   {"pattrib", &line.attrib},       {"pattrib2", &line.attrib2},
      {"ppro_unit", &line.pro_unit},   {"pwarn_date", &line.warn_date}, {"pv_status", &line.v_status},
      {"pp_bill", &line.p_bill},       {"pcut_stock", &line.cut_stock}};
  for (const auto& [name, value] : texts) query.ParamByName(name).SetAsString(*value);
  // Quantities and amounts go in as the line holds them, with no change of sign here. The column
  // pro_result is written as 0 by the update too, whatever the stored row had.
  const std::pair<const char*, double> numbers[] = {
      {"ppro_qty", line.pro_qty},   {"ppro_sale", credited.pro_sale}, {"ppro_result", 0.0},
      {"punit_price", line.unit_price}, {"pearn", line.earn},         {"pdiscount", line.discount},
      {"pprice", line.price},       {"ps_price", line.s_price},       {"ptax_rate", line.tax_rate},
      {"ptax", line.tax},           {"pold_total", credited.old_total}, {"ptotal", line.total},
      {"pstk_post", line.stk_post}};
  for (const auto& [name, value] : numbers) query.ParamByName(name).SetAsFloat(value);
  query.ParamByName("pfg_bill").SetAsInteger(line.fg_bill);
}

}  // namespace

void WriteCreditNoteLine(ado::TADOQuery& query, const TradeLine& line, const CreditedValues& credited, bool adding) {
  if (adding) {
    SetStatement(
        query,
        {" insert into invoice1 ",
         " (inv_no,of_no,inv_date,inv_time,inv_ref,cust_no,pro_no,pro_name,attrib,attrib2,pro_qty,pro_sale,"
         "pro_result,pro_unit,unit_price,earn,warn_date,discount,v_status,price,s_price,fg_bill,p_bill,tax_rate,"
         "tax,old_total,total,cut_stock,stk_post) ",
         " values ",
         " (:pinv_no,:pof_no,:pinv_date,:pinv_time,:pinv_ref,:pcust_no,:ppro_no,:ppro_name,:pattrib,:pattrib2,"
         ":ppro_qty,:ppro_sale,:ppro_result,:ppro_unit,:punit_price,:pearn,:pwarn_date,:pdiscount,:pv_status,"
         ":pprice,:ps_price,:pfg_bill,:pp_bill,:ptax_rate,:ptax,:pold_total,:ptotal,:pcut_stock,:pstk_post) "});
    // Number, office, date and time are bound only for a new line. The update has no such columns,
    // so changing a line cannot move it to another document or date.
    query.ParamByName("pinv_no").SetAsString(line.inv_no);
    query.ParamByName("pof_no").SetAsString(line.of_no);
    query.ParamByName("pinv_date").SetAsString(line.inv_date);
    query.ParamByName("pinv_time").SetAsString(line.inv_time);
  } else {
    SetStatement(
        query,
        {" update invoice1 ", " set ",
         " inv_ref=:pinv_ref,cust_no=:pcust_no,pro_no=:ppro_no,pro_name=:ppro_name,attrib=:pattrib,"
         "attrib2=:pattrib2,pro_qty=:ppro_qty,pro_sale=:ppro_sale,pro_result=:ppro_result,pro_unit=:ppro_unit,"
         "unit_price=:punit_price,earn=:pearn,warn_date=:pwarn_date,discount=:pdiscount,v_status=:pv_status,"
         "price=:pprice,s_price=:ps_price,fg_bill=:pfg_bill,p_bill=:pp_bill,tax_rate=:ptax_rate,tax=:ptax,"
         "old_total=:pold_total,total=:ptotal,cut_stock=:pcut_stock,stk_post=:pstk_post ",
         " where auto =:pauto "});
    query.ParamByName("pauto").SetAsInteger(line.auto_);
  }
  // Comes after both branches because each has set its own statement by now.
  BindCreditNoteLine(query, line, credited);
  query.ExecSQL();
}

// Joins lines to their headers, so a document without lines does not appear. The digit test counts
// places from 1: a number such as AB01200007 has "2" at the fifth place and is listed, AB01100007
// is not.
void OpenCreditableLines(ado::TADOQuery& query, const std::optional<std::string>& number, bool substring) {
  SetStatement(query,
               {" select  invoice.inv_no,invoice.inv_date,invoice1.pro_no,invoice1.pro_name,invoice1.attrib,"
                "invoice1.pro_qty,invoice1.pro_unit,invoice1.unit_price,invoice1.discount,invoice1.price,"
                "invoice1.pro_sale,invoice1.pro_result,invoice1.tax_rate,invoice1.cut_stock ",
                " from invoice1, invoice where invoice.inv_no = invoice1.inv_no ",
                substring ? " and substring(invoice.inv_no,5,1) = :pdigit"
                          : " and substr(invoice.inv_no,5,1) = :pdigit",
                number ? " and invoice.inv_no = :pinv_no " : "", " order by invoice.inv_no , invoice1.pro_no "});
  query.ParamByName("pdigit").SetAsString("2");
  // The parameter is in the statement only when a number was given, so it is bound under the same
  // condition.
  if (number) query.ParamByName("pinv_no").SetAsString(*number);
  query.Open();
}

}  // namespace trade
