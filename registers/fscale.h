#pragma once
// Tfscale: the shop-wide thresholds of the five price levels (the one row of
// table `scale`). A sale or rental of n units takes the price of the highest
// level whose threshold n reaches; the product register copies the
// thresholds into each product it saves.
//
// Edit opens the five fields; Save checks that none is empty and that each
// is a number, writes the row and shows it again. Cancel brings the stored
// values back. The picture opens the help video.

#include <array>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/image.h"
#include "registers/ref_register_form.h"

class Tfscale : public registers::RefRegisterForm {
 public:
  explicit Tfscale(vcl::TComponent* owner);

  // The tool bar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton3;   // edit
  vcl::TSpeedButton* SpeedButton11;  // refresh
  vcl::TSpeedButton* SpeedButton6;   // cancel
  vcl::TSpeedButton* SpeedButton8;   // save
  vcl::TSpeedButton* SpeedButton2;   // close

  vcl::TMemo* Memo1;  // the help text
  vcl::TEdit* Edit1;  // thresholds of levels 1 to 5
  vcl::TEdit* Edit2;
  vcl::TEdit* Edit3;
  vcl::TEdit* Edit4;
  vcl::TEdit* Edit5;
  vcl::TImage* Image1;

  ado::TADOConnection* Database1;
  ado::TADOQuery* Table1;     // the row
  ado::TADOQuery* add_edit1;  // the update
  data::TDataSource* DataSource1;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void DataSource1DataChange();
  void SpeedButton3Click();
  void SpeedButton11Click();
  void SpeedButton6Click();
  void SpeedButton8Click();
  void SpeedButton2Click();
  void Image1Click();

 private:
  void CreateToolbar();
  void CreateLevels();
  void CreateDataAccess();
  void OpenRow();
  std::array<vcl::TEdit*, 5> Levels() const { return {Edit1, Edit2, Edit3, Edit4, Edit5}; }
};
