#pragma once
// The product search page of the rental windows (`find_product`): every
// goods-received line (order1) listed by product code or name, so that each
// product and lot that came into stock can be chosen; the row highlighted is
// shown with its picture from "picture/" of the data folder, its lot, and the
// quantity available for rent ("จำนวนคงเหลือ = ").
//
// What Enter, a click and the two buttons do differs by window: the window
// wires Edit35, txtReference, DBGrid8, Button23 and Button31 itself.

#include <functional>
#include <string>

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
#include "platform/vcl/lists.h"

namespace rental {

class ProductSearchPage {
 public:
  // The units of a product and lot available for rent, as the window counts them.
  using Balance = std::function<double(const std::string& productCode, const std::string& lot)>;

  ProductSearchPage(vcl::TForm& form, vcl::TTabSheet* page, ado::TADOConnection* connection, Balance balance);

  // Lists the received lines in the order chosen, empties the search field
  // and puts the focus there.
  void Open();
  // The highlighted row: its code, name and lot ("" without a row).
  std::string Code() const { return Column("pro_no"); }
  std::string Name() const { return Column("pro_name"); }
  std::string Lot() const { return Column("attrib"); }
  bool HasRow() const { return List_Product->Active() && !List_Product->IsEmpty(); }
  // Searching by name ("2. ชื่อสินค้า") rather than by code.
  bool ByName() const { return RadioGroup5->ItemIndex() == 1; }
  // The highlighted row's code or name, as the search choice says.
  std::string SearchText() const { return ByName() ? Name() : Code(); }
  // Shows the highlighted row's picture, lot and quantity available.
  void ShowRow();

  vcl::TRadioGroup* RadioGroup5;
  vcl::TEdit* Edit35;
  vcl::TLabel* Label30;
  vcl::TEdit* txtReference;
  vcl::TDBGrid* DBGrid8;
  vcl::TImage* Image1;
  vcl::TLabel* Label27;
  vcl::TLabel* Label107;
  vcl::TLabel* Label108;
  vcl::TButton* Button23;
  vcl::TButton* Button31;
  ado::TADOQuery* List_Product;
  data::TDataSource* Data_List_Product;

  void RadioGroup5Click();
  // On every move in the list: the search field takes the row's code or
  // name, and the row is shown.
  void Data_List_ProductDataChange();

 private:
  std::string Column(const char* name) const;

  Balance balance_;
};

}  // namespace rental
