#pragma once
// The parties of the trade documents: customers (`Customer`) and suppliers
// (`Supply`), which share their columns, and the staff (`sale`) who write
// the documents. They read the business database (ado::TADOQuery) and the
// local order file (ldb::TLDBQuery) alike. Every value is bound as a
// parameter; only the table name is part of the text.

#include <string>

#include "trade/mobile_fields.h"

namespace trade {

// Opens the party of `partyTable` whose code is `code`; empty when there is none.
template <class Query>
void OpenPartyByCode(Query& query, const std::string& partyTable, const std::string& code) {
  SetStatement(query, {" Select * from " + partyTable + " ", " where Cust_No = :pcust_no "});
  query.ParamByName("pcust_no").SetAsString(code);
  query.Open();
}

// Opens the parties of `partyTable` whose code is `text` (`byCode`) or
// whose name is like `text`.
template <class Query>
void OpenPartiesMatching(Query& query, const std::string& partyTable, bool byCode, const std::string& text) {
  SetStatement(query, {" Select * from " + partyTable + " ",
                       byCode ? " where Cust_No = :ptext " : " where Cust_Name like :ptext "});
  query.ParamByName("ptext").SetAsString(text);
  query.Open();
}

// Opens the code and name of every party of `partyTable`, by name.
template <class Query>
void OpenPartyList(Query& query, const std::string& partyTable) {
  SetStatement(query, {" select cust_no, cust_name from " + partyTable + " ", " order by cust_name "});
  query.Open();
}

// Opens the code and name of every staff member, by name with `byName`.
template <class Query>
void OpenStaffList(Query& query, bool byName) {
  SetStatement(query, {"select  sale_no , sale_name from sale", byName ? " order by sale_name" : ""});
  query.Open();
}

}  // namespace trade
