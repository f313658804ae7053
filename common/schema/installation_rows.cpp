#include "common/schema/installation_rows.h"

#include <string>

namespace schema {

namespace {

constexpr const char* kOfficeName = "ชื่อสถานประกอบการ";
constexpr const char* kAdministratorName = "ผู้ดูแลระบบ";

// The head office of a single shop. Switches hold the digit of their first
// choice except where noted; number heads are four characters, as the system
// settings window requires of the first four.
InstallationRow Office() {
  return {"keldasys",
          {
              {"of_id", 1},
              {"of_default", "1"},
              {"of_no", "000"},
              {"of_branch", "000"},
              {"of_name", kOfficeName},
              {"of_version", "5.0"},
              {"prefix0", "CRDN"},
              {"prefix1", "INVN"},
              {"prefix2", "INVV"},
              {"prefix3", "ORDN"},
              {"prefix4", "ORDV"},
              {"prefix5", "PORD"},
              {"prefix6", "PORD"},
              {"prefix7", "QUOT"},
              {"prefix8", "QUOT"},
              {"prefix9", "CRDV"},
              {"line1", "1"},  // blank paper: a new shop has no pre-printed forms
              {"line2", "0"},
              {"line3", "0"},
              {"line4", "0"},
              {"line5", "0"},
              {"line6", "0"},
              {"line9", "0"},
              {"view1", "0"},
              {"view2", "0"},
              {"view3", "0"},
              {"view4", "0"},
              {"prn_preview", "0"},
              {"prn_logo", "0"},
              {"com_port", "0"},
              {"skin_business", "0"},
              {"skin_service", "0"},
              {"skin_rent", "0"},
              {"have_vat", "0"},
              {"type_vat", "0"},
              {"pack", "1"},  // the stock card shows receipts, issues and balance with "1" only
              {"pos_chk_stk", "1"},  // counter sales check the stock
              {"pos_print", "0"},
              {"hide_date", "1"},  // dates shown on documents
              {"os", "0"},
              {"langque", "0"},
              {"fg_stock", "0"},
              {"print_copy", 1},
              {"pos_confirm", "0"},
              {"ctrl_stk", "0"},
              {"touch", "0"},
              {"auto_mix", "0"},
              {"pos_pass", "0"},
              {"auto_pilot", "0"},
          }};
}

InstallationRow RepairSettings() {
  return {"servsys",
          {
              {"of_id", 1},
              {"of_no", "000"},
              {"prefix1", "SRVN"},
              {"prefix2", "SRVV"},
              {"catagory", "0"},
              {"f_per1", "0"},
          }};
}

// The rental settings of office "000", whose switches agree with the office
// row's (print style, logo, sale voucher layout).
InstallationRow RentalSettings() {
  return {"rent_sys",
          {
              {"of_no", "000"},
              {"of_name", kOfficeName},
              {"business", "2"},  // goods other than discs and books
              {"prefix1", "RENT"},
              {"prefix2", "RETN"},
              {"line1", "1"},
              {"line2", "0"},
              {"line3", "0"},
              {"line4", "0"},
              {"line5", "0"},
              {"line6", "0"},
              {"line7", "0"},
              {"line8", "0"},
              {"line9", "0"},
              {"line10", "0"},
              {"head1", "ใบเช่าสินค้า"},
              {"head2", "ใบคืนสินค้า"},
              {"view1", "0"},
              {"view2", "0"},
              {"view3", "0"},
              {"view4", "0"},
              {"com_port", "0"},
              {"cash_drawer", "0"},
              {"skin_rent", "0"},
              {"paper_sale", "0"},
          }};
}

// The example levels of the price-level window's help text.
InstallationRow PriceLevels() {
  return {"scale",
          {
              {"scale1", 1.0},
              {"scale2", 6.0},
              {"scale3", 12.0},
              {"scale4", 24.0},
              {"scale5", 48.0},
          }};
}

// Units of one product a member may hold at once; no member discount.
InstallationRow MemberGrade(const char* letter, double quota) {
  return {"grade", {{"grade", letter}, {"other_unit", quota}, {"disc_per", 0.0}}};
}

// Button n ("001" to "020") shows picture "nnn.jpg" and starts empty ("ว่าง").
InstallationRow QuickSaleButton(int number) {
  std::string code = std::to_string(number);
  code.insert(0, 3 - code.size(), '0');
  return {"declare_product",
          {
              {"de_no", code},
              {"de_show", std::to_string(number)},
              {"de_pict", code + ".jpg"},
              {"de_aliase", "ว่าง"},
          }};
}

InstallationRow Counters() { return {"que", {{"que_id", 1}}}; }

InstallationRow AdministratorStaff() {
  return {"sale",
          {
              {"sale_no", std::string(kAdministratorStaffNo)},
              {"sale_name", kAdministratorName},
          }};
}

InstallationRow AdministratorLogin() {
  InstallationRow row{"market",
                      {
                          {"per_no", std::string(kAdministratorStaffNo)},
                          {"name", kAdministratorName},
                          {"usrname", std::string(kAdministratorUserName)},
                          {"passwd", std::string(kAdministratorPassword)},
                          {"type_user", 1},
                      }};
  static constexpr std::string_view kRights[] = {
      "ac1",  "ac2",  "ac3",  "ac4",  "ac5",  "ac6",  "ac7",  "ac8",  "ac9",  "ac10",
      "ac11", "ac12", "ac13", "ac14", "ac15", "ac16", "ac17", "ac18", "ac19", "ac20",
      "ac21", "ac22", "ac23", "ac24", "ac25", "ac26", "ac27", "ac28", "ac29", "ac30"};
  for (std::string_view right : kRights) row.values.emplace_back(right, 1);
  return row;
}

}  // namespace

const std::vector<InstallationRow>& InstallationRows() {
  static const std::vector<InstallationRow> rows = [] {
    std::vector<InstallationRow> all{Office(), RepairSettings(), RentalSettings(), PriceLevels()};
    all.push_back(MemberGrade("A", 10));
    all.push_back(MemberGrade("B", 8));
    all.push_back(MemberGrade("C", 6));
    all.push_back(MemberGrade("D", 4));
    all.push_back(MemberGrade("E", 2));
    for (int button = 1; button <= 20; ++button) all.push_back(QuickSaleButton(button));
    all.push_back(Counters());
    all.push_back(AdministratorStaff());
    all.push_back(AdministratorLogin());
    return all;
  }();
  return rows;
}

}  // namespace schema
