// The sales window's browsing: the list of its series' documents, showing the
// document at the list's cursor with its lines, customer and salesperson,
// and the search page that finds a document by number, customer name, date,
// time or amount.

#include <algorithm>

#include "common/globals.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "shell/desktop_opener.h"
#include "trade/document_queries.h"
#include "trade/mobile.h"
#include "trade/mobile_fields.h"
#include "trade/mobile_messages.h"
#include "trade/party_queries.h"

namespace {

// q_master lists the series' documents, and a move of its cursor reaches ShowDocument through
// Data_MasterDataChange, unless a header is being added or edited. The search page works on
// Query_Search, and accepting a hit only moves q_master, so a found document is loaded the same
// way as a browsed one. ShowDocument also sets the shared salesperson, discount and print number
// that other handlers use.
void SetMoneyFormat(ado::TADOQuery& query, std::initializer_list<const char*> columns) {
  for (const char* column : columns) {
    // A column that is not in the result gives null and is skipped.
    if (data::TField* field = query.FindField(column)) field->SetDisplayFormat(trade::kGridMoneyMask);
  }
}

// The search keys in the order of the search page's choices.
const char* const kSalesSearchColumns[] = {"inv_no", "cust_name", "inv_date", "inv_time", "sum_total"};

}  // namespace

trade::DocumentSeries Tmobile::Series() const {
  return {kind_->headerTable, SeriesHead(), ::DatabaseKind == "2"};
}

void Tmobile::LoadDocumentNumbers() {
  vcl::Application->SetCursor(vcl::crHourGlass);
  trade::OpenSeriesDocuments(*q_master, Series(), "inv_no");
  vcl::Application->SetCursor(vcl::crDefault);
}

void Tmobile::Data_MasterDataChange() {
  // A new document keeps its temporary number however the list moves.
  if (state_.IsAdding()) {
    header_.inv_no = tempNo_;
    return;
  }
  if (state_.IsEditing()) return;
  ShowDocument(trade::FieldText(*q_master, "inv_no"));
}

void Tmobile::ShowDocument(const std::string& number) {
  DBEdit2->SetText(number);
  trade::OpenDocumentHeader(*Table3, kind_->headerTable, number);
  // The header is copied out, so Table3 can be closed straight away.
  header_ = trade::ReadTradeHeader(*Table3);
  Table3->Close();
  // SaveDocumentLine copies of_no into each line, so a header without an office takes the home
  // office here.
  if (header_.of_no.empty()) header_.of_no = HomeOfficeNo;
  OpenLines(number);
  SaleNo = header_.sale_no;
  SaleName = header_.sale_name;

  trade::OpenPartyByCode(*TBCust, "Customer", header_.cust_no);
  // ApplyCustomerTerms is not called, as it would put the customer's present term and discount
  // over the saved ones.
  TakeCustomer(*TBCust);
  TBCust->Close();
  // The document keeps the term and discount it was saved with.
  PickedDiscount = header_.cust_disc;
  DiscountPercent = header_.cust_disc;
  ShowHeader();
  // Up to ten decimals are kept because ComputeDocumentTotals reads this box back; 12.345 would
  // lose its last digit under the two-decimal mask.
  Edit8->SetText(text::FormatFloat("0.##########", header_.discount));
  ShowStoredTotals();
  PrintDocNo = header_.inv_no;
  OfferLinesOf(!header_.inv_no.empty());
}

void Tmobile::ShowHeader() {
  DBEdit1->SetText(header_.inv_date);
  DBEdit6->SetText(text::FormatFloat("0.##########", header_.cust_disc));
  ComboBox1->SetText(header_.cust_cre);
  // While a header is written the salesperson is what the box holds.
  if (state_.IsBrowsing()) ComboBox3->SetText(SaleName);
  DBEdit4->SetText(header_.due_date);
  DBEdit3->SetText(header_.ref_order);
}

void Tmobile::OpenLines(const std::string& number) {
  trade::OpenDocumentLines(*Table4, kind_->lineTable, number);
  // Repeated at each opening, since a reopened query may build its fields anew without their
  // formats.
  SetMoneyFormat(*Table4, {"unit_price", "price"});
}

void Tmobile::ReloadLines() { OpenLines(DBEdit2->Text()); }

// ---- the search page ----

void Tmobile::SpeedButton5Click() { OpenSearchPage(Edit15); }

void Tmobile::RadioGroup3Click() {
  // A number search starts with the series head already typed, so only the rest has to be added.
  if (RadioGroup3->ItemIndex() == 0)
    Edit15->SetText(SeriesHead());
  else
    Edit15->Clear();
  Edit15->SetFocus();
}

void Tmobile::RunSearch(bool found) {
  const int choice = std::clamp(RadioGroup3->ItemIndex(), 0, 4);
  const std::string key = kSalesSearchColumns[choice];
  vcl::Application->SetCursor(vcl::crHourGlass);
  std::optional<trade::DocumentMatch> match;
  // Without a match the search lists the whole series.
  if (found) {
    // The amount matches exactly; the name anywhere; the others from their start.
    const std::string typed = Edit15->Text();
    match = trade::DocumentMatch{.column = key};
    if (choice == 4) {
      double amount = 0;
      // An unreadable amount becomes a value that no document will have, so the search finds
      // nothing instead of everything.
      match->amount = data::TryTextToFloat(typed, amount) ? amount : -1e300;
    } else {
      // Typing "som" searches names for "%som%", but numbers, dates and times for "som%".
      match->pattern = (choice == 1 ? "%" : "") + typed + "%";
    }
  }
  trade::SearchSeriesDocuments(*Query_Search, Series(), "inv_no , cust_name, inv_date, inv_time, sum_total", match,
                               key);
  SetMoneyFormat(*Query_Search, {"sum_total"});
  vcl::Application->SetCursor(vcl::crDefault);
}

void Tmobile::Button24Click() { RunSearch(false); }

void Tmobile::Button25Click() {
  // An empty text would become a pattern that fits every document.
  if (Edit15->Text().empty()) {
    vcl::ShowMessage(Message(trade::kNoSearchThai, trade::kNoDataEnglish));
    return;
  }
  RunSearch(true);
  Button6->SetFocus();
}

void Tmobile::DBGrid4CellClick() {
  Edit15->SetText(trade::FieldText(*Query_Search, kSalesSearchColumns[std::clamp(RadioGroup3->ItemIndex(), 0, 4)]));
}

void Tmobile::DBGrid4KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  // For the time and amount choices Enter leaves the typed text as it is.
  if (RadioGroup3->ItemIndex() <= 2) DBGrid4CellClick();
  Button6->SetFocus();
}

void Tmobile::Button6Click() {
  if (!Query_Search->Active() || Query_Search->IsEmpty()) {
    vcl::ShowMessage(Message(trade::kNoSearchThai, trade::kNoDataEnglish));
  } else {
    // Moving the list's cursor is enough, as the change handler then shows the document.
    q_master->Locate("inv_no", data::Variant(trade::FieldText(*Query_Search, "inv_no")), {data::loCaseInsensitive});
  }
  ShowDocumentPage();
}

void Tmobile::Image3Click() {
  if (kind_->kind == 1 || kind_->kind == 2) shell::OpenWithDesktop("help_veltoservice/vsv_out_stock.mp4");
}
