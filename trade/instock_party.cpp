// The purchase window's party: by its code, from the party list page or from
// the supplier register (whose pick writes the same party and boxes); and the search page that finds documents of the
// window's series by number, date or party name.

#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "trade/document_queries.h"
#include "trade/instock.h"
#include "trade/instock_messages.h"
#include "trade/mobile_fields.h"
#include "trade/party_queries.h"
#include "trade/picked_party.h"
#include "trade/party_search.h"

namespace {

// Puts a supplier into the header and finds stored documents to open. A code lookup and a page
// search both copy the party and its terms out of query_temp before closing it, then update the
// due date and show the header fields; when nothing is found they clear the code box and return to
// it. The document search works on q_seek, and Button6Click loads the chosen number into q_master.
// RadioGroup3 indexes this array for the search and for the value copied back from the grid, so
// the order must match its choices.
const char* const kPurchaseSearchColumns[] = {"inv_no", "inv_date", "cust_name"};

}  // namespace

void Tinstock::TakeParty(const data::TDataSet& row) {
  trade::TakePickedParty(*this, row);
  ShowPartyRow(row);
}

// The discount becomes 0 when it is not wanted, or when the row has no cust_disc field or a null
// in it. The mask drops trailing zeros, so 5.50 shows as 5.5.
void Tinstock::ShowPartyTerms(const data::TDataSet& row, bool withDiscount) {
  ComboBox1->SetText(trade::FieldText(row, "cust_cre"));
  const data::TField* discount = withDiscount ? row.FindField("cust_disc") : nullptr;
  DBEdit6->SetText(text::FormatFloat("0.##", discount != nullptr && !discount->IsNull() ? discount->AsFloat() : 0));
}

void Tinstock::FindPartyByCode(const std::string& code) {
  if (code == "+") return;
  trade::OpenPartyByCode(*query_temp, "Supply", code);
  // Kept in a variable because the query is closed before the focus moves and the message appears.
  const bool found = !query_temp->IsEmpty();
  if (found) {
    TakeParty(*query_temp);
    // Kinds with VAT start at discount 0 here; the others take the supplier's own.
    ShowPartyTerms(*query_temp, !kind_->WithVat());
  }
  query_temp->Close();
  ComboBox3->SetFocus();
  if (!found) {
    vcl::ShowMessage(trade::kPartyNotFoundMessage);
    Edit2->Clear();
    Edit2->SetFocus();
    return;
  }
  UpdateDueDate();
  // The order reference belonged to the party before, so a new document drops it; a stored
  // document keeps it when the party is found by code.
  if (state_.IsAdding()) header_.ref_order.clear();
  ShowHeaderFields();
}

void Tinstock::Button10Click() {
  ComboBox3->SetFocus();
  // Set before the register opens, so that a pick made there is meant for this window.
  SupplierPickMode = SupplierPick::ForStockIn;
  ShowPickList(trade::kSupplierRegister);
}

void Tinstock::Button26Click() {
  StaffPickMode = StaffPick::ForStockIn;
  ShowPickList(trade::kStaffRegister);
}

// ---- the party list page ----

void Tinstock::UseSearchedParty() {
  trade::OpenPartiesMatching(*query_temp, "Supply", SearchesPartyByCode(), Edit26->Text());
  const bool found = !query_temp->IsEmpty();
  if (found) {
    TakeParty(*query_temp);
    // Kinds 2 and 4 get discount 0; other kinds take the supplier's.
    ShowPartyTerms(*query_temp, kind_->kind != 2 && kind_->kind != 4);
  }
  query_temp->Close();
  if (!found) {
    vcl::ShowMessage(Message(trade::kPartyNotFoundMessage, "Cannot find Data.."));
    Edit2->Clear();
    Edit2->SetFocus();
    return;
  }
  UpdateDueDate();
  header_.ref_order.clear();
  ShowHeaderFields();
  ComboBox3->SetFocus();
}

// ---- the search page ----

void Tinstock::RunSearch(bool all) {
  const int choice = std::max(0, RadioGroup3->ItemIndex());
  // Left empty to list the whole series.
  std::optional<trade::DocumentMatch> match;
  // The added % makes it a search by beginning: 12 becomes 12% and finds 1205 but not 312. Enter
  // in an empty box searches for % alone, while Button25Click refuses empty text.
  if (!all) match = trade::DocumentMatch{.column = kPurchaseSearchColumns[choice], .pattern = Edit15->Text() + "%"};
  vcl::Application->SetCursor(vcl::crHourGlass);
  trade::SearchSeriesDocuments(*q_seek, Series(), kListColumns, match, kPurchaseSearchColumns[choice]);
  vcl::Application->SetCursor(vcl::crDefault);
}

void Tinstock::Edit15KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  RunSearch(false);
  Button25->SetFocus();
}

void Tinstock::Button25Click() {
  if (Edit15->Text().empty()) {
    vcl::ShowMessage(Message("ไม่มีรายการค้นหา...", "No Data..."));
    return;
  }
  RunSearch(false);
  DBGrid4->SetFocus();
}

void Tinstock::Button24Click() { RunSearch(true); }

void Tinstock::DBGrid4CellClick() {
  Edit15->SetText(trade::FieldText(*q_seek, kPurchaseSearchColumns[std::max(0, RadioGroup3->ItemIndex())]));
}

void Tinstock::DBGrid4KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  DBGrid4CellClick();
  Button6->SetFocus();
}

void Tinstock::Button6Click() {
  if (q_seek->Active() && !q_seek->IsEmpty()) {
    // Copied out first, since closing q_seek takes its row away.
    const std::string number = trade::FieldText(*q_seek, "inv_no");
    q_seek->Close();
    trade::OpenSeriesDocument(*q_master, Series(), kListColumns, number);
  } else {
    vcl::ShowMessage(Message("ไม่พบรายการที่ค้นหา....", "Not Found..."));
  }
  ShowDocumentPage();
}
