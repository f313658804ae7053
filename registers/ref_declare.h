#pragma once
// TRef_declare: the quick-sale buttons (table `declare_product`, one row per
// button, rows from the installation). A button gets a caption and the
// product it sells, or is set to empty ("ว่าง", no product). No visible menu
// item opens it, and no window shows the buttons.
//
// Either tool button opens the edit panel over the list for the current
// button; a click in the panel's product list chooses the product. Save
// writes the button's row - a product code "001" to "020" also names the
// picture "<code>.jpg" - and returns to the list on the same button; Cancel
// returns without writing.

#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "registers/ref_register_form.h"

class TRef_declare : public registers::RefRegisterForm {
 public:
  explicit TRef_declare(vcl::TComponent* owner);

  // The tool bar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton3;  // assign a product
  vcl::TSpeedButton* SpeedButton1;  // set to empty
  vcl::TSpeedButton* SpeedButton2;  // close

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet1;
  vcl::TDBGrid* DBGrid1;  // the buttons

  // The edit panel.
  vcl::TPanel* Panel2;
  vcl::TEdit* Edit1;      // caption of the button
  vcl::TEdit* Edit2;      // name of the chosen product
  vcl::TDBGrid* DBGrid2;  // the products
  vcl::TButton* Button8;  // save
  vcl::TSpeedButton* SpeedButton6;  // cancel

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;         // the buttons
  ado::TADOQuery* Query_Product;  // the products
  ado::TADOQuery* add_edit1;      // the update
  data::TDataSource* DataSource1;
  data::TDataSource* DataSource2;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void SpeedButton3Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton6Click();
  void Button8Click();
  void DBGrid2CellClick();
  void Edit1Change();

 private:
  void CreateToolbar();
  void CreateList();
  void CreateEditPanel();
  void CreateDataAccess();
  void OpenList();
  // Opens the panel for the current button; `assign` keeps its product.
  void OpenPanel(bool assign);
  void ClosePanel();

  // The button being edited.
  std::string key_;
  std::string number_;
  std::string caption_;
  std::string productCode_;
  std::string picture_;
  std::string productName_;
};
