/*
 * Opens party rows for a business database query, by exact code or by a match on the name. The
 * table name is joined into the statement, the searched value is bound, and the result stays open.
 */
#include "trade/party_queries.h"

#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"

namespace trade {

void OpenPartyByCode(ado::TADOQuery& query, const std::string& partyTable, const std::string& code) {
  SetStatement(query, {" Select * from " + partyTable + " ", " where Cust_No = :pcust_no "});
  query.ParamByName("pcust_no").SetAsString(code);
  query.Open();
}

// `text` reaches `like` unchanged, so a search by the beginning of a name needs its wildcard from
// the caller.
void OpenPartiesMatching(ado::TADOQuery& query, const std::string& partyTable, bool byCode, const std::string& text) {
  SetStatement(query, {" Select * from " + partyTable + " ",
                       byCode ? " where Cust_No = :ptext " : " where Cust_Name like :ptext "});
  query.ParamByName("ptext").SetAsString(text);
  query.Open();
}

}  // namespace trade
