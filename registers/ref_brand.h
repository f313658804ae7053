#pragma once
// TRef_Brand: the brand register (table `brand`, one column: the brand name,
// which is also how a row is found). The product register offers these
// names in its brand list.
//
// Add and Edit take a name in Edit1; Save inserts it, or renames every row
// that carries the old name, and shows the saved name in the list. A name
// may be stored twice: nothing refuses a name that exists. Delete removes
// every row with the current row's name. The search panel finds the first
// name that begins with the typed letters (letter case counting).

#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "registers/list_register_form.h"

class TRef_Brand : public registers::ListRegisterForm {
 public:
  explicit TRef_Brand(vcl::TComponent* owner);

  // The record page.
  vcl::TPageControl* RefSheet;
  vcl::TTabSheet* Product;
  vcl::TEdit* Edit1;
  vcl::TDBGrid* DBGrid1;
  vcl::TBitBtn* BitBtn2;

  // The search panel.
  vcl::TPanel* Panel4;
  vcl::TEdit* Edit2;
  vcl::TDBGrid* DBGrid2;
  vcl::TButton* Button1;

  ado::TADOConnection* Database1;
  ado::TADOQuery* Table2;    // the list
  ado::TADOQuery* add_edit;  // insert, update, delete
  data::TDataSource* DataSource2;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void DataSource2DataChange();
  void SpeedButton1Click() override;
  void SpeedButton3Click() override;
  void SpeedButton4Click() override;
  void SpeedButton11Click() override;
  void SpeedButton6Click() override;
  void Button8Click() override;
  void SpeedButton2Click() override;
  void Edit1KeyPress(char32_t& key);
  void BitBtn2Click();
  void Edit2Change();
  void Edit2KeyPress(char32_t& key);
  void DBGrid2CellClick();
  void Button1Click();

 private:
  void CreateRecordPage();
  void CreateSearchPanel();
  void CreateDataAccess();
  std::string CurrentName() const;

  std::string oldName_;  // the name being renamed
};
