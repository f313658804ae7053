// The product register's search page, pictures, balances and lot list.

#include <exception>
#include <initializer_list>

#include "common/globals.h"
#include "common/product_lots_query.h"
#include "common/stock_balance.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "registers/ref_part_sql.h"

namespace {

// Runs the search page and works out pictures, balances and the lot list. SpeedButton5Click opens
// List_Part and locks the buttons that act on Table1; each row change in the list then updates the
// code and picture, and Button12Click finds that code in Table1, unlocks the buttons and shows the
// details. OrderColumn ties together the list's order, the prefix search and the text put in
// Edit5.
constexpr const char* kPictureFolder = "picture/";
constexpr const char* kPlaceholderPicture = "temp.jpg";
constexpr const char* kPictureExtension = ".jpg";
constexpr const char* kPictureNotFound = "ไม่พบรูป ...";

}  // namespace

// --- the search page ---

std::string TRef_Part_Sql::OrderColumn() const {
  switch (RadioGroup1->ItemIndex()) {
    case 1: return "pro_name";
    case 2: return "pro_group";
    // Also covers a group with no item chosen.
    default: return "pro_no";
  }
}

std::string TRef_Part_Sql::OrderClause() const { return " order by " + OrderColumn() + " "; }

void TRef_Part_Sql::OpenSearchList() {
  const std::string order = OrderClause();
  SetStatement(*List_Part, {" select pro_no, pro_name, pro_group from product ", order.c_str()});
  List_Part->Open();
}

void TRef_Part_Sql::SpeedButton5Click() {
  OpenSearchList();
  PageControl1->SetActivePage(TabSheet2);
  RememberCurrentRow();
  // These act on the row of Table1, not on the listed one. Button12Click must enable the same set
  // again.
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{SpeedButton1, SpeedButton7, SpeedButton3,
                                                                      SpeedButton4, DBNavigator1})
    control->SetEnabled(false);
  Edit5->Clear();
  Edit5->SetFocus();
}

void TRef_Part_Sql::RadioGroup1Click() {
  if (PageControl1->ActivePage() != TabSheet2) return;
  OpenSearchList();
  Edit5->Clear();
  Edit5->SetFocus();
}

void TRef_Part_Sql::Edit5KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (List_Part->Active()) LocatePrefix(*List_Part, OrderColumn(), Edit5->Text());
  DBGrid4->SetFocus();
}

void TRef_Part_Sql::Edit5Change() {
  // Only the name order searches while typing; code and group wait for Enter.
  if (RadioGroup1->ItemIndex() == 1 && List_Part->Active()) LocatePrefix(*List_Part, OrderColumn(), Edit5->Text());
}

void TRef_Part_Sql::DBGrid4CellClick() {
  if (List_Part->IsEmpty()) return;
  Edit5->SetText(List_Part->FieldByName(OrderColumn())->AsString());
}

void TRef_Part_Sql::DBGrid4KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  DBGrid4CellClick();
  Button12->SetFocus();
}

void TRef_Part_Sql::Data_List_PartDataChange() {
  // The event can also come while the query is closed, when there are no fields to read.
  if (!List_Part->Active()) return;
  if (List_Part->IsEmpty()) {
    ComboBox1->SetText("");
    return;
  }
  const std::string code = List_Part->FieldByName("pro_no")->AsString();
  DBEdit6->SetText(code);
  ShowPicture(code);
  ComputeBalances(CurrentCode(), Table1->IsEmpty() ? std::string() : Table1->FieldByName("lot_default")->AsString());
}

void TRef_Part_Sql::Button12Click() {
  PageControl1->SetActivePage(TabSheet1);
  // Without a match Table1 stays on its row.
  if (!List_Part->IsEmpty())
    Table1->Locate("pro_no", data::Variant(List_Part->FieldByName("pro_no")->AsString()),
                   data::TLocateOptions{data::loCaseInsensitive});
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{SpeedButton1, SpeedButton7, SpeedButton3,
                                                                      SpeedButton4, DBNavigator1})
    control->SetEnabled(true);
  // Called directly, since Locate may end on the row Table1 already had and report no change.
  DataSource6DataChange();
}

void TRef_Part_Sql::ShowPicture(const std::string& code) {
  const std::string name = code + kPictureExtension;
  Label_Pict->SetCaption(name);
  try {
    Image1->Picture().LoadFromFile(AppPath + kPictureFolder + name);
  } catch (const std::exception&) {
    Label_Pict->SetCaption(kPictureNotFound);
    // The placeholder may fail to load too; clearing then keeps the previous product's picture
    // from staying.
    try {
      Image1->Picture().LoadFromFile(AppPath + kPictureFolder + kPlaceholderPicture);
    } catch (const std::exception&) {
      Image1->Picture().Clear();
    }
  }
}

// --- balances ---

double TRef_Part_Sql::ProductBalance(const std::string& code) {
  return ProductStockBalance(*Query_Bal, code, ServiceUse::Subtracted);
}

double TRef_Part_Sql::LotBalance(const std::string& code, const std::string& lot) {
  return LotStockBalance(*Query_Bal, code, lot, ServiceUse::Subtracted);
}

void TRef_Part_Sql::ComputeBalances(const std::string& code, const std::string& lot) {
  // The opening quantity of the product counts in both figures.
  double opening = 0;
  // The opening quantity belongs to the row of Table1, so for another code it stays 0. With lines
  // summing to 7 overall and 3 in the lot, an opening quantity of 5 gives 12 and 8.
  if (Table1->Active() && !Table1->IsEmpty() && CurrentCode() == code)
    opening = Table1->FieldByName("pro_total")->AsFloat();
  allLotsBalance_ = ProductBalance(code) + opening;
  defaultLotBalance_ = LotBalance(code, lot) + opening;
}

void TRef_Part_Sql::LoadLotList() {
  ComboBox1->Items().Clear();
  OpenProductLots(*Query_Bal, CurrentCode());
  for (Query_Bal->First(); !Query_Bal->Eof(); Query_Bal->Next())
    ComboBox1->Items().Add(Query_Bal->Fields()[0]->AsString());
  // Frees Query_Bal for the balances.
  Query_Bal->Close();
}

void TRef_Part_Sql::SpeedButton11Click() {
  // RecNo counts from 1, so 0 can stand for a list that was not open.
  const int listRow = List_Part->Active() ? List_Part->RecNo() : 0;
  OpenSearchList();
  // Restores the position, not the product: row 8 is not restored if only 7 rows remain.
  if (listRow > 0 && listRow <= List_Part->RecordCount()) List_Part->SetRecNo(listRow);
  // Only the code order is passed on; for name or group the products open without an order clause.
  OpenProducts(RadioGroup1->ItemIndex() == 0 ? " order by pro_no " : "");
  ComputeBalances(DBEdit6->Text(), ComboBox1->Text());
  LoadLotList();
  ShowProduct();
}
