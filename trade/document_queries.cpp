#include "trade/document_queries.h"

#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"

namespace trade {

void OpenDocumentHeader(ado::TADOQuery& query, const std::string& headerTable, const std::string& number) {
  SetStatement(query, {" select * from " + headerTable, " where inv_no = :pinv_no "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
}

void OpenDocumentLines(ado::TADOQuery& query, const std::string& lineTable, const std::string& number) {
  SetStatement(query, {" select * from " + lineTable, " where inv_no = :pinv_no ", " order by auto "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.Open();
}

void DeleteDocumentHeader(ado::TADOQuery& query, const std::string& headerTable, const std::string& number) {
  SetStatement(query, {" delete from " + headerTable + " where inv_no = :pinv_no "});
  query.ParamByName("pinv_no").SetAsString(number);
  query.ExecSQL();
}

void DeleteDocumentLine(ado::TADOQuery& query, const std::string& lineTable, std::int64_t key) {
  SetStatement(query, {" delete from " + lineTable, " where auto = :pauto "});
  query.ParamByName("pauto").SetAsInteger(key);
  query.ExecSQL();
}

void OpenProductLots(ado::TADOQuery& query, const std::string& productNo) {
  SetStatement(query, {" select  distinct(attrib)  from  order1 ", " where pro_no =:qpro_no ", " order by attrib "});
  query.ParamByName("qpro_no").SetAsString(productNo);
  query.Open();
}

void OpenEarlierPrices(ado::TADOQuery& query, const std::string& lineTable, const std::string& productNo,
                       const std::string& partyNo) {
  SetStatement(query, {" select distinct(unit_price) as unit_price from " + lineTable, " where pro_no = :ppro_no ",
                       " and cust_no = :pcust_no "});
  query.ParamByName("ppro_no").SetAsString(productNo);
  query.ParamByName("pcust_no").SetAsString(partyNo);
  query.Open();
}

}  // namespace trade
