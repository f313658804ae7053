/*
 * Each function sets its statement on the query the caller hands in, binds the values by name and
 * runs it. Those that open rows leave them open for the caller to read, while the check of the
 * received mark closes its own result. That check only reports: the update tests the mark again,
 * so an answer that has gone stale in between is still caught.
 */
#include "trade/order_file_queries.h"

#include <stdexcept>

#include "dbengine/components/ldb_query.h"
#include "trade/mobile_fields.h"

namespace trade {

void OpenLocalOfficeSettings(ldb::TLDBQuery& query, const std::string& officeNo) {
  SetStatement(query, {" select * from keldasys ", " where of_no =:pof_no "});
  query.ParamByName("pof_no").SetAsString(officeNo);
  query.Open();
}

void OpenLocalOrders(ldb::TLDBQuery& query, const std::string& head, const std::string& orderColumn) {
  // Exactly five characters of the number are compared, so `head` has to be five long: "TORD5"
  // finds "TORD5001", "TORD" does not. The column name is joined into the text because SQL cannot
  // take it as a parameter.
  SetStatement(query, {" select inv_no, inv_date, cust_name from tmpord ",
                       " where substring(Inv_No from 1 for 5) =:phead ", " order by " + orderColumn + " "});
  query.ParamByName("phead").SetAsString(head);
  query.Open();
}

void OpenLocalOrder(ldb::TLDBQuery& query, const std::string& number) {
  SetStatement(query, {" select * from tmpord ", " where inv_no =:p_inv_no "});
  query.ParamByName("p_inv_no").SetAsString(number);
  query.Open();
}

void OpenLocalOrderLines(ldb::TLDBQuery& query, const std::string& number) {
  SetStatement(query, {" select * from tmpord1 ", " where inv_no =:m_inv_no ", " order by inv_no "});
  query.ParamByName("m_inv_no").SetAsString(number);
  query.Open();
}

bool LocalOrderMarkedReceived(ldb::TLDBQuery& query, const std::string& number) {
  SetStatement(query, {" select fg_end from tmpord ", " where inv_no =:pinv_no "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
  // A missing order gives false, just like an order without the mark.
  const bool marked = !query.IsEmpty() && FieldText(query, "fg_end") == kOrderReceived;
  query.Close();
  return marked;
}

void MarkLocalOrderReceived(ldb::TLDBQuery& query, const std::string& number) {
  // The null test is needed because null <> '1' is not true in SQL: an order whose mark was never
  // set would be passed over.
  SetStatement(query, {" update tmpord ", " set fg_end =:pfg_end ",
                       " where inv_no =:pinv_no and (fg_end is null or fg_end <>:pfg_end) "});
  query.ParamByName("pfg_end").SetAsString(kOrderReceived);
  query.ParamByName("pinv_no").SetAsString(number);
  query.ExecSQL();
  // An order gone from the file meanwhile must not pass for a received one,
  // nor may an order another station has just marked be received twice.
  if (query.RowsAffected() != 1) throw std::runtime_error("order " + number + " not found unreceived");
}

}  // namespace trade
