// The sales window's life: activation and its settings, the captions of its
// kind and language, the toolbar states and the header modes, and close.

#include "trade/mobile.h"
#include "trade/quantity_price.h"

#include "common/clock.h"
#include "common/credit_terms.h"
#include "common/globals.h"
#include "common/money.h"
#include "common/thai_date.h"
#include "platform/text/utf8.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "trade/mobile_fields.h"
#include "trade/mobile_messages.h"
#include "trade/office_settings_query.h"
#include "trade/picked_party.h"
#include "trade/product_queries.h"

// Only English refills the box and selects its first term; in any other language its contents stay
// as they are.
void Tmobile::ShowTermChoices() {
  if (Language != "1") return;
  FillTermBox(true);
  ComboBox1->SetItemIndex(0);
}

// The window browses with the navigator, on the last document.
void Tmobile::LoadDocuments() {
  NavigationMode = DocumentNavigation::Navigator;
  for (vcl::TControl* paged : {static_cast<vcl::TControl*>(Button18), static_cast<vcl::TControl*>(Button19),
                               static_cast<vcl::TControl*>(Button20), static_cast<vcl::TControl*>(Button21)})
    paged->Hide();
  DBNavigator1->Show();
  // The list has to be loaded before Last can move to its final document.
  LoadDocumentNumbers();
  q_master->Last();

  // Levels up to 3 see the delete and edit buttons, level 4 and above do not. This also settles
  // SpeedButton3, which ApplyKindCaptions hid earlier in the activation.
  const bool mayChange = UserLevel <= 3;
  SpeedButton3->SetVisible(mayChange);
  SpeedButton4->SetVisible(mayChange);
}

void Tmobile::FocusAfterActivation() { DBNavigator1->SetFocus(); }

// query_temp serves two statements in turn, so what is needed from the office row is copied into
// members before it is closed and the price levels are opened.
void Tmobile::ReadSettings() {
  trade::OpenOfficeSettings(*query_temp);
  // Needs the office row still open. The captions and the tool bar depend on the settled kind, so
  // both come later in the activation.
  SettleKind(*query_temp);
  line5_ = text::Trim(trade::FieldText(*query_temp, "line5"));
  view1_ = text::Trim(trade::FieldText(*query_temp, "view1"));
  haveVat_ = trade::FieldText(*query_temp, "have_vat");
  vatMode_ = VatModeOf(trade::FieldText(*query_temp, "type_vat"));
  autoMix_ = trade::FieldText(*query_temp, "auto_mix");
  query_temp->Close();

  header_.of_no = HomeOfficeNo;
  // Under LotZero the default lot is "0"; under any other setting it is the home office's number.
  defaultLot_ = StockLotMode == StockLot::LotZero ? "0" : HomeOfficeNo;

  trade::OpenPriceLevels(*query_temp);
  scale_ = trade::LevelThresholds(*query_temp);
  query_temp->Close();
}

// Kinds 1 and 2 have branches of their own; every other kind is treated as a quotation, which
// keeps a single print button.
void Tmobile::ApplyKindCaptions() {
  // The cash discount panel opens on its button only.
  Panel20->Hide();
  const bool english = Language == "1";
  const auto caption = [english](const char* thai, const char* inEnglish) { return english ? inEnglish : thai; };
  SpeedButton3->Hide();
  const int kind = kind_->kind;
  if (kind == 1 || kind == 2) {
    if (kind == 1) {
      SetCaption(caption("ขายสินค้าโดย ใบส่งของ ชั่วคราว  DELIVERY  ORDER", "Temp  DELIVERY  ORDER"));
      SpeedButton9->SetCaption(caption("ใบส่งของ", "Delivery"));
      SpeedButton10->SetCaption(caption("ใบเสร็จ", "Receive"));
      // Kind 1 has no third printout: the button is shown with dashes, and the tool bar states
      // keep it disabled.
      SpeedButton7->SetCaption("------");
    } else {
      SetCaption(caption("ขายสินค้าโดย ใบกำกับภาษี  TAX INVOICE ", "TAX INVOICE "));
      SpeedButton9->SetCaption(caption("ใบส่งสินค้า/กำกับ", "Tax Invoice"));
      SpeedButton10->SetCaption(caption("ใบเสร็จ/กำกับ", "Receipt Tax"));
      SpeedButton7->SetCaption(caption("เอกสารชุด", "Suite"));
      for (vcl::TControl* hidden : {static_cast<vcl::TControl*>(DBEdit6), static_cast<vcl::TControl*>(Label19),
                                    static_cast<vcl::TControl*>(Label44), static_cast<vcl::TControl*>(Button26)})
        hidden->Hide();
    }
    for (vcl::TControl* shown : {static_cast<vcl::TControl*>(SpeedButton1), static_cast<vcl::TControl*>(SpeedButton7),
                                 static_cast<vcl::TControl*>(SpeedButton9), static_cast<vcl::TControl*>(SpeedButton10)})
      shown->Show();
  } else {
    SetCaption(caption("ใบเสนอราคา", "Quotation"));
    SpeedButton9->SetCaption(caption("ใบเสนอราคา", "Quotation"));
    SpeedButton9->Show();
    SpeedButton10->SetCaption("------");
    SpeedButton10->Hide();
    SpeedButton7->SetCaption("------");
    SpeedButton7->Hide();
    if (!english) Label8->SetCaption("อ้างถึง");
    Label19->Show();
    Label44->Show();
    for (vcl::TControl* hidden : {static_cast<vcl::TControl*>(Label16), static_cast<vcl::TControl*>(Label60),
                                  static_cast<vcl::TControl*>(Label62)})
      hidden->Hide();
    // The one point in this method where kind 8 differs from the other quotation kinds.
    if (kind == 8) DBEdit6->Hide();
  }
  Panel2->SetColor(vcl::clSilver);
  Panel3->SetCaption("");
}

// Runs before ApplyKindCaptions in the activation, so the captions set there for the kind have the
// last word.
void Tmobile::ApplyLanguage() {
  if (Language != "1") return;
  ApplyEnglishCaptions("Customer", "Cust");
  const auto set = [](auto* control, const char* caption) { control->SetCaption(caption); };
  toolbar_->ApplyEnglishCaptions();
  set(Button26, "Disco&unt Bath");
  set(Button27, "?");
  // Titles are given by position, so the fourth column, which is to stay unchanged, is handed its
  // own title back.
  SetColumnTitles(*DBGrid2, {"Product No", "Product Name", "Lot No - S/N", DBGrid2->Columns(3).TitleCaption(), "Qty",
                             "Unit", "Unit Price", "Disc %", "Amount"});
  set(Label53, "Total");
  set(Label60, "Tax");
  set(Label11, "Grand Total");
  set(Label44, "Bath");
  set(Label62, "Bath");
  set(Button24, "Show All");
  set(Button25, "Process");
  set(Label13, "Search ...");
  RadioGroup3->Items().Assign({"Bill No", "Cust Name", "Date", "Time", "Total"});
  RadioGroup3->SetItemIndex(0);
  SetColumnTitles(*DBGrid4, {"Bill No", "Customer Name", "Date", "Time", "Total"});
  set(Label14, "Search");
  set(Label1, "Lot No./SN");
  set(Label54, "Balance");
  set(Label22, "Qty");
  set(Label30, "Unit");
  set(Label27, "Unit Price");
  set(Label23, "Disc %");
  set(Label18, "Descript");
  SetColumnTitles(*DBGrid3, {"Product No.", "Product Name", "Product Group"});
  linePage->ApplyEnglishCaptions();
  set(Label48, "Sum Discount");
  set(Label24, "Bath");
}

// ---- toolbar ----

void Tmobile::ShowOpenedToolbar() {
  toolbar_->ShowOpened();
  EnableAll({SpeedButton9, SpeedButton10}, true);
  // Only kind 2 has a third document; for the others this button carries dashes.
  SpeedButton7->SetEnabled(kind_->kind == 2);
}

// Writing returns early, leaving the print buttons to ShowWriting. Browsing and Saved share one
// base state, on which the kind then decides the print buttons.
void Tmobile::SetToolbarState(ToolbarState state) {
  if (state == ToolbarState::Writing) {
    toolbar_->ShowWriting();
    EnableAll({Button18, Button19, Button20, Button21}, false);
    return;
  }
  toolbar_->ShowBrowsing();
  DBNavigator1->SetEnabled(true);
  const int kind = kind_->kind;
  // The kind may narrow this again: a saved document of kind 1 gets all three buttons here and
  // loses SpeedButton7 just below. For a quotation, SpeedButton10 and SpeedButton7 are enabled but
  // stay hidden by ApplyKindCaptions.
  if (state == ToolbarState::Saved) EnableAll({SpeedButton9, SpeedButton10, SpeedButton7}, true);
  if (kind == 1) {
    EnableAll({SpeedButton9, SpeedButton10}, true);
    SpeedButton7->SetEnabled(false);
  } else if (kind == 2) {
    EnableAll({SpeedButton9, SpeedButton10, SpeedButton7}, true);
  } else {
    // A quotation shown after a cancel or a delete prints like any other.
    SpeedButton9->SetEnabled(true);
  }
}

void Tmobile::ShowLineButtons(bool shown) {
  for (vcl::TControl* button : {static_cast<vcl::TControl*>(BitBtn1), static_cast<vcl::TControl*>(BitBtn2),
                                static_cast<vcl::TControl*>(BitBtn3)})
    button->SetVisible(shown);
}

// ---- header modes ----

void Tmobile::SpeedButton1Click() {
  StartNewHeader();
  // A new document starts from nothing: no customer, no values of the
  // document shown before it.
  PickedDiscount = 0;
  DiscountPercent = 0;
  trade::ForgetPickedParty(*this);
  SaleNo.clear();
  SaleName.clear();
  header_.of_no = HomeOfficeNo;
  Edit8->SetText("0");
  ComboBox3->SetText(UserStaffName);
  SaleName = UserStaffName;
  // Cuts the bound controls off from their dataset while the new header is filled in;
  // ShowLastStoredDocument switches the source on again.
  DataSource4->SetEnabled(false);
  cashDiscount_ = 0;
  // The document gets its real number only when the header is saved, so until then its lines are
  // opened under tempNo_.
  OpenLines(tempNo_);
  ComputeDocumentTotals();
  header_.tax_rate = kind_->WithVat() ? kVatPercent : 0;
  // Blanked after ComputeDocumentTotals, so that nothing it may have written to these captions
  // stays on a document without lines.
  for (vcl::TLabel* total : {Label19, Label55, Label16, Label50}) total->SetCaption("");
  Panel3->SetCaption("");
  header_.inv_type = kind_->Digit();
  header_.fg_ok = trade::kPaymentNotProcessed;
  SpeedButton10->SetEnabled(false);

  // With the auto pilot on, the customer list comes first and the staff list second. The pick
  // globals are set before each list is shown, so that it finds them in place.
  if (AutoPilot == "1") {
    CustomerPickCaller = PickCaller::SalesWindow;
    CustomerPickMode = CustomerPick::Pick;
    ShowPickList(trade::kCustomerRegister);
    StaffPickMode = StaffPick::ForSales;
    ShowPickList(trade::kSalesStaffRegister);
  }
  Edit2->SetFocus();
}

void Tmobile::ShowBrowsingControls() {
  // Only switches the button on: for other kinds it keeps the state it had.
  if (kind_->kind == 2) SpeedButton10->SetEnabled(true);
  // A party is picked for a header being written, so the register is out of reach while browsing.
  Button10->SetEnabled(false);
  ShowLineButtons(true);
  EnableAll({Button18, Button19, Button20, Button21, Button22}, true);
}

// The order matters: the source is switched back on, the list is read again, the buttons follow
// what it now holds, and only then is the last document shown.
void Tmobile::ShowLastStoredDocument() {
  DataSource4->SetEnabled(true);
  LoadDocumentNumbers();
  OfferOnlyStoredDocuments();
  q_master->Last();
  // An empty list moves nowhere: the placeholder gives way to no document.
  if (q_master->IsEmpty()) ShowDocument("");
}

void Tmobile::Button26Click() {
  // Active is tested first, so a closed Table4 is not asked whether it is empty. In both cases the
  // panel is put away, even if it was open.
  if (!Table4->Active() || Table4->IsEmpty()) {
    Panel20->Hide();
    return;
  }
  Panel20->Show();
  // Each opening starts from 0, not from the amount typed the time before.
  Edit8->SetText("0");
  Edit8->SetFocus();
}

// Gives back the same five document buttons that LineEntryPage::ControlsOf collects, and hides the
// entry panel before the focus moves to the line grid.
void Tmobile::Button1Click() {
  lineMode_ = EntryMode::Browsing;
  Panel2->SetEnabled(true);
  EnableAll({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5}, true);
  Panel8->Hide();
  DBGrid2->SetFocus();
}

void Tmobile::Timer1Timer() { linePage->HideSaved(); }

void Tmobile::ComboBox3Enter() {
  // While browsing the box cannot be entered: the focus moves on to DBEdit3. Yellow therefore
  // marks the box only while a header is being written.
  if (state_.IsBrowsing()) {
    DBEdit3->SetFocus();
    return;
  }
  ComboBox3->SetColor(vcl::clYellow);
}
