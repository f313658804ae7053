// The quick-sale buttons window's handlers.

#include "registers/ref_declare.h"

#include <string>

#include "common/globals.h"
#include "platform/data/field.h"

namespace {

// Lets the user assign a product and caption to each quick-sale button, or empty the button, one
// row of declare_product at a time. OpenPanel copies the current row into member variables, the
// edit box and the product grid change those copies, and Button8Click writes them back. Until then
// the table is untouched, so Cancel only has to close the panel. Two panels take turns: Panel1
// while browsing, Panel2 while editing.
constexpr const char* kEmptyCaption = "ว่าง";

// The products "001" to "020" stand for the buttons' own pictures.
bool HasButtonPicture(const std::string& productCode) {
  // The length and digit tests come first, so stoi gets three digits and cannot throw. "007" gives
  // 7 and passes; "000" and "021" are out of range, and "7" fails on its length.
  if (productCode.size() != 3) return false;
  for (char digit : productCode) {
    if (digit < '0' || digit > '9') return false;
  }
  const int number = std::stoi(productCode);
  return number >= 1 && number <= 20;
}

}  // namespace

void TRef_declare::FormCreate() {
  SetTop(2);
  SetLeft(50);
  Database1->SetConnectionString(BusinessConnectionString);
}

void TRef_declare::FormActivate() {
  if (!TakeFirstActivation()) return;
  PageControl1->SetActivePage(TabSheet1);
  ClosePanel();
  OpenList();
  Query_Product->Open();
}

void TRef_declare::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  Database1->Close();
  action = vcl::caFree;
}

void TRef_declare::OpenList() {
  SetStatement(*Query1, {" select * from declare_product order by de_no "});
  Query1->Open();
}

void TRef_declare::OpenPanel(bool assign) {
  // Must be done while Query1 still stands on the chosen row; Button8Click returns to it after the
  // list has been reopened.
  RememberCurrentRow();
  EditingState(EntryMode::Editing);
  Panel2->Show();
  Panel1->Hide();
  const auto text = [this](const char* column) { return Query1->FieldByName(column)->AsString(); };
  // With assign true the panel starts from the row's present product; otherwise it starts with the
  // empty caption and no product, which Save then stores.
  if (assign) {
    caption_ = text("DE_ALIASE");
    productCode_ = text("DE_PRO_NO");
    productName_ = text("DE_PRO_NAME");
  } else {
    caption_ = std::string(kEmptyCaption);
    productCode_.clear();
    productName_.clear();
  }
  // Key, number and picture come from the row in both cases, so emptying a button leaves its
  // number and picture as they were.
  key_ = text("DE_NO");
  number_ = text("DE_SHOW");
  picture_ = text("DE_PICT");
  Edit1->SetText(caption_);
  Edit2->SetText(productName_);
  Edit1->SetFocus();
}

void TRef_declare::ClosePanel() {
  Panel2->Hide();
  Panel1->Show();
  BrowseState();
}

void TRef_declare::SpeedButton3Click() { OpenPanel(true); }

void TRef_declare::SpeedButton1Click() { OpenPanel(false); }

void TRef_declare::Edit1Change() { caption_ = Edit1->Text(); }

void TRef_declare::DBGrid2CellClick() {
  // Code and name are taken together from the same product row, so the pair that is saved always
  // belongs together.
  productCode_ = Query_Product->FieldByName("pro_no")->AsString();
  productName_ = Query_Product->FieldByName("pro_name")->AsString();
  Edit2->SetText(productName_);
}

void TRef_declare::Button8Click() {
  // Product "005" sets the picture to "005.jpg". For other codes, an empty one included, picture_
  // keeps the value read from the row.
  if (HasButtonPicture(productCode_)) picture_ = productCode_ + ".jpg";
  const auto write = [this] {
    // De_No is set from the same parameter that finds the row, so the key does not change.
    SetStatement(*add_edit1, {" update declare_product ", " set ", " De_No = :pde_no, ",
                              " De_Show = :pde_show, ", " De_Aliase = :pde_aliase, ",
                              " De_pro_no = :pde_pro_no, ", " De_pict = :pde_pict, ",
                              " De_pro_name = :pde_pro_name ", " where De_No = :pde_no "});
    add_edit1->ParamByName("pde_no").SetAsString(key_);
    add_edit1->ParamByName("pde_show").SetAsString(number_);
    add_edit1->ParamByName("pde_aliase").SetAsString(caption_);
    add_edit1->ParamByName("pde_pro_no").SetAsString(productCode_);
    add_edit1->ParamByName("pde_pict").SetAsString(picture_);
    add_edit1->ParamByName("pde_pro_name").SetAsString(productName_);
    return add_edit1->ExecSQL();
  };
  const bool saved = Save(write, [this] {
    OpenList();
    ReturnToRememberedRow();
  });
  // After a failed save the panel stays open with the entries still in it, ready for another try.
  if (saved) ClosePanel();
}

void TRef_declare::SpeedButton6Click() { ClosePanel(); }

void TRef_declare::SpeedButton2Click() { Close(); }
