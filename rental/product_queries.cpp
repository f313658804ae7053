/*
 * Answers product questions with parameterised statements run on a query the caller lends.
 * OpenProduct leaves that query open for the caller to read, while the other two copy out one
 * value and close it, so whatever the query held before is lost.
 */
#include "rental/product_queries.h"

#include "platform/ado/ado_query.h"
#include "rental/rent_new_statement.h"
#include "rental/rental_records.h"

namespace rental {

namespace {

constexpr const char* kStockKept = "1";

}  // namespace

void OpenProduct(ado::TADOQuery& query, const std::string& code) {
  SetStatement(query, {" select * from product", " where pro_no =:p_pro_no "});
  query.ParamByName("p_pro_no").SetAsString(code);
  query.Open();
}

bool ProductIsStockKept(ado::TADOQuery& query, const std::string& productCode) {
  if (productCode.empty()) return false;
  SetStatement(query, {" select cut_stock, lot_default, earn from product ", " where pro_no = :pro_no "});
  query.ParamByName("pro_no").SetAsString(productCode);
  query.Open();
  // The row is tested first, because an unknown product has no field to read.
  const bool stockKept = !query.IsEmpty() && query.FieldByName("cut_stock")->AsString() == kStockKept;
  query.Close();
  return stockKept;
}

std::optional<std::string> ReceivedLot(ado::TADOQuery& query, const std::string& productCode, const std::string& lot) {
  SetStatement(query, {" select pro_no,pro_name,attrib from order1 ", " where pro_no = :p_code "});
  // The condition and its parameter depend on the same test: a parameter can be set only when the
  // statement names it.
  if (!lot.empty()) query.SQL().Add(" and attrib = :p_lot ");
  query.ParamByName("p_code").SetAsString(productCode);
  if (!lot.empty()) query.ParamByName("p_lot").SetAsString(lot);
  query.Open();
  std::optional<std::string> received;
  if (!query.IsEmpty()) received = FieldText(query, "attrib");
  query.Close();
  return received;
}

}  // namespace rental
