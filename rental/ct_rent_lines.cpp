// Saving a contract line, editing and deleting saved lines, the totals of
// the lines listed, leaving the customer and printing the contract.

#include <cstdint>
#include <string>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "rental/ct_rent.h"
#include "rental/ct_rent_messages.h"
#include "rental/number_fields.h"
#include "rental/rent_new_messages.h"
#include "rental_print/slip_print.h"
#include "rental/rental_document_queries.h"
#include "rental/line_totals.h"

namespace {

// A contract counts no quota: more units than this are refused.
constexpr double kMostUnits = 1000000;

// A contract line's amounts from its unit price, units and periods, with its own discounts.
void PriceLine(rental::RentalLine& line) {
  // Needs the quantity, unit price, discount, period and tax rate already in the line, so both
  // save paths call it after ReadEntry. P_PER_U stays as typed, before the discount, which is why
  // the undiscounted rent goes in.
  rental::SetLineAmounts(line, rental::UndiscountedRent(line), rental::StoredPrice::BeforeDiscount,
                         rental::VatRegimeOf(HaveVat));
}

}  // namespace

// --- the lists ---

bool TCt_Rent::ListHasLines() const { return Table1->Active() && !Table1->IsEmpty(); }

// The customer's lines of the mode: none yet for a new contract (no line is
// ever written with status "0"), every contract, or the returned ones.
// After a delete in edit mode the list keeps the customer's lines still out.
void TCt_Rent::OpenOutstandingLines() {
  rental::OpenCustomerLines(*Table1, rental::kContractLines, Edit1->Text(), {rental::kLineOut},
                            rental::LineOrder::ByEntry);
}

// Reopens the list for the current mode and customer. SaveEditedLine relies on it to show the
// stored values after an update.
void TCt_Rent::OpenCustomerList() {
  switch (mode_) {
    case WindowMode::NewContract:
      rental::OpenCustomerLines(*Table1, rental::kContractLines, customerCode_, {rental::kLineNeverWritten},
                                rental::LineOrder::AsStored);
      break;
    case WindowMode::EditContract:
      // The empty status list sets no condition, so returned contracts are listed together with
      // those still out.
      rental::OpenCustomerLines(*Table1, rental::kContractLines, customerCode_, {}, rental::LineOrder::ByEntry);
      break;
    case WindowMode::Returned:
      rental::OpenCustomerLines(*Table1, rental::kContractLines, customerCode_,
                                {rental::kLineReturnedOnTime, rental::kLineReturnedLate},
                                rental::LineOrder::LatestReturnFirst);
      break;
  }
}

// Keeps line_, the contract number and the entry panel in step with the current row. On an empty
// list line_ and the panel keep their former values, and printing is switched off.
void TCt_Rent::DataSource1DataChange() {
  Edit2->Clear();
  if (!ListHasLines()) {
    Button4->SetEnabled(false);
    return;
  }
  // SaveEditedLine starts from this copy, and SaveNewLine takes ATTRIB2 and REF_ORDER from it.
  line_ = rental::ReadRentalLine(*Table1);
  numbering_->SetRentNo(line_.V_BILL);
  ShowCurrentLine();
  Button4->SetEnabled(true);
}

void TCt_Rent::ShowCurrentLine() {
  Panel4->Show();
  // EARN holds the deposit for all units, but the field shows it for one: 1500 on 3 units gives
  // 500, which ReadEntry multiplies back to 1500. A quantity of zero gives 0 instead of a division
  // by zero.
  const double depositPerUnit = line_.QTY != 0 ? line_.EARN / line_.QTY : 0;
  Label17->SetCaption("เลขสัญญา " + line_.V_BILL);
  Edit3->SetText(line_.V_CODE);
  Edit4->SetText(line_.V_NAME);
  Edit56->SetText(line_.ATTRIB);
  Edit5->SetText(data::FloatToText(line_.QTY));
  Edit7->SetDate(ThaiTextToDate(line_.D_BORROW));
  Edit9->SetDate(ThaiTextToDate(line_.D_LIMIT));
  Edit57->SetText(data::FloatToText(line_.RENT_D));
  ComboBox2->SetItemIndex(rental::PriceBasisOf(line_.R_PERIOD) == rental::PriceBasis::Daily ? 0 : 1);
  Edit10->SetText(data::FloatToText(depositPerUnit));
  Edit11->SetText(data::FloatToText(line_.P_PER_U));
  Edit59->SetText(data::FloatToText(line_.M_DISPER));
  Edit62->SetText(line_.M_DRIVER);
  Edit55->SetText(line_.M_HOTEL);
  Edit12->SetText(line_.M_ADD1);
  Edit13->SetText(line_.M_ADD2);
  Edit14->SetText(line_.M_ADD4);
  Edit15->SetText(line_.M_ZIP);
  Edit61->SetText(line_.M_TEL);
  // Shows the stored rent as it is; nothing is priced anew when a line is merely displayed.
  Label50->SetCaption(text::FormatFloat(rental::kAmountMask, line_.TOTAL));
  Label117->SetCaption(text::FormatFloat(rental::kAmountMask, depositPerUnit * line_.QTY));
}

// --- totals ---

void TCt_Rent::ClearTotals() {
  for (vcl::TLabel* total : {ledit3, ledit4, ledit5, ledit7, Label23}) total->SetCaption("0");
  Label21->SetCaption("0.00");
}

// The totals of the lines listed: rent (TOTAL), VAT, deposits, fines and units.
void TCt_Rent::SumContractLines() {
  // Walks the whole list and then returns to the row the user was on, found again by its AUTO.
  rental::LineTotals totals;
  if (ListHasLines()) {
    const std::int64_t current = rental::ReadRentalLine(*Table1).AUTO;
    // While the controls are disabled the grid does not follow the walk and the entry panel is not
    // refilled for each row. They are enabled after Locate, so that they wake on the original row.
    Table1->DisableControls();
    for (Table1->First(); !Table1->Eof(); Table1->Next()) totals.Add(rental::ReadRentalLine(*Table1));
    Table1->Locate("AUTO", data::Variant(current), {});
    Table1->EnableControls();
  }
  // Deposits count as money to collect here: rent 900, VAT 63 and deposits 1500 make 2463.
  const double grandTotal = totals.rent + totals.vat + totals.deposits;
  rental::TotalsRow::ShowSums(totals.rent, totals.vat, totals.deposits, grandTotal, totals.units);
  if (mode_ != WindowMode::EditContract) {
    Label23->SetCaption(text::FormatFloat(rental::kTotalMask, grandTotal));
    return;
  }
  // In edit mode Label23 shows the deposits less the fines instead. Deposits of 1500 and fines of
  // 200 give 1300 with the word for paying back; 500 against 800 gives -300 with the word for a
  // fine; zero gets no word.
  const double balance = totals.deposits - totals.fines;
  const std::string word = balance > 0 ? "คืน " : balance < 0 ? "ปรับ " : "";
  Label23->SetCaption(word + "  " + text::FormatFloat(rental::kTotalMask, balance));
}

// --- saving ---

void TCt_Rent::Button42Click() {
  Panel12->SetEnabled(true);
  // A failed save leaves editing_ set, so the entry stays open for correction and the next click
  // tries the same line again.
  if (editing_) {
    if (SaveEditedLine()) LeaveEditing();
    return;
  }
  if (mode_ != WindowMode::NewContract) return;
  // A second contract for the same product is allowed, but only after the user confirms; without
  // an earlier one no question appears.
  if (CustomerHasContractFor(Edit2->Text()) && !vcl::Confirm(kContractedBeforeQuestion)) return;
  if (!SaveNewLine()) return;
  Button4->SetEnabled(true);
  // Once written, the contract can be printed, but editing, deleting and moving are shut off;
  // Button15 is enabled as the way out.
  Button10->SetEnabled(false);
  Button17->SetEnabled(false);
  Button22->Hide();
  Button32->Hide();
  DBNavigator1->SetEnabled(false);
  Button15->SetEnabled(true);
}

// Runs on query_temp, which inserting, updating and deleting use too, so it must not be called
// between preparing one of those statements and executing it.
bool TCt_Rent::CustomerHasContractFor(const std::string& productCode) {
  return rental::CustomerHasProductLines(*query_temp, rental::kContractLines, customerCode_, productCode);
}

// Both save paths go through here. On false the line may already be partly filled, so callers pass
// a local line and drop it.
bool TCt_Rent::ReadEntry(rental::RentalLine& line) {
  double quantity = 0;
  double unitPrice = 0;
  double depositPerUnit = 0;
  double discount = 0;
  if (!rental::ReadNumberFields(
          {{Edit5, &quantity}, {Edit11, &unitPrice}, {Edit10, &depositPerUnit}, {Edit59, &discount}}))
    return false;
  // Zero and negative quantities are refused, 1000000 itself is still accepted.
  if (quantity <= 0 || quantity > kMostUnits) {
    vcl::ShowMessage(kQuantityOutOfRangeMessage);
    Edit5->SetFocus();
    return false;
  }
  // An empty text means the period was accepted and is now set in the line; otherwise the text is
  // the reason shown to the user.
  if (const std::string refusal = rental::SetLinePeriod(line, Edit7->Date(), Edit9->Date()); !refusal.empty()) {
    vcl::ShowMessage(refusal);
    return false;
  }
  line.QTY = quantity;
  line.P_PER_U = rental::ToCurrency(unitPrice);
  // The discount the clerk typed and saw in the line's amount.
  line.M_DISPER = discount;
  // The deposit is converted to currency before it is multiplied, so the total is built from the
  // same unit amount that is charged: 500 on 3 units is 1500.
  line.EARN = rental::ToCurrency(depositPerUnit) * quantity;
  line.R_PERIOD = ComboBox2->ItemIndex() == 1 ? "1" : "0";
  line.M_DRIVER = Edit62->Text();
  line.M_HOTEL = Edit55->Text();
  line.M_ADD1 = Edit12->Text();
  line.M_ADD2 = Edit13->Text();
  line.M_ADD4 = Edit14->Text();
  line.M_ZIP = Edit15->Text();
  line.M_TEL = Edit61->Text();
  return true;
}

// Writes the contract in a fixed order: find the product, read the entry, draw a number, price the
// line, insert it. Each step that fails returns false before anything is stored.
bool TCt_Rent::SaveNewLine() {
  const std::string productCode = Edit2->Text().empty() ? Edit3->Text() : Edit2->Text();
  if (productCode.empty() || !OpenProduct(productCode)) {
    vcl::ShowMessage(rental::kCodeNotFoundMessage);
    return false;
  }
  rental::RentalLine line;
  line.V_CODE = Table5->FieldByName("pro_no")->AsString();
  line.V_NAME = Table5->FieldByName("pro_name")->AsString();
  // Both fines are copied before Table5 is closed, because the price mode that chooses between
  // them is known only after ReadEntry.
  const double dailyFine = Table5->FieldByName("fine_c")->AsFloat();
  const double monthlyFine = Table5->FieldByName("fine_c2")->AsFloat();
  Table5->Close();
  if (!ReadEntry(line)) return false;
  // The number is drawn after the entry has proved usable, so a refused quantity or period does
  // not take one.
  if (!numbering_->NextRentNumber() || !numbering_->RecheckRentNumber()) {
    vcl::ShowMessage(rental::kNoNumberMessage);
    return false;
  }
  line.V_BILL = numbering_->RentNo();
  line.V_DATE = DateToThaiText(Today());
  line.V_MEDIA = std::string(rental::kRentalMedium);
  line.ATTRIB = Edit56->Text();
  // The panel has no fields for these two, so they come from line_.
  line.ATTRIB2 = line_.ATTRIB2;
  line.REF_ORDER = line_.REF_ORDER;
  line.M_CODE = customerCode_;
  line.M_NAME = customerName_;
  line.M_F_VAT = std::string(rental::kPricesWithoutVat);
  line.TAX_RATE = kVatPercent;
  // The fine follows the price mode: with fine_c 50 and fine_c2 900, a daily contract gets 50 and
  // a monthly one 900.
  line.FINE_C = rental::PriceBasisOf(line.R_PERIOD) == rental::PriceBasis::Daily ? dailyFine : monthlyFine;
  line.STK_POST = rental::kStockOut;
  // This status is the one OpenOutstandingLines selects by.
  line.F_END = std::string(rental::kLineOut);
  line.F_OK_FLAG = std::string(rental::kPaid);
  PriceLine(line);
  Label17->SetCaption("เลขสัญญา  " + line.V_BILL);
  try {
    InsertLine(line);
  } catch (const std::exception&) {
    vcl::ShowMessage(rental::kSaveFailedMessage);
    period.Reset(true);
    return false;
  }
  const std::string number = line.V_BILL;
  OpenDocumentList(number);
  SumContractLines();
  // The reset for the next entry follows the opening of the list, since DataSource1DataChange
  // overwrites line_ whenever it reads a row.
  line_.QTY = 1;
  period.Edit8->SetText("1");
  period.Reset(true);
  period.Edit58->SetText("1");
  RefreshPeriodCaption();
  Edit2->Clear();
  Button42->Hide();
  Button41->Hide();
  return true;
}

void TCt_Rent::InsertLine(const rental::RentalLine& line) {
  // Each column named here needs its value in the line beforehand: V_DATE is set in SaveNewLine,
  // the others in ReadEntry. A database error is left to the caller, which catches it.
  rental::PrepareLineInsert(*query_temp, rental::kContractLines,
                            {"V_DATE", "M_DRIVER", "M_HOTEL", "M_ADD1", "M_ADD2", "M_ADD4", "M_ZIP", "M_TEL"});
  rental::BindRentalLine(query_temp->Parameters(), line);
  // Set again after the general binding so that the periods go in as a whole number; the cast
  // drops any fraction.
  query_temp->ParamByName("pRENT_D").SetAsInteger(static_cast<std::int64_t>(line.RENT_D));
  query_temp->ExecSQL();
}

// --- editing ---

void TCt_Rent::Button10Click() {
  if (!ListHasLines()) return;
  // The code and lot of a saved contract cannot be changed: SaveEditedLine keeps those of line_
  // and does not read these fields.
  Edit3->SetReadOnly(true);
  Edit56->SetReadOnly(true);
  login->Panel17->SetBounds(667, 14, login->Panel17->Width(), login->Panel17->Height());
  if (!login->HasEditPermission()) return;
  editing_ = true;
  // With Panel12 and the navigator disabled, the user is kept on the line being edited while line_
  // holds its copy.
  Panel12->SetEnabled(false);
  DBNavigator1->SetEnabled(false);
  Button10->SetEnabled(false);
  Button17->SetEnabled(false);
  Panel4->Show();
  for (vcl::TButton* button : {Button35, Button37, Button41, Button42}) button->Show();
  line_ = rental::ReadRentalLine(*Table1);
  numbering_->SetRentNo(line_.V_BILL);
  Edit2->SetText(line_.V_CODE);
  ShowCurrentLine();
  Edit5->SetFocus();
}

// The edited quantity, price, period, deposit and delivery are saved with
// the line's own discounts, fine, return and status; its amounts follow.
bool TCt_Rent::SaveEditedLine() {
  // Works on a copy, so line_ stays as it was when the entry is refused or the update fails.
  rental::RentalLine line = line_;
  if (!ReadEntry(line)) return false;
  line.V_NAME = Edit4->Text();
  PriceLine(line);
  rental::PrepareContractUpdate(*query_temp);
  rental::BindRentalLine(query_temp->Parameters(), line);
  query_temp->ParamByName("pRENT_D").SetAsInteger(static_cast<std::int64_t>(line.RENT_D));
  // AUTO picks the row to update, so contracts with equal products or dates are not confused.
  query_temp->ParamByName("p_AUTO").SetAsInteger(line.AUTO);
  try {
    query_temp->ExecSQL();
  } catch (const std::exception&) {
    vcl::ShowMessage(rental::kSaveFailedMessage);
    return false;
  }
  OpenCustomerList();
  // Reopening the list loses the position, so the edited line is looked up again.
  Table1->Locate("AUTO", data::Variant(line.AUTO), {});
  SumContractLines();
  return true;
}

void TCt_Rent::LeaveEditing() {
  editing_ = false;
  for (vcl::TButton* button : {Button35, Button37, Button41, Button42}) button->Hide();
  Panel11->Hide();
  Panel12->SetEnabled(true);
  DBNavigator1->SetEnabled(true);
  Button10->SetEnabled(ListHasLines());
  Button17->SetEnabled(ListHasLines());
  Button15->SetEnabled(true);
  // Refills the panel from the stored line, which also discards values typed but not saved.
  if (ListHasLines()) DataSource1DataChange();
}

// --- deleting ---

void TCt_Rent::Button17Click() {
  // An empty list ends the click before permission is asked for.
  if (!ListHasLines() || !login->HasEditPermission()) return;
  if (!vcl::Confirm(rental::kDeleteQuestion)) return;
  // Read before the delete, because the contract number is still needed to reopen the list.
  const rental::RentalLine line = rental::ReadRentalLine(*Table1);
  try {
    rental::DeleteLine(*query_temp, rental::kContractLines, line.AUTO);
  } catch (const std::exception&) {
    vcl::ShowMessage(rental::kValueFailedMessage);
    return;
  }
  if (mode_ == WindowMode::NewContract) {
    OpenDocumentList(line.V_BILL);
  } else {
    OpenOutstandingLines();
  }
  Button15->SetEnabled(true);
  Button10->SetEnabled(ListHasLines());
  Button17->SetEnabled(ListHasLines());
  // With no line left, the data change handler does not touch the panel, so the deleted contract
  // would stay on view if it were not cleared and hidden here.
  if (!ListHasLines()) {
    ClearLineEntry();
    Panel4->Hide();
  }
  SumContractLines();
}

// --- leaving the customer ---

void TCt_Rent::Button15Click() {
  // Must come first: it needs the list still open, and it enables buttons that the lines below
  // disable again.
  if (editing_) LeaveEditing();
  Button11->SetEnabled(true);
  Button15->SetEnabled(false);
  Button4->SetEnabled(false);
  Table1->Close();
  ClearLineEntry();
  ResetContractWindow();
  // The mode may change again now that no customer is chosen.
  RadioGroup1->SetEnabled(true);
  DBNavigator1->SetEnabled(true);
  Button42->Hide();
  Button41->Hide();
}

// --- printing ---

void TCt_Rent::PrintContract() {
  if (!ListHasLines()) {
    vcl::ShowMessage(kNothingToPrintContractMessage);
    return;
  }
  ::ContractNo = rental::ReadRentalLine(*Table1).V_BILL;
  // The number travels in the global ContractNo, written with :: because the window's own
  // ContractNo() hides it. The place and dates are taken from the entry panel, which must
  // therefore be showing the current row.
  rental_print::PrintContract({Edit55->Text(), Edit12->Text(), Edit13->Text(), Edit14->Text(), Edit15->Text(),
                               Edit61->Text(), Edit7->Date(), Edit9->Date()});
}
