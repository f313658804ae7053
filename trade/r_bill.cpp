// The payables window's handlers: the month's billing groups with their
// totals, the documents of a group, the status of a group's documents, the
// report and the help video.

#include "trade/r_bill.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "shell/desktop_opener.h"
#include "trade/billing_captions.h"
#include "trade/billing_queries.h"
#include "trade/mobile_fields.h"
#include "trade/rp_bill1.h"

namespace {

constexpr char kReceivablesHelpVideo[] = "help_veltoservice/vsv_r_bill.mp4";

}  // namespace

std::string TR_Bill::Message(const char* thai, const char* english) const {
  return Language == "1" ? english : thai;
}

// A radio group with nothing chosen has index -1, which counts here as status 0.
int TR_Bill::StatusFilter() const { return std::max(0, RadioGroup2->ItemIndex()); }

void TR_Bill::FormCreate() {
  Database1->SetConnectionString(BusinessConnectionString);
  ApplyEnglishCaptions();
  const std::string today = DateToThaiText(Today());
  // Cuts month and year out of "dd/mm/yyyy": "25/12/2567" gives "12" and "2567".
  ComboBox1->SetText(today.substr(3, 2));
  ComboBox2->SetText(today.substr(6, 4));
  // There is nothing to edit, save, cancel or report until a month has been processed.
  for (vcl::TControl* off : {static_cast<vcl::TControl*>(BitBtn1), static_cast<vcl::TControl*>(BitBtn2),
                             static_cast<vcl::TControl*>(BitBtn3), static_cast<vcl::TControl*>(BitBtn4)})
    off->SetEnabled(false);
  Label6->SetCaption("0.00");
}

void TR_Bill::ApplyEnglishCaptions() {
  if (Language != "1") return;
  SetCaption("Planning Bill");
  trade::ApplyBillingEnglishCaptions(*this);
  Label2->SetCaption("Month");
  Label3->SetCaption("Year");
}

void TR_Bill::FormClose(vcl::TCloseAction& action) {
  // The queries close before the connection they run on, and caFree then destroys the window.
  Query1->Close();
  Query2->Close();
  Database1->Close();
  action = vcl::caFree;
}

void TR_Bill::SpeedButton1Click() { Close(); }

void TR_Bill::SpeedButton2Click() { LoadSupplierBills(); }

void TR_Bill::LoadSupplierBills() {
  vcl::Application->SetCursor(vcl::crHourGlass);
  // With the sources switched off, walking through the groups below does not reopen the documents
  // for each row passed.
  DataSource1->SetEnabled(false);
  DataSource2->SetEnabled(false);
  const std::string year = ComboBox2->Text();
  // Year 2567 and month 03 give "6703", the form in which group numbers carry the due month. A
  // year text shorter than four characters is used as it stands.
  const std::string period = (year.size() >= 4 ? year.substr(2, 2) : year) + ComboBox1->Text();
  // Purchases without VAT registration are kind 3, with it kind 4.
  const std::string kindDigit = HaveVat == "1" ? "4" : "3";
  // The window shows one due month.
  trade::OpenPurchaseBillingGroups(*Query1, period, kindDigit, StatusFilter(), ::DatabaseKind == "2");

  billGrandTotal_ = 0;
  if (!Query1->IsEmpty()) {
    for (Query1->First(); !Query1->Eof(); Query1->Next())
      billGrandTotal_ += std::llround(trade::FieldNumber(*Query1, "mmsum_total") * kTotalUnits);
    Query1->First();
  } else {
    // An empty month goes on after the message, so the total falls back to 0.00 and the document
    // list is refreshed as well.
    vcl::ShowMessage(Message("ไม่พบข้อมูลการรับวางบิลนี้..", "No Data Found.."));
  }
  DataSource1->SetEnabled(true);
  DataSource2->SetEnabled(true);
  // The documents follow the group now current, or show none.
  DataSource1DataChange();
  vcl::Application->SetCursor(vcl::crDefault);
  Label6->SetCaption(text::FormatFloat("###,###,##0.00", BillGrandTotal()));
  BitBtn4->SetEnabled(true);
}

// Runs for a group row whenever its calculated field is needed. It has a query of its own, so
// neither the group list nor the documents on show are disturbed.
void TR_Bill::Query1CalcFields() {
  trade::OpenPurchaseTotalsOfGroup(*Query_Sum, Query1->FieldByName("p_bill")->AsString(), StatusFilter());
  double total = 0;
  for (Query_Sum->First(); !Query_Sum->Eof(); Query_Sum->Next()) total += trade::FieldNumber(*Query_Sum, "sum_total");
  Query_Sum->Close();
  Query1->FieldByName("mmsum_total")->SetAsFloat(total);
}

void TR_Bill::DataSource1DataChange() {
  trade::OpenUnbilledPurchasesOfGroup(*Query2, trade::FieldText(*Query1, "p_bill"), StatusFilter());
  // Query2 has no declared fields; they come into being with each opening, so the format has to be
  // set again every time.
  Query2->FieldByName("sum_total")->SetDisplayFormat("##,###,##0.00");
}

void TR_Bill::DataSource2DataChange() {
  const bool rows = Query2->Active() && !Query2->IsEmpty();
  BitBtn1->SetEnabled(rows);
  // The radio group follows the document under the cursor, which is why moving through the list
  // overwrites a choice made there.
  if (rows) RadioGroup3->SetItemIndex(static_cast<int>(trade::FieldNumber(*Query2, "fg_ok")));
}

void TR_Bill::ComboBox1Click() { SetCaption("การรับวางบิล / จ่ายเงิน  ประเภทใบส่งของ"); }

void TR_Bill::BitBtn1Click() {
  RadioGroup3->SetEnabled(true);
  RadioGroup3->SetItemIndex(static_cast<int>(trade::FieldNumber(*Query2, "fg_ok")));
  BitBtn1->SetEnabled(false);
  BitBtn3->SetEnabled(true);
  BitBtn2->SetEnabled(true);
  M_PRICE->SetFocus();
}

void TR_Bill::BitBtn2Click() {
  // The status is read before the list moves: moving shows each document's own.
  if (!WriteGroupStatus(std::max(0, RadioGroup3->ItemIndex()))) {
    // On failure the editing buttons stay as they are, so the user can try to save again.
    vcl::ShowMessage(Message("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ", "Cannot save data... "));
    return;
  }
  DataSource1DataChange();
  Query2->First();
  RadioGroup3->SetEnabled(false);
  BitBtn2->SetEnabled(false);
  BitBtn3->SetEnabled(false);
  BitBtn1->SetEnabled(true);
}

// The numbers are gathered first, so the updates do not depend on the cursor of Query2. That walk
// leaves the cursor at the end; the caller reopens the list afterwards. An empty list commits
// nothing and still returns true.
bool TR_Bill::WriteGroupStatus(int status) {
  std::vector<std::string> numbers;
  for (Query2->First(); !Query2->Eof(); Query2->Next()) numbers.push_back(trade::FieldText(*Query2, "inv_no"));
  try {
    Database1->BeginTrans();
    for (const std::string& number : numbers) {
      trade::SetPaymentStatus(*add_edit, "order0", number, status);
    }
    Database1->CommitTrans();
    return true;
  } catch (const std::exception&) {
    // BeginTrans itself may have thrown, and then there is no transaction to roll back.
    if (Database1->InTransaction()) Database1->RollbackTrans();
    return false;
  }
}

void TR_Bill::BitBtn3Click() {
  BitBtn2->SetEnabled(false);
  BitBtn3->SetEnabled(false);
  BitBtn1->SetEnabled(true);
}

void TR_Bill::BitBtn4Click() {
  auto* report = Create<TrPbill1>();
  // The report receives Query1 itself, along with the current group and the grand total, and needs
  // all three before the preview starts.
  report->SetBillingGroups(Query1, trade::FieldText(*Query1, "p_bill"), BillGrandTotal());
  report->Preview();
}

void TR_Bill::Image3Click() { shell::OpenWithDesktop(kReceivablesHelpVideo); }
