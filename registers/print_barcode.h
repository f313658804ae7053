#pragma once
// Tprint_barcode: the window in which the shop prints barcode sticker sheets
// for a product. The user finds the product on the product-data page (by
// code or by name), which fills the code and name fields and the two symbol
// previews; sets the options (complete the 13th digit, dotted rules, the name
// over each symbol and its alignment, the small sheets' margins in mm); ticks
// the positions on the page of a sheet size (A4, A9, A10) and presses one of
// its two buttons, EAN-13 or Code 128.
//
// A print button tests the code's length for its symbology (EAN-13: exactly
// 13 characters; Code 128: 2, 4, 6, 8, 10 or 12), converts the margins (a
// text that is not a number stops with the conversion error), hands the
// options, the code and name and the page's positions over (common/globals.h)
// and opens the sheet in its preview. The window keeps its options between
// prints; every print opens a new sheet.

#include <array>
#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/barcode/symbol.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"

class Tprint_barcode : public vcl::TForm {
 public:
  explicit Tprint_barcode(vcl::TComponent* owner);

  // The left column.
  vcl::TImage* Ean1;  // the code as EAN-13
  vcl::TImage* Ean2;  // the code as Code 128
  vcl::TEdit* Edit1;  // code
  vcl::TEdit* Edit4;  // name
  vcl::TRadioGroup* RadioGroup2;  // complete the 13th digit
  vcl::TRadioGroup* RadioGroup1;  // rules
  vcl::TRadioGroup* RadioGroup3;  // product name
  vcl::TRadioGroup* RadioGroup4;  // name alignment
  vcl::TGroupBox* GroupBox1;      // printer settings
  vcl::TEdit* Edit2;              // top margin
  vcl::TEdit* Edit3;              // left margin

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* Tab_Data;
  vcl::TRadioGroup* RadioGroup6;  // search by code or name
  vcl::TEdit* Edit5;
  vcl::TDBGrid* DBGrid1;
  vcl::TTabSheet* TabSheet5;  // A4
  std::vector<vcl::TCheckBox*> A4Positions;   // CheckBox55 .. CheckBox84
  vcl::TButton* Button1;
  vcl::TButton* Button6;
  vcl::TTabSheet* TabSheet1;  // A9
  std::vector<vcl::TCheckBox*> A9Positions;   // CheckBox1 .. CheckBox30
  vcl::TButton* Button2;
  vcl::TButton* Button7;
  vcl::TTabSheet* TabSheet2;  // A10
  std::vector<vcl::TCheckBox*> A10Positions;  // CheckBox31 .. CheckBox54
  vcl::TButton* Button3;
  vcl::TButton* Button4;

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;
  data::TDataSource* DataSource1;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void RadioGroup6Click();
  void Edit5KeyPress(char32_t& key);
  void DBGrid1CellClick();
  void Edit1Exit();
  void Button1Click();
  void Button6Click();
  void Button2Click();
  void Button7Click();
  void Button3Click();
  void Button4Click();

 private:
  vcl::TTabSheet* NewPositionsPage(const char* name, const char* caption, const char* title, int rows,
                                   int firstCheckBox, std::vector<vcl::TCheckBox*>& positions);
  vcl::TRadioGroup* NewChoice(const char* name, const char* caption, std::vector<std::string> items,
                              int itemIndex, int top, int height);
  void OpenProducts();
  // The search column: "pro_no" or "pro_name".
  std::string SearchColumn() const;
  void ShowCurrentProduct();
  void ShowPreviews();
  void CompleteCodeWhenAsked();
  void PrintSheet(barcode::Symbology symbology, const std::vector<vcl::TCheckBox*>& positions,
                  const char* sheetClass);

  bool firstActivation_ = true;
};
