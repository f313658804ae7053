// Saving the purchase window's header, with the number of a new document.

#include <algorithm>

#include "common/credit_terms.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "trade/instock.h"
#include "trade/mobile_fields.h"

// Checks the header, writes it as a new or changed record, then puts the window into its saved
// state. SaveDocumentHeader stops at the first step that fails, leaving the toolbar and
// documentNo_ as they were. The write goes through SaveHeaderRecord, which calls FillHeaderRecord
// back after the time of a new document has been put into header_. documentNo_, documentTime_ and
// totals_ are shared with the line panel, so they must be right before lines are offered.
bool Tinstock::HeaderChecksPass() {
  if (!HeaderFieldsPresent({"Data Date Error ...", "Data Credit Error ...", "Data Sales Error ..."})) return false;
  if (PageControl1->ActivePage() != TabSheet1) PageControl1->SetActivePage(TabSheet1);
  const bool headerPasses = TermPartyAndStaffPass(PartyNo, {.noPartyThai = "ขาดรายละเอียดผู้ขาย ไม่สามรถบันทึกได้ ",
                                                            .noPartyEnglish = "Sales incorrect...",
                                                            .staffEnglish = "Data Sales Error ...",
                                                            .staffLast = false});
  const bool discountPasses = DiscountFieldPasses("Data Discount Error ...");
  return headerPasses && discountPasses;
}

void Tinstock::SaveDocumentHeader() {
  if (!HeaderChecksPass()) return;
  // Read once before the save, so the fill and the step after it agree on whether the document is
  // new.
  const bool adding = state_.IsAdding();
  if (!SaveHeaderRecord(documentNo_, [this, adding] { FillHeaderRecord(adding); })) return;
  // Must precede AfterHeaderSaved, which reopens the lines and finds the list row by documentNo_.
  if (adding) documentNo_ = header_.inv_no;
  AfterHeaderSaved();
}

void Tinstock::FillHeaderRecord(bool adding) {
  // A new document is written at the time just taken; a stored one keeps its own.
  if (adding) documentTime_ = header_.inv_time;
  // The discount box may have changed since the totals were last computed, so a stored document is
  // summed again before they are copied below.
  if (state_.IsEditing()) ComputeDocumentTotals();
  header_.of_no = documentOffice_;
  header_.inv_type = header_.inv_type.empty() ? kind_->Digit() : header_.inv_type;
  header_.cust_no = PartyNo;
  header_.cust_name = PartyName;
  TakeHeaderFields();
  header_.cust_disc = trade::NumberOrZero(DBEdit6->Text());
  header_.discount = header_.cust_disc;
  header_.total = totals_.total;
  header_.tax = totals_.vat;
  header_.sum_total = totals_.grandTotal;
  header_.inv_time = documentTime_;
}

void Tinstock::AfterHeaderSaved() {
  state_.SetToolbar(ToolbarState::Saved);
  Button10->SetEnabled(false);
  Button26->SetEnabled(false);
  for (vcl::TControl* line : {static_cast<vcl::TControl*>(BitBtn1), static_cast<vcl::TControl*>(BitBtn2),
                              static_cast<vcl::TControl*>(BitBtn3), static_cast<vcl::TControl*>(Shape1)})
    line->Show();
  LockHeaderFields();
  Button22->SetEnabled(true);
  DataSource4->SetEnabled(true);
  DBGrid2->SetReadOnly(true);
  DBEdit2->SetFocus();
  PrintDocNo = documentNo_;
  const std::string saved = documentNo_;
  // The list moves while the document is still being written, so it loads
  // nothing; the saved document stays the window's document.
  LoadDocumentNumbers();
  documentNo_ = saved;
  state_.Browse();
  q_master->Locate("inv_no", data::Variant(saved), {});
  SpeedButton9->SetEnabled(!q_master->IsEmpty());
  OfferLinesOf(true);
  OpenLines(saved);
  // The totals are summed from Table1, so the saved document's lines have to be opened first.
  ComputeDocumentTotals();
}
