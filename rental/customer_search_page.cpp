/*
 * Builds the customer search page and keeps its list, search field and picture in step. Open
 * queries the customers in the order RadioGroup4 picks; Edit34 then moves the highlight in
 * List_Member, and data_list_memberDataChange follows it with the picture of that customer. The
 * same radio choice, read through ByName, decides the sorting, the field searched and the field
 * copied back into Edit34. The page loads no customer itself: Button14 runs the window's callback,
 * which can read ChosenCode.
 */
#include "rental/customer_search_page.h"

#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "platform/vcl/types.h"
#include "rental/rent_new_messages.h"
#include "rental/rent_new_messages.h"
#include "rental/rent_new_statement.h"
#include "rental/row_picture.h"

namespace rental {

namespace {

constexpr const char* kCustomerPictures = "pict_cust/";

}  // namespace

CustomerSearchPage::CustomerSearchPage(vcl::TForm& form, vcl::TTabSheet* page, ado::TADOConnection* connection,
                                       std::function<void()> chosen) {
  RadioGroup4 = Place<vcl::TRadioGroup>(form, page, "RadioGroup4", 8, 8, 300, 40);
  RadioGroup4->SetCaption(" ค้นหาโดย ");
  RadioGroup4->SetColumns(2);
  RadioGroup4->Items().Assign({"1. รหัสลูกค้า", "2. ชื่อลูกค้า"});
  RadioGroup4->SetItemIndex(0);
  // Attached after the first choice is set, so that building the page cannot run Open before
  // List_Member exists.
  RadioGroup4->OnClick = [this] { RadioGroup4Click(); };
  Label22 = NewLabel(form, page, "Label22", "ข้อมูลที่ต้องการค้นหา", 320, 24, 110);
  Edit34 = Place<vcl::TEdit>(form, page, "Edit34", 434, 20, 200, 21);
  Edit34->SetTabStop(true);
  Edit34->OnKeyPress = [this](char32_t& key) { Edit34KeyPress(key); };
  DBGrid7 = Place<vcl::TDBGrid>(form, page, "DBGrid7", 8, 56, 640, 460);
  DBGrid7->SetReadOnly(true);
  DBGrid7->SetTabStop(true);
  DBGrid7->AddColumn("CUST_NO", "รหัสลูกค้า", 80);
  DBGrid7->AddColumn("CUST_NAME", "ชื่อลูกค้า", 400);
  DBGrid7->OnCellClick = [this](vcl::TColumn&) { DBGrid7CellClick(); };
  DBGrid7->OnKeyPress = [this](char32_t& key) { DBGrid7KeyPress(key); };
  Image2 = Place<vcl::TImage>(form, page, "Image2", 660, 56, 330, 300);
  Image2->SetStretch(true);
  Label111 = NewLabel(form, page, "Label111", "รหัสรูปลูกค้า", 660, 362, 200);
  Button14 = NewButton(form, page, "Button14", "กลับ", 660, 400, 120);
  Button14->OnClick = std::move(chosen);

  List_Member = form.Own<ado::TADOQuery>();
  List_Member->SetConnection(connection);
  data_list_member = form.Own<data::TDataSource>(List_Member);
  data_list_member->OnDataChange = [this](data::TField* field) {
    // A null field means that the row or the whole data set changed; a change to a single field
    // needs no new picture.
    if (field == nullptr) data_list_memberDataChange();
  };
  DBGrid7->SetDataSource(data_list_member);
}

void CustomerSearchPage::Open() {
  SetStatement(*List_Member,
               {" select cust_no, cust_name from customer ", ByName() ? " order by cust_name " : " order by cust_no "});
  List_Member->Open();
  Edit34->SetFocus();
}

std::string CustomerSearchPage::ChosenCode() const {
  if (!List_Member->Active() || List_Member->IsEmpty()) return {};
  return List_Member->FieldByName("cust_no")->AsString();
}

// Sorting anew runs the query again and returns the focus to Edit34; the customer highlighted
// before is not looked up again.
void CustomerSearchPage::RadioGroup4Click() { Open(); }

void CustomerSearchPage::Edit34KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (!List_Member->Active()) return;
  if (ByName()) {
    // The beginning of a name is enough, in either case, so "ab" stops at "Abc". The result is not
    // tested: the focus moves to the grid either way, where the clerk can pick among the
    // neighbours in name order.
    List_Member->Locate("cust_name", Edit34->Text(), {data::loCaseInsensitive, data::loPartialKey});
    DBGrid7->SetFocus();
  } else if (List_Member->Locate("cust_no", Edit34->Text(), {data::loCaseInsensitive})) {
    // The code must match in full apart from case; with the focus on Button14 a second Enter takes
    // the customer.
    Button14->SetFocus();
  } else {
    // The code stays as typed; the highlighted customer is someone else.
    vcl::ShowMessage(kCustomerNotFoundMessage);
    Edit34->SetFocus();
  }
}

void CustomerSearchPage::DBGrid7CellClick() {
  if (!List_Member->Active() || List_Member->IsEmpty()) return;
  Edit34->SetText(List_Member->FieldByName(ByName() ? "cust_name" : "cust_no")->AsString());
}

void CustomerSearchPage::DBGrid7KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  DBGrid7CellClick();
  Button14->SetFocus();
}

void CustomerSearchPage::data_list_memberDataChange() {
  if (!List_Member->Active() || List_Member->IsEmpty()) return;
  // The page shows no picture rather than fail without its placeholder.
  ShowRowPicture(*Image2, *Label111, kCustomerPictures, ChosenCode(), MissingPlaceholder::Ignored);
}

}  // namespace rental
