// The paid-from-credit window's handlers: the line list, finding a voucher
// in it, and writing the paid flag of one line.

#include "rental/paid_from_credit.h"

#include <exception>

#include "common/globals.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "rental/rental_document_queries.h"
#include "rental/rental_line.h"

namespace {

constexpr const char* kPayCaption = "ชำระเงิน";
constexpr const char* kTakeBackCaption = "ยกเลิก ... การชำระเงิน";
constexpr const char* kNoLinesMessage = "ไม่มีรายการให้ดำเนินการ...";
constexpr const char* kPayQuestion = "ต้องการ ชำระเงิน รายการนี้ ?";
constexpr const char* kTakeBackQuestion = "ต้องการ เปลี่ยนสถานะการชำระเงินรายการนี้ ให้เป็นยังไม่ชำระ...  ?";
constexpr const char* kPaidMessage = "ชำระเงินแล้ว...";
constexpr const char* kTakenBackMessage = "เปลี่ยนการชำระเงิน กลับ ไปเป็นยังไม่ชำระแล้ว...";
constexpr const char* kFailedMessage = "ไม่สามารถดำเนินการได้...";

}  // namespace

void Tpaid_from_credit::FormCreate() {
  SetBounds(1, 1, Width(), Height());
  Database1->SetConnectionString(BusinessConnectionString);
  Edit1->Clear();
  Edit2->Clear();
  RadioGroup1->SetItemIndex(0);
  ShowCustomerField(false);
  mode_ = PaidFromCreditMode;
  SetCaption(PaysLines() ? kPayCaption : kTakeBackCaption);
  BuildList();
}

void Tpaid_from_credit::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  Database1->Close();
  action = vcl::caFree;
}

void Tpaid_from_credit::ShowCustomerField(bool shown) {
  Label1->SetVisible(shown);
  Edit1->SetVisible(shown);
}

// The list is left as it stands until the search button is pressed.
void Tpaid_from_credit::RadioGroup1Click() { ShowCustomerField(OneCustomer()); }

void Tpaid_from_credit::Button1Click() { BuildList(); }

// Lines out on rent and returned lines alike: only the paid flag selects.
void Tpaid_from_credit::BuildList() {
  // The mode writes its own digit, so it lists the lines holding the other one.
  rental::OpenLinesByPaidFlag(*Query1, PaysLines() ? rental::kNotPaid : rental::kPaid,
                              OneCustomer() ? std::optional<std::string>(Edit1->Text()) : std::nullopt);
}

void Tpaid_from_credit::Button2Click() {
  if (Query1->Active()) Query1->Locate("v_bill", data::Variant(Edit2->Text()), {data::loPartialKey});
  DBGrid1->SetFocus();
}

void Tpaid_from_credit::DBGrid1CellClick() {
  if (Query1->IsEmpty()) return;
  Edit2->SetText(Query1->FieldByName("v_bill")->AsString());
  if (OneCustomer()) Edit1->SetText(Query1->FieldByName("m_name")->AsString());
}

void Tpaid_from_credit::Button3Click() {
  if (!Query1->Active() || Query1->IsEmpty()) {
    vcl::ShowMessage(kNoLinesMessage);
    return;
  }
  if (!vcl::Confirm(PaysLines() ? kPayQuestion : kTakeBackQuestion)) return;
  if (!WriteCurrentFlag()) {
    vcl::ShowMessage(kFailedMessage);
    return;
  }
  vcl::ShowMessage(PaysLines() ? kPaidMessage : kTakenBackMessage);
  BuildList();
}

bool Tpaid_from_credit::WriteCurrentFlag() {
  try {
    Database1->BeginTrans();
    rental::PreparePaidFlagUpdate(*Query2);
    Query2->ParamByName("p_AUTO").SetAsInteger(Query1->FieldByName("auto")->AsInteger());
    Query2->ParamByName("pF_OK").SetAsString(std::string(PaysLines() ? rental::kPaid : rental::kNotPaid));
    Query2->ExecSQL();
    Database1->CommitTrans();
    return true;
  } catch (const std::exception&) {
    if (Database1->InTransaction()) Database1->RollbackTrans();
    return false;
  }
}

void Tpaid_from_credit::Button4Click() { Close(); }
