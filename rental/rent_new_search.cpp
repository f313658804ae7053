// The window's own search pages: finding and loading a customer, and choosing
// the product and lot of a new line or of a return, with pictures from the
// data folder and the quantity left for rent.

#include <string>

#include "common/clock.h"
#include "common/globals.h"
#include "platform/data/data_source.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new.h"
#include "rental/rent_new_statement.h"

namespace {

constexpr const char* kPictureNotFound = "ไม่พบรูป ...";
constexpr const char* kCustomerCodeNotFoundMessage = "ไม่พบรหัสนี้..";
constexpr const char* kItemNotFoundMessage = "ไม่พบรายการนี้...";
constexpr const char* kCustomerPictures = "pict_cust/";
constexpr const char* kProductPictures = "picture/";
constexpr const char* kPlaceholderPicture = "temp.jpg";
constexpr const char* kPictureExtension = ".jpg";

}  // namespace

// --- customers ---

void TRent_New::Button21Click() {
  PageControl2->SetActivePage(find_member);
  OpenMemberList();
  Edit34->SetFocus();
}

void TRent_New::OpenMemberList() {
  rental::SetStatement(*List_Member, {" select cust_no, cust_name from customer ",
                                      RadioGroup4->ItemIndex() == 1 ? " order by cust_name " : " order by cust_no "});
  List_Member->Open();
}

void TRent_New::RadioGroup4Click() { OpenMemberList(); }

void TRent_New::Edit34KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (!List_Member->Active()) return;
  if (RadioGroup4->ItemIndex() == 1) {
    List_Member->Locate("cust_name", Edit34->Text(), {data::loCaseInsensitive, data::loPartialKey});
    DBGrid7->SetFocus();
  } else if (List_Member->Locate("cust_no", Edit34->Text(), {data::loCaseInsensitive})) {
    Button14->SetFocus();
  } else {
    // The code stays as typed; the highlighted customer is someone else.
    vcl::ShowMessage(kCustomerCodeNotFoundMessage);
    Edit34->SetFocus();
  }
}

void TRent_New::DBGrid7CellClick() {
  if (List_Member->IsEmpty()) return;
  Edit34->SetText(List_Member->FieldByName(RadioGroup4->ItemIndex() == 1 ? "cust_name" : "cust_no")->AsString());
}

void TRent_New::DBGrid7KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  DBGrid7CellClick();
  Button14->SetFocus();
}

void TRent_New::data_list_memberDataChange() {
  if (!List_Member->Active() || List_Member->IsEmpty()) return;
  ShowCustomerPicture(List_Member->FieldByName("cust_no")->AsString());
}

void TRent_New::ShowCustomerPicture(const std::string& code) {
  const std::string name = code + kPictureExtension;
  Label111->SetCaption(name);
  try {
    Image2->Picture().LoadFromFile(AppPath + kCustomerPictures + name);
  } catch (const std::exception&) {
    Label111->SetCaption(kPictureNotFound);
    try {
      Image2->Picture().LoadFromFile(AppPath + kCustomerPictures + kPlaceholderPicture);
    } catch (const std::exception&) {
      // Without its placeholder the page shows no picture.
    }
  }
}

void TRent_New::Button14Click() {
  PageControl2->SetActivePage(TabSheet3);
  if (List_Member->Active() && !List_Member->IsEmpty())
    Edit1->SetText(List_Member->FieldByName("cust_no")->AsString());
  txtReference->Clear();
  LoadCustomerLines();
  const bool voucherSearch = mode_ == ListMode::Return;
  Label135->SetVisible(voucherSearch);
  Edit64->SetVisible(voucherSearch);
}

// --- products ---

void TRent_New::Button22Click() {
  PageControl2->SetActivePage(find_product);
  ComboBox1->SetEnabled(false);
  Edit8->SetEnabled(false);
  OpenProductList();
  Edit35->Clear();
  Edit35->SetFocus();
}

void TRent_New::OpenProductList() {
  rental::SetStatement(*List_Product, {" select pro_no, pro_name, attrib from order1 ",
                                       RadioGroup5->ItemIndex() == 1 ? " order by pro_name " : " order by pro_no "});
  List_Product->Open();
}

void TRent_New::RadioGroup5Click() { OpenProductList(); }

void TRent_New::Edit35KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (!List_Product->Active()) return;
  const bool byName = RadioGroup5->ItemIndex() == 1;
  const char* column = byName ? "pro_name" : "pro_no";
  data::TLocateOptions options{data::loCaseInsensitive};
  if (byName) options.Include(data::loPartialKey);
  // A code that no received line has stays as typed: the row highlighted
  // before is another item and must not be taken for it.
  if (!List_Product->Locate(column, Edit35->Text(), options)) {
    Button23->SetEnabled(false);
    vcl::ShowMessage(kItemNotFoundMessage);
    Edit35->SetFocus();
    return;
  }
  Button23->SetEnabled(true);
  Edit35->SetText(List_Product->FieldByName(column)->AsString());
  if (byName) {
    DBGrid8->SetFocus();
  } else {
    Edit63->SetFocus();
  }
  ShowProductRow();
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
    rental::SetStatement(*query_temp, {" select pro_no,pro_name,attrib from order1 ", " where pro_no = :pro_no "});
    if (!Edit63->Text().empty()) query_temp->SQL().Add(" and attrib = :attrib ");
    query_temp->ParamByName("pro_no").SetAsString(Edit35->Text());
    if (!Edit63->Text().empty()) query_temp->ParamByName("attrib").SetAsString(Edit63->Text());
    query_temp->Open();
    found = !query_temp->IsEmpty();
    query_temp->Close();
  }
  Button23->SetEnabled(found);
  if (!found) {
    vcl::ShowMessage(kItemNotFoundMessage);
    return;
  }
  DBGrid8->SetFocus();
}

void TRent_New::DBGrid8CellClick() {
  if (List_Product->IsEmpty()) return;
  Edit35->SetText(List_Product->FieldByName(RadioGroup5->ItemIndex() == 1 ? "pro_name" : "pro_no")->AsString());
  chosenLot_ = List_Product->FieldByName("attrib")->AsString();
  Edit63->SetText(chosenLot_);
}

void TRent_New::DBGrid8KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  DBGrid8CellClick();
  ShowProductRow();
  Button23->SetFocus();
}

void TRent_New::Data_List_ProductDataChange() {
  if (!List_Product->Active() || List_Product->IsEmpty()) return;
  Edit35->SetText(List_Product->FieldByName(RadioGroup5->ItemIndex() == 1 ? "pro_name" : "pro_no")->AsString());
  ShowProductRow();
}

void TRent_New::ShowProductRow() {
  if (!List_Product->Active() || List_Product->IsEmpty()) return;
  const std::string code = List_Product->FieldByName("pro_no")->AsString();
  const std::string lot = List_Product->FieldByName("attrib")->AsString();
  ShowProductPicture(code);
  Label107->SetCaption(lot);
  Label108->SetCaption("จำนวนคงเหลือ = " + data::FloatToText(Balance(code, lot)));
}

void TRent_New::ShowProductPicture(const std::string& code) {
  const std::string name = code.empty() ? std::string(kPlaceholderPicture) : code + kPictureExtension;
  Label27->SetCaption(name);
  try {
    Image1->Picture().LoadFromFile(AppPath + kProductPictures + name);
  } catch (const std::exception&) {
    Label27->SetCaption(kPictureNotFound);
    // A missing placeholder is reported by the picture loader.
    Image1->Picture().LoadFromFile(AppPath + kProductPictures + kPlaceholderPicture);
  }
}

void TRent_New::Button31Click() {
  PageControl2->SetActivePage(TabSheet3);
  ResetPeriodEntry(false);
  Edit8->SetEnabled(false);
  ComboBox1->SetEnabled(false);
  Edit2->Clear();
}
