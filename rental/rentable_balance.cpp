/*
 * Computes a rentable quantity by running three or four sums in turn on the caller's query. Each
 * statement is bound to the same product code and lot, read to its end and closed before the next
 * one starts, so the query must not be serving anything else meanwhile.
 */
#include "rental/rentable_balance.h"

#include <initializer_list>

#include "platform/ado/ado_query.h"
#include "platform/data/field.h"

namespace rental {

namespace {

// Adds up the first column over every row the statement returns. The sum is
// taken here rather than in SQL, so a NULL quantity simply counts as 0.
double SumOfRows(ado::TADOQuery& query, std::initializer_list<const char*> lines,
                 const std::string& productCode, const std::string& lot) {
  // Every statement passed in must contain both :mPro_No and :p_sn, as both are bound by name
  // below.
  query.Close();
  query.SQL().Clear();
  for (const char* line : lines) query.SQL().Add(line);
  query.ParamByName("mPro_No").SetAsString(productCode);
  query.ParamByName("p_sn").SetAsString(lot);
  query.Open();
  double sum = 0;
  // With no matching rows the loop does not run and the sum stays 0.
  for (query.First(); !query.Eof(); query.Next()) sum += query.Fields()[0]->AsFloat();
  query.Close();
  return sum;
}

}  // namespace

double RentableBalance(ado::TADOQuery& qStk_Post, const std::string& productCode,
                       const std::string& lot, ServiceUse serviceUse) {
  const double received = SumOfRows(qStk_Post,
                                    {" select Pro_Qty from Order1 ", " where pro_No = :mPro_No ",
                                     " and attrib =:p_sn ", " and stk_post = 2.00 "},
                                    productCode, lot);
  const double sold = SumOfRows(qStk_Post,
                                {" select Pro_Qty from invoice1 ", " where pro_No = :mPro_No ",
                                 " and attrib =:p_sn ", " and stk_post = 1.00 "},
                                productCode, lot);
  const double usedInService =
      serviceUse == ServiceUse::Subtracted
          ? SumOfRows(qStk_Post,
                      {" select Qty from service1 ", " where spr_no = :mPro_No ",
                       " and attrib =:p_sn "},
                      productCode, lot)
          : 0;
  const double outOnRent = SumOfRows(qStk_Post,
                                     {" select Qty from v_rent where V_Code = :mPro_No ",
                                      " and stk_post = 1.00 ", " and attrib =:p_sn "},
                                     productCode, lot);
  // Received 10, sold 3, used 1 and out 2 leaves 4. Nothing limits the result at zero, so it is
  // negative when the subtracted lines exceed those received.
  return received - sold - usedInService - outOnRent;
}

}  // namespace rental
