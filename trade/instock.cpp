// The purchase window's life: activation and its settings, the toolbar and
// the document modes, the document list and the load of a document, the
// header fields' small handlers, and printing.

#include "common/clock.h"
#include "common/credit_terms.h"
#include "common/globals.h"
#include "common/money.h"
#include "common/thai_date.h"
#include "platform/text/ascii_case.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "shell/desktop_opener.h"
#include "trade/document_queries.h"
#include "trade/instock.h"
#include "trade/instock_messages.h"
#include "trade/mobile_fields.h"
#include "trade/office_settings_query.h"
#include "trade/party_queries.h"
#include "trade/picked_party.h"
#include "trade_print/f_prn_in3.h"
#include "trade_print/f_prn_ord3.h"

namespace {

constexpr char kStockInHelpVideo[] = "help_veltoservice/vsv_in_stock.mp4";

}  // namespace

void Tinstock::ShowTermChoices() { FillTermBox(Language == "1"); }

// Loads the list first and titles the window last; the title ends with officeName_, so
// ReadSettings must have run before.
void Tinstock::LoadDocuments() {
  LoadDocumentNumbers();
  SpeedButton3->Show();
  SpeedButton4->Show();
  static const char* const kThaiTitles[] = {"  ซื้อโดยภาษีเหมาจ่าย.. ", "  ซื้อโดยภาษีมูลค่าเพิ่ม.. ",
                                            "  ใบสั่งซื้อ (ภาษีเหมาจ่าย).. ", "  ใบสั่งซื้อ (ภาษีมูลค่าเพิ่ม).. "};
  static const char* const kEnglishTitles[] = {"  Order.. ", "  Tax Order.. ", "  Purchase Order.. ",
                                               "  Purchase Order.. "};
  // Kinds 3 to 6 give indexes 0 to 3: kind 5 gives 2, the third title. A kind outside that range
  // would read past the arrays.
  const int title = kind_->kind - 3;
  SetCaption(std::string(Language == "1" ? kEnglishTitles[title] : kThaiTitles[title]) + officeName_ + ".");
}

void Tinstock::ReadSettings() {
  // One settings row serves the kind, the VAT values and the office. Everything is copied out
  // before Close, because query_temp is reused, for example by LoadDocument.
  trade::OpenOfficeSettings(*query_temp);
  SettleKind(*query_temp);
  haveVat_ = trade::FieldText(*query_temp, "have_vat");
  vatMode_ = VatModeOf(trade::FieldText(*query_temp, "type_vat"));
  officeName_ = text::Trim(trade::FieldText(*query_temp, "of_name"));
  const std::string officeNo = text::Trim(trade::FieldText(*query_temp, "of_no"));
  query_temp->Close();

  // A starting value only: a new document takes HomeOfficeNo, a loaded one the office in its
  // header.
  documentOffice_ = OfficeNo;
  // The default lot is "0" in the LotZero mode, otherwise the office's own number, so an of_no of
  // "12" gives lot "12".
  defaultLot_ = StockLotMode == StockLot::LotZero ? "0" : officeNo;
}

void Tinstock::ApplyKindCaptions() {
  const bool english = Language == "1";
  const bool order = kind_->IsPurchaseOrder();
  if (order) {
    SetCaption(english ? "Purchase Order" : "ใบสั่งซื้อสินค้า");
    SpeedButton9->SetCaption(english ? "Purchase Order" : "ใบสั่งซื้อ");
  } else {
    SetCaption(kind_->kind == 3 ? "ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย  " : "ซื้อสินค้า/วัตถุดิบ โดยภาษีมูลค่าเพิ่ม");
    SpeedButton9->SetCaption("ใบนำเข้า");
  }
  // The document discount is an amount in baht that only documents without
  // VAT take off; purchase orders show the discount total in both kinds.
  const bool discountEntry = !kind_->WithVat();
  // The casts give the braced list one element type; a label and an edit pointer side by side
  // would not compile.
  for (vcl::TControl* control : {static_cast<vcl::TControl*>(Label24), static_cast<vcl::TControl*>(DBEdit6)})
    control->SetVisible(discountEntry);
  amounts.ShowDiscount(kind_->kind != 4);
  // Orders hide the VAT amount even when their kind carries VAT; for kinds 3 and 4 it is left as
  // it was.
  if (order) amounts.ShowVat(false);
  SpeedButton10->SetCaption("------");
  SpeedButton7->SetCaption("------");
  SpeedButton1->Show();
  Panel2->SetColor(vcl::clSilver);
  Panel3->SetCaption("");
}

void Tinstock::ApplyLanguage() {
  // The form is created with Thai captions, so any other language setting needs no work here.
  if (Language != "1") return;
  ApplyEnglishCaptions("Supplier", "Supplier");
  const auto set = [](auto* control, const char* caption) { control->SetCaption(caption); };
  toolbar_->ApplyEnglishCaptions();
  set(Button26, "?");
  set(Button24, "Show All");
  set(Button25, "Process");
  set(amounts.Label56, "Sum");
  set(amounts.Label44, "Bath");
  set(Label24, "Discount Bath");
  set(amounts.Label60, "Tax");
  set(amounts.Label61, "Grand Total");
  set(Label13, "Search ...");
  set(amounts.Label50, "Sum Discount");
  set(Label20, "Search");
  set(Label21, "Lot No./SN");
  set(Label23, "Expire Date");
  set(Label12, "Buy P.");
  set(Label54, "Balance");
  set(Label26, "Qty");
  set(Label27, "Unit");
  set(Label28, "Unit Price");
  set(Label30, "Disc %");
  set(Label22, "Descript");
  // Titles go by position: these nine follow the column order given to ConnectLines in
  // CreateDataAccess, so a column added there needs its title here.
  SetColumnTitles(*DBGrid2, {"Product No", "Product Name", "Lot No - S/N", "Expire", "Qty", "Unit", "Unit Price",
                             "Disc %", "Price"});
  SetColumnTitles(*DBGrid3, {"Product No.", "Product Name", "Group"});
  // Same order as the Thai choices, number, date, supplier. The index is set again because the
  // entries have just been replaced.
  RadioGroup3->Items().Assign({"Bill No", "Date", "Supplier Name"});
  RadioGroup3->SetItemIndex(0);
  SetColumnTitles(*DBGrid4, {"Bill No", "Date", "Supplier Name"});
  RadioGroup1->SetCaption(" Search By ");
  linePage->ApplyEnglishCaptions();
}

void Tinstock::WindowClosing() {
  TKindDocumentWindow::WindowClosing();
  StockInEditAllowed = false;  // the edit permission ends with the window
}

// ---- toolbar ----

void Tinstock::ShowOpenedToolbar() {
  // The common state comes first, since the lines below then set what is particular to this window
  // on top of it.
  toolbar_->ShowOpened();
  Button26->SetEnabled(false);
  const bool order = kind_->IsPurchaseOrder();
  SpeedButton9->SetEnabled(order);
  SpeedButton10->SetEnabled(order);
  SpeedButton7->SetEnabled(false);
  SpeedButton9->Show();
}

// Writing hands over to the tool bar and opens the staff register as well. Any other state gives
// the browsing buttons back and then settles the print buttons and the navigator by kind.
void Tinstock::SetToolbarState(ToolbarState state) {
  if (state == ToolbarState::Writing) {
    toolbar_->ShowWriting();
    Button26->SetEnabled(true);
    return;
  }
  toolbar_->ShowBrowsing();
  // In the plain Browsing state kind 6 keeps its print buttons and navigator as they are; its
  // other states go on below.
  if (kind_->kind == 6 && state == ToolbarState::Browsing) return;
  // Kinds 3 to 5 get SpeedButton9 alone, while kind 6 gets all three print buttons.
  const bool all = kind_->kind == 6;
  SpeedButton9->SetEnabled(true);
  SpeedButton10->SetEnabled(all);
  SpeedButton7->SetEnabled(all);
  DBNavigator1->SetEnabled(true);
}

// The term and staff boxes follow the header fields.
void Tinstock::LockHeaderFields() {
  TTradeDocumentWindow::LockHeaderFields();
  ComboBox3->SetEnabled(false);
  ComboBox1->SetEnabled(false);
}

void Tinstock::UnlockHeaderFields() {
  TTradeDocumentWindow::UnlockHeaderFields();
  ComboBox3->SetEnabled(true);
  ComboBox1->SetEnabled(true);
}

// Starts the header in the base class, then fills header_ with the kind's defaults and puts the
// placeholder number tempNo_ in place of a real one until the header is saved.
void Tinstock::SpeedButton1Click() {
  StartNewHeader();
  ComboBox3->SetText(UserStaffName);
  // A new document starts from nothing: no party, no values of the
  // document shown before it.
  trade::ForgetPickedParty(*this);
  header_.inv_type = kind_->Digit();
  header_.tax_rate = kind_->WithVat() ? kVatPercent : 0;
  header_.fg_ok = trade::kPaymentNotProcessed;
  // With its source off, the line grid does not react while the lines are reopened for the new
  // document; ShowLastStoredDocument turns it on again.
  DataSource4->SetEnabled(false);
  documentTime_.clear();
  documentNo_ = tempNo_;
  documentOffice_ = HomeOfficeNo;
  OpenLines(tempNo_);
  // The totals are computed afresh so that none of the previous document's sums remain, and only
  // then is the row on screen cleared.
  ComputeDocumentTotals();
  amounts.Clear();
  Edit2->SetFocus();

  if (AutoPilot == "1") {
    // Each pick mode is set before its register is shown, so the register already knows that the
    // choice is for this window.
    SupplierPickMode = SupplierPick::ForStockIn;
    ShowPickList(trade::kSupplierRegister);
    StaffPickMode = StaffPick::ForStockIn;
    ShowPickList(trade::kStaffRegister);
    Button88->SetFocus();
  }
}

// Closes the two registers, which serve only a header being written, and brings back the line
// buttons with their frame.
void Tinstock::ShowBrowsingControls() {
  Button10->SetEnabled(false);
  Button26->SetEnabled(false);
  for (vcl::TControl* line : {static_cast<vcl::TControl*>(BitBtn1), static_cast<vcl::TControl*>(BitBtn2),
                              static_cast<vcl::TControl*>(BitBtn3), static_cast<vcl::TControl*>(Shape1)})
    line->Show();
  Button22->SetEnabled(true);
}

// The list is read while its data source is still off, and the last document
// is shown even where the list does not move; an empty list shows no
// document, not the placeholder of the one given up.
void Tinstock::ShowLastStoredDocument() {
  LoadDocumentNumbers();
  OfferOnlyStoredDocuments();
  DataSource4->SetEnabled(true);
  q_master->Last();
  // Clears header, party and sums as well; the call below, finding the list empty, would only open
  // an empty set of lines.
  if (q_master->IsEmpty()) LoadDocument("");
  Data_MasterDataChange();
}

void Tinstock::SpeedButton3Click() {
  // The number comes from the list row, and the second argument tells whether the document still
  // has lines, which decides if it may go.
  DeleteShownDocument(trade::FieldText(*q_master, "inv_no"), !Table1->IsEmpty());
}

void Tinstock::SpeedButton5Click() { OpenSearchPage(Edit15); }

void Tinstock::SpeedButton9Click() {
  // The layouts are created without arguments, so the kind and paper are left in shared variables
  // beforehand, beside the PrintDocNo that LoadDocument sets.
  PrintDocKind = DocumentKind;
  PrintPaper = 1;
  trade_print::TTradeHostedLayout* layout = nullptr;
  if (kind_->MovesStockIn())
    layout = vcl::Application->CreateForm<trade_print::TfPrnIN3>();
  else
    layout = vcl::Application->CreateForm<trade_print::TfPrnORD3>();
  layout->QuickRep1->Preview();
}

void Tinstock::Image2Click() {
  // Only the purchase with goods received has a help video.
  if (kind_->MovesStockIn()) shell::OpenWithDesktop(kStockInHelpVideo);
}

// ---- the document list and the loaded document ----

trade::DocumentSeries Tinstock::Series() const {
  // The last value picks the SQL dialect and is true for database kinds "1" and "2".
  return {kind_->headerTable, SeriesHead(), ::DatabaseKind == "1" || ::DatabaseKind == "2"};
}

void Tinstock::LoadDocumentNumbers() {
  vcl::Application->SetCursor(vcl::crHourGlass);
  trade::OpenSeriesDocuments(*q_master, Series(), kListColumns);
  q_master->Last();
  vcl::Application->SetCursor(vcl::crDefault);
}

// Follows the list only while browsing. During an edit the loaded document stays, whatever row the
// list is on; while adding, the placeholder number is put back, so a list movement cannot tie new
// entries to a stored document.
void Tinstock::Data_MasterDataChange() {
  if (state_.IsEditing()) {
    SpeedButton9->SetEnabled(false);
    return;
  }
  if (state_.IsAdding()) {
    documentNo_ = tempNo_;
    SpeedButton9->SetEnabled(false);
    return;
  }
  SpeedButton9->SetEnabled(!q_master->IsEmpty());
  if (q_master->IsEmpty()) {
    OpenLines("");
    return;
  }
  LoadDocument(q_master->FieldByName("inv_no")->AsString());
}

// Reads the header into header_, then opens what hangs on it: lines, supplier, fields and sums.
// The order matters, as later steps overwrite what earlier ones put in the boxes.
void Tinstock::LoadDocument(const std::string& number) {
  trade::OpenDocumentHeader(*Query1, kind_->headerTable, number);
  header_ = trade::ReadTradeHeader(*Query1);
  Query1->Close();
  documentNo_ = header_.inv_no;
  documentTime_ = header_.inv_time;
  documentOffice_ = header_.of_no;
  OpenLines(documentNo_);

  // The supplier is looked up afresh by the code in the header, and TakeParty must read the row
  // before query_temp is closed.
  trade::OpenPartyByCode(*query_temp, "Supply", header_.cust_no);
  TakeParty(*query_temp);
  query_temp->Close();
  // The document keeps the term and discount it was saved with, whatever
  // the supplier has now.
  ComboBox1->SetText(header_.cust_cre);
  // The mask drops needless decimals: 150 shows as "150" and 12.5 as "12.5".
  DBEdit6->SetText(text::FormatFloat("0.##", header_.cust_disc));
  ShowHeaderFields();
  // Runs before the row is filled, so that the stored sums, not the computed ones, stay on screen.
  ComputeDocumentTotals();
  // The row shows what the header holds.
  amounts.Show(header_.total, header_.discount, header_.tax, header_.sum_total);
  PrintDocNo = header_.inv_no;
  // A header that was not found leaves inv_no empty, and then no lines are offered.
  OfferLinesOf(!header_.inv_no.empty());
}

void Tinstock::OpenLines(const std::string& number) {
  trade::OpenDocumentLines(*Table1, kind_->lineTable, number);
}

void Tinstock::ShowHeaderFields() {
  DBEdit2->SetText(documentNo_);
  DBEdit1->SetText(header_.inv_date);
  // While a header is written the box itself holds the chosen staff name, so refreshing the fields
  // must not put the stored one over it.
  if (state_.IsBrowsing()) ComboBox3->SetText(header_.sale_name);
  DBEdit4->SetText(header_.due_date);
  DBEdit3->SetText(header_.ref_order);
  Edit8->SetText(line_.exp_date);
}
