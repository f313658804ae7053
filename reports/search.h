#pragma once
// Tsearch: finds products by brand, type and usage text, each of which may be
// picked from the values the register holds, and hands the chosen product's
// code on through the clipboard: the window copies the code and minimises
// itself, and the user pastes the code into a document window's code field.
//
// An empty entry sets no condition on its column, so a product without a
// brand, type or usage text is found like any other.

#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"

class Tsearch : public vcl::TForm {
 public:
  explicit Tsearch(vcl::TComponent* owner);

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;      // the products found
  ado::TADOQuery* Query_Temp;  // the pick list
  data::TDataSource* DataSource1;
  data::TDataSource* DataSource2;
  vcl::TEdit* Edit1;  // brand
  vcl::TEdit* Edit2;  // type
  vcl::TEdit* Edit3;  // usage text
  vcl::TButton* Button1;  // pick lists of brands, types, usage texts
  vcl::TButton* Button2;
  vcl::TButton* Button3;
  vcl::TButton* Button9;  // "เริ่มการค้นหา"
  vcl::TButton* Button6;  // "Clear "
  vcl::TDBGrid* DBGrid1;
  vcl::TLabel* Label8;     // the current product
  vcl::TButton* Button10;  // "เลือกใช้ข้อมูลนี้"
  vcl::TEdit* EditCode;    // hidden: the code handed on
  vcl::TPanel* Panel1;     // the pick list
  vcl::TLabel* LabelPick;  // heading of the pick list
  vcl::TDBGrid* DBGrid2;
  vcl::TButton* Button8;  // "ตกลง"
  vcl::TButton* Button7;  // "ยกเลิก"
  vcl::TImage* Image1;

  // The pick lists of the three entries, in their order.
  enum class PickList { Brands, Types, Uses };
  // The pick list opened last.
  PickList PickKind() const { return pickKind_; }

  void RunProductSearch();
  void ShowPickList(PickList kind);
  void ShowCurrentProduct();
  void TakePickedValue();
  // Copies the current product's code to the clipboard and minimises.
  void HandOn();

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void EntryKeyPress(char32_t& key);
  void Button6Click();
  void Button10Click();
  void DBGrid1CellClick();
  void DBGrid1Enter();
  void DBGrid2KeyPress(char32_t& key);
  void Button8Click();
  void Button7Click() { Panel1->SetVisible(false); }
  void Image1Click();

 private:
  vcl::TEdit* PickEntry() const;
  void UpdateHandOnButton();

  PickList pickKind_ = PickList::Brands;
};
