// The order import's supplier (by code or on the supplier search page), its
// salesperson and credit term, and the page that finds an order of the list.

#include <algorithm>

#include "common/globals.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "trade/instock_messages.h"
#include "trade/mobile_fields.h"
#include "trade/move_order.h"
#include "trade/order_file_queries.h"
#include "trade/party_queries.h"
#include "trade/party_search.h"

namespace {

// Indexed by RadioGroup3 in step with SearchColumn: item 1 gives the date label here and
// "inv_date" there.
const char* const kOrderSearchLabels[] = {"ค้นหาเลขใบสำคัญ", "ค้นหาวันที่ใบสำคัญ", "ค้นหาชื่อลูกค้า"};

}  // namespace

// ---- the supplier ----

void Tmove_order::TakeParty(const data::TDataSet& row) {
  // ShowOrder comes here too, so an import starts with the shown order's supplier already in
  // partyNo_ and partyName_.
  partyNo_ = trade::FieldText(row, "cust_no");
  partyName_ = trade::FieldText(row, "cust_name");
  ShowPartyRow(row);
}

// A lone "+" is not looked up. After a miss FindParty has emptied partyNo_ and put the focus on
// Edit2, so the focus must not move on to the salesperson.
void Tmove_order::FindPartyByCode(const std::string& code) {
  if (code == "+") return;
  FindParty(true, code);
  if (!partyNo_.empty()) ComboBox3->SetFocus();
}

// Looks the supplier up; found, it brings its term and (without VAT) its
// discount to the header.
void Tmove_order::FindParty(bool byCode, const std::string& value) {
  // TBCust is shared with ShowOrder; what is needed is copied from the row before the query
  // closes.
  trade::OpenPartiesMatching(*TBCust, "Supply", byCode, value);
  const bool found = !TBCust->IsEmpty();
  if (found) {
    TakeParty(*TBCust);
    header_.cust_cre = trade::FieldText(*TBCust, "cust_cre");
    // With VAT the supplier's discount is dropped: a cust_disc of 5 becomes 0, and ShowHeader then
    // puts 0 in DBEdit6, from which the save reads the discount.
    header_.cust_disc = kind_->WithVat() ? 0 : trade::FieldNumber(*TBCust, "cust_disc");
  }
  TBCust->Close();
  if (!found) {
    // The empty code is how FindPartyByCode and UseSearchedParty learn of the miss, and it keeps
    // the previous supplier from staying behind the cleared box.
    partyNo_.clear();
    partyName_.clear();
    vcl::ShowMessage(trade::kPartyNotFoundMessage);
    Edit2->Clear();
    Edit2->SetFocus();
    return;
  }
  AfterPartyFound();
}

// ShowHeader comes last since it rewrites the fields from header_; with ref_order emptied first,
// the earlier reference leaves DBEdit3.
void Tmove_order::AfterPartyFound() {
  ComboBox1->SetText(header_.cust_cre);
  UpdateDueDate();
  header_.ref_order.clear();
  ShowHeader();
}

void Tmove_order::UseSearchedParty() {
  FindParty(SearchesPartyByCode(), Edit26->Text());
  if (!partyNo_.empty()) DBEdit3->Clear();
}

// ---- the order search page ----

const char* Tmove_order::SearchColumn() const {
  static const char* const kColumns[] = {"inv_no", "inv_date", "cust_name"};
  // ItemIndex is -1 while no radio item is chosen; max turns that into 0, a search by "inv_no".
  return kColumns[std::max(0, RadioGroup3->ItemIndex())];
}

void Tmove_order::SpeedButton5Click() {
  OpenOrderSearch();
  Label13->SetCaption(kOrderSearchLabels[std::max(0, RadioGroup3->ItemIndex())]);
  OpenSearchPage(Edit15);
}

void Tmove_order::OpenOrderSearch() {
  trade::OpenLocalOrders(*Query_Search, OrderHead(), SearchColumn());
}

void Tmove_order::RadioGroup3Click() {
  OpenOrderSearch();
  Edit15->Clear();
  Edit15->SetFocus();
}

void Tmove_order::Edit15KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  // A partial key matches the start of the value, so "TORD5" is enough to reach a number beginning
  // with it. The box then shows the full value of the row the query stands on.
  Query_Search->Locate(SearchColumn(), data::Variant(Edit15->Text()), {data::loPartialKey});
  Edit15->SetText(trade::FieldText(*Query_Search, SearchColumn()));
  Button6->SetFocus();
}

void Tmove_order::DBGrid4CellClick() { Edit15->SetText(trade::FieldText(*Query_Search, SearchColumn())); }

void Tmove_order::Button6Click() {
  const std::string number = trade::FieldText(*Query_Search, "inv_no");
  // The number is read before Query_Search closes; when it is empty the main list keeps its place.
  if (!number.empty()) q_master->Locate("inv_no", data::Variant(number), {data::loPartialKey});
  Query_Search->Close();
  ShowDocumentPage();
}
