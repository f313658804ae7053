/*
 * Fills the query with the market rows whose usrname and passwd both equal the given values and
 * leaves it open for reading.
 */
#include "trade/user_queries.h"

#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"

namespace trade {

void OpenUser(ado::TADOQuery& query, const std::string& user, const std::string& password) {
  SetStatement(query, {" select * from market ", " where usrname = :puser ", " and passwd = :ppass "});
  query.ParamByName("puser").SetAsString(user);
  query.ParamByName("ppass").SetAsString(password);
  query.Open();
}

}  // namespace trade
