/*
 * Holds the fixed table that ties each numbered right flag to a caption and to what the flag
 * controls, and builds the name of the flag's column. An entry works either through pointers to
 * members of TMAIN, which need a main window object to give a menu item, or through the address of
 * a shared bool. The order of the entries is therefore part of the meaning of the stored flags.
 */
#include "shell/user_rights.h"

#include "common/globals.h"

namespace shell {

const std::array<UserRight, kRightCount>& UserRights() {
  using M = TMAIN;
  // Built at the first call and shared by reference afterwards. The two entries with an empty
  // caption hold the places of flags 13 and 27; without them each later right would move to
  // another column. The size is fixed, so a dropped entry still compiles and leaves the last
  // element with a null caption.
  static const std::array<UserRight, kRightCount> rights{{
      {"กำหนดเลขใบสำคัญ", {&M::mmCheck_Head}, nullptr},
      {"เลือกฐานข้อมูล", {&M::mmchoose_database}, nullptr},
      {"EXPORT ข้อมูลไป Host", {&M::mmexport, &M::mmsend_report, &M::mmview_report, &M::mmsetup_host}, nullptr},
      {"ลดขนาดข้อมูล", {&M::mmcut}, nullptr},
      {"ค้นหาสินค้า", {&M::mmsearch}, nullptr},
      {"ซื้อ / นำเข้า", {&M::mminstock}, nullptr},
      {"เช่า - คืน สินค้า", {&M::mmrent, &M::mminsert_rent}, nullptr},
      {"ขาย - จำหน่าย", {&M::mmoutstock}, nullptr},
      {"เพิ่มโดยกำหนดใบสำคํญเอง", {&M::mmrent_config}, nullptr},
      {"แก้ไข ซื้อ / นำเข้า", {}, &StockInEditAllowed},
      {"แก้ไข - คืน เช่า สินค้า", {}, &RentEditAllowed},
      {"แก้ไข ขาย - จำหน่าย", {}, &SaleEditAllowed},
      {"", {}, nullptr},
      {"ใบสั่งซื้อ เสนอราคา สัญญา",
       {&M::mmorder, &M::mmin_from_order, &M::mmbooking, &M::mmquotation, &M::mmtmp_rent,
        &M::mmcontract_rent},
       nullptr},
      {"ลดหนี้ - วางบิล  - ชำระเงิน",
       {&M::mmcredit_note, &M::mmpbill, &M::mmrbill, &M::mmpaid_from_credit, &M::mmunpaid_from_credit},
       nullptr},
      {"ทะเบียนสินค้า", {&M::mmref_product, &M::mmref_brand, &M::mmprint_barcode}, nullptr},
      {"ทะเบียนลูกค้า (Customer)", {&M::mmref_customer}, nullptr},
      {"ทะเบียนผู้ขาย  (Supplyer)", {&M::mmref_supply}, nullptr},
      {"ทะเบียนพนักงาน", {&M::mmref_sale}, nullptr},
      {"งาน / ระดับราคาสินค้า / เกรด / จำนวนเช่า", {&M::mmref_scale, &M::mmref_grade}, nullptr},
      {"รายงานอ้างอิง", {&M::mmrep_product, &M::mmrep_cust, &M::mmrep_supply, &M::mmrep_sale_person}, nullptr},
      {"ตั้งค่าการพิมพ์", {&M::mmref_print, &M::mmref_print_rent}, nullptr},
      {"สถานประกอบการ", {&M::mmref_office}, nullptr},
      {"ตั้งค่าระบบการทำงาน", {&M::mmref_sys}, nullptr},
      {"รายงานเช่า / สัญญา / จอง",
       {&M::mmrep_rent_cust, &M::mmrep_rent_income, &M::mmrep_pay, &M::mmrep_rent_all, &M::mmrep_earn,
        &M::mmrep_contract, &M::mmrep_booking, &M::mmrep_rent_rent, &M::mmrep_rent_live,
        &M::mmrep_rent_return, &M::mmrep_rent_return_after, &M::mmrep_rent_pop,
        &M::mmrep_rent_after_not_return, &M::mmrep_debit_note_rent},
       nullptr},
      {"รายงาน ซื้อ - ขาย", {&M::mmrep_buy, &M::mmrep_sale}, nullptr},
      {"", {}, nullptr},
      {"รายงานรายรับ รายจ่าย", {&M::mmrep_profit}, nullptr},
      {"รายงานวิเคราะห์",
       {&M::mmana_in_out, &M::mmrep_stockcard, &M::mmrep_ana_name, &M::mmrep_ana_cust, &M::mmrep_ana_group},
       nullptr},
      {"พิมพ์เช็ค", {&M::mmprint_cheque}, nullptr},
  }};
  return rights;
}

// Takes the flag number, not the array index: the entry at index 9 goes with RightColumn(10),
// "ac10".
std::string RightColumn(int number) { return "ac" + std::to_string(number); }

}  // namespace shell
