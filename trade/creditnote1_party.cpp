// The credit-note window's header block: the customer by code or from the
// customer search page, the credit term and its due date, and the
// salesperson.

#include "common/credit_terms.h"
#include "common/globals.h"
#include "platform/text/ascii_case.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "trade/creditnote1.h"
#include "trade/mobile_fields.h"
#include "trade/party_queries.h"
#include "trade/party_search.h"

namespace {

constexpr char kCustomerNotFound[] = "ไม่พบ รหัสลูกค้านี้..";

}  // namespace

void Tcreditnote1::TakeCustomer(const data::TDataSet& row) {
  party_.cust_card = trade::FieldText(row, "cust_card");
  party_.cust_birth = trade::FieldText(row, "cust_birth");
  customerAddress1_ = trade::FieldText(row, "cust_add1");
  customerAddress2_ = trade::FieldText(row, "cust_add2");
  customerAddress4_ = trade::FieldText(row, "cust_add4");
  customerZip_ = trade::FieldText(row, "cust_zip");
  customerTel_ = trade::FieldText(row, "cust_tel");
  customerFax_ = trade::FieldText(row, "cust_fax");
}

void Tcreditnote1::ShowCustomer() {
  Edit2->SetText(header_.cust_no);
  Edit3->SetText(header_.cust_name);
  Edit4->SetText(customerAddress1_);
  Edit9->SetText(customerAddress2_);
  Edit11->SetText(customerAddress4_);
  Edit12->SetText(customerZip_);
  Edit13->SetText(customerTel_);
  Edit14->SetText(customerFax_);
}

void Tcreditnote1::FindPartyByCode(const std::string& code) {
  // "+" is offered for adding a customer, which this window does not do.
  if (code == "+") return;
  FindCustomer(code, false);
}

void Tcreditnote1::FindCustomer(const std::string& code, bool clearReference) {
  trade::OpenPartyByCode(*TBCust, "Customer", code);
  if (TBCust->IsEmpty()) {
    TBCust->Close();
    header_.cust_no.clear();
    header_.cust_name.clear();
    party_ = {};
    vcl::ShowMessage(kCustomerNotFound);
    Edit2->Clear();
    Edit2->SetFocus();
    return;
  }
  header_.cust_no = trade::FieldText(*TBCust, "cust_no");
  header_.cust_name = trade::FieldText(*TBCust, "cust_name");
  TakeCustomer(*TBCust);
  header_.cust_cre = trade::FieldText(*TBCust, "cust_cre");
  header_.cust_disc = trade::FieldNumber(*TBCust, "cust_disc");
  TBCust->Close();
  ComboBox1->SetText(header_.cust_cre);
  UpdateDueDate();
  if (clearReference || state_.IsAdding()) header_.ref_order.clear();
  else header_.ref_order = DBEdit3->Text();
  const std::string staff = ComboBox3->Text();
  ShowHeader();
  // While a header is written, the salesperson is what the box holds.
  ComboBox3->SetText(staff);
  ComboBox3->SetFocus();
}

// ---- the customer search page ----

void Tcreditnote1::UseSearchedParty() { FindCustomer(trade::FieldText(*list_cust, "cust_no"), true); }

