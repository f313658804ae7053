/*
 * Counts stock by running three or four sum queries in turn on the caller's query object and
 * taking the outgoing sums from the received one. Both public functions go through Balance and
 * differ only in whether a lot is given; TermSum builds each statement from its BalanceTerm.
 */
#include "common/stock_balance.h"

#include <optional>

#include "common/column_sum.h"
#include "platform/ado/ado_query.h"

namespace {

// One term of the balance: the statement that lists its quantities (the
// code as :mPro_No) and the condition on its stock flag, if any.
struct BalanceTerm {
  // The quantity must be the first selected column, because TermSum adds up column 0.
  const char* select;
  const char* stockFlag;
};

constexpr BalanceTerm kReceived{" select Pro_Qty from Order1 where pro_No = :mPro_No ", " and stk_post = 2.00 "};
constexpr BalanceTerm kSold{" select Pro_Qty from invoice1 where pro_No = :mPro_No ", " and stk_post = 1.00 "};
constexpr BalanceTerm kUsedInService{" select Qty from service1 where spr_no = :mPro_No ", ""};
constexpr BalanceTerm kOutOnRent{" select Qty from v_rent where V_Code = :mPro_No ", " and stk_post = 1.00 "};

double TermSum(ado::TADOQuery& query, const BalanceTerm& term, const std::string& productNo,
               const std::optional<std::string>& lot) {
  // The same query object serves every term, so it is closed and emptied before the next statement
  // is built.
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(term.select);
  if (lot) query.SQL().Add(" and attrib =:p_sn ");
  query.SQL().Add(term.stockFlag);
  query.ParamByName("mPro_No").SetAsString(productNo);
  // p_sn is in the statement only when a lot was given, so this test must match the one above. An
  // empty lot text still counts as a lot.
  if (lot) query.ParamByName("p_sn").SetAsString(*lot);
  query.Open();
  const double sum = ColumnSum(query, 0);
  query.Close();
  return sum;
}

double Balance(ado::TADOQuery& query, const std::string& productNo, const std::optional<std::string>& lot,
               ServiceUse serviceUse) {
  const double received = TermSum(query, kReceived, productNo, lot);
  const double sold = TermSum(query, kSold, productNo, lot);
  const double usedInService =
      serviceUse == ServiceUse::Subtracted ? TermSum(query, kUsedInService, productNo, lot) : 0;
  const double outOnRent = TermSum(query, kOutOnRent, productNo, lot);
  // Received 10, sold 3, service 1 and rent 2 give 4, or 5 with NotCounted. Nothing stops the
  // result from going below zero.
  return received - (sold + usedInService + outOnRent);
}

}  // namespace

double ProductStockBalance(ado::TADOQuery& query, const std::string& productNo, ServiceUse serviceUse) {
  return Balance(query, productNo, std::nullopt, serviceUse);
}

double LotStockBalance(ado::TADOQuery& query, const std::string& productNo, const std::string& lot,
                       ServiceUse serviceUse) {
  return Balance(query, productNo, lot, serviceUse);
}
