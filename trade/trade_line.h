#pragma once
// TradeLine: one item line of a trade document, in the line table of its kind
// (invoice1, order1, tmpord1, quotation1). Lines belong to their header by
// inv_no and are listed and changed by their auto key.
//
// Members carry the column names. Texts start empty and numbers at 0.

#include <cstdint>
#include <string>

#include "common/trade_line_amounts.h"

namespace ado {
class TADOQuery;
}
namespace data {
class TDataSet;
}

namespace trade {

struct TradeLine {
  std::int64_t auto_ = 0;  // the auto key; 0 for a line not yet stored
  std::string inv_no, of_no, inv_date, inv_time, cust_no, pro_no, pro_name, pro_mix, attrib, attrib2;
  double pro_qty = 0;
  std::string pro_unit;
  double unit_price = 0, earn = 0;
  std::string warn_date, exp_date;
  double discount = 0;
  std::string v_status;
  double price = 0, s_price = 0;
  int fg_bill = 0;
  std::string p_bill;
  double tax_rate = 0, tax = 0, total = 0;
  std::string cut_stock;
  double stk_post = 0;
};

// The line at the dataset's current row; columns the dataset lacks stay empty.
TradeLine ReadTradeLine(const data::TDataSet& dataSet);

// The line's price, tax and total from its quantity, unit price, discount and
// tax rate (ComputeLineAmounts).
void SetLineAmounts(TradeLine& line, bool withVat, VatMode mode);

// The warranty end date of a line sold or received on `startDate` under the
// product's warranty term; a line without a term has none ("").
std::string WarrantyEndDate(const std::string& startDate, const std::string& warrantyTerm);

// Sets the query to insert the line into `table`, its values bound.
void PrepareLineInsert(ado::TADOQuery& query, const std::string& table, const TradeLine& line);
// Sets the query to rewrite the line with the line's auto key; inv_no stays.
void PrepareLineUpdate(ado::TADOQuery& query, const std::string& table, const TradeLine& line);

}  // namespace trade
