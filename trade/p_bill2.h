#pragma once
// TP_Bill2: receivables billing and collection. Process collects the sales
// documents whose due date falls in the period into billing notes: a billing
// note is the set of sales headers of one billing group (p_bill) of the
// office's sales kind, with the chosen payment status. The window shows each
// note with its documents and total, sets the payment status of all of a
// note's documents at once, and prints the billing note, the receipt and the
// billing report. It changes nothing of the documents but fg_ok.

#include <cstdint>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"

class TP_Bill2 : public vcl::TForm {
 public:
  explicit TP_Bill2(vcl::TComponent* owner);
  ~TP_Bill2() override;

  vcl::TLabel* Label1;
  vcl::TDateTimePicker* Picker1;  // due from
  vcl::TLabel* Label4;
  vcl::TDateTimePicker* Picker2;  // due to
  vcl::TRadioGroup* RadioGroup2;  // status filter
  vcl::TSpeedButton* SpeedButton2;  // process
  vcl::TSpeedButton* SpeedButton6;  // billing note
  vcl::TSpeedButton* SpeedButton5;  // receipt
  vcl::TBitBtn* BitBtn4;            // report
  vcl::TSpeedButton* SpeedButton1;  // exit
  vcl::TImage* Image3;              // help video
  vcl::TLabel* Label18;
  vcl::TDBGrid* DBGrid2;  // billing notes
  vcl::TLabel* Label5;
  vcl::TLabel* Label6;  // total of all
  vcl::TLabel* Label17;
  vcl::TDBGrid* DBGrid1;  // documents
  vcl::TRadioGroup* RadioGroup3;  // status editor
  vcl::TBitBtn* BitBtn1;  // edit
  vcl::TBitBtn* BitBtn2;  // save
  vcl::TBitBtn* BitBtn3;  // cancel
  // Payment panel: connected to no data, nothing of it is stored.
  vcl::TPanel* Panel4;
  vcl::TDBEdit* DBEdit4;  // cash
  vcl::TDBEdit* DBEdit6;  // cheque amount
  vcl::TDBEdit* DBEdit5;  // bank
  vcl::TDBEdit* DBEdit1;  // branch
  vcl::TDBEdit* DBEdit2;  // cheque number
  vcl::TDBEdit* DBEdit3;  // cheque date

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query0;  // billing notes
  data::TDataSource* DataSource4;
  ado::TADOQuery* Query2;  // documents of the current note
  data::TDataSource* DataSource2;
  ado::TADOQuery* query_temp;

 private:
  void CreateControls();
  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void SpeedButton2Click();
  void LoadBillingNotes();
  void DataSource4DataChange();
  void DataSource2DataChange();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void SpeedButton6Click();
  void SpeedButton5Click();
  void BitBtn4Click();
  void Picker1CloseUp();
  void SpeedButton1Click();
  void Image3Click();
  void EnablePrinting(bool enabled);
  void EndStatusEdit();
  void ReadCustomer();
  // The due-date key "yyyymmdd" of the database kind, as SQL text.
  std::string Message(const char* thai, const char* english) const;

  bool firstActivation_ = true;
  std::string billDueFrom_;
  std::string billDueTo_;
  std::int64_t billGrandTotal_ = 0;  // in 1/10000
  std::string billCustomerName_;
  std::string billCustomerAddress_;
};
