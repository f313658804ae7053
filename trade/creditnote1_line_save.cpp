// Posting a credit-note line, writing it with the note's header totals in
// one transaction, deleting a line, and the note's totals on screen.

#include "common/clock.h"
#include "common/credit_note_figures.h"
#include "common/globals.h"
#include "common/text_helpers.h"
#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"
#include "trade/credit_note_queries.h"
#include "trade/credit_note_totals.h"
#include "trade/creditnote1.h"
#include "trade/document_line_save.h"
#include "trade/document_queries.h"
#include "trade/line_amounts_restatement.h"
#include "trade/mobile_fields.h"
#include "trade/trade_messages.h"

namespace {

// The goods-out flag of a sale line: with the negative quantity the credited
// goods come back into stock.
constexpr double kGoodsOut = 1;

}  // namespace

void Tcreditnote1::Button2Click() {
  // Without a picked line the save would copy whatever row list_part happens to stand on.
  if (text::Trim(Edit5->Text()).empty() || !linePicked_) {
    vcl::ShowMessage("ไม่มีข้อมูล มูลค่าเดิม...");
    return;
  }
  // A bad old value, discount or price ends the entry with nothing saved.
  if (!IsValidNumber(Edit5->Text()) || !IsValidNumber(Edit6->Text()) || !IsValidNumber(Edit10->Text())) {
    CloseLineEntry();
    return;
  }
  // The quantities keep the panel open to be corrected.
  if (!IsValidNumber(Edit8->Text()) || !IsValidNumber(Edit15->Text())) return;
  line_.inv_date = DateToThaiText(Today());
  line_.inv_time = CurrentTimeText();
  SaveDocumentLine();
  // Lines and totals are read again from the database, so the screen shows what is stored, whether
  // or not the write went through.
  OpenLines(header_.inv_no);
  ShowStoredTotals();
  CloseLineEntry();
}

// What identifies the goods comes from the picked row, and the figures come from the edits. The
// line is completed in memory first, so the transaction holds only the database work.
bool Tcreditnote1::SaveDocumentLine() {
  const data::TDataSet& picked = *list_part;
  trade::CreditedValues credited;
  credited.inv_ref = trade::FieldText(picked, "inv_no");
  credited.old_total = trade::NumberOrZero(Edit5->Text());
  credited.pro_sale = trade::NumberOrZero(Edit8->Text());
  line_.cust_no = header_.cust_no;
  line_.cut_stock = trade::FieldText(picked, "cut_stock");
  // p_bill receives the date of the credited document; its number goes to inv_ref above.
  line_.p_bill = trade::FieldText(picked, "inv_date");
  line_.pro_no = trade::FieldText(picked, "pro_no");
  line_.pro_name = trade::FieldText(picked, "pro_name");
  line_.attrib = trade::FieldText(picked, "attrib");
  line_.pro_unit = trade::FieldText(picked, "pro_unit");
  line_.tax_rate = trade::FieldNumber(picked, "tax_rate");
  // The credited quantity is typed as a positive number and stored negative: 3 becomes -3.
  line_.pro_qty = -trade::NumberOrZero(Edit15->Text());
  line_.unit_price = trade::NumberOrZero(Edit10->Text());
  line_.discount = trade::NumberOrZero(Edit6->Text());
  line_.stk_post = kGoodsOut;
  line_.v_status = VatModeText(vatMode_);
  // This must follow the assignments above, because the amounts are worked out from the values
  // already in line_.
  trade::SetLineAmounts(line_, DocumentKindCarriesVat(kCreditNoteKind), vatMode_);
  DBGrid2->SetSelectedIndex(4);

  const trade::HeaderWrite written = trade::WriteWithHeader(*Database1, [&] {
    const bool adding = lineMode_ == EntryMode::Adding;
    // Only a new line is given the home office; a changed line keeps the of_no that line_ already
    // holds.
    if (adding) line_.of_no = HomeOfficeNo;
    trade::WriteCreditNoteLine(*query_temp, line_, credited, adding);
    WriteHeaderTotals(header_.inv_no);
  });
  return trade::WrittenElseSaid(written, header_.inv_no, SpeaksEnglish(), trade::kLockedMessage);
}

// Restates the amounts of the note's lines, totals them and stores the result in the header. Both
// callers run it inside WriteWithHeader and after their own line change, so the totals include a
// line just written and leave out one just deleted.
void Tcreditnote1::WriteHeaderTotals(const std::string& number) {
  trade::RestateLineAmounts(*query_temp, "invoice1", number, DocumentKindCarriesVat(kCreditNoteKind), vatMode_);
  const CreditNoteFigures totals = trade::ReadCreditNoteTotals(*Database1, number, vatMode_);
  trade::TradeHeader written;
  written.total = totals.creditValue;
  written.tax = totals.vat;
  written.sum_total = totals.grandTotal;
  trade::PrepareTotalsUpdate(*query_temp, "invoice", written, number);
  trade::UpdateStoredHeader(*query_temp, number);
}

void Tcreditnote1::BitBtn2Click() {
  if (!Table4->Active() || Table4->IsEmpty()) {
    vcl::ShowMessage("ไม่พบข้อมูลให้ลบ...");
    return;
  }
  if (!vcl::Confirm("ต้องการลบข้อมูลนี้ ?")) return;
  // The key is read before the write, while Table4 still stands on the row the user confirmed.
  const std::int64_t key = static_cast<std::int64_t>(trade::FieldNumber(*Table4, "auto"));
  const trade::HeaderWrite deleted = trade::WriteWithHeader(*Database1, [&] {
    trade::DeleteDocumentLine(*query_temp, "invoice1", key);
    WriteHeaderTotals(header_.inv_no);
  });
  trade::WrittenElseSaid(deleted, header_.inv_no, SpeaksEnglish(), trade::kLockedMessage);
  OpenLines(header_.inv_no);
  ShowStoredTotals();
}

// Stored figures are read only for a numbered document being browsed. While adding, or with an
// empty number, the totals become zero, so none remain from the document shown before.
void Tcreditnote1::ShowStoredTotals() {
  const bool saved = state_.IsBrowsing() && !header_.inv_no.empty();
  totals_ = saved ? trade::ReadStoredCreditNoteFigures(*Database1, header_.inv_no, vatMode_) : CreditNoteFigures{};
  ShowTotals();
}

// Shows totals_ as it stands without reading the database, which lets FillHeaderRecord display the
// zeros of a note not yet saved.
void Tcreditnote1::ShowTotals() {
  totalsPanel.Show(totals_);
}
