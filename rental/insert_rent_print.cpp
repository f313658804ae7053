// The reprint page: the rent vouchers of v_rent, one row each, and printing
// one again in the layout the rental print settings choose.

#include <string>

#include "platform/vcl/dialogs.h"
#include "rental/insert_rent.h"
#include "rental/rent_new_messages.h"
#include "rental/voucher_list.h"
#include "rental_print/voucher_dispatch.h"
#include "rental/rental_document_queries.h"

namespace {

constexpr const char* kNoLayoutMessage = "ยังไม่ได้กำหนดรูปแบบการพิมพ์ใบเช่า... ไม่สามารถพิมพ์ได้";

}  // namespace

void Tinsert_rent::Button13Click() {
  PageControl1->SetActivePage(print_all);
  RadioGroup2Click();
}

void Tinsert_rent::RadioGroup2Click() {
  rental::OpenVoucherList(*Query_Print, rental::VoucherRows::OnePerVoucher,
                          rental::VoucherListOrder(RadioGroup2->ItemIndex()));
}

void Tinsert_rent::btn_rentClick() {
  const std::string number =
      Query_Print->Active() && !Query_Print->IsEmpty() ? Query_Print->FieldByName("v_bill")->AsString() : "";
  if (number.empty()) {
    vcl::ShowMessage(rental::kNothingToPrintMessage);
    return;
  }
  insertRentNo_ = number;
  // The main page shows the voucher printed, its totals with it.
  ReloadVoucherLines();
  if (rental_print::PrintRentVoucher(rental_print::TRentVoucherWindow::AddItemsWindow, number) ==
      rental_print::TVoucherLayout::None) {
    vcl::ShowMessage(kNoLayoutMessage);
  }
}

// A voucher has to be opened again before lines are added.
void Tinsert_rent::Button2Click() {
  Table1->Close();
  Query_Print->Close();
  insertRentNo_.clear();
  PageControl1->SetActivePage(TabSheet1);
  Edit1->Clear();
  Edit2->Clear();
  Edit6->Clear();
  Memo1->Clear();
  EnableLineButtons(false);
  Button11->SetEnabled(true);
  Button15->SetEnabled(false);
}
