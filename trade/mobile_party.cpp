// The sales window's header block: the customer by code, from the customer
// search page or from the customer register; the credit term and its due
// date; the salesperson; and the supervisor unlock that grants the right to
// change or delete saved lines.

#include "common/credit_terms.h"
#include "common/globals.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "trade/mobile.h"
#include "trade/mobile_fields.h"
#include "trade/mobile_messages.h"
#include "trade/party_queries.h"
#include "trade/party_search.h"
#include "trade/picked_party.h"

void Tmobile::TakeCustomer(const data::TDataSet& row) {
  trade::TakePickedParty(*this, row);
  ShowPartyRow(row);
}

// The customer just found brings its term and discount to the document.
void Tmobile::ApplyCustomerTerms() {
  header_.cust_cre = trade::FieldText(*TBCust, "cust_cre");
  PickedDiscount = trade::FieldNumber(*TBCust, "cust_disc");
  DiscountPercent = PickedDiscount;
  header_.cust_disc = PickedDiscount;
  ComboBox1->SetText(header_.cust_cre);
  UpdateDueDate();
}

void Tmobile::FindPartyByCode(const std::string& code) {
  trade::OpenPartyByCode(*TBCust, "Customer", code);
  ComboBox3->SetFocus();
  if (TBCust->IsEmpty()) {
    // No customer for the document; the boxes keep what they showed.
    trade::ForgetPickedParty(*this);
    TBCust->Close();
    vcl::ShowMessage(trade::kCustomerNotFoundMessage);
    Edit2->Clear();
    Edit2->SetFocus();
    return;
  }
  TakeCustomer(*TBCust);
  ApplyCustomerTerms();
  TBCust->Close();
  if (state_.IsAdding()) header_.ref_order.clear();
  else header_.ref_order = DBEdit3->Text();
  ShowHeader();
}

void Tmobile::Button10Click() {
  ComboBox3->SetFocus();
  CustomerPickCaller = PickCaller::SalesWindow;
  CustomerPickMode = CustomerPick::Pick;
  ShowPickList(trade::kCustomerRegister);
  // The register hands its pick back into the term and discount; the
  // document takes them.
  header_.cust_cre = ComboBox1->Text();
  header_.cust_disc = PickedDiscount;
}

void Tmobile::Button27Click() {
  if (state_.IsBrowsing()) return;
  StaffPickMode = StaffPick::ForSales;
  ShowPickList(trade::kSalesStaffRegister);
}

// ---- the customer search page ----

void Tmobile::UseSearchedParty() {
  trade::OpenPartyByCode(*TBCust, "Customer", trade::FieldText(*list_cust, "cust_no"));
  if (TBCust->IsEmpty()) {
    trade::ForgetPickedParty(*this);
    vcl::ShowMessage(Message(trade::kCustomerNotFoundMessage, "Cannot find Data.."));
    Edit2->Clear();
  } else {
    TakeCustomer(*TBCust);
    ApplyCustomerTerms();
    header_.ref_order.clear();
    DBEdit3->Clear();
    ShowHeader();
  }
  TBCust->Close();
  ComboBox3->SetFocus();
}

// ---- term and salesperson ----

// The register that picks a salesperson reads the window's pick.
void Tmobile::StaffConfirmed() {
  SaleName = header_.sale_name;
  SaleNo = header_.sale_no;
}
