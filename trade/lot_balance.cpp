/*
 * Nets up to four sums for one product and lot, fetched one after another on the caller's query.
 * With 100 received, 30 sold, 10 rented and 5 serviced the balance is 55, or 60 when lessServiced
 * is false.
 */
#include "trade/lot_balance.h"

#include <initializer_list>

#include "trade/mobile_fields.h"

namespace trade {

double LotBalance(ado::TADOQuery& query, const std::string& productNo, const std::string& lot, bool lessServiced) {
  // Every statement passed in must contain both mPro_No and p_sn, since both are bound each time.
  // The query is closed after reading so that the next statement can be set.
  const auto sum = [&](std::initializer_list<std::string> statement) {
    SetStatement(query, statement);
    query.ParamByName("mPro_No").SetAsString(productNo);
    query.ParamByName("p_sn").SetAsString(lot);
    query.Open();
    const double total = FieldNumber(query, "qty");
    query.Close();
    return total;
  };
  const double received = sum({" select sum(Pro_Qty) as qty from Order1 ", " where pro_No = :mPro_No ",
                               " and attrib =:p_sn ", " and stk_post = 2.00 "});
  const double sold = sum({" select sum(Pro_Qty) as qty from invoice1 ", " where pro_No = :mPro_No ",
                           " and attrib =:p_sn ", " and stk_post = 1.00 "});
  const double rented = sum(
      {" select sum(Qty) as qty from v_rent where V_Code = :mPro_No ", " and stk_post = 1.00 ", " and attrib =:p_sn "});
  const double serviced =
      lessServiced
          ? sum({" select sum(Qty) as qty from service1 ", " where spr_no = :mPro_No ", " and attrib =:p_sn "})
          : 0.0;
  // Not clamped at zero: more going out than was received gives a negative balance.
  return received - (rented + (sold + serviced));
}

}  // namespace trade
