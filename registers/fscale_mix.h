#pragma once
// Tfscale_mix: the mixed-goods price groups (table `scale_mix`): per group
// code, the quantity from which each of three price levels applies, the
// price of each level and a group name. Goods of one group are priced
// together by the group's total quantity in a sale. No visible menu item
// opens it.
//
// Add and Edit open the code, the three quantities and the name; the list is
// ordered by code. The prices are carried, not shown: 0 for a new group and
// unchanged by an edit. In an add, leaving the code refuses a code that
// exists, and a quantity may not fall below the level before it; Save checks
// both again, so the readers of the table can rely on one row per code and
// rising quantities. Delete removes every row of the current group's code.

#include <array>
#include <cstdint>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "registers/ref_register_form.h"

class Tfscale_mix : public registers::RefRegisterForm {
 public:
  explicit Tfscale_mix(vcl::TComponent* owner);

  // The tool bar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton1;   // add
  vcl::TSpeedButton* SpeedButton3;   // edit
  vcl::TSpeedButton* SpeedButton4;   // delete
  vcl::TSpeedButton* SpeedButton11;  // refresh
  vcl::TSpeedButton* SpeedButton6;   // cancel
  vcl::TButton* Button8;             // save
  vcl::TSpeedButton* SpeedButton2;   // close

  vcl::TEdit* Edit1;  // group code
  vcl::TEdit* Edit2;  // quantity of level 1
  vcl::TEdit* Edit3;  // price of level 1 (not shown)
  vcl::TEdit* Edit4;  // quantity of level 2
  vcl::TEdit* Edit5;  // price of level 2 (not shown)
  vcl::TEdit* Edit6;  // quantity of level 3
  vcl::TEdit* Edit7;  // price of level 3 (not shown)
  vcl::TEdit* Edit8;  // group name
  vcl::TDBGrid* DBGrid1;

  ado::TADOConnection* Database1;
  ado::TADOQuery* Table1;     // the list
  ado::TADOQuery* Query6;     // the duplicate test
  ado::TADOQuery* add_edit1;  // insert, update, delete
  data::TDataSource* DataSource1;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void DataSource1DataChange();
  void SpeedButton1Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton11Click();
  void SpeedButton6Click();
  void Button8Click();
  void SpeedButton2Click();
  void Edit1Exit();
  void Edit4Exit();
  void Edit6Exit();
  void Edit2Change();
  void Edit4Change();
  void Edit8KeyPress(char32_t& key);

 private:
  void CreateToolbar();
  void CreateRecordFields();
  void CreateDataAccess();
  void OpenList();
  std::array<vcl::TEdit*, 8> Fields() const {
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
  }
  // Whether another group has the code typed (a group being edited keeps its own).
  bool CodeTaken();
  // Shows the message and puts the focus back when `level` falls below `previous`.
  bool CheckRising(vcl::TEdit* level, const vcl::TEdit* previous);

  std::int64_t editedKey_ = 0;  // auto of the group being edited
};
