#pragma once
// TR_Bill: the payables window. A supplier's bills fall into billing groups:
// the purchase window writes each purchase header's group p_bill as "0", the
// two last digits of the Buddhist year and the month of the due date, the
// kind digit and the supplier code. Process lists the groups of the office's
// purchase kind that fall due in the chosen month and have the chosen payment
// status, each with its total; the documents of the group under the cursor
// are shown beside them. The window sets the payment status (fg_ok) of all the
// documents of a group at once, and previews the report of the groups. It
// writes nothing else.
//
// The cash and cheque boxes under the documents are tied to no data: what is
// typed there is not kept.

#include <cstdint>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"

class TR_Bill : public vcl::TForm {
 public:
  explicit TR_Bill(vcl::TComponent* owner);
  ~TR_Bill() override;

  // --- period, filter and tool bar ---
  vcl::TLabel* Label2;
  vcl::TComboBox* ComboBox1;  // due month "01" to "12"
  vcl::TLabel* Label3;
  vcl::TComboBox* ComboBox2;  // due year, Buddhist era
  vcl::TRadioGroup* RadioGroup2;  // status filter
  vcl::TSpeedButton* SpeedButton2;  // process
  vcl::TBitBtn* BitBtn4;            // report
  vcl::TSpeedButton* SpeedButton1;  // exit
  vcl::TImage* Image3;              // help video

  // --- groups and their documents ---
  vcl::TLabel* Label18;
  vcl::TDBGrid* DBGrid2;  // groups
  vcl::TLabel* Label5;
  vcl::TLabel* Label6;  // total of all groups
  vcl::TLabel* Label17;
  vcl::TDBGrid* DBGrid1;  // documents of the group

  // --- the status of a group's documents ---
  vcl::TRadioGroup* RadioGroup3;
  vcl::TBitBtn* BitBtn1;  // edit
  vcl::TBitBtn* BitBtn3;  // cancel
  vcl::TBitBtn* BitBtn2;  // save

  // --- cash and cheque boxes, tied to no data ---
  vcl::TPanel* Panel4;
  vcl::TDBEdit* M_PRICE;
  vcl::TDBEdit* C_PRICE;
  vcl::TDBEdit* BANK;
  vcl::TDBEdit* BRANCH;
  vcl::TDBEdit* CHE_NO;
  vcl::TDBEdit* C_DATE;

  // --- data ---
  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;  // groups, with their total mmsum_total
  data::TDataSource* DataSource1;
  ado::TADOQuery* Query2;  // documents of the group
  data::TDataSource* DataSource2;
  ado::TADOQuery* Query_Sum;  // a group's total
  ado::TADOQuery* add_edit;   // the status update

  // The sum of the listed groups' totals.
  double BillGrandTotal() const { return static_cast<double>(billGrandTotal_) / kTotalUnits; }

 private:
  // Totals are added in units of 1/10000, each rounded at its addition.
  static constexpr double kTotalUnits = 10000;

  // --- form description (r_bill_form.cpp) ---
  void CreatePeriodAndToolbar();
  void CreateGrids();
  void CreateStatusEditor();
  void CreatePaymentPanel();
  void CreateDataAccess();

  // --- handlers (r_bill.cpp) ---
  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void ApplyEnglishCaptions();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void LoadSupplierBills();
  void ComboBox1Click();
  void DataSource1DataChange();
  void DataSource2DataChange();
  void Query1CalcFields();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void Image3Click();
  // Sets every listed document of the group to `status` in one transaction;
  // false when the database refused or a document has gone meanwhile.
  bool WriteGroupStatus(int status);
  // The status chosen in the filter: 0 not yet processed, 1 settled, 2 waiting.
  int StatusFilter() const;
  std::string Message(const char* thai, const char* english) const;

  std::int64_t billGrandTotal_ = 0;
};
