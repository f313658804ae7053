// The form description of the contract window: the customer panel, the
// main page with the line list and the entry panel, the period and
// surcharge panels, the search pages and the queries.

#include <string>

#include "platform/vcl/form_builder.h"
#include "rental/ct_rent.h"
#include "rental/rental_form_parts.h"

using vcl::HiddenTabPage;
using vcl::MoveOnEnter;
using vcl::NewButton;
using vcl::NewField;
using vcl::NewLabel;
using vcl::Place;

// The order of the steps matters: CreateMainPage makes DBNavigator1, CreateEntryPanel makes the
// Panel4 that CreateSharedParts hands to CreatePeriodPanel, and the navigator gets its data source
// after CreateLineListData.
TCt_Rent::TCt_Rent(vcl::TComponent* owner) : TRentalDocumentWindow(owner) {
  SetCaption(" ใบสัญญา เช่า / ยืม");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetClientWidth(1006);
  SetClientHeight(650);

  CreateCustomerPanel();
  CreatePages(this, 1006, 554, "สัญญา");
  CreateMainPage();
  CreateEntryPanel();
  CreateSharedParts();
  CreateLineListData();
  DBNavigator1->SetDataSource(DataSource1);

  // The window's own handlers are attached last, when the controls they work on have been created.
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

TCt_Rent::~TCt_Rent() = default;

// The three captions must stay in the order of WindowMode (NewContract 0, EditContract 1, Returned
// 2), because the position of a choice is the mode.
void TCt_Rent::CreateCustomerPanel() {
  CreateHeader(this, {"สัญญาใหม่", "&แก้ไข สัญญา", "--"}, "");
  rental::WindowHeader::Wire(*this);
  // The contract has no finishing step and no list page.
  Button12->Hide();
  Button13->Hide();
  // One button serves both words of the caption: Button15Click first gives up an edit in progress,
  // then leaves the customer.
  Button15->SetCaption("ยกเลิก/กลับ");
}

// The page is laid out in bands: the buttons at the top, the grid from 32 to 142 (32 + 110), then
// Panel4 from 146. A taller grid would run into the panel unless that is moved as well.
void TCt_Rent::CreateMainPage() {
  CreateProductEntryRow(4);
  rental::ProductEntryRow::Wire(*this);
  Button10 = NewButton(*this, TabSheet3, "Button10", "แก้ไข", 740, 3, 70);
  Button10->OnClick = [this] { Button10Click(); };
  Button17 = NewButton(*this, TabSheet3, "Button17", "ลบ", 814, 3, 70);
  Button17->OnClick = [this] { Button17Click(); };
  DBNavigator1 = Place<vcl::TDBNavigator>(*this, TabSheet3, "DBNavigator1", 888, 3, 110, 25);
  // Leaves out the navigator's insert, delete, edit and post buttons, so that lines are changed
  // through Button10Click and Button17Click, which ask for permission first.
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});

  DBGrid1 = vcl::NewListGrid(*this, TabSheet3, "DBGrid1", 8, 32, 990, 110);
  // The first argument is the field name in the line list. P_PER_U is for one unit, while EARN is
  // the deposit for the whole quantity: 500 per unit on 3 units is listed as 1500.
  DBGrid1->AddColumn("V_BILL", "เลขสัญญา", 100);
  DBGrid1->AddColumn("V_NAME", "รายการ", 260);
  DBGrid1->AddColumn("ATTRIB", "Lot", 80);
  DBGrid1->AddColumn("QTY", "จำนวน", 60);
  DBGrid1->AddColumn("D_BORROW", "วันที่เช่า", 90);
  DBGrid1->AddColumn("D_LIMIT", "ครบกำหนด", 90);
  DBGrid1->AddColumn("P_PER_U", "ราคา/หน่วย", 90);
  DBGrid1->AddColumn("TOTAL", "ค่าเช่า", 100);
  DBGrid1->AddColumn("EARN", "เงินประกัน", 100);

  CreateTotalsRow();
}

// The panel serves two directions: ShowCurrentLine fills it from the line listed, and ReadEntry
// reads it back when a new or edited line is saved. A field added here needs its counterpart in
// both.
void TCt_Rent::CreateEntryPanel() {
  Panel4 = Place<vcl::TPanel>(*this, TabSheet3, "Panel4", 8, 146, 990, 310);
  Label17 = NewLabel(*this, Panel4, "Label17", "เลขสัญญา", 8, 6, 300);
  Edit3 = NewField(*this, Panel4, "Edit3", "รหัสรายการ", 8, 28, true, 140);
  Edit4 = NewField(*this, Panel4, "Edit4", "ชื่อรายการ", 8, 52, false, 300);
  Edit56 = NewField(*this, Panel4, "Edit56", "Lot NO / SN", 8, 76, false, 140);
  Edit5 = NewField(*this, Panel4, "Edit5", "จำนวนที่เช่า / ยืม", 8, 100, false, 80);
  NewLabel(*this, Panel4, "", "กำหนดระยะเวลาเช่า / ยืม แบบ", 8, 127, 152);
  ComboBox2 = Place<vcl::TComboBox>(*this, Panel4, "ComboBox2", 165, 124, 100, 21);
  // The position of an item is what gets saved: ReadEntry stores index 1 as R_PERIOD "1" and
  // everything else as "0", and ShowCurrentLine selects index 0 for the daily basis. The items
  // must therefore keep daily first.
  ComboBox2->Items().Assign(rental::kPriceModeItems);
  ComboBox2->SetItemIndex(0);
  NewLabel(*this, Panel4, "", "วันที่เช่า / ยืม", 8, 151, 110);
  Edit7 = Place<vcl::TDateTimePicker>(*this, Panel4, "Edit7", 123, 148, 110, 21);
  NewLabel(*this, Panel4, "", "วันครบกำหนด", 8, 175, 110);
  Edit9 = Place<vcl::TDateTimePicker>(*this, Panel4, "Edit9", 123, 172, 110, 21);
  Edit57 = NewField(*this, Panel4, "Edit57", "จำนวนระยะเวลา", 8, 196, true, 80);
  // This is the deposit for one unit; the amount for the whole quantity appears in Label117.
  Edit10 = NewField(*this, Panel4, "Edit10", "เงินประกัน", 8, 220, false, 100);
  Edit11 = NewField(*this, Panel4, "Edit11", "ราคาต่อหน่วย", 8, 244, false, 100);
  Edit59 = NewField(*this, Panel4, "Edit59", "ส่วนลด %", 8, 268, false, 60);
  Edit59->SetMaxLength(20);

  // The line keeps this text in M_DRIVER and the place below it in M_HOTEL; the two address lines
  // go to M_ADD1 and M_ADD2, the province to M_ADD4.
  Edit62 = NewField(*this, Panel4, "Edit62", "สภาพ/เพื่อ", 470, 28, false, 380);
  Edit62->SetMaxLength(80);
  Edit55 = NewField(*this, Panel4, "Edit55", "สถานที่ส่งมอบ", 470, 52, false, 380);
  Edit55->SetMaxLength(50);
  Edit12 = NewField(*this, Panel4, "Edit12", "ที่อยู่", 470, 76, false, 300);
  Edit12->SetMaxLength(40);
  // The second address line has no label of its own, so it is placed directly at 585, which is 115
  // to the right of the label column at 470, just as the date pickers stand at 123 beside labels
  // at 8.
  Edit13 = Place<vcl::TEdit>(*this, Panel4, "Edit13", 585, 100, 300, 21);
  Edit13->SetMaxLength(40);
  Edit14 = NewField(*this, Panel4, "Edit14", "จังหวัด", 470, 124, false, 200);
  Edit14->SetMaxLength(40);
  Edit15 = NewField(*this, Panel4, "Edit15", "รหัสไปรษณีย์", 470, 148, false, 80);
  Edit15->SetMaxLength(5);
  // The column holds 20 characters.
  Edit61 = NewField(*this, Panel4, "Edit61", "โทร.", 470, 172, false, 200);
  Edit61->SetMaxLength(20);

  NewLabel(*this, Panel4, "", "ค่าเช่า", 470, 204, 80);
  Label50 = NewLabel(*this, Panel4, "Label50", "0", 555, 204, 150);
  NewLabel(*this, Panel4, "", "เงินประกัน", 470, 228, 80);
  Label117 = NewLabel(*this, Panel4, "Label117", "0", 555, 228, 150);
  Button37 = NewButton(*this, Panel4, "Button37", "ประมวลผล", 250, 196, 90);
  Button37->OnClick = [this] { Button37Click(); };
  Button35 = NewButton(*this, Panel4, "Button35", "เงินเพิ่ม / เปลี่ยนราคา", 250, 228, 160);
  Button35->OnClick = [this] { Button35Click(); };
  // Stays hidden until a saved line is being edited: Button10Click shows it and LeaveEditing hides
  // it again.
  Button35->Hide();
  Button42 = NewButton(*this, Panel4, "Button42", "บันทึก", 470, 270, 90);
  Button42->OnClick = [this] { Button42Click(); };
  Button41 = NewButton(*this, Panel4, "Button41", "ยกเลิก", 565, 270, 90);
  Button41->OnClick = [this] { Button41Click(); };
  Button4 = NewButton(*this, Panel4, "Button4", "พิมพ์สัญญา", 760, 270, 120);
  Button4->OnClick = [this] { Button4Click(); };

  // Lies over part of the entry fields, from 324 to 544 across and 61 to 131 down, so it starts
  // hidden; LeaveEditing also hides it in case it was left open.
  Panel11 = Place<vcl::TPanel>(*this, Panel4, "Panel11", 324, 61, 220, 70);
  Edit60 = NewField(*this, Panel11, "Edit60", "เงินเพิ่ม", 4, 6, false, 60);
  Button40 = NewButton(*this, Panel11, "Button40", "ประมวลผล ", 4, 36, 100);
  Button40->OnClick = [this] { Button40Click(); };
  Panel11->Hide();

  // The element type is spelled out because a loop cannot deduce it from nested braces. Enter in
  // Edit62 goes straight to the save button; the delivery fields form a chain of their own from
  // Edit55 to that button.
  for (auto [from, to] : std::initializer_list<std::pair<vcl::TWinControl*, vcl::TWinControl*>>{
           {Edit3, Edit4}, {Edit4, Edit5}, {Edit56, Edit5}, {Edit5, Edit7}, {Edit10, Edit11}, {Edit11, Edit11},
           {Edit59, Edit62}, {Edit55, Edit12}, {Edit12, Edit13}, {Edit13, Edit14}, {Edit14, Edit15},
           {Edit15, Edit61}, {Edit61, Button42}, {Edit62, Button42}})
    MoveOnEnter(from, to);
}

void TCt_Rent::CreateSharedParts() {
  CreatePeriodPanel(Panel4);

  // Button10Click and Button17Click call HasEditPermission on this panel without testing the
  // pointer, so it must exist before either can be clicked.
  login = std::make_unique<rental::EditLoginPanel>(*this, this, Database1, rental::LoginCheck::RightTold,
                                                 rental::QuitButton::KeepsPermission);

  // Has to come before the lines below, which use find_product and the buttons of productSearch.
  CreateSearchPages(ServiceUse::Subtracted);
  // The lot field shares the search row with the search and reference fields.
  NewLabel(*this, find_product, "Label63", "S / N", 528, 24, 40);
  Edit63 = Place<vcl::TEdit>(*this, find_product, "Edit63", 572, 20, 150, 21);
  Edit63->OnKeyPress = [this](char32_t& key) { Edit63KeyPress(key); };
  // Here the button only takes the product into the entry; the line is saved later.
  productSearch->Button23->SetCaption("กลับ  ใช้ข้อมูลนี้");
  // These two buttons belong to the search part, but what they do with the product found is
  // decided by this window's handlers.
  productSearch->Button23->OnClick = [this] { Button23Click(); };
  productSearch->Button31->OnClick = [this] { Button31Click(); };
}
