#pragma once
// TRef_Grade: the member grades (table `grade`, one row per grade letter):
// how many units of one product a member of the grade may hold on rent at
// once, and the member discount. The window edits these two values of the
// grades that exist; it adds and deletes none.
//
// The letter is picked in ComboBox1 (or by moving through the list); Edit
// opens the two numbers, Save writes them to the row of the letter picked
// when editing began and shows that row again. A number that does not
// convert stops the save with the conversion error; a save that fails, or
// finds no row of that letter, says so and keeps editing.

#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/lists.h"
#include "registers/ref_register_form.h"

class TRef_Grade : public registers::RefRegisterForm {
 public:
  explicit TRef_Grade(vcl::TComponent* owner);

  // The tool bar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton3;  // edit
  vcl::TSpeedButton* SpeedButton6;  // cancel
  vcl::TButton* Button8;            // save
  vcl::TDBNavigator* DBNavigator1;
  vcl::TSpeedButton* SpeedButton2;  // close

  vcl::TComboBox* ComboBox1;  // grade letter
  vcl::TEdit* Edit2;          // units a member may hold
  vcl::TEdit* Edit3;          // discount percent
  vcl::TDBGrid* DBGrid1;

  ado::TADOConnection* Database1;
  ado::TADOQuery* Table1;      // the list
  ado::TADOQuery* query_temp;  // the update
  data::TDataSource* DataSource1;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void DataSource1DataChange();
  void ComboBox1Change();
  void SpeedButton3Click();
  void SpeedButton6Click();
  void Button8Click();
  void SpeedButton2Click();
  void Edit2KeyPress(char32_t& key);
  void Edit3KeyPress(char32_t& key);

 private:
  void CreateToolbar();
  void CreateRecordFields();
  void CreateDataAccess();
  void ShowCurrentRow();

  std::string editedGrade_;  // the letter a save writes to
};
