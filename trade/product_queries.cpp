/*
 * Runs the product and price-level statements on a query the caller passes in. Each function sets
 * the statement first, then binds its parameters if it has any, then opens or executes. The
 * functions keep no state, and an opened query is left open for the caller to read.
 */
#include "trade/product_queries.h"

#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"
#include "trade/product_list.h"

namespace trade {

// The choice indexes the order table unchecked, so it must be 0, 1 or 2.
void OpenProductList(ado::TADOQuery& query, int choice) {
  SetStatement(query, {" select pro_no, pro_name, pro_group from product ", kProductOrders[choice]});
  query.Open();
}

void OpenProductByCode(ado::TADOQuery& query, const std::string& productNo) {
  SetStatement(query, {" Select * from Product ", " where Pro_No = :ppro_no "});
  query.ParamByName("ppro_no").SetAsString(productNo);
  query.Open();
}

// A column name cannot be bound as a parameter, so it comes from the fixed list, while the
// searched value is bound. The three conditions share one parameter name, which lets a single
// binding serve them all. The match is exact, and the choice must be 0 to 2.
void OpenProductBy(ado::TADOQuery& query, int choice, const std::string& value) {
  static const char* const kWhere[] = {" where Pro_No = :m_Pro_No ", " where Pro_Name = :m_Pro_No ",
                                       " where Pro_Group = :m_Pro_No "};
  SetStatement(query, {" Select * from Product ", kWhere[choice]});
  query.ParamByName("m_Pro_No").SetAsString(value);
  query.Open();
}

void OpenProductMixPrices(ado::TADOQuery& query, const std::string& productNo) {
  SetStatement(query, {" select price1_mix,price2_mix,price3_mix from product ", " where pro_no =:p_pro_no "});
  query.ParamByName("p_pro_no").SetAsString(productNo);
  query.Open();
}

void OpenProductLevelPrices(ado::TADOQuery& query, const std::string& productNo) {
  // ProductLevelPrices and LevelThresholds read these columns by name, so the lists must change
  // together.
  SetStatement(query, {" select pro_no,pro_sprice,pro_sp2,pro_sp3,pro_sp4,pro_sp5, ",
                       " scale1,scale2,scale3,scale4,scale5 from product ", " where pro_no =:p_pro_no "});
  query.ParamByName("p_pro_no").SetAsString(productNo);
  query.Open();
}

void OpenPriceLevels(ado::TADOQuery& query) {
  SetStatement(query, {"select * from scale"});
  query.Open();
}

void OpenMixGroupLevels(ado::TADOQuery& query, const std::string& mixGroup) {
  SetStatement(query, {" select * from scale_mix ", " where pro_mix =:p_pro_mix "});
  query.ParamByName("p_pro_mix").SetAsString(mixGroup);
  query.Open();
}

void SetProductDefaultLot(ado::TADOQuery& query, const std::string& productNo, const std::string& lot) {
  SetStatement(query, {" update product ", " set ", " lot_default=:plot_default ", " where pro_no =:ppro_no "});
  query.ParamByName("plot_default").SetAsString(lot);
  query.ParamByName("ppro_no").SetAsString(productNo);
  // An update returns no rows, hence ExecSQL and not Open; an unknown product number changes
  // nothing and raises no error here.
  query.ExecSQL();
}

}  // namespace trade
