/*
 * Builds the main window: its menu tree, its toolbar and its database components, all prepared in
 * the constructor with no call there that opens a database. The control database and its query are
 * joined by a shared database name, the business query by a pointer to its connection. The
 * constructor stores FormCreate and FormClose as handlers, so the start-up work waits until the
 * window is created. The menu items are public members, and kFeatureItems lists those that
 * DisableMainMenu turns off in one pass. Other code reaches the window through MainWindow, which
 * may return null.
 */
#include "shell/main.h"

#include <array>

#include "platform/vcl/application.h"
#include "platform/vcl/form_builder.h"
#include "shell/control_database_files.h"

namespace {

constexpr vcl::TColor kFrameColor = 4210688;
constexpr const char* kCaption = "Kelda  VeltoRENT 5.02   โปรแกรมบริหารงาน เช่า - ยืม - ขาย";

// The items the start-up and the logout disable, in this order; a user
// reaches none of them (nor the items of the disabled submenus among them)
// until a login enables them again.
constexpr std::array<vcl::TMenuItem* TMAIN::*, 65> kFeatureItems{
    &TMAIN::mmCheck_Head,        &TMAIN::mmchoose_database,       &TMAIN::mmcut,
    &TMAIN::mmsearch,            &TMAIN::mminstock,               &TMAIN::mmoutstock,
    &TMAIN::mmorder,             &TMAIN::mmin_from_order,         &TMAIN::mmquotation,
    &TMAIN::mmcredit_note,       &TMAIN::mmpbill,                 &TMAIN::mmrbill,
    &TMAIN::mmrent,              &TMAIN::mmrent_config,           &TMAIN::mminsert_rent,
    &TMAIN::mmtmp_rent,          &TMAIN::mmcontract_rent,         &TMAIN::mmpaid_from_credit,
    &TMAIN::mmunpaid_from_credit, &TMAIN::mmbooking,              &TMAIN::mmref_product,
    &TMAIN::mmref_grade,         &TMAIN::mmref_brand,             &TMAIN::mmref_customer,
    &TMAIN::mmref_supply,        &TMAIN::mmref_sale,              &TMAIN::mmref_scale,
    &TMAIN::mmref_scale_mix,     &TMAIN::mmref_short,             &TMAIN::mmref_print,
    &TMAIN::mmref_print_rent,    &TMAIN::mmref_office,            &TMAIN::mmref_sys,
    &TMAIN::mmana_in_out,        &TMAIN::mmrep_product,           &TMAIN::mmrep_buy,
    &TMAIN::mmrep_sale,          &TMAIN::mmrep_cust,              &TMAIN::mmrep_supply,
    &TMAIN::mmrep_sale_person,   &TMAIN::mmrep_rent_cust,         &TMAIN::mmrep_rent_income,
    &TMAIN::mmrep_pay,           &TMAIN::mmrep_rent_all,          &TMAIN::mmrep_earn,
    &TMAIN::mmrep_contract,      &TMAIN::mmrep_booking,           &TMAIN::mmrep_debit_note_rent,
    &TMAIN::mmrep_rent_rent,     &TMAIN::mmrep_rent_live,         &TMAIN::mmrep_rent_return,
    &TMAIN::mmrep_rent_return_after, &TMAIN::mmrep_rent_pop,      &TMAIN::mmrep_rent_after_not_return,
    &TMAIN::mmrep_profit,        &TMAIN::mmrep_stockcard,         &TMAIN::mmrep_ana_name,
    &TMAIN::mmrep_ana_cust,      &TMAIN::mmrep_ana_group,         &TMAIN::mmprint_barcode,
    &TMAIN::mmprint_cheque,      &TMAIN::mmsend_report,           &TMAIN::mmview_report,
    &TMAIN::mmexporttocsv,       &TMAIN::mmsetup_host,
};

}  // namespace

// The order matters here: the component pointers have no initial value, so the menu must exist
// before ConnectMenuHandlers uses its items, and Database1 before Query_Of is tied to it.
TMAIN::TMAIN(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(kCaption);
  SetFormStyle(vcl::fsMDIForm);
  SetWindowState(vcl::wsMaximized);
  SetColor(kFrameColor);
  CreateMenu();
  CreateToolbar();
  Memo1 = Create<vcl::TMemo>(this, "Memo1");
  Memo1->SetVisible(false);
  Memo1->SetEnabled(false);
  LDBDatabase1 = Own<ldb::TLDBDatabase>();
  LDBDatabase1->SetDatabaseName(shell::kControlDatabaseName);
  LDBDatabase1->SetPassword(shell::kControlDatabasePassword);
  LDBDatabase1->SetExclusive(false);
  LDBDatabase1->SetMultiUser(false);
  LDBDatabase1->SetMaxConnections(100);
  LDBDatabase1->SetSessionName("Default");
  // The control database is the program's own, under the program's own
  // password: a file that refuses it is damaged or another's, and no clerk
  // knows a password for it. The start-up names the file instead of asking.
  LDBDatabase1->OnPassword = [](ldb::TLDBDatabase&, bool& continueOpen) { continueOpen = false; };
  LDBQuery1 = Own<ldb::TLDBQuery>();
  // The same name as on LDBDatabase1 above; the query finds its database by this name, so the two
  // must change together.
  LDBQuery1->SetDatabaseName(shell::kControlDatabaseName);
  LDBQuery1->SetReadOnly(true);
  Database1 = Own<ado::TADOConnection>();
  // Without a login prompt, the connection string has to carry whatever the server needs to let
  // the program in.
  Database1->SetLoginPrompt(false);
  Query_Of = Own<ado::TADOQuery>();
  Query_Of->SetConnection(Database1);
  ConnectMenuHandlers();
  // The handlers capture `this`, so they must not be called after the window is destroyed.
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

// A parent has to be created before its children, because its member pointer is passed to their
// calls. Items created under MainMenu1 form the menu bar; those created under another item form
// its submenu.
void TMAIN::CreateMenu() {
  MainMenu1 = Create<vcl::TMainMenu>("MainMenu1");
  SetMenu(MainMenu1);
  // The parent is a template parameter because it may be the menu itself or one of its items.
  auto item = [this](auto* parent, const char* name, const char* caption) {
    vcl::TMenuItem* created = Create<vcl::TMenuItem>(parent, name);
    created->SetCaption(caption);
    return created;
  };
  // A hidden item is still a real object with a valid pointer, so DisableMainMenu can treat it
  // like the others. Enabling it does not make it visible: the two states are separate, and a
  // login that enables items leaves it out of sight.
  auto hidden = [&](auto* parent, const char* name, const char* caption) {
    vcl::TMenuItem* created = item(parent, name, caption);
    created->SetVisible(false);
    return created;
  };

  mmbar_start = item(MainMenu1, "mmbar_start", "เริ่ม / เลิก");
  mmlogin1 = item(mmbar_start, "mmlogin1", "Login / Logout");
  mmCheck_Head = hidden(mmbar_start, "mmCheck_Head", "กำหนดเลขใบสำคัญ");
  mmchoose_database = hidden(mmbar_start, "mmchoose_database", "เลือกฐานข้อมูล");
  mmcut = item(mmbar_start, "mmcut", "ลดขนาดข้อมูล");
  // A heading for the help videos, made as an ordinary item; the entries it introduces are its
  // siblings, not its children.
  mmlabel_video = item(mmbar_start, "mmlabel_video", "--- Video Help ( .mp4 ) ---");
  N37 = item(mmbar_start, "N37", "ภาพรวมของโปรแกรม");
  CannotReadTHAI1 = item(mmbar_start, "CannotReadTHAI1", "Cannot Read THAI");
  Backup1 = item(mmbar_start, "Backup1", "การ Backup ข้อมูล");
  // By the VCL convention the ampersand makes the following letter the item's access key.
  EXIT1 = item(mmbar_start, "EXIT1", "เ&ลิกการทำงาน ( EXIT )");

  // The bar entry is not in kFeatureItems but its one child is, so the menu still opens while
  // mmsearch is disabled.
  mmbar_search = item(MainMenu1, "mmbar_search", "ค้นหา");
  mmsearch = item(mmbar_search, "mmsearch", "ค้นหาสินค้า");

  mmbar_goods_in = item(MainMenu1, "mmbar_goods_in", "นำเข้า");
  mminstock = item(mmbar_goods_in, "mminstock", "ซื้อ / รับสินค้าเข้า");
  mmin_from_order = hidden(mmbar_goods_in, "mmin_from_order", "เปิดใบซื้อ-รับสินค้าเข้า Stock จากใบสั่งซื้อ");
  mmorder = item(mmbar_goods_in, "mmorder", "ใบสั่งซื้อ");

  mmbar_rent = item(MainMenu1, "mmbar_rent", "เช่า");
  mmrent = item(mmbar_rent, "mmrent", "เช่า / ยืม / คืน");
  // Hidden here although kFeatureItems also lists it; its caption offers a rental entry with a
  // document number chosen by the user.
  mmrent_config = hidden(mmbar_rent, "mmrent_config", "เพิ่มรายการเช่าโดยกำหนดเลขใบสำคัญเอง");
  mminsert_rent = item(mmbar_rent, "mminsert_rent", "เพิ่มรายการในใบเช่าเดิม");
  mmbooking = item(mmbar_rent, "mmbooking", "ใบจอง");
  mmtmp_rent = item(mmbar_rent, "mmtmp_rent", "ใบเสนอราคา เช่า / ยืม");
  mmcontract_rent = item(mmbar_rent, "mmcontract_rent", "ทำสัญญาเช่า / ยืม");
  mmpaid_from_credit = item(mmbar_rent, "mmpaid_from_credit", "ชำระเงิน จากการวางบิล / แจ้งหนี้");
  mmunpaid_from_credit = item(mmbar_rent, "mmunpaid_from_credit", "กลับสถานะการชำระเงิน");

  mmbar_sell = item(MainMenu1, "mmbar_sell", "ขาย");
  mmoutstock = item(mmbar_sell, "mmoutstock", "ขาย / จำหน่าย");
  mmcredit_note = item(mmbar_sell, "mmcredit_note", "ใบลดหนี้");
  mmquotation = item(mmbar_sell, "mmquotation", "ใบเสนอราคา");
  // Another heading among siblings; the leading spaces in the next two captions indent them
  // beneath it.
  mmlabel_debts = item(mmbar_sell, "mmlabel_debts", "--- ลูกหนี้ เจ้าหนี้ ซื้อ - ขาย ---");
  mmpbill = item(mmbar_sell, "mmpbill", "   ใบวางบิลขาย  (ลูกหนี้)");
  mmrbill = item(mmbar_sell, "mmrbill", "   ใบรับวางบิล  (เจ้าหนี้)");

  mmbar_reference = item(MainMenu1, "mmbar_reference", "ข้อมูลอ้างอิง");
  // A submenu parent. N40, LOT1 and LOT2 are not in kFeatureItems themselves; disabling this item
  // is what keeps a user from reaching them.
  mmref_product = item(mmbar_reference, "mmref_product", "ทะเบียนสินค้า");
  N40 = item(mmref_product, "N40", "ทะเบียนสินค้า ");
  LOT1 = hidden(mmref_product, "LOT1", "จำนวนสินค้าที่มีในแต่ละ LOT ");
  LOT2 = item(mmref_product, "LOT2", "กำหนดค่าปริยายให้กับ  LOT ที่จะเช่า - ขาย");
  mmref_brand = item(mmbar_reference, "mmref_brand", "ทะเบียนยี่ห้อ");
  mmref_customer = item(mmbar_reference, "mmref_customer", "ทะเบียนลูกค้า - สมาชิก  (Customer)");
  mmref_grade = item(mmbar_reference, "mmref_grade", "เกรด : จำนวนการเช่า / ยืม");
  mmref_supply = item(mmbar_reference, "mmref_supply", "ทะเบียนผู้ขาย  (Supplyer)");
  mmref_sale = item(mmbar_reference, "mmref_sale", "ทะเบียนพนักงาน");
  // Not in kFeatureItems, so DisableMainMenu leaves its enabled state alone and hiding is what
  // keeps it from the user.
  mmimport = hidden(mmbar_reference, "mmimport", "***IMPORT ข้อมูลสินค้า จากแฟ้ม CSV");
  mmref_scale = item(mmbar_reference, "mmref_scale", "ระดับราคาสินค้า");
  mmref_scale_mix = hidden(mmbar_reference, "mmref_scale_mix", "ระดับราคาสินค้าสำหรับสินค้าที่มีการคละ");
  mmref_short = hidden(mmbar_reference, "mmref_short", "กำหนดปุ่มขายด่วน");
  mmref_print_rent = item(mmbar_reference, "mmref_print_rent", "ตั้งค่าการพิมพ์  เช่า");
  mmref_print = item(mmbar_reference, "mmref_print", "ตั้งค่าการพิมพ์  ขาย");
  mmref_sys = item(mmbar_reference, "mmref_sys", "ตั้งค่าระบบการทำงาน หลัก");
  N18 = hidden(mmbar_reference, "N18", "กำหนด สำนักงาน (สาขา)");
  mmref_office = item(mmbar_reference, "mmref_office", "สถานประกอบการ");

  mmbar_reference_reports = item(MainMenu1, "mmbar_reference_reports", "รายงานอ้างอิง");
  // As with mmref_product, the product reports below depend on this parent being disabled. A
  // report moved out of this submenu would need its own entry in kFeatureItems.
  mmrep_product = item(mmbar_reference_reports, "mmrep_product", "สินค้า");
  N25 = hidden(mmrep_product, "N25", "");
  N52 = item(mmrep_product, "N52", "ทะเบียนสินค้า");
  LotNOSN1 = item(mmrep_product, "LotNOSN1", "ทะเบียนสินค้าพร้อม Lot NO. / SN");
  N38 = hidden(mmrep_product, "N38", "-----ทะเบียนสินค้า (เฉพาะที่มีการนำเข้า)");
  N39 = hidden(mmrep_product, "N39", "***สินค้าที่มีการซื้อ / ขาย");
  N9 = item(mmrep_product, "N9", "สินค้าที่ซื้อมาก");
  N10 = item(mmrep_product, "N10", "สินค้าที่ขายดี");
  N41 = item(mmrep_product, "N41", "สินค้าที่ถึงจุดต้องสั่งซื้อ");
  mmrep_cust = item(mmbar_reference_reports, "mmrep_cust", "ลูกค้า - สมาชิก");
  mmrep_supply = item(mmbar_reference_reports, "mmrep_supply", "ผู้ขาย");
  // Listed in kFeatureItems on behalf of its two children, the staff register and the sales
  // results.
  mmrep_sale_person = item(mmbar_reference_reports, "mmrep_sale_person", "พนักงาน");
  N20 = item(mmrep_sale_person, "N20", "ทะเบียนพนักงาน");
  mmsalecom = item(mmrep_sale_person, "mmsalecom", "ผลงานขาย");

  // This menu is flat, so each visible report has its own entry in kFeatureItems. A new report
  // added here stays enabled before login unless it is added there too.
  mmbar_rental_reports = item(MainMenu1, "mmbar_rental_reports", "รายงานเช่า-ยืม");
  mmrep_rent_cust = item(mmbar_rental_reports, "mmrep_rent_cust", "ทะเบียนผู้เช่า / ยืม");
  mmrep_rent_all = item(mmbar_rental_reports, "mmrep_rent_all", "รายการเช่า - ยืม");
  mmrep_pay = item(mmbar_rental_reports, "mmrep_pay", "ลูกหนี้  /  เงินประกัน");
  mmrep_rent_income = item(mmbar_rental_reports, "mmrep_rent_income", "รายรับจากการเช่า");
  mmrep_earn = item(mmbar_rental_reports, "mmrep_earn", "เงินประกัน");
  mmrep_contract = item(mmbar_rental_reports, "mmrep_contract", "สัญญา");
  mmrep_booking = item(mmbar_rental_reports, "mmrep_booking", "จอง");
  mmrep_rent_rent = item(mmbar_rental_reports, "mmrep_rent_rent", "สินค้าที่ เช่า / ยืม / คืน");
  mmrep_rent_live = item(mmbar_rental_reports, "mmrep_rent_live", "สินค้าระหว่างเช่า / ยืม");
  mmrep_rent_return = item(mmbar_rental_reports, "mmrep_rent_return", "สินค้าคืน..กรณีปกติ");
  mmrep_rent_return_after =
      item(mmbar_rental_reports, "mmrep_rent_return_after", "สินค้าส่งคืนแล้ว.. แต่เสียค่าปรับ");
  mmrep_rent_pop = item(mmbar_rental_reports, "mmrep_rent_pop", "สินค้าที่เช่า  ตามความนิยม");
  mmrep_rent_after_not_return =
      item(mmbar_rental_reports, "mmrep_rent_after_not_return", "สินค้าเกินกำหนดแล้ว.. ยังไม่ส่งคืน");
  // N70 and N71, the reports on lost goods and on lost goods paid for, are hidden and absent from
  // kFeatureItems.
  N70 = hidden(mmbar_rental_reports, "N70", "สินค้าสูญหาย");
  N71 = hidden(mmbar_rental_reports, "N71", "สินค้าสูญหาย ชดใช้แล้ว");
  mmrep_debit_note_rent = item(mmbar_rental_reports, "mmrep_debit_note_rent", "แจ้งหนี้สินค้าที่ยืมต่อเนื่อง");

  // Sits directly on the menu bar with no children and carries the same caption as
  // mmrep_rent_after_not_return. It is a separate item, and kFeatureItems lists the other one, so
  // disabling that one has no effect on this one.
  N17 = item(MainMenu1, "N17", "สินค้าเกินกำหนดแล้ว.. ยังไม่ส่งคืน");

  // Both entries, purchases and sales, are submenu parents listed in kFeatureItems; the reports
  // beneath them are reached through them and are not listed.
  mmbar_trade_reports = item(MainMenu1, "mmbar_trade_reports", "รายงานซื้อ-ขาย");
  mmrep_buy = item(mmbar_trade_reports, "mmrep_buy", "รายงานซื้อ   ");
  N29 = item(mmrep_buy, "N29", "รายการซื้อ");
  N32 = item(mmrep_buy, "N32", "รายงานภาษีซื้อ");
  mmrep_sale = item(mmbar_trade_reports, "mmrep_sale", "รายงานขาย   ");
  N33 = item(mmrep_sale, "N33", "รายการขาย");
  N34 = item(mmrep_sale, "N34", "รายงานภาษีขาย");
  N55 = item(mmrep_sale, "N55", "รายงานสรุปการขายตามวันที่-เวลาและพนักงานขาย");
  N35 = hidden(mmrep_sale, "N35", "");

  mmbar_analysis = item(MainMenu1, "mmbar_analysis", "วิเคราะห์");
  mmana_in_out = item(mmbar_analysis, "mmana_in_out", "วิเคราะห์รายรับ - รายจ่าย");
  mmrep_stockcard = item(mmbar_analysis, "mmrep_stockcard", "วิเคราะห์สินค้าและวัตถุดิบคงเหลือ (Stock Card)");
  // This item and the three after it are hidden but still listed in kFeatureItems, so they are
  // disabled along with the visible analyses.
  mmrep_profit = hidden(mmbar_analysis, "mmrep_profit", "วิเคราะห์ กำไร - ขาดทุน");
  mmrep_ana_name = hidden(mmbar_analysis, "mmrep_ana_name", "");
  mmrep_ana_cust = hidden(mmbar_analysis, "mmrep_ana_cust", "");
  mmrep_ana_group = hidden(mmbar_analysis, "mmrep_ana_group", "");

  mmbar_tools = item(MainMenu1, "mmbar_tools", "เครื่องมือ");
  mmprint_barcode = item(mmbar_tools, "mmprint_barcode", "พิมพ์บาร์โค๊ด บนป้าย Sticker เอนกประสงค์");
  mmprint_cheque = item(mmbar_tools, "mmprint_cheque", "พิมพ์เช็ค (CHEQUE)");

  // The parent and its four children are each hidden, so showing the parent alone would reveal
  // none of them. kFeatureItems lists the children but not the parent.
  mmexport = hidden(MainMenu1, "mmexport", "Export");
  mmsend_report = hidden(mmexport, "mmsend_report", "");
  mmexporttocsv = hidden(mmexport, "mmexporttocsv", "");
  mmview_report = hidden(mmexport, "mmview_report", "");
  mmsetup_host = hidden(mmexport, "mmsetup_host", "");

  // Nothing in this menu is in kFeatureItems, so help stays available after DisableMainMenu,
  // before a login as well as after a logout.
  mmbar_help = item(MainMenu1, "mmbar_help", "Help");
  N53 = item(mmbar_help, "N53", "คู่มือการใช้งาน");
  N15 = item(mmbar_help, "N15", "ความสามารถของโปรแกรม");
  // A heading for the three form sizes that follow; they are its siblings under the help menu.
  mmlabel_papers = item(mmbar_help, "mmlabel_papers", "กระดาษแบบฟอร์มที่มีจำหน่าย");
  N881161 = item(mmbar_help, "N881161", "8.8 x 11 นิ้ว 6 ชั้น");
  N881131 = item(mmbar_help, "N881131", "8.8 x 11 นิ้ว 3 ชั้น");
  N88553A41 = item(mmbar_help, "N88553A41", "8.8 x 5.5 นิ้ว 3 ชั้น");
  KELDASOFT1 = item(mmbar_help, "KELDASOFT1", "เกี่ยวกับเรา");
}

// The panel comes first because the buttons are placed on it. The first number of each button
// grows by 38 (2, 40, 78 and so on up to 230), one more than the 37 beside it, which leaves a gap
// of 1 between neighbours. Vertically, 2 + 37 = 39 stays within the panel's height of 41.
void TMAIN::CreateToolbar() {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 1016, 41);
  sbtnLogin = NewToolButton(*this, Panel1, "sbtnLogin", "", 2, 37, 2, 37);
  sbtnFind = NewToolButton(*this, Panel1, "sbtnFind", "", 40, 37, 2, 37);
  sbtnInstock = NewToolButton(*this, Panel1, "sbtnInstock", "", 78, 37, 2, 37);
  sbtnOutstock = NewToolButton(*this, Panel1, "sbtnOutstock", "", 116, 37, 2, 37);
  sbtnRef = NewToolButton(*this, Panel1, "sbtnRef", "", 154, 37, 2, 37);
  SpeedButton9 = NewToolButton(*this, Panel1, "SpeedButton9", "", 192, 37, 2, 37);
  sbtnRent = NewToolButton(*this, Panel1, "sbtnRent", "", 230, 37, 2, 37);
}

void TMAIN::DisableMainMenu() {
  // Each entry is a pointer to a member, applied to this window. The array's size is written out:
  // with a size above the number of entries, the rest would be null member pointers and this loop
  // would use them, so raise the size only together with the list. Visibility is not touched.
  for (vcl::TMenuItem* TMAIN::*item : kFeatureItems) (this->*item)->SetEnabled(false);
}

// The cast also gives nullptr when the application has no main form yet or its main form is of
// another class, so callers must test the result.
TMAIN* MainWindow() {
  return vcl::Application == nullptr ? nullptr : dynamic_cast<TMAIN*>(vcl::Application->MainForm());
}
