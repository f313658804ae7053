// The window's use of the search pages: loading the customer found, and
// choosing the product and lot of a new line or of a return, with the lot
// typed or taken from the row.

#include <string>
#include <vector>

#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new.h"
#include "rental/product_queries.h"

namespace {

constexpr const char* kItemNotFoundMessage = "ไม่พบรายการนี้...";

}  // namespace

// --- customers ---

void TRent_New::Button14Click() {
  productSearch->txtReference->Clear();
  TRentalDocumentWindow::Button14Click();
  const bool voucherSearch = mode_ == ListMode::Return;
  Label135->SetVisible(voucherSearch);
  Edit64->SetVisible(voucherSearch);
}

// --- products ---

void TRent_New::Button22Click() {
  PageControl2->SetActivePage(find_product);
  period.ComboBox1->SetEnabled(false);
  period.Edit8->SetEnabled(false);
  productSearch->Open();
}

void TRent_New::Edit35KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (!productSearch->List_Product->Active()) return;
  const bool byName = productSearch->ByName();
  data::TLocateOptions options{data::loCaseInsensitive};
  if (byName) options.Include(data::loPartialKey);
  // A code that no received line has stays as typed: the row highlighted
  // before is another item and must not be taken for it.
  if (!productSearch->List_Product->Locate(byName ? "pro_name" : "pro_no", productSearch->Edit35->Text(), options)) {
    productSearch->Button23->SetEnabled(false);
    vcl::ShowMessage(kItemNotFoundMessage);
    productSearch->Edit35->SetFocus();
    return;
  }
  productSearch->Button23->SetEnabled(true);
  productSearch->Edit35->SetText(productSearch->SearchText());
  if (byName) {
    productSearch->DBGrid8->SetFocus();
  } else {
    Edit63->SetFocus();
  }
  productSearch->ShowRow();
}

void TRent_New::Edit63KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (!productSearch->List_Product->Active()) return;
  // A code and lot that match no received line leave nothing to use: the row
  // highlighted before is another item and must not be taken for it.
  const std::vector<data::Variant> codeAndLot{productSearch->Edit35->Text(), Edit63->Text()};
  bool found = productSearch->List_Product->Locate("pro_no;attrib", codeAndLot, {data::loCaseInsensitive});
  if (found) {
    found = rental::ReceivedLot(*query_temp, productSearch->Edit35->Text(), Edit63->Text()).has_value();
  }
  productSearch->Button23->SetEnabled(found);
  if (!found) {
    vcl::ShowMessage(kItemNotFoundMessage);
    return;
  }
  productSearch->DBGrid8->SetFocus();
}

void TRent_New::DBGrid8CellClick() {
  if (!productSearch->HasRow()) return;
  productSearch->Edit35->SetText(productSearch->SearchText());
  chosenLot_ = productSearch->Lot();
  Edit63->SetText(chosenLot_);
}

void TRent_New::DBGrid8KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  DBGrid8CellClick();
  productSearch->ShowRow();
  productSearch->Button23->SetFocus();
}

void TRent_New::Button31Click() {
  PageControl2->SetActivePage(TabSheet3);
  ResetPeriodEntry(false);
  period.Edit8->SetEnabled(false);
  period.ComboBox1->SetEnabled(false);
  Edit2->Clear();
}
