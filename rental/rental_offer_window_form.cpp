// The form description the quotation and booking windows share: header,
// line page, period panel, search pages, line edit page, list page and
// queries. The derived window adds its grid columns and its own controls.

#include <string>

#include "common/globals.h"
#include "rental/form_builder.h"
#include "rental/rental_offer_window.h"

using rental::HiddenTabPage;
using rental::NewButton;
using rental::NewLabel;
using rental::Place;

TRentalOfferWindow::TRentalOfferWindow(vcl::TComponent* owner, Wording wording)
    : vcl::TForm(owner), wording_(std::move(wording)) {
  SetCaption(wording_.caption);
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(0, 0, 1016, 690);

  // The connection first: the search pages and the login list through it.
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);

  PageControl1 = Place<vcl::TPageControl>(*this, this, "PageControl1", 0, 0, 1016, 690);
  TabSheet1 = HiddenTabPage(*this, PageControl1, "TabSheet1");
  print_all = HiddenTabPage(*this, PageControl1, "print_all");
  CreateHeader();
  PageControl2 = Place<vcl::TPageControl>(*this, TabSheet1, "PageControl2", 0, 96, 1008, 560);
  TabSheet3 = HiddenTabPage(*this, PageControl2, "TabSheet3", "เช่า");
  find_member = HiddenTabPage(*this, PageControl2, "find_member");
  find_product = HiddenTabPage(*this, PageControl2, "find_product");
  edit_product = HiddenTabPage(*this, PageControl2, "edit_product");
  CreateLinePage();
  CreateSharedParts();
  CreateListPage();
  CreateDataAccess();

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

TRentalOfferWindow::~TRentalOfferWindow() = default;

void TRentalOfferWindow::CreateHeader() {
  Panel2 = Place<vcl::TPanel>(*this, TabSheet1, "Panel2", 0, 0, 1008, 96);
  NewLabel(*this, Panel2, "Label1", "รหัสลูกค้า", 8, 10, 60);
  Edit1 = Place<vcl::TEdit>(*this, Panel2, "Edit1", 72, 6, 120, 21);
  Edit1->SetMaxLength(13);
  Edit1->SetTabStop(true);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  Button21 = NewButton(*this, Panel2, "Button21", "ค้น", 196, 5, 40);
  Button21->OnClick = [this] { Button21Click(); };
  Edit6 = Place<vcl::TEdit>(*this, Panel2, "Edit6", 240, 6, 260, 21);
  Edit6->SetReadOnly(true);
  Memo1 = Place<vcl::TMemo>(*this, Panel2, "Memo1", 8, 32, 492, 58);
  Memo1->SetReadOnly(true);
  RadioGroup1 = Place<vcl::TRadioGroup>(*this, Panel2, "RadioGroup1", 508, 2, 300, 40);
  RadioGroup1->SetColumns(2);
  RadioGroup1->Items().Assign({"เพิ่มใหม่", "แก้ไข"});
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->SetTabStop(true);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Panel12 = Place<vcl::TPanel>(*this, Panel2, "Panel12", 508, 46, 300, 46);
  Button11 = NewButton(*this, Panel12, "Button11", "ปิดหน้านี้", 2, 10, 70);
  Button11->OnClick = [this] { Button11Click(); };
  Button15 = NewButton(*this, Panel12, "Button15", "ยกเลิก/กลับ", 76, 10, 70);
  Button15->OnClick = [this] { Button15Click(); };
  Button12 = NewButton(*this, Panel12, "Button12", wording_.finishCaption, 150, 10, 80);
  Button12->OnClick = [this] { Button12Click(); };
  Button13 = NewButton(*this, Panel12, "Button13", "ฉุกเฉิน", 234, 10, 62);
  Button13->OnClick = [this] { Button13Click(); };
  Image3 = Place<vcl::TImage>(*this, Panel2, "Image3", 812, 2, 190, 90);
  Image3->SetStretch(true);
  Label23 = Place<vcl::TLabel>(*this, Panel2, "Label23", 812, 60, 190, 30);
  Label23->SetAlignment(vcl::taRightJustify);
  vcl::TFont big = Label23->Font();
  big.size = 18;
  big.bold = true;
  Label23->SetFont(big);
}

void TRentalOfferWindow::CreateLinePage() {
  Label2 = NewLabel(*this, TabSheet3, "Label2", "รหัสสินค้า", 8, 12, 60);
  Edit2 = Place<vcl::TEdit>(*this, TabSheet3, "Edit2", 72, 8, 140, 21);
  Edit2->SetMaxLength(13);
  Edit2->SetTabStop(true);
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Edit2->OnEnter = [this] { Edit2->Clear(); };
  Button22 = NewButton(*this, TabSheet3, "Button22", "ค้น", 216, 7, 40);
  Button22->OnClick = [this] { Button22Click(); };
  Button32 = NewButton(*this, TabSheet3, "Button32", "[*] เวลา", 260, 7, 70);
  Button32->OnClick = [this] { Button32Click(); };
  Label123 = NewLabel(*this, TabSheet3, "Label123", "", 336, 12, 400);
  Label109 = NewLabel(*this, TabSheet3, "Label109", wording_.listHeading, 8, 40, 400);
  NumberLabel = NewLabel(*this, TabSheet3, "NumberLabel", "", 420, 40, 200);

  DBGrid1 = Place<vcl::TDBGrid>(*this, TabSheet3, "DBGrid1", 8, 58, 990, 394);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid1->SetTabStop(true);
  // The returned-lines grid of the rental window stays empty here.
  DBGrid6 = Place<vcl::TDBGrid>(*this, TabSheet3, "DBGrid6", 8, 303, 990, 152);
  DBGrid6->SetReadOnly(true);
  DBGrid6->Hide();

  NewLabel(*this, TabSheet3, "Label7", "จำนวน", 8, 462, 40);
  ledit7 = NewLabel(*this, TabSheet3, "ledit7", "", 50, 462, 60);
  NewLabel(*this, TabSheet3, "Label4", "รวมเงิน", 120, 462, 50);
  ledit3 = NewLabel(*this, TabSheet3, "ledit3", "", 172, 462, 90);
  NewLabel(*this, TabSheet3, "Label5", "ภาษี", 270, 462, 30);
  ledit4 = NewLabel(*this, TabSheet3, "ledit4", "", 302, 462, 80);
  NewLabel(*this, TabSheet3, "Label20", "เงินประกัน", 390, 462, 60);
  Label21 = NewLabel(*this, TabSheet3, "Label21", "", 452, 462, 90);
  NewLabel(*this, TabSheet3, "Label6", "รวมทั้งสิ้น", 550, 462, 60);
  ledit5 = NewLabel(*this, TabSheet3, "ledit5", "", 612, 462, 100);
  for (vcl::TLabel* amount : {ledit7, ledit3, ledit4, Label21, ledit5}) amount->SetAlignment(vcl::taRightJustify);

  Panel8 = Place<vcl::TPanel>(*this, TabSheet3, "Panel8", 8, 484, 560, 36);
  Button10 = NewButton(*this, Panel8, "Button10", "แก้ไข", 4, 5, 80);
  Button10->OnClick = [this] { Button10Click(); };
  Button17 = NewButton(*this, Panel8, "Button17", "ลบ", 88, 5, 80);
  Button17->OnClick = [this] { Button17Click(); };
  Button16 = NewButton(*this, Panel8, "Button16", "คืน", 172, 5, 80);
  SpeedButton10 = Place<vcl::TSpeedButton>(*this, Panel8, "SpeedButton10", 256, 5, 100, 25);
  SpeedButton10->SetCaption("ยกเลิกการคืน");
  for (vcl::TControl* returnButton : {static_cast<vcl::TControl*>(Button16), static_cast<vcl::TControl*>(SpeedButton10)}) {
    returnButton->SetVisible(false);
    returnButton->SetEnabled(false);
  }
}

void TRentalOfferWindow::CreateSharedParts() {
  period = rental::PeriodPanel::Create(*this, TabSheet3);
  period.Edit8->OnKeyPress = [this](char32_t& key) { Edit8KeyPress(key); };
  period.MonthCalendar1->OnClick = [this] { MonthCalendar1Click(); };
  period.MonthCalendar2->OnClick = [this] { MonthCalendar1Click(); };
  period.ComboBox1->OnCloseUp = [this] { Edit2->SetFocus(); };
  period.Button39->OnClick = [this] { Button39Click(); };

  login = std::make_unique<rental::EditLoginPanel>(*this, TabSheet1, Database1, rental::LoginCheck::RightTold);

  customerSearch = std::make_unique<rental::CustomerSearchPage>(*this, find_member, Database1,
                                                                [this] { Button14Click(); });
  productSearch = std::make_unique<rental::ProductSearchPage>(
      *this, find_product, Database1,
      [this](const std::string& code, const std::string& lot) { return Balance(code, lot); });
  productSearch->Edit35->OnKeyPress = [this](char32_t& key) { Edit35KeyPress(key); };
  productSearch->txtReference->OnKeyPress = [this](char32_t& key) { Edit35KeyPress(key); };
  productSearch->Button23->OnClick = [this] { Button23Click(); };
  productSearch->Button31->OnClick = [this] { Button31Click(); };

  editPage = rental::LineEditPage::Create(*this, edit_product, false);
  editPage.Button37->OnClick = [this] { Button37Click(); };
  editPage.Button5->OnClick = [this] { Button5Click(); };
  editPage.Button3->OnClick = [this] { Button3Click(); };
  editPage.Button35->SetVisible(false);
  editPage.Button35->SetEnabled(false);
  rental::MoveOnEnter(editPage.Edit55, editPage.Button5);
}

void TRentalOfferWindow::CreateListPage() {
  DBGrid2 = Place<vcl::TDBGrid>(*this, print_all, "DBGrid2", 8, 8, 600, 600);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetTabStop(true);
  RadioGroup2 = Place<vcl::TRadioGroup>(*this, print_all, "RadioGroup2", 620, 8, 200, 70);
  RadioGroup2->SetCaption("  จัดเรียงโดย  ");
  RadioGroup2->Items().Assign(wording_.sortChoices);
  RadioGroup2->SetItemIndex(0);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  btn_rent = NewButton(*this, print_all, "btn_rent", wording_.printButton, 620, 90, 200);
  btn_rent->OnClick = [this] { btn_rentClick(); };
  Button36 = NewButton(*this, print_all, "Button36", "พิมพ์ใบประกัน", 620, 120, 200);
  btn_retn = NewButton(*this, print_all, "btn_retn", "พิมพ์ใบคืน", 620, 150, 200);
  for (vcl::TButton* hidden : {Button36, btn_retn}) {
    hidden->SetVisible(false);
    hidden->SetEnabled(false);
  }
  Button2 = NewButton(*this, print_all, "Button2", "กลับหน้าหลัก", 620, 190, 200);
  Button2->OnClick = [this] { Button2Click(); };
}

void TRentalOfferWindow::CreateDataAccess() {
  const auto query = [this] {
    ado::TADOQuery* created = Own<ado::TADOQuery>();
    created->SetConnection(Database1);
    return created;
  };
  Table1 = query();
  rental::DeclareRentalLineFields(*Table1);
  Table1->OnCalcFields = [this](data::TDataSet&) { Table1CalcFields(); };
  DataSource1 = Own<data::TDataSource>(Table1);
  DataSource1->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource1DataChange();
  };
  Q_Sum = query();
  Table_Mem = query();
  Table5 = query();
  scale_product = query();
  query_temp = query();
  Query_Sys = query();
  Query_Print = query();
  DataSource2 = Own<data::TDataSource>(Query_Print);
  query_scale = query();
  qStk_Post = query();
  DBGrid1->SetDataSource(DataSource1);
  DBGrid2->SetDataSource(DataSource2);
}
