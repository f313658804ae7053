// The credit-note window's browsing: the list of the VAT sale series (credit
// notes and tax invoices alike), showing the document at the list's cursor
// with its lines, customer and salesperson, and the search page.

#include "common/globals.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/application.h"
#include "platform/vcl/events.h"
#include "trade/creditnote1.h"
#include "trade/document_queries.h"
#include "trade/mobile_fields.h"
#include "trade/party_queries.h"

namespace {

constexpr char kGridMoneyMask[] = "###,###,##0.00";

// The search keys in the order of the search page's choices.
const char* const kNoteSearchColumns[] = {"inv_no", "inv_date", "cust_name"};

}  // namespace

void Tcreditnote1::LoadDocumentNumbers() {
  vcl::Application->SetCursor(vcl::crHourGlass);
  trade::OpenSeriesDocuments(*q_master, {"invoice", seriesHead_, ::DatabaseKind == "2"}, "inv_no , inv_date, cust_name");
  q_master->Last();
  vcl::Application->SetCursor(vcl::crDefault);
}

void Tcreditnote1::Data_MasterDataChange() {
  if (state_.IsAdding()) {
    header_.inv_no = tempNo_;
    return;
  }
  if (!state_.IsBrowsing()) return;
  SpeedButton11->SetVisible(!q_master->IsEmpty());
  ShowDocument(trade::FieldText(*q_master, "inv_no"));
}

void Tcreditnote1::ShowDocument(const std::string& number) {
  trade::OpenDocumentHeader(*Table3, "invoice", number);
  // A row gone from under the list shows nothing rather than the note before.
  header_ = trade::ReadTradeHeader(*Table3);
  Table3->Close();
  OpenLines(header_.inv_no);

  trade::OpenPartyByCode(*TBCust, "Customer", header_.cust_no);
  // Card, birth date and address are the customer's as the register holds
  // them now; code, name, term and discount are the note's own, so a note
  // of a customer gone from the register still shows whose it is.
  TakeCustomer(*TBCust);
  TBCust->Close();
  ShowHeader();
  if (!header_.inv_no.empty()) CreditNotePrintNo = header_.inv_no;
  // Lines are written on credit notes only: the tax invoices of the series
  // are shown, printed and carried on here, but their lines are the sales
  // window's.
  const bool creditNote = !header_.inv_no.empty() && header_.inv_type == "0";
  for (vcl::TControl* button : {static_cast<vcl::TControl*>(BitBtn1), static_cast<vcl::TControl*>(BitBtn2),
                                static_cast<vcl::TControl*>(BitBtn3)})
    button->SetEnabled(creditNote);
  SpeedButton9->SetEnabled(!header_.inv_no.empty());
}

void Tcreditnote1::ShowHeader() {
  ShowCustomer();
  DBEdit2->SetText(header_.inv_no);
  DBEdit1->SetText(header_.inv_date);
  DBEdit6->SetText(trade::EntryNumberText(state_.IsBrowsing() ? header_.discount : header_.cust_disc));
  ComboBox1->SetText(header_.cust_cre);
  ComboBox3->SetText(header_.sale_name);
  DBEdit4->SetText(header_.due_date);
  DBEdit3->SetText(header_.ref_order);
  ShowStoredTotals();
}

void Tcreditnote1::OpenLines(const std::string& number) {
  trade::OpenDocumentLines(*Table4, "invoice1", number);
  for (const char* column : {"unit_price", "price"}) {
    if (data::TField* field = Table4->FindField(column)) field->SetDisplayFormat(kGridMoneyMask);
  }
}

// ---- the search page ----

void Tcreditnote1::SpeedButton5Click() {
  DBGrid4->Columns(2).SetTitleCaption("ลูกค้า");
  OpenSearchPage(Edit19);
}

std::string Tcreditnote1::SearchColumn() const {
  const int choice = RadioGroup3->ItemIndex();
  return kNoteSearchColumns[choice >= 0 && choice < 3 ? choice : 0];
}

void Tcreditnote1::Edit19KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  q_master->Locate(SearchColumn(), data::Variant(Edit19->Text()), {data::loPartialKey});
  Button6->SetFocus();
}

void Tcreditnote1::DBGrid4CellClick() { Edit19->SetText(trade::FieldText(*q_master, SearchColumn().c_str())); }

void Tcreditnote1::RadioGroup3Click() {
  Edit19->Clear();
  Edit19->SetFocus();
}

void Tcreditnote1::Button6Click() { ShowDocumentPage(); }
