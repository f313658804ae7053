/*
 * Builds the product search page and keeps its list, search field and details in step. Choosing
 * code or name reruns the query; the data source then reports each move in the list, which copies
 * the row's code or name into the search field and refreshes the picture, lot and balance. The
 * balance comes from a callback the window supplies.
 */
#include "rental/product_search_page.h"

#include "platform/data/variant.h"
#include "platform/vcl/form_builder.h"
#include "rental/rent_new_statement.h"
#include "rental/row_picture.h"

namespace rental {

namespace {

constexpr const char* kProductPictures = "picture/";

}  // namespace

ProductSearchPage::ProductSearchPage(vcl::TForm& form, vcl::TTabSheet* page, ado::TADOConnection* connection,
                                     Balance balance)
    : balance_(std::move(balance)) {
  RadioGroup5 = Place<vcl::TRadioGroup>(form, page, "RadioGroup5", 8, 8, 300, 40);
  RadioGroup5->SetCaption(" ค้นหาโดย ");
  RadioGroup5->SetColumns(2);
  RadioGroup5->Items().Assign({"1. รหัสสินค้า", "2. ชื่อสินค้า"});
  // Set before OnClick is wired, so building the page cannot run the query while List_Product does
  // not exist yet.
  RadioGroup5->SetItemIndex(0);
  // The handlers capture this, so the page object must stay at the same address while its controls
  // can raise events.
  RadioGroup5->OnClick = [this] { RadioGroup5Click(); };
  Edit35 = Place<vcl::TEdit>(form, page, "Edit35", 320, 20, 200, 21);
  Edit35->SetTabStop(true);
  Label30 = NewLabel(form, page, "Label30", "อ้างถึงสัญญา", 728, 24, 70);
  txtReference = Place<vcl::TEdit>(form, page, "txtReference", 800, 20, 190, 21);
  txtReference->SetMaxLength(20);
  txtReference->SetTabStop(true);
  DBGrid8 = Place<vcl::TDBGrid>(form, page, "DBGrid8", 8, 56, 640, 460);
  DBGrid8->SetReadOnly(true);
  DBGrid8->SetTabStop(true);
  DBGrid8->AddColumn("PRO_NO", "รหัสสินค้า", 100);
  DBGrid8->AddColumn("PRO_NAME", "ชื่อสินค้า", 300);
  DBGrid8->AddColumn("ATTRIB", "Lot No. / SN", 200);
  Image1 = Place<vcl::TImage>(form, page, "Image1", 660, 56, 330, 300);
  Image1->SetStretch(true);
  Label27 = NewLabel(form, page, "Label27", "รหัสรูปสินค้า", 660, 362, 200);
  Label107 = NewLabel(form, page, "Label107", "", 660, 382, 300);
  Label108 = NewLabel(form, page, "Label108", "", 660, 402, 300);
  Button23 = NewButton(form, page, "Button23", "กลับ / บันทึก ใช้ข้อมูลนี้", 660, 430, 160);
  Button31 = NewButton(form, page, "Button31", "กลับ / ยกเลิก", 830, 430, 120);

  List_Product = form.Own<ado::TADOQuery>();
  List_Product->SetConnection(connection);
  Data_List_Product = form.Own<data::TDataSource>(List_Product);
  Data_List_Product->OnDataChange = [this](data::TField* field) {
    // A null field means that the record as a whole changed, as on a move; a change to a single
    // field passes that field and is ignored.
    if (field == nullptr) Data_List_ProductDataChange();
  };
  DBGrid8->SetDataSource(Data_List_Product);
}

void ProductSearchPage::Open() {
  // The list opens before the field is cleared, because opening it can report a row and write that
  // row's code or name into Edit35.
  RadioGroup5Click();
  Edit35->Clear();
  Edit35->SetFocus();
}

std::string ProductSearchPage::Column(const char* name) const {
  return HasRow() ? List_Product->FieldByName(name)->AsString() : std::string();
}

void ProductSearchPage::RadioGroup5Click() {
  SetStatement(*List_Product,
               {" select pro_no, pro_name, attrib from order1 ", ByName() ? " order by pro_name " : " order by pro_no "});
  List_Product->Open();
}

void ProductSearchPage::Data_List_ProductDataChange() {
  // The event can also come with the list closed or empty; the search text then stays as it is.
  if (!HasRow()) return;
  Edit35->SetText(SearchText());
  ShowRow();
}

void ProductSearchPage::ShowRow() {
  if (!HasRow()) return;
  // Without its placeholder the page reports the picture loader's error.
  ShowRowPicture(*Image1, *Label27, kProductPictures, Code(), MissingPlaceholder::Raised);
  Label107->SetCaption(Lot());
  Label108->SetCaption("จำนวนคงเหลือ = " + data::FloatToText(balance_(Code(), Lot())));
}

}  // namespace rental
