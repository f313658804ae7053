// Saving the credit note's header under the next number of the VAT sale
// series.

#include <algorithm>

#include "common/clock.h"
#include "common/credit_terms.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"
#include "trade/creditnote1.h"
#include "trade/instock_messages.h"
#include "trade/mobile_fields.h"
#include "trade/trade_messages.h"

namespace {

// Whether the term is one of the language's sixteen terms; any other
// language setting takes any term.
bool IsTermOfLanguage(const std::string& term) {
  const auto in = [&term](const auto& terms) { return std::find(terms.begin(), terms.end(), term) != terms.end(); };
  if (Language == "0") return in(kCreditTermTexts);
  if (Language == "1") return in(kCreditTermTextsEnglish);
  return true;
}

}  // namespace

void Tcreditnote1::SpeedButton8Click() {
  if (!state_.IsAdding() || !HeaderChecksPass()) return;
  const std::optional<std::string> firstRunning = AskFirstNumber([this] { return numbering_->SeriesStarted(); });
  if (!firstRunning) {
    vcl::ShowMessage(Message("ไม่สามารถบันทึกข้อมูลได้...", "Cannot save data..."));
    return;
  }
  header_.inv_time = PadTimeText(CurrentTimeText());
  FillHeaderRecord();
  if (!WriteNewHeader(*firstRunning)) return;
  AfterHeaderSaved(header_.inv_no);
}

bool Tcreditnote1::HeaderChecksPass() {
  // Under a language setting other than Thai or English a failed check
  // stops the save without a word.
  const bool speaks = Language == "0" || Language == "1";
  const auto report = [this, speaks](const char* thai, const char* english) {
    if (speaks) vcl::ShowMessage(Message(thai, english));
  };
  if (!IsValidThaiDate(DBEdit1->Text())) {
    report("ข้อมูล วันที่ ไม่ถูกต้อง ...", "Date incorrect ...");
    return false;
  }
  if (text::Trim(ComboBox1->Text()).empty()) {
    // The term comes with the customer: without a customer it is the
    // customer that is missing.
    if (text::Trim(header_.cust_no).empty())
      report("ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ", "Custermer incorrect...");
    else
      report("ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ...", "Credit incorrect ...");
    return false;
  }
  if (text::Trim(ComboBox3->Text()).empty()) {
    report("ข้อมูล พนักงาน ไม่ถูกต้อง ...", "Sales incorrect ...");
    return false;
  }
  ShowDocumentPage();
  bool pass = true;
  if (!IsTermOfLanguage(ComboBox1->Text())) {
    report("กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้", "Credit incorrect...");
    ComboBox1->SetFocus();
    pass = false;
  }
  if (text::Trim(header_.cust_no).empty()) {
    report("ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ", "Custermer incorrect...");
    pass = false;
  }
  // A salesperson who is not in the staff list has no code to store.
  if (pass && !StaffCodeByName(ComboBox3->Text())) {
    report("ข้อมูล พนักงาน ไม่ถูกต้อง ...", "Sales incorrect ...");
    pass = false;
  }
  return pass;
}

void Tcreditnote1::FirstNumberRefused(const std::string& typed) {
  if (typed.size() == 6) vcl::ShowMessage(trade::kCannotProcessThai);
}

void Tcreditnote1::FillHeaderRecord() {
  TakeHeaderFields();
  // A new note has no lines yet: it charges nothing.
  totals_ = {};
  ShowTotals();
  header_.of_no = officeNo_;
  header_.inv_type = "0";
  header_.cust_disc = trade::NumberOrZero(DBEdit6->Text());
  header_.total = totals_.creditValue;
  header_.discount = 0;
  header_.tax = totals_.vat;
  header_.sum_total = totals_.grandTotal;
}

bool Tcreditnote1::WriteNewHeader(const std::string& firstRunning) {
  switch (numbering_->SaveNew(header_, party_, firstRunning)) {
    case trade::CreditNoteNumbering::Result::Saved:
      return true;
    case trade::CreditNoteNumbering::Result::NoNumber:
      vcl::ShowMessage(Message("ไม่สามารถบันทึกข้อมูลได้...", "Cannot save data..."));
      return false;
    case trade::CreditNoteNumbering::Result::Failed:
      break;
  }
  // Nothing was written: the note stays as typed, to be saved again.
  vcl::ShowMessage(Message(trade::kLockedMessage, "Cannot save data ... Do it again..."));
  return false;
}

void Tcreditnote1::AfterHeaderSaved(const std::string& number) {
  ShowLineButtons(true);
  LockHeaderFields();
  DataSource4->SetEnabled(true);
  DBGrid2->SetReadOnly(true);
  state_.Browse();
  state_.SetToolbar(ToolbarState::Saved);
  LoadDocumentNumbers();
  if (!q_master->Locate("inv_no", data::Variant(number), {data::loPartialKey}))
    vcl::ShowMessage(Message("ไม่พบข้อมูล", "Cannot find data..."));
  DBEdit2->SetFocus();
}
