// The life of a quotation or booking window, its two list modes, customer
// loading, the line lists and totals, the period panel, choosing and adding
// items, finishing, deleting and the list page.

#include "rental/rental_offer_window.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "platform/vcl/types.h"
#include "rental/new_rental_line.h"
#include "rental/number_fields.h"
#include "rental/rent_new_messages.h"
#include "rental/rental_records.h"
#include "rental/window_header.h"
#include "rental/office_settings.h"
#include "rental/product_queries.h"
#include "rental/rental_document_queries.h"
#include "rental/line_totals.h"

namespace {

// Shown by AddLine when the units exceed kUnitsWithoutQuota; the figure in the text is written
// out, so the two have to change together.
constexpr const char* kTooManyUnitsMessage = "จำนวนเกิน 1,000,000 หน่วย... ไม่สามารถบันทึกข้อมูลได้";
constexpr const char* kBigTotalMask = "###,###,##0.00";
// An offer counts no quota: a unit count above this adds nothing.
constexpr double kUnitsWithoutQuota = 1000000;
// The list is taller for writing a new document and shorter for editing; RadioGroup1Click switches
// between the two heights.
constexpr int kNewListHeight = 394;
constexpr int kEditListHeight = 220;


}  // namespace

// --- life ---

void TRentalOfferWindow::FormCreate() {
  SetBounds(0, 0, Width(), Height());
  firstActivation_ = true;
  Database1->SetConnectionString(BusinessConnectionString);
  // Has to exist before the first activation, because ReadSettings hands it the VAT state and the
  // series heads. It holds on to the connection, so Database1 must live as long as the numbering.
  numbering_ = std::make_unique<rental::RentalNumbering>(*Database1, LinesTable(), DatabaseKind);
}

// The set-up runs once. A window is activated again each time the user comes back to it, and
// without the flag that would reset the customer and the document being written.
void TRentalOfferWindow::FormActivate() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  ClearTotals();
  PageControl2->SetActivePage(TabSheet3);
  period.Panel19->Hide();
  login->Panel17->Hide();
  editPage.Panel11->Hide();
  RadioGroup1->SetItemIndex(0);
  mode_ = ListMode::New;
  DBGrid1->SetHeight(kNewListHeight);
  Button12->SetEnabled(false);
  Button15->SetEnabled(false);
  Label123->Hide();
  ShowWindowPicture();
  ReadSettings();
  ResetRentWindow();
}

// Must run before the first line is added: the numbering builds its numbers from the heads and the
// VAT state given here, and makes none when the VAT state is neither "0" nor "1".
void TRentalOfferWindow::ReadSettings() {
  const rental::OfficeSettings office = rental::ReadOfficeSettings(*Query_Sys);
  numbering_->SetVatState(office.haveVat);
  comPort_ = office.comPort;
  numbering_->SetSeriesHeads(DocumentHead(), SecondHead());
  pricing_.ReadThresholds(*query_scale);
}

// Brings the fields, buttons and held period back to the state before a customer is loaded. It
// neither closes Table1 nor disables Button15, so LeaveCustomer and FinishVoucher do both around
// it. The numbering flags are left alone too; LoadCustomerLines sets them for the next customer.
// The list mode stays as chosen.
void TRentalOfferWindow::ResetRentWindow() {
  PageControl1->SetActivePage(TabSheet1);
  PageControl2->SetActivePage(TabSheet3);
  RadioGroup1->Show();
  RadioGroup1->SetEnabled(true);
  Edit1->SetReadOnly(false);
  Button21->SetEnabled(true);
  Edit2->SetReadOnly(true);
  Button22->SetEnabled(false);
  Edit1->Clear();
  Edit2->Clear();
  Edit6->Clear();
  Memo1->Clear();
  NumberLabel->SetCaption("");
  ClearTotals();
  // Each document starts with one unit, today to tomorrow: nothing of the
  // last customer's period carries over.
  HoldFreshPeriod();
  Button10->SetEnabled(false);
  Button17->SetEnabled(false);
  Button12->SetEnabled(false);
  Button11->SetEnabled(true);
  Button13->SetEnabled(true);
  customerCode_.clear();
  customerName_.clear();
  Edit1->SetFocus();
}

void TRentalOfferWindow::RadioGroup1Click() {
  // Set before the lines are loaded, because SelectCustomerLines picks the line status by mode.
  // Item 1 is editing; any other index, including none selected, counts as a new document.
  mode_ = RadioGroup1->ItemIndex() == 1 ? ListMode::Edit : ListMode::New;
  Label109->SetCaption(wording_.listHeading);
  Button12->SetCaption(wording_.finishCaption);
  Button13->Show();
  DBGrid1->SetHeight(mode_ == ListMode::New ? kNewListHeight : kEditListHeight);
  LoadCustomerLines();
  ClearTotals();
  Edit1->SetFocus();
}

// --- the customer and the lines ---

void TRentalOfferWindow::ShowItemEntry(bool visible) {
  // The casts give the braced list a single element type, since the controls are of different
  // classes.
  for (vcl::TControl* control : {static_cast<vcl::TControl*>(Label2), static_cast<vcl::TControl*>(Edit2),
                                 static_cast<vcl::TControl*>(Button22), static_cast<vcl::TControl*>(Button32),
                                 static_cast<vcl::TControl*>(period.Label16),
                                 static_cast<vcl::TControl*>(period.Edit8)})
    control->SetVisible(visible);
}

// Loads the customer typed in the header and opens the list for the current mode. An empty code
// does nothing. Both series are marked as not numbered, so the first line added for this customer
// takes a new number instead of continuing the last document.
void TRentalOfferWindow::LoadCustomerLines() {
  if (Edit1->Text().empty()) return;
  numbering_->SetVoucherNotNumbered(true);
  numbering_->SetReturnNotNumbered(true);
  HoldHeaderWhileLoading();
  ClearItemEntry();

  const std::optional<rental::ChosenCustomer> customer = rental::LoadHeaderCustomer(*this, *Table_Mem);
  if (!customer) {
    ClearTotals();
    return;
  }
  customerCode_ = customer->code;
  customerName_ = customer->name;
  NumberLabel->SetCaption("");

  OpenCustomerList();
  Button12->SetCaption("(+) " + wording_.finishCaption);
  // In a new document the list is empty by design, and that opens the item entry. In editing an
  // empty list means that the customer has nothing to edit, so the entry stays hidden and the user
  // is told.
  if (!ListHasLines()) {
    if (mode_ == ListMode::New) {
      ShowItemEntry(true);
      Label123->Show();
    } else {
      ShowItemEntry(false);
      vcl::ShowMessage(rental::kNoItemsOutMessage);
      Label123->Hide();
    }
    Button15->SetCaption("กลับ");
  } else {
    // Only "แก้ไข" lists lines at loading: every line of the customer.
    ShowItemEntry(false);
    Button10->SetEnabled(true);
    Button17->SetEnabled(true);
    Button10->SetFocus();
    ShowCustomerTotals();
  }

  Edit6->SetText(customerName_);
  Memo1->SetLines({rental::CustomerAddressLine(*Table_Mem)});
}

// Used both for the list and for the customer's totals, so the two cover the same lines.
void TRentalOfferWindow::SelectCustomerLines(ado::TADOQuery& query) {
  // No line is ever written with status "0": a new document starts empty.
  rental::SelectCustomerLines(query, LinesTable(), customerCode_,
                              {mode_ == ListMode::New ? rental::kLineNeverWritten : rental::kLineOut},
                              rental::LineOrder::ByEntry);
}

void TRentalOfferWindow::OpenCustomerList() {
  SelectCustomerLines(*Table1);
  Table1->Open();
}

// A Table1 that is not open counts as having no lines, so this can be asked before a customer is
// loaded.
bool TRentalOfferWindow::ListHasLines() const { return Table1->Active() && !Table1->IsEmpty(); }

// Follows the row selected in the list: line_ becomes a copy of it and RentNo the number of its
// document. In editing, the list can hold several documents, so moving the cursor or reopening the
// list can change RentNo. An empty list clears line_ but leaves RentNo as it was.
void TRentalOfferWindow::DataSource1DataChange() {
  if (!ListHasLines()) {
    line_ = {};
    return;
  }
  line_ = rental::ReadRentalLine(*Table1);
  numbering_->SetRentNo(line_.V_BILL);
}

void TRentalOfferWindow::ClearTotals() {
  for (vcl::TLabel* total : {ledit3, ledit4, ledit5, ledit7, Label21, Label23}) total->SetCaption("");
}

// The totals of the lines a query selects: the line amounts as stored, their
// VAT and deposits, the three together, and the units.
void TRentalOfferWindow::ShowTotals(ado::TADOQuery& lines) {
  const rental::LineTotals totals = rental::SumLines(lines);
  // For example, amounts of 1,000, VAT of 70 and deposits of 500 give 1,570, which Label23 shows
  // as 1,570.00.
  const double grandTotal = totals.amounts + totals.vat + totals.deposits;
  rental::TotalsRow::ShowSums(totals.amounts, totals.vat, totals.deposits, grandTotal, totals.units);
  Label23->SetCaption(text::FormatFloat(kBigTotalMask, grandTotal));
}

// Sums the lines stored under RentNo, so RentNo must already name the wanted document when this is
// called.
void TRentalOfferWindow::ShowVoucherTotals() {
  rental::SelectDocumentLines(*Q_Sum, LinesTable(), numbering_->RentNo());
  ShowTotals(*Q_Sum);
}

void TRentalOfferWindow::ShowCustomerTotals() {
  SelectCustomerLines(*Q_Sum);
  ShowTotals(*Q_Sum);
}

void TRentalOfferWindow::Button15Click() {
  // The lines are already in the table at this point. Leaving is refused so that the document is
  // either finished or emptied by deleting its lines.
  if (mode_ == ListMode::New && ListHasLines()) {
    vcl::ShowMessage(rental::kUnsavedLinesMessage);
    return;
  }
  LeaveCustomer();
}

void TRentalOfferWindow::LeaveCustomer() {
  Table1->Close();
  ResetRentWindow();
  Button15->SetEnabled(false);
}

// --- the item code field and the period panel ---

void TRentalOfferWindow::Edit2KeyPress(char32_t& key) {
  rental::TakeItemCodeKey(key, {.period = [this] { OpenPeriodPanel(true); },
                                .finish = [this] { FinishVoucher(); },
                                .editLine = [this] { OpenLineEditPage(); },
                                // Lines are added only from the product search page.
                                .enter = {}});
}

void TRentalOfferWindow::Button32Click() { OpenPeriodPanel(false); }

// From the button the period starts today and ends tomorrow; from the "*"
// key both calendars start at today.
void TRentalOfferWindow::OpenPeriodPanel(bool fromKey) {
  // Opening the panel already changes the next line: the units go back to 1 and the fresh dates
  // are held at once, replacing any period chosen before. Reset comes before HoldPeriodShown,
  // which reads the calendars.
  period.Panel19->Show();
  period.Edit8->SetEnabled(true);
  period.Edit8->SetReadOnly(false);
  period.Reset(!fromKey);
  quantity_ = 1;
  period.ComboBox1->SetEnabled(true);
  // What the panel shows is what the next line takes, whether or not the
  // panel is closed with "กลับ".
  HoldPeriodShown();
  Edit2->Clear();
  productSearch->txtReference->Clear();
  period.Edit8->SetFocus();
}

void TRentalOfferWindow::Button39Click() {
  double units = 0;
  // When the units cannot be read, the panel stays open and the units and price mode keep their
  // earlier values.
  if (!rental::ReadNumberFields({{period.Edit8, &units}})) return;
  period.Panel19->Hide();
  basis_ = period.Basis();
  // Set before HoldPeriodShown, because the summary it writes includes the units.
  quantity_ = units;
  // The period chosen is held for the lines that follow.
  HoldPeriodShown();
  Edit2->SetFocus();
}

void TRentalOfferWindow::MonthCalendar1Click() {
  // The inherited handler runs first, so that what is held is the state it leaves in the panel.
  TRentalDocumentWindow::MonthCalendar1Click();
  HoldPeriodShown();
}

// Copies the panel into the held values. AddLine writes these copies and not the calendars, so
// dates and day count are taken together and stay in agreement; today to tomorrow, for example, is
// held as 1 day.
void TRentalOfferWindow::HoldPeriodShown() {
  heldStart_ = DateToThaiText(period.MonthCalendar1->Date());
  heldEnd_ = DateToThaiText(period.MonthCalendar2->Date());
  heldPeriods_ = period.DayCount();
  period.Edit58->SetText(std::to_string(heldPeriods_));
  Label123->SetCaption(HeldSummary());
}

void TRentalOfferWindow::HoldFreshPeriod() {
  quantity_ = 1;
  basis_ = rental::PriceBasis::Daily;
  period.Reset(true);
  HoldPeriodShown();
}

// The reverse of HoldPeriodShown: puts the held values back into the panel. It needs dates to be
// held already, which ResetRentWindow sees to at the first activation.
void TRentalOfferWindow::ShowHeldPeriod() {
  period.MonthCalendar1->SetDate(ThaiTextToDate(heldStart_));
  period.MonthCalendar2->SetDate(ThaiTextToDate(heldEnd_));
  period.Edit58->SetText(std::to_string(heldPeriods_));
}

// An empty refusal text means that the period is allowed. After a refusal the units and price mode
// are back to 1 and daily as well, so the caller must stop and not go on with the old values.
bool TRentalOfferWindow::HeldPeriodAllowed() {
  const std::string refusal = rental::PeriodRefusal(heldPeriods_, heldStart_, heldEnd_);
  if (refusal.empty()) return true;
  vcl::ShowMessage(refusal);
  // What the panel and the summary show is what the next line takes: a
  // refused period is not left standing there.
  HoldFreshPeriod();
  return false;
}

// The period in force for the next line: the one held by "กลับ", never the
// calendars' dates while they are still being chosen.
std::string TRentalOfferWindow::HeldSummary() const {
  return "จำนวน : " + data::FloatToText(quantity_) + "  ตั้งแต่ " + heldStart_ + " - " + heldEnd_;
}

// Puts the units and price mode back to 1 and daily but keeps the period: with 5 days held, the
// day count shows 5 again. The summary caption is not rewritten here; Button31Click does that
// itself after the call.
void TRentalOfferWindow::ClearItemEntry() {
  quantity_ = 1;
  period.Edit8->SetText("1");
  period.ComboBox1->SetItemIndex(0);
  basis_ = rental::PriceBasis::Daily;
  ShowHeldPeriod();
}

// --- the search pages ---

void TRentalOfferWindow::Button22Click() {
  PageControl2->SetActivePage(find_product);
  // The units and price mode are locked while a product is being searched for; OpenPeriodPanel
  // unlocks them again.
  period.ComboBox1->SetEnabled(false);
  period.Edit8->SetEnabled(false);
  productSearch->Open();
}

// Enter takes the highlighted row: the search field shows its code or name,
// and the row is shown; typing does not search.
void TRentalOfferWindow::Edit35KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Clearing the key keeps the edit field from handling Enter itself, even when there is no row to
  // take.
  key = 0;
  if (!productSearch->HasRow()) return;
  productSearch->Edit35->SetText(productSearch->SearchText());
  productSearch->ShowRow();
  productSearch->Button23->SetFocus();
}

// Takes the product chosen on the search page. Code, lot, price mode and units are stored first,
// because AddChosenItem and the pricing of the derived window read them from here. In editing
// nothing is added.
void TRentalOfferWindow::Button23Click() {
  PageControl2->SetActivePage(TabSheet3);
  chosenCode_ = productSearch->Code();
  chosenLot_ = productSearch->Lot();
  basis_ = period.Basis();
  // Units below 1 are raised to 1, so 0.5 is added as 1.
  if (quantity_ < 1) quantity_ = 1;
  Label123->SetCaption(HeldSummary());

  if (!rental::ProductIsStockKept(*query_temp, chosenCode_)) {
    vcl::ShowMessage(rental::kNotStockKeptMessage);
  } else if (mode_ == ListMode::New) {
    Edit2->SetText(chosenCode_);
    AddChosenItem();
    // Once the document has lines it can be finished but not left; when the add failed and the
    // list is still empty, it is the other way round.
    Button12->SetEnabled(ListHasLines());
    Button15->SetEnabled(!ListHasLines());
  }
  // Runs whether or not a line was added, so the next item starts from one unit at the daily
  // price. It has to follow AddChosenItem, which still needs the chosen units and price mode.
  ClearItemEntry();
  period.Edit8->SetEnabled(false);
  period.ComboBox1->SetEnabled(false);
  Edit2->Clear();
  productSearch->txtReference->Clear();
  Edit2->SetFocus();
}

// Leaves the search page without taking a product. The units and price mode are reset, while the
// held period remains for the next item.
void TRentalOfferWindow::Button31Click() {
  PageControl2->SetActivePage(TabSheet3);
  ClearItemEntry();
  Label123->SetCaption(HeldSummary());
  period.Edit8->SetEnabled(false);
  period.ComboBox1->SetEnabled(false);
  Edit2->Clear();
}

// --- adding a line ---

void TRentalOfferWindow::AddLine() {
  // The period and the units are checked before a number is sought, since numbering an empty
  // series asks the user for its first number. An entry that is refused here raises no such
  // question.
  if (!HeldPeriodAllowed()) return;
  // Exactly 1,000,000 units still pass; 1,000,001 are refused.
  if (quantity_ > kUnitsWithoutQuota) {
    vcl::ShowMessage(kTooManyUnitsMessage);
    return;
  }
  // Only the first line of a document seeks a number. The flag is cleared at the very end, so when
  // a later step fails the number is worked out again at the next attempt; nothing has been stored
  // under it.
  if (numbering_->VoucherNotNumbered() && !numbering_->NextRentNumber()) {
    vcl::ShowMessage(rental::kNoNumberMessage);
    return;
  }
  rental::OpenProduct(*Table5, chosenCode_);
  if (Table5->IsEmpty()) {
    Table5->Close();
    vcl::ShowMessage(rental::kCodeNotFoundMessage);
    Edit2->Clear();
    Edit2->SetFocus();
    return;
  }
  LinePrice linePrice;
  // PriceNewLine has already told the user why it failed, so only the product query is left to
  // close.
  if (!PriceNewLine(linePrice)) {
    Table5->Close();
    return;
  }
  rental::RentalLine line = rental::NewRentalLine(*Table5,
                                                 {.customerCode = customerCode_,
                                                  .customerName = customerName_,
                                                  .lot = chosenLot_,
                                                  .reference = productSearch->txtReference->Text(),
                                                  .start = heldStart_,
                                                  .end = heldEnd_,
                                                  .periods = static_cast<double>(heldPeriods_),
                                                  .basis = basis_,
                                                  .quantity = quantity_,
                                                  .unitPrice = linePrice.unitPrice,
                                                  .rent = linePrice.price,
                                                  .depositPerUnit = linePrice.depositPerUnit},
                                                 rental::VatRegimeOf(HaveVat));
  // Closed only now, because NewRentalLine reads the product from it. An open Table5 with a row
  // would also make HasEditedProduct true.
  Table5->Close();
  line.V_DATE = DateToThaiText(Today());
  // A quoted or booked line is written as paid.
  line.F_OK_FLAG = std::string(rental::kPaid);

  // The second argument says that this is the document's first line, so the flag must still be
  // unchanged here. RentNo is read again after the call, because a number taken by another counter
  // can be replaced when the first line is written.
  if (!StoreNewLine(line, numbering_->VoucherNotNumbered())) return;
  OpenDocumentList(numbering_->RentNo());
  Button12->Show();
  Button10->SetEnabled(true);
  Button17->SetEnabled(true);
  ShowVoucherTotals();
  quantity_ = 1;
  period.Edit8->SetText("1");
  // The next line takes the period held, which the panel and the summary show.
  ShowHeldPeriod();
  Label123->SetCaption(HeldSummary());
  Edit2->Clear();
  Edit2->SetFocus();
  // From here on the lines added share this number, until another customer is loaded or the last
  // line is deleted.
  numbering_->SetVoucherNotNumbered(false);
  NumberLabel->SetCaption("#" + numbering_->RentNo());
}

void TRentalOfferWindow::InsertLine(const rental::RentalLine& line) {
  if (StoresYearFirstDates()) {
    // The year-first columns are named in the statement only for windows that store them, so their
    // parameters exist only then. The test before setting pRD_BORROW and pRD_LIMIT has to match
    // this one.
    rental::PrepareLineInsert(*query_temp, LinesTable(), {"V_DATE", "RD_BORROW", "RD_LIMIT"});
  } else {
    rental::PrepareLineInsert(*query_temp, LinesTable());
  }
  rental::BindRentalLine(query_temp->Parameters(), line);
  if (StoresYearFirstDates()) {
    query_temp->ParamByName("pRD_BORROW").SetAsString(DateTextToYmdText(line.D_BORROW));
    query_temp->ParamByName("pRD_LIMIT").SetAsString(DateTextToYmdText(line.D_LIMIT));
  }
  query_temp->ExecSQL();
}

// --- finishing ---

void TRentalOfferWindow::Button12Click() {
  // Finishing by the button needs a new document with at least one line. The key in the item code
  // field calls FinishVoucher directly, which is why that method tests the mode and the number
  // itself.
  if (mode_ == ListMode::New && ListHasLines()) FinishVoucher();
}

// Finishing writes nothing to the lines table, as each line was stored when it was added. The
// drawer opens in both modes and whatever the answer about printing. The question appears only for
// a new document that has a number, so one whose lines were all deleted is closed without it.
// Printing comes before the reset.
void TRentalOfferWindow::FinishVoucher() {
  OpenCashDrawer();
  if (mode_ == ListMode::New && !numbering_->VoucherNotNumbered() &&
      vcl::MessageDlg(wording_.printQuestion, vcl::TMsgDlgType::mtConfirmation, vcl::TMsgDlgButtons::mbYesNo,
                      rental::kPrintCaption) == vcl::mrYes) {
    PrintDocument(numbering_->RentNo());
  }
  Table1->Close();
  ResetRentWindow();
  Button15->SetEnabled(false);
}

void TRentalOfferWindow::OpenCashDrawer() { rental::OpenCashDrawer(comPort_); }

// --- deleting a line ---

void TRentalOfferWindow::Button17Click() {
  if (!ListHasLines() || !login->HasEditPermission()) return;
  // The panel is disabled while the question is open, and enabled again before the answer is
  // looked at, so that a "no" does not leave it locked.
  Panel12->SetEnabled(false);
  const bool confirmed = vcl::Confirm(rental::kDeleteQuestion);
  Panel12->SetEnabled(true);
  if (!confirmed) return;
  try {
    // line_ is the row selected in the list, as DataSource1DataChange last read it.
    rental::DeleteLine(*query_temp, LinesTable(), line_.AUTO);
  } catch (const std::exception&) {
    vcl::ShowMessage(rental::kValueFailedMessage);
    return;
  }
  // Kept before the list is reopened: reopening selects another row, and in editing that row can
  // belong to another document and change RentNo.
  const std::string number = numbering_->RentNo();
  // A new document is reopened by its number, because the customer's list in this mode selects a
  // status that no line carries and would come back empty.
  if (mode_ == ListMode::New) {
    OpenDocumentList(number);
  } else {
    OpenCustomerList();
  }
  // A document whose last line is gone takes a new number with its next line.
  numbering_->SetVoucherNotNumbered(!ListHasLines());
  if (!ListHasLines()) NumberLabel->SetCaption("");
  Button15->SetEnabled(true);
  Button12->SetEnabled(mode_ == ListMode::New && ListHasLines());
  Button10->SetEnabled(ListHasLines());
  Button17->SetEnabled(ListHasLines());
  // Puts back the number of the deleted line's document, so that the totals below are those of
  // that document.
  numbering_->SetRentNo(number);
  ShowVoucherTotals();
}

// --- the list page and printing ---

void TRentalOfferWindow::Button13Click() {
  PageControl1->SetActivePage(print_all);
  OpenListPage();
}

void TRentalOfferWindow::RadioGroup2Click() { OpenListPage(); }

void TRentalOfferWindow::OpenListPage() {
  // The second choice sorts by the customer's name; any other, including none selected, sorts by
  // number.
  OpenList(*Query_Print, RadioGroup2->ItemIndex() == 1);
}

void TRentalOfferWindow::btn_rentClick() {
  if (!Query_Print->Active() || Query_Print->IsEmpty()) {
    vcl::ShowMessage(rental::kNothingToPrintMessage);
    return;
  }
  const std::string number = Query_Print->FieldByName("v_bill")->AsString();
  // Set first because ShowVoucherTotals sums the lines of RentNo.
  numbering_->SetRentNo(number);
  ShowVoucherTotals();
  PrintDocument(number);
}

void TRentalOfferWindow::Button2Click() {
  Query_Print->Close();
  Table1->Close();
  PageControl1->SetActivePage(TabSheet1);
  Edit1->Clear();
  Edit6->Clear();
  Memo1->Clear();
  Edit2->Clear();
  // With Table1 closed there is no line to edit, delete or finish, so these buttons stay off until
  // a customer is loaded again.
  for (vcl::TButton* button : {Button10, Button17, Button12, Button15}) button->SetEnabled(false);
  Button11->SetEnabled(true);
}
