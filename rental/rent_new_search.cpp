// The window's use of the search pages: loading the customer found, and
// choosing the product and lot of a new line or of a return, with the lot
// typed or taken from the row.

#include <string>
#include <vector>

#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new.h"
#include "rental/rent_new_statement.h"
#include "rental/product_queries.h"

namespace {

constexpr const char* kItemNotFoundMessage = "ไม่พบรายการนี้...";

}  // namespace

// --- customers ---

void TRent_New::Button14Click() {
  txtReference->Clear();
  TRentalDocumentWindow::Button14Click();
  const bool voucherSearch = mode_ == ListMode::Return;
  Label135->SetVisible(voucherSearch);
  Edit64->SetVisible(voucherSearch);
}

// --- products ---

void TRent_New::Button22Click() {
  PageControl2->SetActivePage(find_product);
  ComboBox1->SetEnabled(false);
  Edit8->SetEnabled(false);
  productSearch->Open();
}

void TRent_New::Edit35KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (!List_Product->Active()) return;
  const bool byName = productSearch->ByName();
  data::TLocateOptions options{data::loCaseInsensitive};
  if (byName) options.Include(data::loPartialKey);
  // A code that no received line has stays as typed: the row highlighted
  // before is another item and must not be taken for it.
  if (!List_Product->Locate(byName ? "pro_name" : "pro_no", Edit35->Text(), options)) {
    Button23->SetEnabled(false);
    vcl::ShowMessage(kItemNotFoundMessage);
    Edit35->SetFocus();
    return;
  }
  Button23->SetEnabled(true);
  Edit35->SetText(productSearch->SearchText());
  if (byName) {
    DBGrid8->SetFocus();
  } else {
    Edit63->SetFocus();
  }
  productSearch->ShowRow();
}

void TRent_New::Edit63KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (!List_Product->Active()) return;
  // A code and lot that match no received line leave nothing to use: the row
  // highlighted before is another item and must not be taken for it.
  const std::vector<data::Variant> codeAndLot{Edit35->Text(), Edit63->Text()};
  bool found = List_Product->Locate("pro_no;attrib", codeAndLot, {data::loCaseInsensitive});
  if (found) {
    found = rental::ReceivedLot(*query_temp, Edit35->Text(), Edit63->Text()).has_value();
  }
  Button23->SetEnabled(found);
  if (!found) {
    vcl::ShowMessage(kItemNotFoundMessage);
    return;
  }
  DBGrid8->SetFocus();
}

void TRent_New::DBGrid8CellClick() {
  if (!productSearch->HasRow()) return;
  Edit35->SetText(productSearch->SearchText());
  chosenLot_ = productSearch->Lot();
  Edit63->SetText(chosenLot_);
}

void TRent_New::DBGrid8KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  DBGrid8CellClick();
  productSearch->ShowRow();
  Button23->SetFocus();
}

void TRent_New::Button31Click() {
  PageControl2->SetActivePage(TabSheet3);
  ResetPeriodEntry(false);
  Edit8->SetEnabled(false);
  ComboBox1->SetEnabled(false);
  Edit2->Clear();
}
