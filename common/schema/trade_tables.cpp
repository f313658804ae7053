// Trade documents (sales, purchases) and the service jobs whose parts count in
// the stock balances. A trade document is one header row and its line rows;
// every header table shares one column set, every line table another.

#include "common/schema/table_areas.h"

namespace schema {

namespace {

using enum ColumnType;

// The header is found by inv_no, and it is the key of every header table, so
// that no number is ever saved twice, whatever wrote it (the windows number
// under the lock of the counter row, trade/trade_numbering.h).
//
// p_bill is the billing group "0" + yy + mm + kind digit + party code: up to
// sixteen characters with a ten-character party code, so it gets sixteen
// rather than the eleven the windows declare, which would refuse the save.
// ref_order takes the hundred characters the credit-note entry accepts.
std::vector<Column> HeaderColumns() {
  return {
      {"inv_no", Text, 11},     {"of_no", Text, 3},       {"ret_no", Text, 11},
      {"ref_bill", Text, 11},   {"p_bill", Text, 16},     {"inv_type", Text, 1},
      {"inv_date", Text, 10},   {"inv_time", Text, 11},   {"warn_date", Text, 10},
      {"ret_date", Text, 10},   {"cust_no", Text, 10},    {"cust_name", Text, 100},
      {"sale_no", Text, 13},    {"sale_name", Text, 50},  {"ref_order", Text, 100},
      {"tax_rate", Float},      {"total", Float},         {"discount", Float},
      {"tax", Float},           {"sum_total", Float},     {"due_date", Text, 10},
      {"get_bill", Text, 10},   {"fg_bill", SmallInt},    {"get_money", Text, 10},
      {"fg_money", SmallInt},   {"money_ok", Text, 10},   {"fg_ok", SmallInt},
      {"cust_cre", Text, 6},    {"cust_disc", Float},     {"earn", Float},
      {"fp", Text, 1},          {"fg_end", Text, 1},      {"fg_bye", Text, 1},
      {"cust_card", Text, 13},  {"cust_birth", Text, 10}, {"id_code1", Text, 20},
      {"id_code2", Text, 20},   {"id_code3", Text, 20},   {"id_code4", Text, 20},
  };
}

// Lines are listed and changed by their auto key.
std::vector<Column> LineColumns() {
  return {
      {"auto", AutoKey},        {"inv_no", Text, 11},     {"of_no", Text, 3},
      {"inv_date", Text, 10},   {"inv_time", Text, 11},   {"cust_no", Text, 10},
      {"pro_no", Text, 15},     {"pro_name", Text, 50},   {"pro_mix", Text, 5},
      {"attrib", Text, 40},     {"attrib2", Text, 40},    {"pro_qty", Float},
      {"pro_unit", Text, 10},   {"unit_price", Float},    {"earn", Float},
      {"warn_date", Text, 10},  {"exp_date", Text, 10},   {"discount", Float},
      {"v_status", Text, 1},    {"price", Float},         {"s_price", Float},
      {"fg_bill", SmallInt},    {"p_bill", Text, 11},     {"tax_rate", Float},
      {"tax", Float},           {"total", Float},         {"cut_stock", Text, 1},
      {"stk_post", Float},      {"inv_ref", Text, 11},    {"pro_sale", Float},
      {"pro_result", Float},    {"old_total", Float},     {"pro_pict", Text, 100},
  };
}

// Service jobs and the parts they used; no window writes them.
Table Service() {
  return {"service",
          {
              {"serv_no", Text, 11},
              {"cust_name", Text, 50},
              {"process", Integer},
              {"fini_date", Text, 10},
              {"total", Float},
              {"serv_date", Text, 10},
              {"due_date", Text, 10},
              {"cust_no", Text, 10},
              {"fg_ok", SmallInt},
          },
          {}};
}

Table Service1() {
  return {"service1",
          {
              {"serv_no", Text, 11},
              {"serv_time", Text, 11},
              {"spr_no", Text, 15},
              {"attrib", Text, 40},
              {"qty", Float},
              {"stk_post", Float},
              {"descrip", Text, 100},
              {"u_name", Text, 10},
              {"sum", Float},
          },
          {}};
}

}  // namespace

std::vector<Table> TradeTables() {
  return {
      {"invoice", HeaderColumns(), "inv_no"},
      {"invoice1", LineColumns(), "auto", {"inv_no"}},
      {"order0", HeaderColumns(), "inv_no"},
      {"order1", LineColumns(), "auto", {"inv_no"}},
      {"tmpord", HeaderColumns(), "inv_no"},
      {"tmpord1", LineColumns(), "auto", {"inv_no"}},
      {"quotation", HeaderColumns(), "inv_no"},
      {"quotation1", LineColumns(), "auto", {"inv_no"}},
      Service(),
      Service1(),
  };
}

}  // namespace schema
