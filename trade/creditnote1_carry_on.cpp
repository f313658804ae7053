// The carry-on button: the document on screen (a credit note or a tax
// invoice of the VAT sale series) is credited in full and its goods carried
// on to a new document of today, which the window then shows.

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "common/money.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "trade/credit_and_carry_on.h"
#include "trade/creditnote1.h"
#include "trade/mobile_fields.h"
#include "trade/trade_messages.h"

void Tcreditnote1::SpeedButton11Click() {
  const std::string source = header_.inv_no;
  if (!state_.IsBrowsing() || source.empty()) return;
  if (!vcl::Confirm("ต้องการ Clear ข้อมูล เพื่อลดหนี้ และทำรายการฝากต่อ หรือไม่?... ")) {
    vcl::ShowMessage("ยกเลิกการลดหนี้ และการฝากต่อ...");
    return;
  }
  const std::optional<std::string> firstRunning = AskFirstNumber([this] { return numbering_->SeriesStarted(); });
  if (!firstRunning) {
    vcl::ShowMessage(Message("ไม่สามารถบันทึกข้อมูลได้...", "Cannot save data..."));
    return;
  }
  // The new document keeps the source's customer, salesperson, term, due
  // date and billing values; it is dated now and refers to the source.
  trade::TradeHeader carried = header_;
  carried.inv_date = DateToThaiText(Today());
  carried.inv_time = PadTimeText(CurrentTimeText());
  carried.inv_type = "0";
  carried.ref_order = source;
  carried.tax_rate = kVatPercent;
  carried.cust_disc = trade::NumberOrZero(DBEdit6->Text());
  carried.fg_ok = trade::PaymentStatusOfTerm(carried.cust_cre);
  carried.discount = 0;
  carried.fg_bill = 0;

  trade::CreditAndCarryOn carry(*Database1, vatMode_);
  const auto result = numbering_->SaveNew(carried, party_, *firstRunning,
                                          [&carry, &source, &carried](const std::string&) {
                                            carry.CarryLines(source, carried);
                                          });
  if (result == trade::CreditNoteNumbering::Result::NoNumber) {
    vcl::ShowMessage(Message("ไม่สามารถบันทึกข้อมูลได้...", "Cannot save data..."));
    return;
  }
  if (result == trade::CreditNoteNumbering::Result::Failed) {
    vcl::ShowMessage(trade::kLockedMessage);
    return;
  }
  state_.SetToolbar(ToolbarState::Saved);
  LoadDocumentNumbers();
  q_master->Locate("inv_no", data::Variant(carried.inv_no), {data::loPartialKey});
  DBEdit2->SetFocus();
}
