// Returns: the return page of one line with its late days and fine, saving
// the return under the visit's return number; undoing a return and restoring
// a returned line to "out" in the returned-items mode.

#include <algorithm>
#include <cmath>
#include <string>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/errors.h"
#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new.h"
#include "rental/rent_new_messages.h"
#include "rental/number_fields.h"
#include "rental/rental_document_queries.h"

namespace {

constexpr const char* kNothingToReturnMessage = "ไม่มีรายการให้คืน...";
constexpr const char* kWrongNumberMessage = "ข้อมูลเลขใบสำคัญผิด...";
constexpr const char* kAlreadyReturnedMessage =
    "รายการนี้ถูกบันทึกคืนไปแล้วจากที่อื่น... ไม่ได้บันทึกซ้ำ";
constexpr const char* kNothingToCancelMessage = "ไม่มีรายการให้ยกเลิก...";
constexpr const char* kNothingToUndoMessage = "ไม่มีรายการให้ยกเลิการคืน...";
constexpr const char* kRestoreQuestion =
    "ต้องการเปลี่ยนเลขใบคืน นี้ ? ให้สถานะกลับไปอยู่ระหว่าเช่า-ยืม ใช่หรือไม่ ?...";
constexpr const char* kRestoreConfirmQuestion =
    "ยืนยัน เปลี่ยนสถานะรายการที่คืนแล้ว ให้กลับไปอยู่ในสถานะกำลังเช่าอยู่ ?";

// The number a field holds; raises EConvertError when it holds none.
double NumberIn(const vcl::TEdit& edit) { return data::TextToFloat(text::Trim(edit.Text())); }

// Names the line whose stored due date cannot be read.
std::string UnreadableDueDateMessage(const rental::RentalLine& line) {
  return "วันครบกำหนดของรายการ " + line.V_CODE + " " + line.V_NAME + " อ่านไม่ได้ : \"" + line.D_LIMIT +
         "\" ... ไม่คิดค่าปรับให้ พิมพ์วันครบกำหนดที่ถูกต้องได้ที่ช่อง วันครบกำหนด";
}

}  // namespace

// Whole days from the due date to the return date, never below zero. Due on the 10th and returned
// on the 13th gives 3; returned on the 8th gives -2, which becomes 0.
double TRent_New::LateDays(const std::string& returnDate, const std::string& dueDate) const {
  // Counted from day 0, an unreadable due date would give tens of thousands.
  if (!IsValidThaiDate(dueDate)) return 0;
  // Dates are subtracted as floating-point day numbers; rounding keeps a tiny fraction from
  // reaching the fine.
  const double late = std::round(ThaiTextToDate(returnDate) - ThaiTextToDate(dueDate));
  return std::max(0.0, late);
}

void TRent_New::Button16Click() {
  if (!ListHasLines()) {
    vcl::ShowMessage(kNothingToReturnMessage);
    return;
  }
  // Later steps work under the rent number of the line being returned, so it is set before the
  // page opens.
  numbering_->SetRentNo(line_.V_BILL);
  StartReturn();
}

// Copies the current row of Table1 into line_ and fills the return page from it. Button8Click
// later takes the line's key and quantity from line_, so Panel12 stays disabled until the page is
// saved or left.
void TRent_New::StartReturn() {
  PageControl2->SetActivePage(tab_return);
  Panel10->Show();
  Panel12->SetEnabled(false);
  line_ = rental::ReadRentalLine(*Table1);
  const std::string returnDate = DateToThaiText(Today());
  // Taken when the page opens; Button8Click stores this time, not the time of saving.
  returnTime_ = CurrentTimeText();
  const double lateDays = LateDays(returnDate, line_.D_LIMIT);
  // Late lines are charged days x daily rate x quantity: 3 days at 10 for 2 units gives 60. A line
  // that is not late shows the fine already stored with it.
  const double fine = lateDays > 0 ? lateDays * line_.FINE_C * line_.QTY : line_.FINE_BATH;
  // A due date that cannot be read computes no fine; the clerk may type it.
  const bool dueDateRead = IsValidThaiDate(line_.D_LIMIT);
  // Only an unreadable due date may be typed over; Edit21Exit relies on the same flag to ignore a
  // read-only box.
  Edit21->SetReadOnly(dueDateRead);
  Edit17->SetText(line_.V_CODE);
  Edit18->SetText(line_.V_NAME);
  Edit65->SetText(line_.ATTRIB);
  Edit19->SetText(data::FloatToText(line_.QTY));
  Edit20->SetText(line_.D_BORROW);
  Edit21->SetText(line_.D_LIMIT);
  Edit22->SetText(data::FloatToText(line_.EARN));
  Edit23->SetText(data::FloatToText(line_.PRICE));
  Edit24->SetText(returnDate);
  Edit25->SetText(data::FloatToText(lateDays));
  Edit28->SetText(data::FloatToText(line_.FINE_C));
  Edit26->SetText(data::FloatToText(fine));
  Edit27->SetText(std::string(lateDays > 0 ? rental::kLineReturnedLate : rental::kLineReturnedOnTime));
  Edit61->SetText(line_.RETURN_MEMO);
  // The item index doubles as the stored value: Button8Click writes it back as the text "0" or
  // "1".
  RadioGroup6->SetItemIndex(line_.F_OK_FLAG == rental::kPaid ? 1 : 0);
  if (dueDateRead) {
    Edit24->SetFocus();
    return;
  }
  vcl::ShowMessage(UnreadableDueDateMessage(line_));
  Edit21->SetFocus();
}

// Writes the fine and the status together so that they agree. Both days and rate must be above
// zero: 2 days at 5 for 3 units gives 30 and the late status, while 2 days at rate 0 gives "0" and
// the on-time status.
void TRent_New::ApplyFineRule(double lateDays, double fineRate) {
  if (lateDays > 0 && fineRate > 0) {
    Edit26->SetText(data::FloatToText(lateDays * fineRate * line_.QTY));
    Edit27->SetText(std::string(rental::kLineReturnedLate));
  } else {
    Edit26->SetText("0");
    Edit27->SetText(std::string(rental::kLineReturnedOnTime));
  }
}

// A return date that is not a date changes nothing: the message names the
// fault, and the late days, fine and status stay as they were.
bool TRent_New::ReturnDateIsValid() const {
  if (IsValidThaiDate(Edit24->Text())) return true;
  ThaiTextToDate(Edit24->Text());  // tells the user what is wrong with the date
  return false;
}

// Checks the return date and reads the rate before writing anything, so bad input leaves the days,
// fine and status untouched.
void TRent_New::RecountLateDays() {
  if (!ReturnDateIsValid()) return;
  double fineRate = 0;
  if (!rental::ReadNumberFields({{Edit28, &fineRate}}, rental::kNotANumberMessage,
                                rental::FocusOnError::Unchanged))
    return;
  // The due date comes from the box, not from line_, so one typed in place of an unreadable date
  // counts here.
  const double lateDays = LateDays(Edit24->Text(), Edit21->Text());
  Edit25->SetText(data::FloatToText(lateDays));
  ApplyFineRule(lateDays, fineRate);
}

void TRent_New::Edit24Exit() { RecountLateDays(); }

// The due date typed for a line whose stored one cannot be read.
void TRent_New::Edit21Exit() {
  if (Edit21->ReadOnly()) return;
  if (IsValidThaiDate(Edit21->Text())) {
    // Text left exactly as stored raises no second message, since StartReturn has already reported
    // it.
    RecountLateDays();
  } else if (Edit21->Text() != line_.D_LIMIT) {
    ThaiTextToDate(Edit21->Text());  // tells the user what is wrong with the date
  }
}

// A new rate is applied to the days shown in Edit25; the dates are not counted again.
void TRent_New::Edit28Exit() {
  double lateDays = 0;
  double fineRate = 0;
  if (!rental::ReadNumberFields({{Edit25, &lateDays}, {Edit28, &fineRate}}, rental::kNotANumberMessage,
                                rental::FocusOnError::Unchanged))
    return;
  ApplyFineRule(lateDays, fineRate);
}

// Saves the return in a fixed order: check the input, get a number, bind the values, run the
// update, then reload the lists. Each failure before the reload returns early with the return page
// still open and Panel12 disabled, so the clerk can correct the entry and save again.
void TRent_New::Button8Click() {
  if (!ReturnDateIsValid()) {
    Edit24->SetFocus();
    return;
  }
  double lateDays = 0;
  double fineRate = 0;
  if (!rental::ReadNumberFields({{Edit25, &lateDays}, {Edit28, &fineRate}}, rental::kValueFailedMessage))
    return;
  // Refills Edit26 and Edit27 from the values just read, because the fine and status bound below
  // are taken from those two boxes.
  ApplyFineRule(lateDays, fineRate);

  // True until a line has been saved under the number, so the lines returned after it in the same
  // visit share one return number.
  const bool newReturnNumber = numbering_->ReturnNotNumbered();
  // A new return voucher's number is checked once more just before its first
  // line is written, in case another counter took it meanwhile.
  if (newReturnNumber && !(numbering_->NextReturnNumber() && numbering_->RecheckReturnNumber())) {
    vcl::ShowMessage(kWrongNumberMessage);
    return;
  }

  // Only a line still out is returned: another counter may have returned it
  // since the list was read.
  rental::PrepareReturnUpdate(*query_temp);
  int updated = 0;
  try {
    // Binding sits in its own try because NumberIn raises on text that is no number; at that point
    // nothing has been written.
    query_temp->ParamByName("pR_BILL").SetAsString(numbering_->ReturnNo());
    // A due date typed for one that could not be read is the line's due date now.
    query_temp->ParamByName("pD_LIMIT").SetAsString(IsValidThaiDate(Edit21->Text()) ? Edit21->Text() : line_.D_LIMIT);
    query_temp->ParamByName("pD_RETURN").SetAsString(Edit24->Text());
    query_temp->ParamByName("pT_RETURN").SetAsString(returnTime_);
    query_temp->ParamByName("pFINE_C").SetAsFloat(fineRate);
    query_temp->ParamByName("pFINE_R").SetAsFloat(lateDays);
    query_temp->ParamByName("pFINE_BATH").SetAsFloat(NumberIn(*Edit26));
    query_temp->ParamByName("pRETURN_MEMO").SetAsString(Edit61->Text());
    query_temp->ParamByName("pF_END").SetAsString(Edit27->Text());
    // A radio group with nothing chosen has index -1, which is stored as "0", the same as the
    // first choice.
    query_temp->ParamByName("PF_OK").SetAsString(std::to_string(std::max(0, RadioGroup6->ItemIndex())));
    query_temp->ParamByName("pSTK_POST").SetAsFloat(rental::kStockBack);
    query_temp->ParamByName("p_AUTO").SetAsInteger(line_.AUTO);
    query_temp->ParamByName("p_out").SetAsString(std::string(rental::kLineOut));
  } catch (const data::EConvertError&) {
    vcl::ShowMessage(rental::kValueFailedMessage);
    return;
  }
  try {
    // The count of changed rows tells the outcomes apart: 0 means the line was no longer out,
    // which is reported below without being treated as a failed save.
    updated = query_temp->ExecSQL();
  } catch (const std::exception&) {
    vcl::ShowMessage(rental::kSaveFailedMessage);
    return;
  }
  if (updated == 0) vcl::ShowMessage(kAlreadyReturnedMessage);
  // The numbers count as used only once a row is written. After an update that changed nothing the
  // flags stay as they were, and a return still without a number asks for one again.
  if (updated > 0) {
    numbering_->SetReturnNotNumbered(false);
    numbering_->SetVoucherNotNumbered(false);
  }

  // Reached also when no row changed, so the reloaded list shows what the other counter did.
  PageControl2->SetActivePage(TabSheet3);
  Panel10->Hide();
  OpenCustomerList();
  ShowVoucherTotals();
  quantity_ = 1;
  Panel12->SetEnabled(true);
  OpenReturnList();
  // Button12 and Button15 are kept opposite: once the visit has a returned line, Button12 is
  // enabled to finish the voucher and Button15 is disabled.
  const bool returned = !q_view_return->IsEmpty();
  Button12->SetEnabled(returned);
  Button15->SetEnabled(!returned);
}

// Leaves the return page without writing to the database and enables Panel12 again, which
// StartReturn had disabled.
void TRent_New::Button9Click() {
  Panel10->Hide();
  Panel12->SetEnabled(true);
  Edit2->SetEnabled(true);
  PageControl2->SetActivePage(TabSheet3);
  if (mode_ != ListMode::NewRental) Edit2->SetText(line_.V_CODE);
}

// Finishes the voucher according to the mode: a new rental needs lines in the list, a return needs
// rows in q_view_return, and the returned-items mode has nothing to finish.
void TRent_New::Button12Click() {
  if (!Table1->Active()) return;
  // Set before FinishVoucher, so a refund slip chosen earlier from the print list does not carry
  // over.
  ReturnSlipKind = ReturnSlip::ReturnVoucher;
  try {
    switch (mode_) {
      case ListMode::NewRental:
        if (ListHasLines()) {
          FinishVoucher(FinishState::Rent);
          Label23->SetCaption("0");
        }
        break;
      case ListMode::Return:
        if (!q_view_return->Active() || q_view_return->IsEmpty()) {
          Button13->SetEnabled(true);
          vcl::ShowMessage("ไม่มีรายการคืน...");
        } else {
          FinishVoucher(FinishState::Return);
          Label23->SetCaption("0");
        }
        break;
      case ListMode::Returned:
        break;
    }
  } catch (const std::exception& error) {
    // The window is reset before the same exception is passed on, so the lists of the failed
    // voucher do not stay open.
    CloseListsAndReset();
    Label23->SetCaption("0");
    PageControl2->SetActivePage(TabSheet3);
    throw;
  }
  PageControl2->SetActivePage(TabSheet3);
}

// --- undoing a return ---

void TRent_New::SpeedButton10Click() {
  if (!ListHasLines()) {
    vcl::ShowMessage(kNothingToCancelMessage);
    return;
  }
  if (!HasEditPermission()) return;
  PageControl2->SetActivePage(view_return);
  // Opens the view on this one line by its key, so the panel and Button19Click work on the same
  // row.
  rental::OpenReturnedLineView(*q_view_return, line_.AUTO);
  FillCancelReturnPanel();
}

// Reads the row of q_view_return rather than line_, so the panel shows the return as that query
// holds it.
void TRent_New::FillCancelReturnPanel() {
  const rental::RentalLine returned = rental::ReadRentalLine(*q_view_return);
  ReturnNumberLabel->SetCaption("เลขใบคืน  " + returned.R_BILL);
  Edit29->SetText(returned.V_CODE);
  Edit30->SetText(returned.V_NAME);
  Edit31->SetText(data::FloatToText(returned.QTY));
  Edit32->SetText(returned.D_BORROW);
  Edit33->SetText(returned.D_LIMIT);
  Edit36->SetText(returned.D_RETURN);
  Edit37->SetText(data::FloatToText(returned.FINE_R));
  Edit38->SetText(data::FloatToText(returned.FINE_C));
  Edit39->SetText(data::FloatToText(returned.FINE_BATH));
  Edit40->SetText(returned.F_END);
}

void TRent_New::Button1Click() {
  if (!q_view_return->Active() || q_view_return->IsEmpty()) {
    vcl::ShowMessage(kNothingToUndoMessage);
    return;
  }
  FillCancelReturnPanel();
}

void TRent_New::Button19Click() {
  if (!q_view_return->Active() || q_view_return->IsEmpty()) {
    vcl::ShowMessage(kNothingToUndoMessage);
    return;
  }
  // The key comes from the row in view, not from line_. A failed update stops here, leaving the
  // page open and the lists as they were.
  if (!UpdateReturnedLine(q_view_return->FieldByName("auto")->AsInteger(), false)) return;
  PageControl2->SetActivePage(TabSheet3);
  LoadCustomerLines();
  OpenReturnList();
}

void TRent_New::Button20Click() {
  PageControl2->SetActivePage(TabSheet3);
  OpenCustomerList();
}

void TRent_New::Button18Click() {
  PageControl2->SetActivePage(TabSheet3);
  ShowCustomerTotals();
}

// Shared by undo (restore false) and restore (restore true). Undo clears the fine and the paid
// mark; restore takes the rate, days, fine and status from the restore panel, which must be filled
// beforehand. Returns false after showing a message when a value or the update fails.
bool TRent_New::UpdateReturnedLine(std::int64_t lineAuto, bool restore) {
  // Both bring the line back to "out" and empty its return number and date,
  // so that it counts again in stock and shows again among the items out.
  rental::PrepareReturnUndo(*query_temp, restore);
  try {
    query_temp->ParamByName("pR_BILL").SetAsString("");
    query_temp->ParamByName("pD_RETURN").SetAsString("");
    // The two branches bind different parameters: pFINE_C only for a restore, pF_OK only for an
    // undo. They must stay in step with the statement PrepareReturnUndo writes for the same flag.
    if (restore) {
      query_temp->ParamByName("pFINE_C").SetAsFloat(NumberIn(*Edit49));
      query_temp->ParamByName("pFINE_R").SetAsFloat(NumberIn(*Edit50));
      query_temp->ParamByName("pFINE_BATH").SetAsFloat(NumberIn(*Edit51));
      query_temp->ParamByName("pF_END").SetAsString(Edit52->Text());
    } else {
      query_temp->ParamByName("pFINE_R").SetAsFloat(0);
      query_temp->ParamByName("pFINE_BATH").SetAsFloat(0);
      query_temp->ParamByName("pF_END").SetAsString(std::string(rental::kLineOut));
      query_temp->ParamByName("pF_OK").SetAsString(std::string(rental::kNotPaid));
    }
    // RentableBalance picks the rent lines to subtract by stk_post, so this value must change
    // together with the status.
    query_temp->ParamByName("pSTK_POST").SetAsFloat(rental::kStockOut);
    query_temp->ParamByName("p_AUTO").SetAsInteger(lineAuto);
  } catch (const data::EConvertError&) {
    vcl::ShowMessage(rental::kValueFailedMessage);
    return false;
  }
  try {
    query_temp->ExecSQL();
  } catch (const std::exception&) {
    vcl::ShowMessage(rental::kSaveFailedMessage);
    return false;
  }
  return true;
}

// --- restoring a returned line ---

void TRent_New::Button30Click() {
  // The mode test also covers both grids' double-clicks, which do nothing outside the
  // returned-items mode.
  if (mode_ != ListMode::Returned || !ListHasLines()) return;
  if (!HasEditPermission()) return;
  if (vcl::Confirm(kRestoreQuestion)) OpenRestorePanel();
}

void TRent_New::DBGrid1DblClick() { Button30Click(); }

void TRent_New::DBGrid9DblClick() { Button30Click(); }

// Fills the panel from line_ and disables Panel12, so the chosen line stays put until
// Button25Click or Button26Click closes the panel.
void TRent_New::OpenRestorePanel() {
  PageControl2->SetActivePage(tab_restore);
  Panel15->Show();
  Panel12->SetEnabled(false);
  RentNumberLabel->SetCaption("เลขใบรับ " + line_.V_BILL);
  Edit41->SetText(line_.V_CODE);
  Edit42->SetText(line_.V_NAME);
  Edit43->SetText(data::FloatToText(line_.QTY));
  Edit44->SetText(line_.D_BORROW);
  Edit45->SetText(line_.D_LIMIT);
  Edit46->SetText(line_.D_RETURN);
  Edit47->SetText(data::FloatToText(line_.EARN));
  Edit48->SetText(data::FloatToText(line_.PRICE));
  Edit49->SetText(data::FloatToText(line_.FINE_C));
  // Days and fine start at 0 and the status at "out"; UpdateReturnedLine saves whatever these
  // boxes hold when the clerk confirms.
  Edit50->SetText("0");
  Edit51->SetText("0");
  Edit52->SetText(std::string(rental::kLineOut));
}

// Asks a second time before writing. If the update fails, the panel stays open with its entries.
void TRent_New::Button25Click() {
  if (!vcl::Confirm(kRestoreConfirmQuestion)) return;
  if (!UpdateReturnedLine(line_.AUTO, true)) return;
  Button11->SetEnabled(true);
  Panel15->Hide();
  Panel12->SetEnabled(true);
  PageControl2->SetActivePage(TabSheet3);
  // The list goes on with the lines returned on time only.
  rental::OpenCustomerLines(*Table1, rental::kRentLines, CustomerCode(), {rental::kLineReturnedOnTime},
                            rental::LineOrder::ByEntry);
  quantity_ = 1;
  Button15->SetCaption("กลับ");
  ClearTotalsDisplay();
  // Closing the view makes Button1Click and Button19Click answer that there is nothing to undo.
  q_view_return->Close();
  SpeedButton10->Hide();
  Button12->Hide();
}

// Leaves the restore panel without changing the line and puts its product code in Edit2.
void TRent_New::Button26Click() {
  Panel15->Hide();
  Panel12->SetEnabled(true);
  PageControl2->SetActivePage(TabSheet3);
  Edit2->SetText(line_.V_CODE);
}
