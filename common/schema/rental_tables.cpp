// The rental line layout: rentals, rental quotations, bookings and contracts.
// A document has no header row; its header data repeats in each of its lines.

#include "common/schema/table_areas.h"

namespace schema {

namespace {

using enum ColumnType;

// The columns every rental line table carries. Contracts keep their date in
// eleven characters (ten used).
std::vector<Column> RentalLineColumns(int dateSize) {
  return {
      {"auto", AutoKey},          {"v_bill", Text, 11},       {"v_date", Text, dateSize},
      {"v_time", Text, 8},        {"v_media", Text, 1},       {"r_bill", Text, 11},
      {"f_bill", Text, 11},       {"s_bill", Text, 11},       {"v_code", Text, 13},
      {"v_name", Text, 80},       {"v_type", Text, 50},       {"m_code", Text, 13},
      {"m_name", Text, 80},       {"m_driver", Text, 80},     {"rent_d", Float},
      {"qty", Float},             {"rate", Text, 1},          {"p_per_u", Float},
      {"price", Float},           {"m_disper", Float},        {"m_disbath", Float},
      {"add_per", Float},         {"m_f_vat", Text, 1},       {"tax_rate", Float},
      {"total", Float},           {"tax", Float},             {"grand_total", Float},
      {"fine_c", Float},          {"fine_r", Float},          {"fine_bath", Float},
      {"earn", Float},            {"stk_post", Float},        {"stk_ret", Float},
      {"f_end", Text, 1},         {"f_ok", Text, 1},          {"pay_type", Text, 1},
      {"credit_card", Text, 20},  {"passport", Text, 20},     {"lic_no", Text, 20},
      {"national", Text, 40},     {"country", Text, 40},      {"m_hotel", Text, 80},
      {"m_room_no", Text, 20},    {"m_tel", Text, 20},        {"m_fax", Text, 20},
      {"m_mobile", Text, 20},     {"m_add1", Text, 40},       {"m_add2", Text, 40},
      {"m_add4", Text, 40},       {"m_zip", Text, 5},         {"agent", Text, 40},
      {"magazine", Text, 40},     {"prev_cust", Text, 40},    {"mile_begin", Text, 20},
      {"mile_return", Text, 20},  {"fuel_begin", Float},      {"fuel_return", Float},
      {"rent_memo", Memo},        {"attrib", Text, 20},       {"cut_stock", Text, 1},
      {"attrib2", Text, 20},      {"ref_order", Text, 20},    {"d_borrow", Text, 10},
      {"d_limit", Text, 10},      {"d_return", Text, 10},     {"r_period", Text, 1},
      {"return_memo", Text, 50},  {"t_borrow", Text, 8},      {"t_return", Text, 8},
  };
}

constexpr int kDateSize = 10;
constexpr int kContractDateSize = 11;

// Bookings also keep their start and end dates year first ("yyyy/mm/dd"), so
// that the overlap check can compare them as text.
std::vector<Column> BookingColumns() {
  std::vector<Column> columns = RentalLineColumns(kDateSize);
  columns.push_back({"rd_borrow", Text, 10});
  columns.push_back({"rd_limit", Text, 10});
  return columns;
}

}  // namespace

std::vector<Table> RentalTables() {
  return {
      {"v_rent", RentalLineColumns(kDateSize), "auto"},
      {"tmp_rent", RentalLineColumns(kDateSize), "auto"},
      {"tmp_book", BookingColumns(), "auto"},
      {"contract", RentalLineColumns(kContractDateSize), "auto"},
  };
}

}  // namespace schema
