// The form description the quotation and booking windows share: header,
// line page, period panel, search pages, line edit page, list page and
// queries. The derived window adds its grid columns and its own controls.

#include <string>

#include "common/globals.h"
#include "common/window_query.h"
#include "platform/vcl/form_builder.h"
#include "rental/product_entry_row.h"
#include "rental/rental_form_parts.h"
#include "rental/rental_offer_window.h"
#include "rental/window_header.h"

using vcl::HiddenTabPage;
using vcl::NewButton;
using vcl::NewLabel;
using vcl::Place;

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
  rental::WindowHeader::Create(*this, TabSheet1, {"เพิ่มใหม่", "แก้ไข"}, wording_.finishCaption).ConnectTo(*this);
}

void TRentalOfferWindow::CreateLinePage() {
  rental::ProductEntryRow::Create(*this, TabSheet3, 8).ConnectTo(*this);
  Edit2->OnEnter = [this] { Edit2->Clear(); };
  Label109 = NewLabel(*this, TabSheet3, "Label109", wording_.listHeading, 8, 40, 400);
  NumberLabel = NewLabel(*this, TabSheet3, "NumberLabel", "", 420, 40, 200);

  DBGrid1 = vcl::NewListGrid(*this, TabSheet3, "DBGrid1", 8, 58, 990, 394);
  DBGrid1->SetTabStop(true);
  // The returned-lines grid of the rental window stays empty here.
  DBGrid6 = Place<vcl::TDBGrid>(*this, TabSheet3, "DBGrid6", 8, 303, 990, 152);
  DBGrid6->SetReadOnly(true);
  DBGrid6->Hide();

  rental::TotalsRow::Create(*this, TabSheet3).ConnectTo(*this);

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

  login = std::make_unique<rental::EditLoginPanel>(*this, TabSheet1, Database1, rental::LoginCheck::RightTold,
                                                 rental::QuitButton::KeepsPermission);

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
  vcl::MoveOnEnter(editPage.Edit55, editPage.Button5);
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
  const auto query = [this] { return NewWindowQuery(*this, Database1); };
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
