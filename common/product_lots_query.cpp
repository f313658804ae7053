/*
 * Loads one product's distinct lots into the caller's query, replacing whatever statement it held,
 * and leaves it open for reading.
 */
#include "common/product_lots_query.h"

#include "platform/ado/ado_query.h"

void OpenProductLots(ado::TADOQuery& query, const std::string& productNo) {
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(" select distinct(attrib) from order1 ");
  query.SQL().Add(" where pro_no = :ppro_no ");
  query.SQL().Add(" order by attrib ");
  query.ParamByName("ppro_no").SetAsString(productNo);
  query.Open();
}
