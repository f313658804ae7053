/*
 * Reads customers and grades through a query the caller lends. The two openers leave it open for
 * the caller to read, while MemberQuotaOf runs several statements on it in turn, so whatever it
 * held before is lost.
 */
#include "rental/customer_queries.h"

#include "platform/ado/ado_query.h"
#include "rental/rent_new_statement.h"
#include "rental/rental_document_queries.h"
#include "rental/rental_records.h"

namespace rental {

void OpenCustomer(ado::TADOQuery& query, const std::string& code) {
  SetStatement(query, {" select * from Customer ", " where cust_no =:p_code "});
  query.ParamByName("p_code").SetAsString(code);
  query.Open();
}

void OpenGrades(ado::TADOQuery& query) {
  SetStatement(query, {"select * from  grade"});
  query.Open();
}

MemberQuota MemberQuotaOf(ado::TADOQuery& query, const std::string& customerCode, const std::string& productCode) {
  SetStatement(query, {" select cust_group from customer ", " where cust_no =:q_code "});
  query.ParamByName("q_code").SetAsString(customerCode);
  query.Open();
  const std::string grade = FieldText(query, "cust_group");
  SetStatement(query, {" select other_unit , disc_per from grade ", " where grade =:q_grade "});
  query.ParamByName("q_grade").SetAsString(grade);
  query.Open();
  MemberQuota quota;
  if (!query.IsEmpty()) {
    quota.unitsLeft = query.FieldByName("other_unit")->AsFloat();
    quota.discountPercent = query.FieldByName("disc_per")->AsFloat();
  }
  query.Close();
  // Goes below zero when the member holds more than the grade allows: 5 allowed and 7 out leave
  // -2. Without a grade row, 3 out leave -3.
  quota.unitsLeft -= UnitsOutWithCustomer(query, customerCode, productCode);
  return quota;
}

}  // namespace rental
