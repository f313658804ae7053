// The form description of the rental window: its pages, panels, fields,
// grids and queries, and which handler each event runs.

#include <string>

#include "common/globals.h"
#include "common/window_query.h"
#include "platform/vcl/form_builder.h"
#include "rental/rental_form_parts.h"
#include "rental/voucher_list.h"
#include "rental/rent_new.h"

using vcl::HiddenTabPage;
using vcl::MoveOnEnter;
using vcl::NewButton;
using vcl::NewField;
using vcl::NewLabel;
using vcl::Place;

// The order of the steps matters. Pages come before the controls placed on them, the grids before
// CreateDataAccess attaches them to data, and ConnectEnterMoves near the end because it links
// fields made by the page methods. A step that is moved up would work on a pointer not yet set.
TRent_New::TRent_New(vcl::TComponent* owner) : TRentalDocumentWindow(owner) {
  SetCaption("เช่า / ยืม / คืน");
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(0, 0, 1016, 690);
  // The form does not see keys before its controls do, so key handling sits in the handlers of the
  // single fields and grids.
  SetKeyPreview(false);

  PageControl1 = Place<vcl::TPageControl>(*this, this, "PageControl1", 0, 0, 1016, 690);
  TabSheet1 = HiddenTabPage(*this, PageControl1, "TabSheet1");
  print_all = HiddenTabPage(*this, PageControl1, "print_all");

  // The & in a caption marks the letter after it as the Alt shortcut, so a changed caption must
  // keep its letter distinct from the others in the window.
  CreateHeader(TabSheet1, {"เ&ช่า - ยืมใหม่", "&คืน(ระหว่าง)", "คืนแล้&ว"}, "จบการยืม");
  rental::WindowHeader::Wire(*this);
  CreateLoginPanel();
  CreatePages(TabSheet1, 1008, 560, "เช่า");
  // These pages show no tab to click; the code switches to them with SetActivePage. They hang on
  // PageControl2, so CreatePages has to run before this line.
  edit_product = HiddenTabPage(*this, PageControl2, "edit_product");
  tab_return = HiddenTabPage(*this, PageControl2, "tab_return");
  view_return = HiddenTabPage(*this, PageControl2, "view_return");
  after_return = HiddenTabPage(*this, PageControl2, "after_return");
  tab_restore = HiddenTabPage(*this, PageControl2, "tab_restore");
  TabSheet2 = HiddenTabPage(*this, PageControl2, "TabSheet2");
  CreateLinePage();
  CreateSharedParts();
  CreateEditPage();
  CreateReturnPage();
  CreateCancelReturnPage();
  // Placed here because CreateRestorePage goes on to set up this grid although the grid lies on
  // after_return and not on tab_restore.
  DBGrid9 = Place<vcl::TDBGrid>(*this, after_return, "DBGrid9", 8, 8, 990, 500);
  CreateRestorePage();
  CreatePrintPage();
  CreateDataAccess();
  ConnectEnterMoves();

  // The window's own events are connected after the controls and queries exist, since their
  // handlers work on them.
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
  // A finished voucher, a return visit and the look at returned items
  // leave nothing to undo.
  OnUnattendedEnd = [this] { DeleteUnfinishedDocument(mode_ == ListMode::NewRental); };
}

TRent_New::~TRent_New() = default;

// Button10Click and Button17Click ask this panel, through HasEditPermission, before they edit or
// delete a line. The last argument ties the panel's quit button to withdrawing the permission.
void TRent_New::CreateLoginPanel() {
  login = std::make_unique<rental::EditLoginPanel>(*this, TabSheet1, Database1, rental::LoginCheck::RightInLookup,
                                                 rental::QuitButton::WithdrawsPermission);
}

void TRent_New::CreateLinePage() {
  CreateProductEntryRow(8);
  // Wire connects handlers to the row's controls, so the row must have been created just before.
  rental::ProductEntryRow::Wire(*this);
  Label135 = NewLabel(*this, TabSheet3, "Label135", "ค้นหาใบสำคัญเช่า", 740, 12, 100);
  Edit64 = Place<vcl::TEdit>(*this, TabSheet3, "Edit64", 844, 8, 150, 21);
  Edit64->SetTabStop(true);
  // The key is passed by reference so that a handler can set it to 0 and keep the control from
  // acting on it as well.
  Edit64->OnKeyPress = [this](char32_t& key) { Edit64KeyPress(key); };
  Label109 = NewLabel(*this, TabSheet3, "Label109", "รายการสินค้าที่เช่า / ยืม", 8, 40, 400);

  DBGrid1 = vcl::NewListGrid(*this, TabSheet3, "DBGrid1", 8, 58, 990, 394);
  DBGrid1->SetTabStop(true);
  rental::AddRentalLineColumns(*DBGrid1, "#", true);
  DBGrid1->OnKeyPress = [this](char32_t& key) { DBGrid1KeyPress(key); };
  // The grid can be worked by mouse or keyboard: a double click and a key press have separate
  // handlers, and a change to how a line is picked may concern both.
  DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };

  // DBGrid1 reaches from 58 to 452 and this grid from 303 to 455, so when both are visible this
  // one, created later, lies over the lower part of the first.
  DBGrid6 = Place<vcl::TDBGrid>(*this, TabSheet3, "DBGrid6", 8, 303, 990, 152);
  DBGrid6->SetReadOnly(true);
  DBGrid6->SetTabStop(true);
  rental::AddReturnedLineColumns(*DBGrid6);

  CreateTotalsRow();

  Panel8 = Place<vcl::TPanel>(*this, TabSheet3, "Panel8", 8, 484, 560, 36);
  // The button states are not fixed here. They follow the list and the mode: AddRentLine, for
  // example, enables Button10 and Button17 and disables Button16.
  Button10 = NewButton(*this, Panel8, "Button10", "แก้ไข", 4, 5, 80);
  Button10->OnClick = [this] { Button10Click(); };
  Button17 = NewButton(*this, Panel8, "Button17", "ลบ", 88, 5, 80);
  Button17->OnClick = [this] { Button17Click(); };
  Button16 = NewButton(*this, Panel8, "Button16", "คืน", 172, 5, 80);
  Button16->OnClick = [this] { Button16Click(); };
  SpeedButton10 = Place<vcl::TSpeedButton>(*this, Panel8, "SpeedButton10", 256, 5, 100, 25);
  SpeedButton10->SetCaption("ยกเลิกการคืน");
  SpeedButton10->OnClick = [this] { SpeedButton10Click(); };
  Button30 = NewButton(*this, TabSheet3, "Button30",
                    "เปลี่ยนสถานะการคืนแล้วให้กลับไปเป็นอยู่ระหว่างการเช่า / ยืม", 572, 489, 420);
  Button30->OnClick = [this] { Button30Click(); };

  // Takes the voucher number when numbers are typed by hand. Button42Click hides the panel once
  // the number is accepted; a refused one leaves it open for another entry.
  panel_bill = Place<vcl::TPanel>(*this, TabSheet3, "panel_bill", 720, 462, 280, 20);
  Label136 = NewLabel(*this, panel_bill, "Label136", "เลขที่ใบสำคัญ", 2, 4, 70);
  Edit66 = Place<vcl::TEdit>(*this, panel_bill, "Edit66", 74, 0, 120, 21);
  // The field itself stops typing at 11 characters, so TakeTypedNumber and AcceptTypedNumber get
  // no longer number from the clerk.
  Edit66->SetMaxLength(11);
  Edit66->SetTabStop(true);
  Button42 = NewButton(*this, panel_bill, "Button42", "ตรวจซ้ำ", 198, 0, 78);
  Button42->OnClick = [this] { Button42Click(); };
}

void TRent_New::CreateSharedParts() {
  CreatePeriodPanel(TabSheet3);
  // productSearch and find_product are used below and must be filled by this call first.
  CreateSearchPages(ServiceUse::NotCounted);
  // The lot field shares the search row with the search and reference fields.
  Label29 = NewLabel(*this, find_product, "Label29", "S / N", 528, 24, 40);
  Edit63 = Place<vcl::TEdit>(*this, find_product, "Edit63", 570, 20, 150, 21);
  Edit63->SetTabStop(true);
  Edit63->OnKeyPress = [this](char32_t& key) { Edit63KeyPress(key); };
  // The search field and the reference field below share one handler, so a change to
  // Edit35KeyPress affects both.
  productSearch->Edit35->OnKeyPress = [this](char32_t& key) { Edit35KeyPress(key); };
  productSearch->txtReference->OnKeyPress = [this](char32_t& key) { Edit35KeyPress(key); };
  productSearch->DBGrid8->OnCellClick = [this](vcl::TColumn&) { DBGrid8CellClick(); };
  productSearch->DBGrid8->OnKeyPress = [this](char32_t& key) { DBGrid8KeyPress(key); };
  // This is where a chosen product becomes a rental line or starts a return: Button23Click copies
  // the product from the list and then acts by mode_.
  productSearch->Button23->OnClick = [this] { Button23Click(); };
  productSearch->Button31->OnClick = [this] { Button31Click(); };
}

void TRent_New::CreateEditPage() {
  // Create returns a fresh set of controls that replaces the whole of editPage, so the handlers
  // have to be assigned after it and not before.
  editPage = rental::LineEditPage::Create(*this, edit_product, true);
  // The fine is worked out when the return date is left, which also covers leaving it by mouse or
  // Tab.
  editPage.Edit12->OnExit = [this] { Edit12Exit(); };
  editPage.Button37->OnClick = [this] { Button37Click(); };
  editPage.Button35->OnClick = [this] { Button35Click(); };
  editPage.Button5->OnClick = [this] { Button5Click(); };
  editPage.Button3->OnClick = [this] { Button3Click(); };
  // Both buttons apply the price with withholding through the same method; Button35 above merely
  // opens the panel where the percentage is typed.
  editPage.Button40->OnClick = [this] { Button40Click(); };
  editPage.Button43->OnClick = [this] { Button43Click(); };
}

// Builds the panel on which a line's return is entered: the line's own data above, the return
// date, fine, status and remark below, then payment and the two buttons.
void TRent_New::CreateReturnPage() {
  Panel10 = Place<vcl::TPanel>(*this, tab_return, "Panel10", 8, 8, 700, 480);
  Edit17 = NewField(*this, Panel10, "Edit17", "รหัสรายการ", 8, 8, true, 160);
  Edit18 = NewField(*this, Panel10, "Edit18", "ชื่อรายการ", 8, 34, true, 300);
  Edit65 = NewField(*this, Panel10, "Edit65", "Lot NO / SN", 8, 60, true, 160);
  Edit19 = NewField(*this, Panel10, "Edit19", "จำนวน", 8, 86, true, 80);
  Edit20 = NewField(*this, Panel10, "Edit20", "วันที่เช่า / ยืม", 8, 112, true, 100);
  Edit21 = NewField(*this, Panel10, "Edit21", "วันครบกำหนด", 8, 138, true, 100);
  Edit22 = NewField(*this, Panel10, "Edit22", "เงินประกัน", 8, 164, true, 100);
  Edit23 = NewField(*this, Panel10, "Edit23", "ราคา", 8, 190, true, 100);
  Edit24 = NewField(*this, Panel10, "Edit24", "วันที่คืน", 8, 224, false, 100);
  // Exit events fire however the field is left, including by the Enter moves set in
  // ConnectEnterMoves, so the handler does not depend on the clerk's way through the page.
  Edit24->OnExit = [this] { Edit24Exit(); };
  Edit21->OnExit = [this] { Edit21Exit(); };
  Edit25 = NewField(*this, Panel10, "Edit25", "ถูกปรับ", 8, 250, false, 80);
  NewLabel(*this, Panel10, "", "หน่วย/วัน", 210, 253, 60);
  Edit28 = NewField(*this, Panel10, "Edit28", "ค่าปรับหน่วยละ", 8, 276, false, 80);
  Edit28->OnExit = [this] { Edit28Exit(); };
  NewLabel(*this, Panel10, "", "บาท", 210, 279, 40);
  Edit26 = NewField(*this, Panel10, "Edit26", "รวมค่าปรับ", 8, 302, false, 100);
  NewLabel(*this, Panel10, "", "บาท", 230, 305, 40);
  Edit27 = NewField(*this, Panel10, "Edit27", "สถานะ", 8, 328, false, 40);
  Edit27->SetHint("2 คืนปกติ   3 คืนเกินกำหนด");
  Edit61 = NewField(*this, Panel10, "Edit61", "หมายเหตุการคืน", 8, 354, false, 300);
  // The limit is also written out in the label beside the field, so the two must be changed
  // together.
  Edit61->SetMaxLength(50);
  NewLabel(*this, Panel10, "", "(50 ตัวอักษร)", 430, 357, 80);
  RadioGroup6 = Place<vcl::TRadioGroup>(*this, Panel10, "RadioGroup6", 8, 384, 300, 40);
  RadioGroup6->SetCaption("  สถานะการชำระเงิน  ");
  RadioGroup6->SetColumns(2);
  // The position of an entry equals the digit in its caption, 0 for unpaid and 1 for paid, so the
  // entries must keep their order. Until one is selected, the index is -1.
  RadioGroup6->Items().Assign({"0. ยังไม่ชำระเงิน", "1. ชำระเงินแล้ว"});
  Button8 = NewButton(*this, Panel10, "Button8", "บัน&ทึก คืนสินค้าแล้ว", 8, 436, 160);
  Button8->OnClick = [this] { Button8Click(); };
  Button9 = NewButton(*this, Panel10, "Button9", "&ยกเลิก", 176, 436, 100);
  Button9->OnClick = [this] { Button9Click(); };
}

void TRent_New::CreateCancelReturnPage() {
  DBGrid5 = Place<vcl::TDBGrid>(*this, view_return, "DBGrid5", 8, 8, 990, 120);
  DBGrid5->SetReadOnly(true);
  rental::AddReturnedLineColumns(*DBGrid5);
  // The grid shares its key handler with DBGrid1 and DBGrid9, so code in DBGrid1KeyPress cannot
  // assume that DBGrid1 has the focus.
  DBGrid5->OnKeyPress = [this](char32_t& key) { DBGrid1KeyPress(key); };
  Panel13 = Place<vcl::TPanel>(*this, view_return, "Panel13", 8, 136, 670, 330);
  // Created without text; the number it shows is set while the window runs.
  ReturnNumberLabel = NewLabel(*this, Panel13, "ReturnNumberLabel", "", 8, 4, 400);
  Edit29 = NewField(*this, Panel13, "Edit29", "รหัสรายการ", 8, 24, true, 160);
  Edit30 = NewField(*this, Panel13, "Edit30", "ชื่อรายการ", 8, 50, true, 300);
  Edit31 = NewField(*this, Panel13, "Edit31", "จำนวน", 8, 76, true, 80);
  Edit32 = NewField(*this, Panel13, "Edit32", "วันที่เช่า / ยืม", 8, 102, true, 100);
  Edit33 = NewField(*this, Panel13, "Edit33", "วันครบกำหนด", 8, 128, true, 100);
  Edit36 = NewField(*this, Panel13, "Edit36", "วันที่คืน", 8, 154, true, 100);
  Edit37 = NewField(*this, Panel13, "Edit37", "ถูกปรับ", 8, 180, true, 80);
  Edit38 = NewField(*this, Panel13, "Edit38", "ค่าปรับหน่วยละ", 8, 206, true, 80);
  Edit39 = NewField(*this, Panel13, "Edit39", "รวมค่าปรับ", 8, 232, true, 100);
  Edit40 = NewField(*this, Panel13, "Edit40", "สถานะ", 8, 258, true, 40);
  // The four buttons stand in one column beside Panel13, 30 apart, so a further one would go at
  // 256.
  Button1 = NewButton(*this, view_return, "Button1", "ยกเลิกการคืน", 686, 136, 310);
  Button1->OnClick = [this] { Button1Click(); };
  Button19 = NewButton(*this, view_return, "Button19",
                    "ยกเลิกรายการที่คืนแล้ว ให้กลับไปเป็นรายการ ระหว่างเช่า / ยืม", 686, 166, 310);
  Button19->OnClick = [this] { Button19Click(); };
  Button20 = NewButton(*this, view_return, "Button20", "กลับ / ไม่ทำอะไร", 686, 196, 310);
  Button20->OnClick = [this] { Button20Click(); };
  Button18 = NewButton(*this, view_return, "Button18", "กลับ", 686, 226, 310);
  Button18->OnClick = [this] { Button18Click(); };
}

void TRent_New::CreateRestorePage() {
  // DBGrid9 already exists here: the constructor places it just before this call. The list and
  // Panel15 lie on different pages, so picking a line and changing it back are two separate views.
  DBGrid9->SetReadOnly(true);
  DBGrid9->OnDblClick = [this] { DBGrid9DblClick(); };
  DBGrid9->OnKeyPress = [this](char32_t& key) { DBGrid1KeyPress(key); };
  Panel15 = Place<vcl::TPanel>(*this, tab_restore, "Panel15", 255, 1, 600, 420);
  RentNumberLabel = NewLabel(*this, Panel15, "RentNumberLabel", "", 8, 4, 400);
  Edit41 = NewField(*this, Panel15, "Edit41", "รหัสรายการ", 8, 24, true, 160);
  Edit42 = NewField(*this, Panel15, "Edit42", "ชื่อรายการ", 8, 50, true, 300);
  Edit43 = NewField(*this, Panel15, "Edit43", "จำนวน", 8, 76, true, 80);
  Edit44 = NewField(*this, Panel15, "Edit44", "วันที่เช่า / ยืม", 8, 102, true, 100);
  Edit45 = NewField(*this, Panel15, "Edit45", "วันครบกำหนด", 8, 128, true, 100);
  Edit46 = NewField(*this, Panel15, "Edit46", "วันที่คืน", 8, 154, true, 100);
  Edit47 = NewField(*this, Panel15, "Edit47", "เงินประกัน", 8, 180, true, 100);
  Edit48 = NewField(*this, Panel15, "Edit48", "ราคา", 8, 206, true, 100);
  Edit49 = NewField(*this, Panel15, "Edit49", "ค่าปรับหน่วยละ", 8, 232, true, 80);
  Edit50 = NewField(*this, Panel15, "Edit50", "ถูกปรับ", 8, 258, true, 80);
  Edit51 = NewField(*this, Panel15, "Edit51", "รวมค่าปรับ", 8, 284, true, 100);
  Edit52 = NewField(*this, Panel15, "Edit52", "สถานะ", 8, 310, true, 40);
  Button25 = NewButton(*this, Panel15, "Button25", "บัน&ทึก/เปลี่ยน", 8, 376, 120);
  Button25->OnClick = [this] { Button25Click(); };
  Button26 = NewButton(*this, Panel15, "Button26", "&ยกเลิก", 136, 376, 120);
  Button26->OnClick = [this] { Button26Click(); };
}

void TRent_New::CreatePrintPage() {
  // Create returns the print page's controls as one part, and the cast assigns them to that base
  // of the window alone, leaving the rest untouched. Wire and the column setup below need the
  // assigned controls, so they follow.
  static_cast<rental::PrintListPage&>(*this) =
      rental::PrintListPage::Create(*this, print_all, Database1, rental::kVoucherListSortItems, 110, "พิมพ์ใบเช่า");
  rental::PrintListPage::Wire(*this);
  rental::AddVoucherListColumns(*DBGrid2, 100);
  Button41 = NewButton(*this, print_all, "Button41", "พิมพ์ใบคืนเงินประกัน", 620, ButtonTop(3), 200);
  Button41->OnClick = [this] { Button41Click(); };
  // The extra 10 sets the way back to the main page apart from the print buttons above it.
  Button2 = NewButton(*this, print_all, "Button2", "กลับหน้าหลัก", 620, ButtonTop(4) + 10, 200);
  Button2->OnClick = [this] { Button2Click(); };
}

void TRent_New::CreateDataAccess() {
  // DataSource1 must exist before the next line hands it to DBGrid9, which has no query of its own
  // and shows what that source delivers.
  CreateLineListData();
  DBGrid9->SetDataSource(DataSource1);
  q_view_return = NewWindowQuery(*this, Database1);
  data_q_view_return = Own<data::TDataSource>(q_view_return);
  // A null field means that the record as a whole has changed, as after opening or scrolling; a
  // change to a single field passes that field and is ignored here.
  data_q_view_return->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) data_q_view_returnDataChange();
  };
  DBGrid5->SetDataSource(data_q_view_return);
  Table_Grade = NewWindowQuery(*this, Database1);
  // Voucher numbers for this window are counted in v_rent. The handlers for adding, deleting and
  // finishing use numbering_ without a null test, so it has to be created before the window takes
  // input.
  numbering_ = std::make_unique<rental::RentalNumbering>(*Database1, "v_rent", DatabaseKind);
}

void TRent_New::ConnectEnterMoves() {
  // The return page.
  MoveOnEnter(Edit21, Edit24);
  MoveOnEnter(Edit24, Edit25);
  MoveOnEnter(Edit28, Edit26);
  MoveOnEnter(Edit26, Edit27);
  MoveOnEnter(Edit27, Edit61);
  // Enter in the remark leads to the save button but does not press it, so saving remains a
  // separate step.
  MoveOnEnter(Edit61, Button8);
  // The edit page, from the reference on.
  editPage.Edit55->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    // The key is used up here, so the edit field does not handle the Enter a second time.
    key = 0;
    // A new rental is opened with ShowReturnFields(false), so Enter skips the return date and goes
    // straight to the save button. In the other modes the date comes next, and leaving it works
    // out the fine.
    if (mode_ == ListMode::NewRental) {
      editPage.Button5->SetFocus();
    } else {
      editPage.Edit12->SetFocus();
    }
  };
}
