// Settings tables, the login users and the small reference registers.

#include "common/schema/table_areas.h"

namespace schema {

namespace {

using enum ColumnType;

// Office settings, one row per office; the saves address the row by of_id,
// the rental settings by of_no.
Table Keldasys() {
  // The key `of_id` is a plain integer, not an auto-increment one, so whoever inserts an office
  // must supply it; the installation row uses 1. The names here must match those in Office() apart
  // from case, or InsertRow raises std::logic_error. Number heads such as "CRDN" fill their four
  // characters exactly. Most switches are one character of text, but `print_copy` is an integer
  // and `pack` has room for twenty characters. The `line` switches skip from 6 to 9, unlike those
  // of `rent_sys`.
  return {"keldasys",
          {
              {"of_id", Integer},       {"of_default", Text, 1},  {"of_no", Text, 3},
              {"of_name", Text, 80},    {"of_branch", Text, 80},  {"of_add1", Text, 80},
              {"of_add2", Text, 80},    {"of_add3", Text, 80},    {"of_add4", Text, 80},
              {"of_zip", Text, 5},      {"of_add5", Text, 1},     {"of_phead", Text, 1},
              {"of_state", Text, 1},    {"of_taxid", Text, 13},   {"of_tel", Text, 25},
              {"of_fax", Text, 25},     {"of_email", Text, 50},   {"of_version", Text, 10},
              {"prefix0", Text, 4},     {"prefix1", Text, 4},     {"prefix2", Text, 4},
              {"prefix3", Text, 4},     {"prefix4", Text, 4},     {"prefix5", Text, 4},
              {"prefix6", Text, 4},     {"prefix7", Text, 4},     {"prefix8", Text, 4},
              {"prefix9", Text, 4},     {"line1", Text, 1},       {"line2", Text, 1},
              {"line3", Text, 1},       {"line4", Text, 1},       {"line5", Text, 1},
              {"line6", Text, 1},       {"line9", Text, 1},       {"view1", Text, 1},
              {"view2", Text, 1},       {"view3", Text, 1},       {"view4", Text, 1},
              {"head1", Text, 80},      {"head2", Text, 80},      {"head3", Text, 80},
              {"head4", Text, 80},      {"foot1", Text, 80},      {"foot2", Text, 80},
              {"foot3", Text, 80},      {"foot4", Text, 80},      {"prn_top", Float},
              {"prn_left", Float},      {"prn_c_top", Float},     {"prn_c_left", Float},
              {"prn_preview", Text, 1}, {"prn_logo", Text, 1},    {"com_port", Text, 1},
              {"skin_business", Text, 1}, {"skin_service", Text, 1}, {"skin_rent", Text, 1},
              {"have_vat", Text, 1},    {"type_vat", Text, 1},    {"app_path", Text, 100},
              {"pack", Text, 20},       {"pos_chk_stk", Text, 1}, {"pos_print", Text, 1},
              {"hide_date", Text, 1},   {"os", Text, 1},          {"langque", Text, 1},
              {"fg_stock", Text, 1},    {"cheque_top", Float},    {"cheque_left", Float},
              {"print_copy", Integer},  {"pos_confirm", Text, 1}, {"ctrl_stk", Text, 1},
              {"touch", Text, 1},       {"auto_mix", Text, 1},    {"pos_pass", Text, 1},
              {"auto_pilot", Text, 1},
          },
          "of_id"};
}

// Repair settings, one row.
Table Servsys() {
  // As in `keldasys`, the caller supplies `of_id`, and the installation row gives 1. The column is
  // spelt `catagory` here and in RepairSettings(); the two spellings must change together, because
  // the lookup forgives only differences of case.
  return {"servsys",
          {
              {"of_id", Integer},
              {"of_no", Text, 3},
              {"prefix1", Text, 4},
              {"prefix2", Text, 4},
              {"catagory", Text, 1},
              {"f_per1", Text, 1},
          },
          "of_id"};
}

// Rental settings, one row per office.
Table RentSys() {
  // The key is the three-character office number, as wide as `of_no` in `keldasys`, so "000" can
  // name the same office in both tables; there is no `of_id` here. The installation row chooses
  // only `prefix1` and `prefix2` ("RENT" and "RETN"), which leaves `prefix3` to `prefix10` as
  // empty text. `of_name` takes 100 characters here but 80 in `keldasys`, so a name meant for both
  // must keep to 80.
  return {"rent_sys",
          {
              {"of_no", Text, 3},      {"of_name", Text, 100},  {"of_code", Text, 10},
              {"busi_name", Text, 10}, {"of_add1", Text, 80},   {"of_add2", Text, 80},
              {"of_add3", Text, 80},   {"of_add4", Text, 80},   {"of_zip", Text, 5},
              {"of_add5", Text, 1},    {"of_phead", Text, 1},   {"of_state", Text, 1},
              {"of_taxid", Text, 13},  {"of_tel", Text, 25},    {"of_fax", Text, 25},
              {"of_email", Text, 50},  {"business", Text, 1},   {"prefix1", Text, 4},
              {"prefix2", Text, 4},    {"prefix3", Text, 4},    {"prefix4", Text, 4},
              {"prefix5", Text, 4},    {"prefix6", Text, 4},    {"prefix7", Text, 4},
              {"prefix8", Text, 4},    {"prefix9", Text, 4},    {"prefix10", Text, 4},
              {"line1", Text, 1},      {"line2", Text, 1},      {"line3", Text, 1},
              {"line4", Text, 1},      {"line5", Text, 1},      {"line6", Text, 1},
              {"line7", Text, 1},      {"line8", Text, 1},      {"line9", Text, 1},
              {"line10", Text, 1},     {"head1", Text, 80},     {"head2", Text, 80},
              {"head3", Text, 80},     {"head4", Text, 80},     {"foot1", Text, 80},
              {"foot2", Text, 80},     {"foot3", Text, 80},     {"foot4", Text, 80},
              {"foot5", Text, 80},     {"view1", Text, 1},      {"view2", Text, 1},
              {"view3", Text, 1},      {"view4", Text, 1},      {"cd_no", Text, 10},
              {"prn_top", Float},      {"prn_left", Float},     {"com_port", Text, 1},
              {"cash_drawer", Text, 1}, {"skin_rent", Text, 1}, {"paper_sale", Text, 1},
          },
          "of_no"};
}

// Login users and their thirty right flags. The login counts administrators
// with "where type_user = 1", an unquoted number that PostgreSQL will not
// compare with text; a small integer answers that and the quoted '1' the user
// saves write alike, and reads back as the text "1".
Table Market() {
  // The key is the staff number, so one staff member has at most one login; nothing here makes
  // `usrname` unique. `per_no` holds five characters, exactly filled by "00001", while `sale_no`
  // holds ten. A new right needs its column here and its name in the list of AdministratorLogin():
  // without the name the administrator starts with 0 for it, and without the column the insertion
  // raises.
  return {"market",
          {
              {"per_no", Text, 5},    {"name", Text, 40},     {"usrname", Text, 16},
              {"passwd", Text, 16},   {"type_user", SmallInt}, {"position", Text, 40},
              {"ac1", Integer},       {"ac2", Integer},       {"ac3", Integer},
              {"ac4", Integer},       {"ac5", Integer},       {"ac6", Integer},
              {"ac7", Integer},       {"ac8", Integer},       {"ac9", Integer},
              {"ac10", Integer},      {"ac11", Integer},      {"ac12", Integer},
              {"ac13", Integer},      {"ac14", Integer},      {"ac15", Integer},
              {"ac16", Integer},      {"ac17", Integer},      {"ac18", Integer},
              {"ac19", Integer},      {"ac20", Integer},      {"ac21", Integer},
              {"ac22", Integer},      {"ac23", Integer},      {"ac24", Integer},
              {"ac25", Integer},      {"ac26", Integer},      {"ac27", Integer},
              {"ac28", Integer},      {"ac29", Integer},      {"ac30", Integer},
          },
          "per_no"};
}

// Last number issued per trade series, one row.
Table Que() {
  // The installation row sets only `que_id` to 1, so the ten series columns start as empty text,
  // not null. They are eleven characters wide, like the bill numbers of the rental lines; a
  // four-character head leaves seven for the rest.
  return {"que",
          {
              {"que_id", SmallInt},
              {"que_inv_n", Text, 11},
              {"que_inv_v", Text, 11},
              {"que_ord_n", Text, 11},
              {"que_ord_v", Text, 11},
              {"que_quo2_n", Text, 11},
              {"que_quo2_v", Text, 11},
              {"que_quo_n", Text, 11},
              {"que_quo_v", Text, 11},
              {"que_srv_n", Text, 11},
              {"que_srv_v", Text, 11},
          },
          "que_id"};
}

// Brand names; a name may be stored twice, so there is no key.
Table Brand() { return {"brand", {{"brand", Text, 45}}, {}}; }

// A register keyed by a number the database assigns. The two-character `type_no` is not the key,
// so the key does not stop two rows from sharing one. No installation row is written for it, so a
// new database starts with it empty.
Table TypeRent() {
  return {"type_rent",
          {
              {"type_auto", AutoKey},
              {"type_no", Text, 2},
              {"type_name", Text, 50},
          },
          "type_auto"};
}

// Member grades: the quota per product and the member discount. The other
// figures are carried for the window's list; "_borr" and "_pric" are
// shortened to ten characters on purpose.
Table Grade() {
  // Written out, "book_borrow", "other_borrow" and "other_price" would pass ten characters, while
  // `vdo_borrow` and `book_price` just fit. MemberGrade("A", 10) stores 10 in `other_unit` and 0
  // in `disc_per`; InsertRow fills the other 24 figures with 0.
  return {"grade",
          {
              {"grade", Text, 1},      {"vdo_borrow", Float},   {"vdo_unit", Float},
              {"vdo_price", Float},    {"vdo_earn", Float},     {"vdo_fine", Float},
              {"vcd_borrow", Float},   {"vcd_unit", Float},     {"vcd_price", Float},
              {"vcd_earn", Float},     {"vcd_fine", Float},     {"dvd_borrow", Float},
              {"dvd_unit", Float},     {"dvd_price", Float},    {"dvd_earn", Float},
              {"dvd_fine", Float},     {"book_borr", Float},    {"book_unit", Float},
              {"book_price", Float},   {"book_earn", Float},    {"book_fine", Float},
              {"other_borr", Float},   {"other_pric", Float},   {"other_earn", Float},
              {"other_fine", Float},   {"other_unit", Float},   {"disc_per", Float},
          },
          "grade"};
}

// The shop-wide thresholds of the five price levels, one row.
Table Scale() {
  // The database assigns `auto`, so the key itself does not hold the table to one row. The
  // installed row has 1, 6, 12, 24 and 48 in `scale1` to `scale5`; `scale6` to `scale8` get 0 and
  // `attrib` empty text.
  return {"scale",
          {
              {"auto", AutoKey},
              {"scale1", Float},
              {"scale2", Float},
              {"scale3", Float},
              {"scale4", Float},
              {"scale5", Float},
              {"scale6", Float},
              {"scale7", Float},
              {"scale8", Float},
              {"attrib", Text, 40},
          },
          "auto"};
}

// Price levels of mixed-goods groups.
Table ScaleMix() {
  // `pro_mix` is as wide as the column of that name in `product`, so a group code fits both. It is
  // not the key, so the key alone does not prevent two rows for one group. The table starts empty.
  return {"scale_mix",
          {
              {"auto", AutoKey},      {"pro_mix", Text, 5},   {"pro_qty1", Float},
              {"pro_qty2", Float},    {"pro_qty3", Float},    {"pro_qty4", Float},
              {"pro_qty5", Float},    {"pro_price1", Float},  {"pro_price2", Float},
              {"pro_price3", Float},  {"pro_price4", Float},  {"pro_price5", Float},
              {"attrib", Text, 40},
          },
          "auto"};
}

// Quick-sale buttons, one row per button.
Table DeclareProduct() {
  // `de_no` is text padded with zeros: button 7 has "007", shows "7" and uses the picture
  // "007.jpg". With the padding, "002" sorts before "010" as text, as the numbers do. The product
  // columns start as empty text.
  return {"declare_product",
          {
              {"de_no", Text, 3},
              {"de_show", Text, 3},
              {"de_pict", Text, 17},
              {"de_aliase", Text, 15},
              {"de_pro_no", Text, 13},
              {"de_pro_name", Text, 40},
          },
          "de_no"};
}

}  // namespace

// BusinessTables() puts these tables ahead of the other areas. Table names must differ across all
// areas, ignoring case, because BusinessTable() returns the first match.
std::vector<Table> SettingsTables() {
  // A table described above but left out of this list is not created, and an installation row for
  // it makes BusinessTable() raise std::out_of_range.
  return {Keldasys(), Servsys(), RentSys(), Market(), Que(),   Brand(),
          TypeRent(), Grade(),   Scale(),   ScaleMix(), DeclareProduct()};
}

}  // namespace schema
