// The contract window's life, its modes, the customer, the period panel,
// the product pick and the computation of the line on screen.

#include "rental/ct_rent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/types.h"
#include "rental/ct_rent_messages.h"
#include "rental/number_fields.h"
#include "rental/rent_new_messages.h"
#include "rental/rental_records.h"
#include "rental/window_header.h"
#include "rental/office_settings.h"
#include "rental/product_queries.h"

namespace {

// Has no thousands separator, because values written with it go into edit fields that
// ReadNumberFields parses again.
constexpr const char* kFieldMask = "#########0.00";

}  // namespace

// --- life ---

void TCt_Rent::FormCreate() {
  SetBounds(0, 0, Width(), Height());
  firstActivation_ = true;
  // The connection string is set before the numbering object is built on this connection.
  Database1->SetConnectionString(BusinessConnectionString);
  numbering_ = std::make_unique<rental::RentalNumbering>(*Database1, "contract", DatabaseKind);
}

void TCt_Rent::FormActivate() {
  // A window can be activated again whenever it regains focus. Without this flag each return would
  // wipe the contract being entered.
  if (!firstActivation_) return;
  firstActivation_ = false;
  ClearTotals();
  PageControl2->SetActivePage(TabSheet3);
  RadioGroup1->SetItemIndex(0);
  mode_ = WindowMode::NewContract;
  login->Panel17->Hide();
  period.Panel19->Hide();
  Panel11->Hide();
  period.ComboBox1->SetEnabled(false);
  period.Edit8->SetEnabled(false);
  Button11->SetEnabled(true);
  Button15->SetEnabled(false);
  Button4->SetEnabled(false);
  Button32->Hide();
  // Nothing to save before a customer is chosen.
  Button42->Hide();
  Button41->Hide();
  period.Reset(true);
  RefreshPeriodCaption();
  Label123->Hide();
  try {
    Image3->Picture().LoadFromFile(AppPath + "rent.jpg");
  } catch (const std::exception&) {
    // The picture only decorates the window.
  }
  // Settings are read before the window is reset and ready for input, so numbering and price
  // thresholds are in place when the first line is entered.
  ReadSettings();
  ResetContractWindow();
  period.Edit8->Show();
  period.Label16->Show();
}

void TCt_Rent::ReadSettings() {
  numbering_->SetVatState(rental::ReadOfficeSettings(*Query_Sys).haveVat);
  // The Uln layout uses one head for both series; other layouts keep CNTN and CNTV apart.
  if (CustomerLayoutSet == TCustomerLayoutSet::Uln) {
    numbering_->SetSeriesHeads("ULN_", "ULN_");
  } else {
    numbering_->SetSeriesHeads("CNTN", "CNTV");
  }
  pricing_.ReadThresholds(*query_scale);
}

// Returns the window to the state where a customer must be chosen. It leaves mode_ and the radio
// group alone, so callers that want another mode set it themselves.
void TCt_Rent::ResetContractWindow() {
  PageControl2->SetActivePage(TabSheet3);
  UnlockCustomerEntry();
  Edit1->Clear();
  Edit2->Clear();
  Edit6->Clear();
  Memo1->Clear();
  ClearTotals();
  period.Edit8->SetText("1");
  period.Edit8->SetReadOnly(true);
  Button10->SetEnabled(false);
  Button17->SetEnabled(false);
  Button11->SetEnabled(true);
  line_ = {};
  // A default line would have its own quantity, so it is set to 1 to agree with the 1 shown in the
  // period panel.
  line_.QTY = 1;
  customerCode_.clear();
  customerName_.clear();
  Edit1->SetFocus();
}

// Only one of the two entries is open at a time: the customer field and its button here, with the
// product field read-only and its button disabled. Button22Click relies on that disabled state.
void TCt_Rent::UnlockCustomerEntry() {
  Edit1->SetReadOnly(false);
  Button21->SetEnabled(true);
  Edit2->SetReadOnly(true);
  Button22->SetEnabled(false);
}

// Clears the controls only; line_ keeps its values. The discount becomes 0 rather than empty
// because Button37Click reads it as a number.
void TCt_Rent::ClearLineEntry() {
  for (vcl::TEdit* field : {Edit3, Edit4, Edit56, Edit55, Edit5, Edit57, Edit10, Edit11, Edit12, Edit13, Edit14,
                            Edit15, Edit61, Edit62})
    field->Clear();
  Edit59->SetText("0");
  Edit7->SetDate(Today());
  Edit9->SetDate(Today());
  ComboBox2->SetItemIndex(0);
  Label50->SetCaption("0");
  Label117->SetCaption("0");
}

void TCt_Rent::RadioGroup1Click() {
  // The item index is cast directly, so the radio items must stand in the same order as the
  // WindowMode values.
  mode_ = static_cast<WindowMode>(RadioGroup1->ItemIndex());
  ClearLineEntry();
  ClearTotals();
  if (mode_ == WindowMode::NewContract) {
    Button10->SetEnabled(false);
    Button17->SetEnabled(false);
  } else if (mode_ == WindowMode::Returned) {
    // The mode still changes to Returned; the message does not undo the choice.
    vcl::ShowMessage(kNoFunctionMessage);
  }
  Edit1->SetFocus();
}

// --- the customer ---

void TCt_Rent::ShowProductEntry(bool visible) {
  // The casts give the list one element type. A braced list of different pointer types would not
  // compile in a range for.
  for (vcl::TControl* control :
       {static_cast<vcl::TControl*>(Label2), static_cast<vcl::TControl*>(Edit2), static_cast<vcl::TControl*>(Button22),
        static_cast<vcl::TControl*>(period.Label16), static_cast<vcl::TControl*>(period.Edit8),
        static_cast<vcl::TControl*>(period.ComboBox1), static_cast<vcl::TControl*>(Label123)})
    control->SetVisible(visible);
}

void TCt_Rent::LoadCustomerLines() {
  // Loads the customer typed in Edit1 and arranges the window for the current mode. A new contract
  // opens product entry, while the other modes hide it and work on the customer's existing lines.
  // In EditContract the edit buttons are enabled only when there are such lines.
  if (Edit1->Text().empty()) return;
  HoldHeaderWhileLoading();
  period.Edit8->SetText("1");
  period.Edit58->SetText("1");
  period.ComboBox1->SetItemIndex(0);
  // Starts from a fresh line so that nothing of the previous customer's item is carried over.
  line_ = {};
  line_.QTY = 1;

  const std::optional<rental::ChosenCustomer> customer = rental::LoadHeaderCustomer(*this, *Table_Mem);
  // Without a customer the method stops before the list is opened, so only the totals are cleared
  // and the mode's controls stay as they were.
  if (!customer) {
    ClearTotals();
    return;
  }
  customerCode_ = customer->code;
  customerName_ = customer->name;
  Button15->SetCaption(mode_ == WindowMode::NewContract ? "ยกเลิก" : "กลับ");
  Edit6->SetText(customerName_);
  Memo1->SetLines({rental::CustomerAddressLine(*Table_Mem)});

  // The list has to be open before ListHasLines can choose the branch below.
  OpenCustomerList();
  ClearLineEntry();
  if (mode_ == WindowMode::NewContract) {
    ShowProductEntry(true);
    Button32->Show();
    Panel4->Show();
    Button42->Show();
    Button41->Show();
    Button37->Show();
    Label17->SetCaption("เลขสัญญา ");
    Button15->SetCaption("กลับ");
    Edit2->SetFocus();
  } else if (!ListHasLines()) {
    ShowProductEntry(false);
    Button32->Hide();
    Panel4->Hide();
    vcl::ShowMessage(rental::NoLinesListedMessage(mode_ == WindowMode::Returned));
    Button15->SetCaption("กลับ");
  } else {
    ShowProductEntry(false);
    Button32->Hide();
    for (vcl::TButton* button : {Button37, Button41, Button42}) button->Hide();
    Button10->SetEnabled(mode_ == WindowMode::EditContract);
    Button17->SetEnabled(mode_ == WindowMode::EditContract);
    if (mode_ == WindowMode::EditContract) Button10->SetFocus();
  }
  // Runs in all three branches, so the totals match the list even when it is empty.
  SumContractLines();
}

// --- the period panel ---

void TCt_Rent::RefreshPeriodCaption() { Label123->SetCaption(period.Summary()); }

// Opens the period panel with default values and unlocks the fields that activation and
// Button22Click lock. The summary is refreshed after the reset, so it shows the new period.
void TCt_Rent::Button32Click() {
  period.Panel19->Show();
  period.Label16->Show();
  period.Edit8->Show();
  period.Edit8->SetEnabled(true);
  period.Edit8->SetReadOnly(false);
  period.Reset(true);
  period.ComboBox1->SetEnabled(true);
  RefreshPeriodCaption();
  Label123->Show();
  period.Edit8->SetFocus();
}

void TCt_Rent::Button39Click() {
  double units = 0;
  // The number is checked before anything changes: on bad input the panel stays open and line_
  // keeps its period.
  if (!rental::ReadNumberFields({{period.Edit8, &units}})) return;
  period.Panel19->Hide();
  line_.D_BORROW = DateToThaiText(period.MonthCalendar1->Date());
  line_.D_LIMIT = DateToThaiText(period.MonthCalendar2->Date());
  line_.R_PERIOD = rental::StoredPeriod(period.Basis());
  // The figure typed in the panel becomes the line's quantity; the number of days is taken from
  // the calendars and shown in Edit58.
  line_.QTY = units;
  Edit7->SetDate(period.MonthCalendar1->Date());
  Edit9->SetDate(period.MonthCalendar2->Date());
  period.Edit58->SetText(std::to_string(period.DayCount()));
  RefreshPeriodCaption();
  Edit2->SetFocus();
}

// --- the product pick ---

void TCt_Rent::Edit2KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Clearing the key marks Enter as handled, so the edit control does not process it as well.
  key = 0;
  Button22Click();
}

void TCt_Rent::Button22Click() {
  // Enter in Edit2 also arrives here, so a disabled button has to be checked in code.
  if (!Button22->Enabled()) return;
  PageControl2->SetActivePage(find_product);
  period.ComboBox1->SetEnabled(false);
  period.Edit8->SetEnabled(false);
  Edit63->Clear();
  // A lot checked during an earlier search must not be attached to the product picked now.
  checkedLot_.clear();
  productSearch->Button23->SetEnabled(true);
  productSearch->Open();
}

void TCt_Rent::Edit63KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  CheckPickedLot();
}

// Whether the highlighted product was received under the lot typed (any
// lot when none is typed). The product is the row's code, whichever order
// the search field follows.
void TCt_Rent::CheckPickedLot() {
  const std::optional<std::string> lot = rental::ReceivedLot(*query_temp, productSearch->Code(), Edit63->Text());
  const bool found = lot.has_value();
  // A failed check empties the stored lot, so an earlier result cannot survive it. Button23 stays
  // disabled until another check succeeds or the search is opened again.
  checkedLot_ = lot.value_or(std::string());
  productSearch->Button23->SetEnabled(found);
  if (!found) {
    vcl::ShowMessage(kLotNotFoundMessage);
    return;
  }
  productSearch->Button23->SetFocus();
}

void TCt_Rent::Button23Click() {
  // The page changes before the checks, so the user is back on the contract page even when no row
  // is chosen or the product is refused.
  PageControl2->SetActivePage(TabSheet3);
  if (!productSearch->HasRow()) return;
  const std::string code = productSearch->Code();
  if (!rental::ProductIsStockKept(*query_temp, code)) {
    vcl::ShowMessage(kNotStockKeptMessage);
    return;
  }
  line_.V_CODE = code;
  line_.V_NAME = productSearch->Name();
  // A lot confirmed by CheckPickedLot wins over the lot of the highlighted row.
  line_.ATTRIB = checkedLot_.empty() ? productSearch->Lot() : checkedLot_;
  line_.ATTRIB2 = productSearch->txtReference->Text();
  line_.REF_ORDER = line_.ATTRIB2;
  line_.R_PERIOD = rental::StoredPeriod(period.Basis());
  if (line_.QTY < 1) line_.QTY = 1;
  // Changing the mode would clear the line entry, so the radio group is locked once a product is
  // on the line.
  RadioGroup1->SetEnabled(false);
  Edit2->SetText(code);
  Edit3->SetText(code);
  Edit4->SetText(line_.V_NAME);
  Edit56->SetText(line_.ATTRIB);
  Edit5->SetText(data::FloatToText(line_.QTY));
  Edit7->SetDate(period.MonthCalendar1->Date());
  Edit9->SetDate(period.MonthCalendar2->Date());
  // Has to match the stored period, because Button37Click reads the price basis from this box and
  // not from line_.
  ComboBox2->SetItemIndex(rental::PriceBasisOf(line_.R_PERIOD) == rental::PriceBasis::Daily ? 0 : 1);
  Edit59->SetText("0");
  RefreshPeriodCaption();
  // The line is priced for the period shown at once, so that it is never
  // saved for 0 periods.
  Button37Click();
}

void TCt_Rent::Button31Click() {
  // Leaves the product search without a pick and puts the period back to its defaults. Fields of a
  // line already on screen, such as Edit3 and Edit5, are not touched.
  PageControl2->SetActivePage(TabSheet3);
  period.Edit8->SetText("1");
  period.Edit58->SetText("1");
  period.Reset(true);
  period.ComboBox1->SetItemIndex(0);
  RefreshPeriodCaption();
  period.Edit8->SetEnabled(false);
  period.ComboBox1->SetEnabled(false);
  Edit2->Clear();
}

bool TCt_Rent::OpenProduct(const std::string& productCode) {
  // On success Table5 stays open for the caller to read and close; when the product is not found
  // it is closed here.
  rental::OpenProduct(*Table5, productCode);
  if (!Table5->IsEmpty()) return true;
  Table5->Close();
  return false;
}

// --- computing the line ---

void TCt_Rent::Button37Click() {
  // Prices the line from the controls, not from line_, so changes typed on the page count. It
  // needs a product in Edit3 and stops before touching any price if a number is invalid or stock
  // is short.
  if (Edit3->Text().empty()) return;
  double quantity = 0;
  double discount = 0;
  if (!rental::ReadNumberFields({{Edit5, &quantity}, {Edit59, &discount}})) return;
  // While a saved line is edited, its old quantity is added back to the balance. With a balance of
  // 2 and a saved 5, asking for 6 leaves 1 and passes, while 8 gives -1 and is refused. A new line
  // adds nothing back.
  const double oldQuantity = editing_ ? line_.QTY : 0;
  if (Balance(Edit3->Text(), Edit56->Text()) + oldQuantity - quantity < 0) {
    vcl::ShowMessage(kNotEnoughStockMessage);
    return;
  }
  const int periods = rental::DaysBetween(Edit7->Date(), Edit9->Date());
  Edit57->SetText(std::to_string(periods));
  const rental::PriceBasis basis = rental::PriceBasisAt(ComboBox2->ItemIndex());
  // A product that is found overwrites the price and deposit fields, including typed values.
  // Otherwise the fields keep their contents, and those are used below.
  if (OpenProduct(Edit3->Text())) {
    const bool monthly = basis == rental::PriceBasis::Monthly;
    const double unitPrice = pricing_.TierPrice(*scale_product, Edit3->Text(), basis, quantity);
    Edit11->SetText(text::FormatFloat(kFieldMask, unitPrice));
    Edit10->SetText(text::FormatFloat(kFieldMask, Table5->FieldByName(monthly ? "earn2" : "earn")->AsFloat()));
    Table5->Close();
  }
  double unitPrice = 0;
  double depositPerUnit = 0;
  if (!rental::ReadNumberFields({{Edit11, &unitPrice}, {Edit10, &depositPerUnit}})) return;
  // A discount amount exists only on a saved line, so a new line passes 0.
  const double discountAmount = editing_ ? line_.M_DISBATH : 0;
  // A contract line stores its rent before the discount.
  const double rent = rental::DiscountRent(unitPrice * quantity * periods, discount, discountAmount,
                                           rental::StoredPrice::BeforeDiscount)
                          .total;
  Label50->SetCaption(text::FormatFloat(rental::kAmountMask, rent));
  // The deposit is taken once per unit and not per period: 2 units at 50 give 100 for any number
  // of days.
  Label117->SetCaption(text::FormatFloat(rental::kAmountMask, depositPerUnit * quantity));
  Label123->SetCaption("จำนวน : " + Edit57->Text() + "  ตั้งแต่ " + DateToThaiText(Edit7->Date()) + " - " +
                       DateToThaiText(Edit9->Date()));
}

// --- cancelling the line and the surcharge ---

void TCt_Rent::Button41Click() {
  ClearLineEntry();
  ClearTotals();
  // Decided last, after the entry and totals are cleared; a new line has no edit state to leave.
  if (editing_) LeaveEditing();
}

void TCt_Rent::Button35Click() {
  Panel11->SetBounds(324, 61, Panel11->Width(), Panel11->Height());
  // An empty surcharge would not be a number for Button40Click, so 0 is filled in; an earlier
  // value is kept.
  if (Edit60->Text().empty()) Edit60->SetText("0");
  Panel11->Show();
  Edit60->SetFocus();
}

// Shows the rent with a surcharge; nothing of it is stored.
void TCt_Rent::Button40Click() {
  double unitPrice = 0;
  double discount = 0;
  double quantity = 0;
  double periods = 0;
  double surcharge = 0;
  double depositPerUnit = 0;
  if (!rental::ReadNumberFields({{Edit11, &unitPrice},
                                 {Edit59, &discount},
                                 {Edit5, &quantity},
                                 {Edit57, &periods},
                                 {Edit60, &surcharge},
                                 {Edit10, &depositPerUnit}}))
    return;
  // The rent is worked out again from the fields and not from Label50, so pressing the button
  // twice does not add the surcharge twice. For 100 times 2 units times 3 periods with no discount
  // it is 600, and a surcharge of 5 shows 630.
  const double rent = rental::LessDiscountPercent(unitPrice * quantity * periods, discount);
  Label117->SetCaption(text::FormatFloat("########0.00", depositPerUnit * quantity));
  Label50->SetCaption(text::FormatFloat(rental::kAmountMask, rent + surcharge * rent / 100));
  // Reached only when all the fields were valid; otherwise the panel stays open for correction.
  Panel11->Hide();
}
