// Products, their usage texts, and the three party registers.

#include "common/schema/table_areas.h"

namespace schema {

namespace {

using enum ColumnType;

// Every column a product query of the system declares, the ones no code
// writes included, so that each of those queries opens.
Table Product() {
  return {"product",
          {
              // Identity and description.
              {"pro_no", Text, 15},      {"pro_name", Text, 50},    {"pro_unit", Text, 10},
              {"pro_group", Text, 5},    {"pro_brand", Text, 40},   {"pro_type", Text, 100},
              {"pro_search", Text, 100}, {"pro_function", Text, 40}, {"how_no", Text, 5},
              {"warn_term", Text, 10},   {"cut_stock", Text, 1},    {"lot_default", Text, 20},
              {"tax_rate", Float},       {"f_vat", Text, 1},
              // Prices, rent, deposits, fines, reorder point.
              {"pro_bprice", Float},     {"pro_sprice", Float},     {"pro_sp2", Float},
              {"pro_sp3", Float},        {"pro_sp4", Float},        {"pro_sp5", Float},
              {"scale1", Float},         {"scale2", Float},         {"scale3", Float},
              {"scale4", Float},         {"scale5", Float},         {"r_day_p1", Float},
              {"r_day_p2", Float},       {"r_day_p3", Float},       {"r_day_p4", Float},
              {"r_day_p5", Float},       {"r_month_p1", Float},     {"r_month_p2", Float},
              {"r_month_p3", Float},     {"r_month_p4", Float},     {"r_month_p5", Float},
              {"pro_rprice", Float},     {"earn", Float},           {"earn2", Float},
              {"fine_c", Float},         {"fine_c2", Float},        {"fine", Float},
              {"pro_rorder", Float},
              // Opening stock and mixed-goods selling.
              {"pro_total", Float},      {"pro_mix", Text, 5},      {"price1_mix", Float},
              {"price2_mix", Float},     {"price3_mix", Float},     {"price4_mix", Float},
              {"price5_mix", Float},     {"scale1_mix", Float},     {"scale2_mix", Float},
              {"scale3_mix", Float},     {"scale4_mix", Float},     {"scale5_mix", Float},
              // Declared by the windows' queries; no code writes them.
              {"attrib", Text, 20},      {"pro_pack", Text, 15},    {"last_buy", Text, 10},
              {"last_sale", Text, 10},   {"inven_no", Text, 2},     {"inv_no", Text, 11},
              {"fp", Text, 1},           {"rent_d", Float},         {"book", Float},
              {"book2", Float},
          },
          "pro_no"};
}

// Medicine usage texts, written outside the system.
Table How() {
  return {"how",
          {
              {"how_no", Text, 5},
              {"how_type", Text, 20},
              {"how_to1", Text, 100},
              {"how_to2", Text, 100},
              {"how_to3", Text, 100},
              {"how_to4", Text, 100},
          },
          "how_no"};
}

// Customers and suppliers share one layout. The order is the one in which the
// renter register exports the table.
std::vector<Column> PartyColumns() {
  return {
      {"cust_no", Text, 10},        {"cust_head", Text, 6},       {"cust_name", Text, 100},
      {"cust_sex", Text, 1},        {"cust_flag", Text, 1},       {"cust_birth", Text, 10},
      {"cust_card", Text, 13},      {"cust_approve", Text, 10},   {"cust_expire", Text, 10},
      {"mem_approve", Text, 10},    {"mem_expire", Text, 10},     {"cust_attn", Text, 50},
      {"cust_add1", Text, 80},      {"cust_add2", Text, 80},      {"cust_add3", Text, 80},
      {"cust_add4", Text, 80},      {"cust_add5", Text, 1},       {"cust_zip", Text, 5},
      {"cust_tel", Text, 25},       {"cust_fax", Text, 25},       {"cust_email", Text, 100},
      {"cust_country", Text, 40},   {"cust_tour", Text, 40},      {"cust_hotel", Text, 80},
      {"cust_passport", Text, 20},  {"cust_credit_card", Text, 20}, {"cust_group", Text, 1},
      {"cust_cre", Text, 6},        {"cust_disc", Float},         {"cust_favorite", Memo},
  };
}

Table Customer() { return {"customer", PartyColumns(), "cust_no"}; }

Table Supply() { return {"supply", PartyColumns(), "cust_no"}; }

// Sales staff; a login user's staff number is a sale_no.
Table Sale() {
  return {"sale",
          {
              {"sale_no", Text, 10},
              {"sale_name", Text, 80},
              {"sale_add1", Text, 80},
              {"sale_add2", Text, 80},
              {"sale_add3", Text, 80},
              {"sale_add4", Text, 80},
              {"sale_zip", Text, 5},
              {"sale_tel", Text, 25},
              {"div_no", Text, 3},
              {"salary", Float},
              {"sale_com", Float},
          },
          "sale_no"};
}

}  // namespace

std::vector<Table> PartyAndProductTables() {
  return {Product(), How(), Customer(), Supply(), Sale()};
}

}  // namespace schema
