// Saving the sales window's header, with the number of a new document, and
// its delete button.

#include <algorithm>

#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"
#include "trade/mobile.h"

bool Tmobile::HeaderChecksPass() {
  if (!HeaderFieldsPresent({"Date incorrect ...", "Credit incorrect ...", "Sales incorrect ..."})) return false;
  ShowDocumentPage();
  return TermPartyAndStaffPass(PartyNo, {.noPartyThai = "ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ",
                                         .noPartyEnglish = "Custermer incorrect...",
                                         .staffEnglish = "Sales incorrect ...",
                                         .staffLast = true});
}

void Tmobile::Button88Click() {
  if (!HeaderChecksPass()) return;
  const bool adding = state_.IsAdding();
  bool written = false;
  const bool saved = SaveHeaderRecord(DBEdit2->Text(), [this, adding, &written] {
    if (!adding) ComputeDocumentTotals();
    FillHeaderRecord();
    state_.SetToolbar(ToolbarState::Saved);
    written = true;
  });
  if (saved) {
    AfterHeaderSaved();
    return;
  }
  if (!written) return;
  // The document keeps its placeholder until a save numbers it.
  if (adding) header_.inv_no = tempNo_;
  state_.SetToolbar(ToolbarState::Writing);
}

void Tmobile::FillHeaderRecord() {
  header_.cust_no = PartyNo;
  header_.cust_name = PartyName;
  TakeHeaderFields();
  SaleNo = header_.sale_no;
  SaleName = header_.sale_name;
  header_.cust_disc = PickedDiscount;
  header_.total = totals_.total;
  header_.discount = cashDiscount_;
  header_.tax = totals_.vat;
  header_.sum_total = totals_.grandTotal;
  if (header_.inv_type.empty()) header_.inv_type = kind_->Digit();
}

void Tmobile::AfterHeaderSaved() {
  if (kind_->kind == 2) SpeedButton10->SetEnabled(true);
  Button10->SetEnabled(false);
  ShowLineButtons(true);
  LockHeaderFields();
  Button22->SetEnabled(true);
  DataSource4->SetEnabled(true);
  DBGrid2->SetReadOnly(true);
  DBEdit2->SetFocus();
  const std::string saved = header_.inv_no;
  // The list takes the new document at once, and the window shows the
  // document as the database now holds it.
  state_.Browse();
  LoadDocumentNumbers();
  q_master->Locate("inv_no", data::Variant(saved), {data::loCaseInsensitive});
  PrintDocNo = saved;
  SpeedButton4->SetEnabled(true);
  SpeedButton3->SetEnabled(true);
}

// ---- deleting a document ----

void Tmobile::SpeedButton3Click() { DeleteShownDocument(DBEdit2->Text(), !Table4->IsEmpty()); }
