// The form description the quotation and booking windows share: header,
// line page, period panel, search pages, line edit page, list page and
// queries. The derived window adds its grid columns and its own controls.

#include <string>

#include "platform/vcl/form_builder.h"
#include "rental/rental_offer_window.h"

using vcl::HiddenTabPage;
using vcl::NewButton;
using vcl::NewLabel;
using vcl::Place;

// The order of the calls matters: each page must exist before controls are placed on it, and a
// control before it gets its handler. The derived constructor runs after this one and can
// therefore add columns to the finished grids.
TRentalOfferWindow::TRentalOfferWindow(vcl::TComponent* owner, Wording wording)
    : TRentalDocumentWindow(owner), wording_(std::move(wording)) {
  // The parameter was moved from in the initializer list, so the body reads the member wording_
  // throughout.
  SetCaption(wording_.caption);
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(0, 0, 1016, 690);

  PageControl1 = Place<vcl::TPageControl>(*this, this, "PageControl1", 0, 0, 1016, 690);
  TabSheet1 = HiddenTabPage(*this, PageControl1, "TabSheet1");
  print_all = HiddenTabPage(*this, PageControl1, "print_all");
  CreateHeader(TabSheet1, {"เพิ่มใหม่", "แก้ไข"}, wording_.finishCaption);
  // Wire assigns handlers through the header's control pointers, so it has to follow CreateHeader.
  rental::WindowHeader::Wire(*this);
  CreatePages(TabSheet1, 1008, 560, "เช่า");
  edit_product = HiddenTabPage(*this, PageControl2, "edit_product");
  CreateLinePage();
  CreateSharedParts();
  CreateListPage();
  CreateLineListData();

  // The handlers are only stored here; their bodies run when the form raises the events.
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
  // The lines "แก้ไข" lists belong to finished documents and stay.
  OnUnattendedEnd = [this] { DeleteUnfinishedDocument(mode_ == ListMode::New); };
}

TRentalOfferWindow::~TRentalOfferWindow() = default;

void TRentalOfferWindow::CreateLinePage() {
  CreateProductEntryRow(8);
  rental::ProductEntryRow::Wire(*this);
  // Entering the field empties it, so a code put there by the program, as Button3Click does, lasts
  // only until the user enters the field.
  Edit2->OnEnter = [this] { Edit2->Clear(); };
  Label109 = NewLabel(*this, TabSheet3, "Label109", wording_.listHeading, 8, 40, 400);
  NumberLabel = NewLabel(*this, TabSheet3, "NumberLabel", "", 420, 40, 200);

  DBGrid1 = vcl::NewListGrid(*this, TabSheet3, "DBGrid1", 8, 58, 990, 394);
  DBGrid1->SetTabStop(true);
  // The returned-lines grid of the rental window stays empty here.
  DBGrid6 = Place<vcl::TDBGrid>(*this, TabSheet3, "DBGrid6", 8, 303, 990, 152);
  DBGrid6->SetReadOnly(true);
  DBGrid6->Hide();

  CreateTotalsRow();

  Panel8 = Place<vcl::TPanel>(*this, TabSheet3, "Panel8", 8, 484, 560, 36);
  Button10 = NewButton(*this, Panel8, "Button10", "แก้ไข", 4, 5, 80);
  Button10->OnClick = [this] { Button10Click(); };
  Button17 = NewButton(*this, Panel8, "Button17", "ลบ", 88, 5, 80);
  Button17->OnClick = [this] { Button17Click(); };
  Button16 = NewButton(*this, Panel8, "Button16", "คืน", 172, 5, 80);
  SpeedButton10 = Place<vcl::TSpeedButton>(*this, Panel8, "SpeedButton10", 256, 5, 100, 25);
  SpeedButton10->SetCaption("ยกเลิกการคืน");
  // The casts give the list one element type, since a button and a speed button have different
  // pointer types. Both controls are created but can be neither seen nor used.
  for (vcl::TControl* returnButton : {static_cast<vcl::TControl*>(Button16), static_cast<vcl::TControl*>(SpeedButton10)}) {
    returnButton->SetVisible(false);
    returnButton->SetEnabled(false);
  }
}

void TRentalOfferWindow::CreateSharedParts() {
  CreatePeriodPanel(TabSheet3);
  login = std::make_unique<rental::EditLoginPanel>(*this, TabSheet1, Database1, rental::LoginCheck::RightTold,
                                                 rental::QuitButton::KeepsPermission);
  // The handlers below go through productSearch, so the search pages have to be created first.
  CreateSearchPages(ServiceUse::Subtracted);
  // Both search fields share one key handler, so a change to Edit35KeyPress affects the two alike.
  productSearch->Edit35->OnKeyPress = [this](char32_t& key) { Edit35KeyPress(key); };
  productSearch->txtReference->OnKeyPress = [this](char32_t& key) { Edit35KeyPress(key); };
  productSearch->Button23->OnClick = [this] { Button23Click(); };
  productSearch->Button31->OnClick = [this] { Button31Click(); };

  // Create returns a whole new page object that replaces editPage, so handlers may be attached
  // only after this assignment.
  editPage = rental::LineEditPage::Create(*this, edit_product, false);
  editPage.Button37->OnClick = [this] { Button37Click(); };
  editPage.Button5->OnClick = [this] { Button5Click(); };
  editPage.Button3->OnClick = [this] { Button3Click(); };
  editPage.Button35->SetVisible(false);
  editPage.Button35->SetEnabled(false);
  // Enter in Edit55 leads to the save button, which ends the keyboard path through the page.
  vcl::MoveOnEnter(editPage.Edit55, editPage.Button5);
}

void TRentalOfferWindow::CreateListPage() {
  // The cast assigns only the PrintListPage part of the window and leaves its other members alone.
  // Wire then attaches the handlers to the controls just created.
  static_cast<rental::PrintListPage&>(*this) =
      rental::PrintListPage::Create(*this, print_all, Database1, wording_.sortChoices, 70, wording_.printButton);
  rental::PrintListPage::Wire(*this);
  Button2 = NewButton(*this, print_all, "Button2", "กลับหน้าหลัก", 620, ButtonTop(3) + 10, 200);
  Button2->OnClick = [this] { Button2Click(); };
}
