#include "trade/product_queries.h"

#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"
#include "trade/product_list.h"

namespace trade {

void OpenProductList(ado::TADOQuery& query, int choice) {
  SetStatement(query, {" select pro_no, pro_name, pro_group from product ", kProductOrders[choice]});
  query.Open();
}

void OpenProductByCode(ado::TADOQuery& query, const std::string& productNo) {
  SetStatement(query, {" Select * from Product ", " where Pro_No = :ppro_no "});
  query.ParamByName("ppro_no").SetAsString(productNo);
  query.Open();
}

void SetProductDefaultLot(ado::TADOQuery& query, const std::string& productNo, const std::string& lot) {
  SetStatement(query, {" update product ", " set ", " lot_default=:plot_default ", " where pro_no =:ppro_no "});
  query.ParamByName("plot_default").SetAsString(lot);
  query.ParamByName("ppro_no").SetAsString(productNo);
  query.ExecSQL();
}

}  // namespace trade
