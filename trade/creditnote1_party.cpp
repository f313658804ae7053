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
#include "trade/party_search.h"

namespace {

constexpr char kCustomerNotFound[] = "ไม่พบ รหัสลูกค้านี้..";

}  // namespace

void Tcreditnote1::UpdateDueDate() {
  try {
    header_.due_date = DueDateFromTerm(header_.inv_date, ComboBox1->Text());
  } catch (const std::exception&) {
    // A date that is not made of numbers has no due date yet; the save
    // refuses the date.
    return;
  }
  DBEdit4->SetText(header_.due_date);
}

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

void Tcreditnote1::Edit2KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (mode_ == "normal") return;
  const std::string code = Edit2->Text();
  if (code.empty()) {
    Panel2->Hide();
    PageControl1->SetActivePage(fine_cust_mobile);
    RadioGroup2->SetItemIndex(1);
    Edit26->SetFocus();
    return;
  }
  // "+" is offered for adding a customer, which this window does not do.
  if (code == "+") return;
  FindCustomer(code, false);
}

void Tcreditnote1::FindCustomer(const std::string& code, bool clearReference) {
  trade::SetStatement(*TBCust, {" Select * from Customer ", " where Cust_No =:m_Cust_No "});
  TBCust->ParamByName("m_Cust_No").SetAsString(code);
  TBCust->Open();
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
  if (clearReference || mode_ == "add") header_.ref_order.clear();
  else header_.ref_order = DBEdit3->Text();
  const std::string staff = ComboBox3->Text();
  ShowHeader();
  // While a header is written, the salesperson is what the box holds.
  ComboBox3->SetText(staff);
  ComboBox3->SetFocus();
}

// ---- the customer search page ----

void Tcreditnote1::RadioGroup2Click() {
  Edit26->Clear();
  Edit26->SetFocus();
}

void Tcreditnote1::Edit26KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  Edit26->SetText(trade::FindParty(*list_cust, RadioGroup2->ItemIndex() == 0, Edit26->Text()));
  Button7->SetFocus();
}

void Tcreditnote1::DBGrid1CellClick() {
  Edit26->SetText(trade::PartyText(*list_cust, RadioGroup2->ItemIndex() == 0));
}

void Tcreditnote1::Button7Click() {
  ShowMainPage();
  FindCustomer(trade::FieldText(*list_cust, "cust_no"), true);
}

void Tcreditnote1::Button3Click() {
  ShowMainPage();
  Edit2->SetFocus();
}

void Tcreditnote1::ShowMainPage() {
  Panel2->Show();
  PageControl1->SetActivePage(TabSheet1);
}

// ---- term, salesperson and date ----

void Tcreditnote1::ComboBox1Click() {
  if (mode_ == "add") {
    header_.sale_name = ComboBox3->Text();
    header_.sale_no = StaffCodeByName(header_.sale_name).value_or("");
    UpdateDueDate();
  }
  ComboBox3->SetFocus();
}

void Tcreditnote1::DBEdit1Exit() {
  if (mode_ != "add") return;
  header_.inv_date = DBEdit1->Text();
  UpdateDueDate();
}

std::optional<std::string> Tcreditnote1::StaffCodeByName(const std::string& name) {
  for (list_sale->First(); !list_sale->Eof(); list_sale->Next()) {
    if (text::SameText(list_sale->FieldByName("sale_name")->AsString(), name))
      return list_sale->FieldByName("sale_no")->AsString();
  }
  return std::nullopt;
}
