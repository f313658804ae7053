// The credit-note window's life: activation and its settings, the captions
// by language, the toolbar states and the header modes, the new note and its
// cancel, printing and close.

#include "common/clock.h"
#include "common/credit_terms.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "common/money.h"
#include "platform/text/utf8.h"
#include "platform/vcl/application.h"
#include "platform/vcl/types.h"
#include "trade/creditnote1.h"
#include "trade/mobile_fields.h"
#include "trade/office_settings_query.h"
#include "trade/trade_messages.h"
#include "trade_print/sales_print_dispatch.h"

namespace {

// Header and line modes: blue while adding, green while changing, yellow while browsing.
constexpr vcl::TColor kAddColour = 0xFF0000;
// A TColor holds blue in its high byte, then green, then red: 0xFF0000 is blue, 0x008000 a darker
// green, and 0x00FFFF is green and red together, yellow.
constexpr vcl::TColor kEditColour = 0x008000;
constexpr vcl::TColor kNormalColour = 0x00FFFF;
// Credit notes carry the VAT rate of the VAT sale documents they credit.

}  // namespace

vcl::TColor Tcreditnote1::ModeColour(EntryMode mode) {
  switch (mode) {
    case EntryMode::Adding:
      return kAddColour;
    case EntryMode::Editing:
      return kEditColour;
    case EntryMode::Browsing:
      // Browsing leaves the switch and takes the colour below, as would a value outside the enum,
      // so every path returns a colour.
      break;
  }
  return kNormalColour;
}

void Tcreditnote1::FormCreate() {
  SetBounds(2, 1, Width(), Height());
  Database1->SetConnectionString(BusinessConnectionString);
}

// Takes the window from its freshly built state to showing the last note. The settings are read
// before the notes are listed, and ReadSettings also creates numbering_, without which no header
// could be saved.
void Tcreditnote1::ActivateFirstTime() {
  Panel8->Hide();
  LockHeaderFields();
  Label29->SetCaption("สนง. " + OfficeNo);
  SetTag(DocumentKind);
  state_.Browse();
  Shape3->SetBrushColor(ModeColour(EntryMode::Browsing));
  ApplyLanguage();
  // The casts bring fields of different classes to one base type, which a braced list in a range
  // loop needs.
  for (vcl::TCustomEdit* field : {static_cast<vcl::TCustomEdit*>(DBEdit1), static_cast<vcl::TCustomEdit*>(DBEdit2),
                                  static_cast<vcl::TCustomEdit*>(DBEdit3), static_cast<vcl::TCustomEdit*>(DBEdit4),
                                  static_cast<vcl::TCustomEdit*>(DBEdit6)})
    field->Clear();
  ComboBox1->SetText("");
  ComboBox3->SetText("");
  ReadSettings();
  // Stays set until WindowClosing resets it.
  CreditNoteOpen = true;
  LoadHeaderPicture();
  PageControl1->SetActivePage(TabSheet1);
  Panel2->SetColor(vcl::clSilver);
  totalsPanel.Panel3->SetCaption("");
  Label8->SetCaption(Language == "1" ? "Reference order" : "อ้างถึงใบสั่งซื้อ");
  InitToolbar();
  totalsPanel.Panel3->Show();
  ComboBox1->SetText("    ");
  DBGrid2->SetReadOnly(true);

  OpenHeaderLists(*list_cust, "Customer", *list_sale, true);
  if (Language == "1") {
    FillTermBox(true);
    ComboBox1->SetItemIndex(0);
  }
  ComboBox3->SetItemIndex(0);

  LoadDocumentNumbers();
  // Moving to the last row is what brings up the newest entry of the list. An empty list has no
  // row to move to, so ShowDocument is called directly.
  q_master->Last();
  if (q_master->IsEmpty()) ShowDocument("");
  // The term box was filled with blanks and, in English, set to its first item above, so the shown
  // note's term has to be put in after the note is loaded.
  ComboBox1->SetText(header_.cust_cre);
  DBEdit2->SetFocus();
}

void Tcreditnote1::ReadSettings() {
  trade::OpenOfficeSettings(*query_temp);
  officeNo_ = text::Trim(trade::FieldText(*query_temp, "of_no"));
  // With a prefix2 of AB01 the head is AB012, which puts the digit at the fifth place, where
  // OpenCreditableLines looks for it. Unlike the office number and view1, the prefix is not
  // trimmed.
  seriesHead_ = trade::FieldText(*query_temp, "prefix2") + "2";
  view1_ = text::Trim(trade::FieldText(*query_temp, "view1"));
  vatMode_ = VatModeOf(trade::FieldText(*query_temp, "type_vat"));
  query_temp->Close();
  // Created after seriesHead_ is set, because the numbering takes its own copy of the head and
  // would not follow a later change.
  numbering_ = std::make_unique<trade::CreditNoteNumbering>(*Database1, ::DatabaseKind, seriesHead_);
}

void Tcreditnote1::ApplyLanguage() {
  // The form is built with Thai captions, so any language other than "1" keeps them.
  if (Language != "1") return;
  ApplyEnglishCaptions("Customer", "Cust");
  // Generic, because buttons and labels are different classes that merely share SetCaption.
  const auto set = [](auto* control, const char* caption) { control->SetCaption(caption); };
  set(SpeedButton5, "&Search");
  set(SpeedButton1, "&Add");
  set(SpeedButton9, "&Print Note");
  set(SpeedButton8, "&Post");
  set(Label24, "Discount Bath");
  // Titles go by position, so the list must follow the order of the grid's columns.
  SetColumnTitles(*DBGrid2, {"Invoice Ref", "Product No", "Product Name", "Lot No - S/N", "Sale", "Credit", "Qty",
                             "Unit Price", "Disc %", "Amount"});
  totalsPanel.ApplyEnglishCaptions();
  set(Label9, "Search for...");
  RadioGroup3->Items().Assign({"Bill No", "Date", "Cust Name"});
  // The choice is set again because the items it referred to have just been replaced.
  RadioGroup3->SetItemIndex(0);
  SetColumnTitles(*DBGrid4, {"Bill No", "Date", "Customer Name"});
  set(Button1, "Cancel");
  set(Button2, "Post");
  set(Button10, "&Search");
  set(Button11, "&View all");
  set(Label20, "Bill No.");
  set(Label22, "Old");
  set(Label18, "Sale");
  set(Label23, "Credit");
  set(Label30, "Unit");
  set(Label27, "Unit Price");
  set(Label26, "Disc %");
  RadioGroup1->SetCaption(" Search By ");
  RadioGroup1->Items().Assign({"Product No.", "Product Name"});
  RadioGroup1->SetItemIndex(0);
  SetColumnTitles(*DBGrid3, {"Reference", "Product No.", "Product Name", "Lot No-S/N", "QTY"});
}

void Tcreditnote1::WindowClosing() { CreditNoteOpen = false; }

// ---- toolbar and modes ----

void Tcreditnote1::InitToolbar() {
  EnableAll({SpeedButton1, SpeedButton2, SpeedButton5, SpeedButton9, SpeedButton11}, true);
  DBNavigator1->Show();
  EnableAll({SpeedButton6, SpeedButton8}, false);
}

// Keeps two groups of buttons opposite: while a header is written, post is enabled and add, carry
// on, search, print and the navigator are disabled, so that the user cannot move to another note
// midway.
void Tcreditnote1::SetToolbarState(ToolbarState state) {
  if (state == ToolbarState::Writing) {
    EnableAll({SpeedButton6, SpeedButton8}, true);
    EnableAll({SpeedButton1, SpeedButton11, SpeedButton2, SpeedButton5, SpeedButton9, DBNavigator1}, false);
    // Lines are entered under a saved header, so their buttons disappear while it is written. The
    // branch below does not bring them back; ShowBrowsingControls does.
    ShowLineButtons(false);
    return;
  }
  // Browsing and after a save: a note on screen can be printed.
  EnableAll({SpeedButton1, SpeedButton11, SpeedButton2, SpeedButton5, DBNavigator1}, true);
  EnableAll({SpeedButton6, SpeedButton8}, false);
  SpeedButton9->SetEnabled(true);
}

void Tcreditnote1::ShowLineButtons(bool shown) {
  for (vcl::TControl* control : {static_cast<vcl::TControl*>(BitBtn1), static_cast<vcl::TControl*>(BitBtn2),
                                 static_cast<vcl::TControl*>(BitBtn3), static_cast<vcl::TControl*>(Shape1)})
    control->SetVisible(shown);
}

// The base class unlocks its fields first, then the due date is opened in addition.
void Tcreditnote1::UnlockHeaderFields() {
  TTradeDocumentWindow::UnlockHeaderFields();
  DBEdit4->SetReadOnly(false);
}

void Tcreditnote1::SpeedButton1Click() {
  StartNewHeader();
  // Switched off while the new note is written; ShowLastStoredDocument switches it on again.
  DataSource4->SetEnabled(false);

  // A new note starts from nothing: no customer, salesperson or values of
  // the note shown before it.
  party_ = {};
  customerAddress1_.clear();
  customerAddress2_.clear();
  customerAddress4_.clear();
  customerZip_.clear();
  customerTel_.clear();
  customerFax_.clear();
  // Office, VAT rate, kind "0" for a credit note and the payment state are fixed here, before the
  // user enters anything.
  header_.of_no = officeNo_;
  header_.tax_rate = kVatPercent;
  header_.inv_type = "0";
  header_.fg_ok = trade::kPaymentNotProcessed;
  // The new note has no lines yet.
  totals_ = {};
  ShowTotals();
  totalsPanel.Panel3->SetCaption("");
  Edit2->SetFocus();
}

void Tcreditnote1::ShowBrowsingControls() { ShowLineButtons(true); }

void Tcreditnote1::ShowLastStoredDocument() {
  // Undoes the switching off in SpeedButton1Click before the list is loaded again.
  DataSource4->SetEnabled(true);
  // The placeholder gives way to the last note, as the database holds it.
  LoadDocumentNumbers();
  q_master->Last();
  if (q_master->IsEmpty()) ShowDocument("");
}

void Tcreditnote1::SpeedButton9Click() {
  // Only a saved note prints: a new one has only its placeholder number.
  if (!state_.IsBrowsing() || header_.inv_no.empty()) return;
  trade_print::PrintCreditNote(header_.inv_no, view1_);
}
