// The add-items window's form: the customer block with the voucher choice,
// the line list with its totals, the product search page with the rental
// period panel, and the queries.

#include "common/window_query.h"
#include "platform/vcl/form_builder.h"
#include "rental/insert_rent.h"
#include "rental/voucher_list.h"

using vcl::HiddenTabPage;
using vcl::NewButton;
using vcl::NewField;
using vcl::NewLabel;
using vcl::Place;

// Builds the window in a fixed order. The main page creates the tab sheets that the product and
// edit pages are placed on, and data access comes last because it binds both grids.
Tinsert_rent::Tinsert_rent(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" เพิ่มรายการในใบเช่าเดิม");
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(0, 0, 1016, 690);

  // The connection first: the product page lists through it.
  Database1 = Own<ado::TADOConnection>();
  // Opening the connection must not bring up a database login dialog of its own.
  Database1->SetLoginPrompt(false);

  PageControl1 = Place<vcl::TPageControl>(*this, this, "PageControl1", 0, 0, 1016, 690);
  TabSheet1 = HiddenTabPage(*this, PageControl1, "TabSheet1");
  print_all = HiddenTabPage(*this, PageControl1, "print_all");
  CreateMainPage();
  CreateProductPage();
  CreateEditPage();
  CreateReprintPage();
  CreateDataAccess();

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

Tinsert_rent::~Tinsert_rent() = default;

// Lays out the customer block above an inner page control whose three pages, the line list, the
// product search and the line edit, take turns in the same space.
void Tinsert_rent::CreateMainPage() {
  Edit1 = NewField(*this, TabSheet1, "Edit1", "รหัสลูกค้า", 8, 8, false, 140);
  Edit1->SetMaxLength(13);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  Edit6 = NewField(*this, TabSheet1, "Edit6", "ชื่อลูกค้า", 8, 34, true, 300);
  Memo1 = Place<vcl::TMemo>(*this, TabSheet1, "Memo1", 8, 60, 540, 30);
  Memo1->SetReadOnly(true);
  NewLabel(*this, TabSheet1, "", "เลขใบสำคัญเช่า / ยืม", 560, 12, 130);
  OpenVoucherList = Place<vcl::TComboBox>(*this, TabSheet1, "OpenVoucherList", 694, 8, 140, 21);
  // This style leaves the box open for typing, so a voucher number can be entered as well as
  // chosen from the list.
  OpenVoucherList->SetStyle(vcl::csDropDown);
  OpenVoucherList->OnCloseUp = [this] { OpenVoucherListCloseUp(); };
  Button21 = NewButton(*this, TabSheet1, "Button21", "ค้น", 840, 7, 40);
  Button21->OnClick = [this] { Button21Click(); };
  Edit2 = Place<vcl::TEdit>(*this, TabSheet1, "Edit2", 560, 40, 120, 21);
  // The field is never shown on this page: it carries the product code from Button23Click to
  // SaveNewLine and is cleared once the line is stored.
  Edit2->Hide();
  Image3 = Place<vcl::TImage>(*this, TabSheet1, "Image3", 890, 8, 110, 80);
  Image3->SetStretch(true);

  PageControl2 = Place<vcl::TPageControl>(*this, TabSheet1, "PageControl2", 0, 96, 1008, 560);
  // The code moves between these pages with SetActivePage, so each handler that leaves a page must
  // also set the buttons the next page needs.
  TabSheet3 = HiddenTabPage(*this, PageControl2, "TabSheet3", "เช่า");
  find_product = HiddenTabPage(*this, PageControl2, "find_product");
  edit_product = HiddenTabPage(*this, PageControl2, "edit_product");

  DBGrid1 = vcl::NewListGrid(*this, TabSheet3, "DBGrid1", 8, 8, 990, 440);
  rental::AddRentalLineColumns(*DBGrid1, "#", false);
  totals = rental::TotalsRow::Create(*this, TabSheet3);
  Label23 = NewLabel(*this, TabSheet3, "Label23", "", 720, 456, 180);
  Label23->SetAlignment(vcl::taRightJustify);
  AddItemButton = NewButton(*this, TabSheet3, "AddItemButton", "เพิ่ม", 8, 490, 100);
  AddItemButton->OnClick = [this] { AddItemButtonClick(); };
  Button10 = NewButton(*this, TabSheet3, "Button10", "แก้ไข", 116, 490, 100);
  Button10->OnClick = [this] { Button10Click(); };
  Button17 = NewButton(*this, TabSheet3, "Button17", "ลบ", 224, 490, 100);
  Button17->OnClick = [this] { Button17Click(); };
  Button15 = NewButton(*this, TabSheet3, "Button15", "กลับ", 790, 490, 100);
  Button15->OnClick = [this] { Button15Click(); };
  Button13 = NewButton(*this, TabSheet3, "Button13", "ฉุกเฉิน", 682, 490, 100);
  Button13->OnClick = [this] { Button13Click(); };
  Button11 = NewButton(*this, TabSheet3, "Button11", "ปิดหน้านี้", 898, 490, 100);
  Button11->OnClick = [this] { Button11Click(); };
}

// Sets up the shared search page for this window and puts the period panel under its grid. The
// handlers attached here lead from picking a row to Button23Click, which adds the line, or
// Button31Click, which goes back.
void Tinsert_rent::CreateProductPage() {
  // The page gets its stock figures through this callback, so the balance listed and the balance
  // checked before saving come from the same RentableBalance.
  productSearch = std::make_unique<rental::ProductSearchPage>(
      *this, find_product, Database1,
      [this](const std::string& code, const std::string& lot) { return RentableBalance(code, lot); });
  productSearch->Image1->Hide();
  productSearch->Label27->Hide();
  productSearch->DBGrid8->SetHeight(200);
  productSearch->Edit35->OnKeyPress = [this](char32_t& key) { Edit35KeyPress(key); };
  productSearch->DBGrid8->OnCellClick = [this](vcl::TColumn&) { DBGrid8CellClick(); };
  productSearch->Button23->OnClick = [this] { Button23Click(); };
  productSearch->Button31->OnClick = [this] { Button31Click(); };
  period = rental::PeriodPanel::Create(*this, find_product);
  // The panel runs from 264 to 524 (264 + 260) and so fits the 560 high page control; a taller
  // grid above would run into it.
  period.Panel19->SetBounds(8, 264, 520, 260);
  period.Button39->Hide();
  // Either calendar can change the length of the period, so both refresh the day count.
  period.MonthCalendar1->OnClick = [this] { CalendarClick(); };
  period.MonthCalendar2->OnClick = [this] { CalendarClick(); };
}

void Tinsert_rent::CreateEditPage() {
  // With false the page is built without the payment choice and the remark, and
  // LineEditPage::ShowLine passes over those two.
  editPage = rental::LineEditPage::Create(*this, edit_product, false);
  // A line being corrected keeps "ปิดหน้านี้" disabled; its "ยกเลิก" drops the correction.
  SetCloseButtons(Button11, editPage.Button3);
  // The return and fine fields have no part in correcting a rental here, and Button5Click does not
  // read them.
  editPage.ShowReturnFields(false);
  // The gross-up panel comes with two compute buttons; this window answers only to Button40.
  editPage.Button43->Hide();
  editPage.Button37->OnClick = [this] { Button37Click(); };
  editPage.Button35->OnClick = [this] { Button35Click(); };
  editPage.Button40->OnClick = [this] { Button40Click(); };
  editPage.Button5->OnClick = [this] { Button5Click(); };
  editPage.Button3->OnClick = [this] { Button3Click(); };
  // The edit and delete handlers both ask this panel for permission before they touch a line.
  login = std::make_unique<rental::EditLoginPanel>(*this, TabSheet1, Database1, rental::LoginCheck::RightTold,
                                                 rental::QuitButton::KeepsPermission);
}

void Tinsert_rent::CreateReprintPage() {
  DBGrid2 = vcl::NewListGrid(*this, print_all, "DBGrid2", 8, 8, 700, 600);
  rental::AddVoucherListColumns(*DBGrid2, 110);
  RadioGroup2 = Place<vcl::TRadioGroup>(*this, print_all, "RadioGroup2", 720, 8, 270, 110);
  RadioGroup2->SetCaption("  จัดเรียงโดย  ");
  // The position of each item matters: its index goes to VoucherListOrder, which picks the sort
  // order.
  RadioGroup2->Items().Assign(rental::kVoucherListSortItems);
  RadioGroup2->SetItemIndex(0);
  // The handler is attached after the first choice is set, so that setting it cannot run
  // RadioGroup2Click before CreateDataAccess has made Query_Print.
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  btn_rent = NewButton(*this, print_all, "btn_rent", "พิมพ์ใบเช่า", 720, 130, 140);
  btn_rent->OnClick = [this] { btn_rentClick(); };
  Button2 = NewButton(*this, print_all, "Button2", "กลับหน้าหลัก", 720, 170, 140);
  Button2->OnClick = [this] { Button2Click(); };
}

// Creates the datasets and connects them to grids that must already exist, which is why the
// constructor calls it after the pages.
void Tinsert_rent::CreateDataAccess() {
  // Only the LineListData part of the form is assigned. It supplies Table1 and DataSource1, so it
  // has to come before the lines that use them.
  static_cast<rental::LineListData&>(*this) = rental::LineListData::Create(*this, Database1);
  // The period mark is a calculated field, worked out for each row as the list is read and not
  // stored with the line.
  Table1->OnCalcFields = [](data::TDataSet& lines) { rental::SetPeriodMark(lines); };
  Table1->AfterScroll = [this](data::TDataSet&) { Table1AfterScroll(); };
  DBGrid1->SetDataSource(DataSource1);
  Query_Print = NewWindowQuery(*this, Database1);
  // The reprint list has its own query and source, so sorting or scrolling it leaves the voucher's
  // line list alone.
  DataSource2 = Own<data::TDataSource>(Query_Print);
  DBGrid2->SetDataSource(DataSource2);
}
