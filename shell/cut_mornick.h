#pragma once
// TCut_Mornick: the data cut. It starts a new period of trade data: each
// product's stock on hand (its opening quantity plus what was received less
// what was sold) is computed, the purchase and sale documents are deleted,
// and one purchase document brings the computed stock back in as opening
// stock. Purchase orders, quotations, rentals and the registers stay.
//
// The cut asks before it deletes anything and runs in one transaction: it
// either completes, or fails, says so and leaves every document and balance
// as it was. The window allows one completed cut per opening.

#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

class TCut_Mornick : public vcl::TForm {
 public:
  explicit TCut_Mornick(vcl::TComponent* owner);

  vcl::TLabel* Label1;  // make a report and a backup first
  vcl::TLabel* Label2;  // why
  vcl::TLabel* Label3;  // when to cut
  vcl::TLabel* Label4;
  vcl::TEdit* Edit1;    // the new head
  vcl::TEdit* Edit2;    // the kind digit of the opening document
  vcl::TEdit* Edit3;    // the running number "000001"
  vcl::TDBGrid* DBGrid1;
  vcl::TLabel* Label5;  // progress
  vcl::TLabel* Label6;  // status line
  vcl::TButton* Button1;  // cut
  vcl::TButton* Button2;  // exit

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;  // the product list of the grid
  data::TDataSource* DataSource1;
  ado::TADOQuery* Query2;  // the sums of one product's balance
  ado::TADOQuery* Query3;  // the products of the cut, and its statements

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void Query1CalcFields();
  void Button1Click();
  void Button2Click();

  // The number the opening document gets: head, kind digit, "000001".
  std::string OpeningNumber() const;

 private:
  struct OpeningLine {
    std::string pro_no;
    std::string pro_name;
    std::string pro_unit;
    std::string cut_stock;
    double quantity = 0;
    double purchasePrice = 0;
    double taxRate = 0;
  };

  void OpenProductList();
  void ShowOpeningKind();
  // Stock on hand: the opening quantity, plus the goods received, less the goods sold.
  double Balance(const std::string& productNo, double openingQuantity);
  double SumOfLines(const char* sql, const std::string& productNo);
  void Cut();
  std::vector<OpeningLine> ReadOpeningLines();
  void DeleteCutDocuments();
  void InsertOpeningHeader(const std::string& number);
  void InsertOpeningLine(const std::string& number, const OpeningLine& line);
  void ClearOpeningQuantities();
};
