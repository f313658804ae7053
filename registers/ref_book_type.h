#pragma once
// TRef_Book_Type: the register of the types of goods for rent (table
// `type_rent`: a code of up to two characters and a name, keyed by the
// auto-numbered TYPE_AUTO). No menu item opens it.
//
// The code and name fields are read-only while browsing. In an add, Enter in
// the code field refuses a code that begins an existing code; Save inserts
// the row and shows the list's last row, or updates the row being edited and
// shows it again. Delete removes the current row.

#include <cstdint>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "registers/list_register_form.h"

class TRef_Book_Type : public registers::ListRegisterForm {
 public:
  explicit TRef_Book_Type(vcl::TComponent* owner);

  // The record page.
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* Customer;
  vcl::TEdit* Edit2;  // code
  vcl::TEdit* Edit3;  // name
  vcl::TDBGrid* DBGrid2;

  ado::TADOConnection* Database1;
  ado::TADOQuery* Table1;    // the list
  ado::TADOQuery* query6;    // the duplicate test
  ado::TADOQuery* add_edit;  // insert, update, delete
  data::TDataSource* DataSource1;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void DataSource1DataChange();
  void SpeedButton1Click() override;
  void SpeedButton3Click() override;
  void SpeedButton4Click() override;
  void SpeedButton11Click() override;
  void SpeedButton6Click() override;
  void Button8Click() override;
  void SpeedButton2Click() override;
  void Edit2KeyPress(char32_t& key);

 private:
  void CreateRecordPage();
  void CreateDataAccess();
  void ShowCurrentRow();
  std::int64_t CurrentKey() const;

  std::int64_t editedKey_ = 0;  // TYPE_AUTO of the row being edited
};
