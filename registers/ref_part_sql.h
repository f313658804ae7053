#pragma once
// TRef_Part_Sql: the product register (table `product`). The staff add, copy,
// edit, delete, find and look at products here, see how many units of each
// are on hand over all lots and in its default lot, and start the two price
// label sheets of the product shown.
//
// The menu item sets ProductRegisterMode before it creates the window, and
// the window keeps the use it was created for (ProductRegisterUse, common/globals.h).
//
// Beyond the register design (ref_register_form.h):
//  - The details page shows the product query's current row; the search page
//    lists code, name and group in the chosen order, and its "show details"
//    button brings the listed product up on the details page.
//  - Save refuses a code that exists (adding), a tax rate other than "0" or
//    "7", and an empty code; a number field that does not convert, or a
//    statement the database refuses, is reported and keeps the editing state.
//  - Edit keeps the product's usage code and mixed-goods group, and a code
//    that documents carry cannot be changed: the documents would lose it.
//  - Add starts from an empty default lot.
//  - With the check digit switch on, Enter in the code completes an EAN-13
//    code: 12 characters get the check digit, 13 have it corrected.
//  - The label buttons open the label sheets through the forms registry;
//    the sheets read the code, name and sale price 1 from this window.

#include <array>
#include <string>

#include "common/globals.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/bookmark.h"
#include "platform/data/data_source.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/image.h"
#include "platform/vcl/lists.h"
#include "registers/ref_register_form.h"

class TRef_Part_Sql : public registers::RefRegisterForm {
 public:
  explicit TRef_Part_Sql(vcl::TComponent* owner);

  // The tool bar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton1;   // add
  vcl::TSpeedButton* SpeedButton7;   // add a copy
  vcl::TSpeedButton* SpeedButton3;   // edit
  vcl::TSpeedButton* SpeedButton4;   // delete
  vcl::TSpeedButton* SpeedButton11;  // refresh
  vcl::TDBNavigator* DBNavigator1;
  vcl::TSpeedButton* SpeedButton6;   // cancel
  vcl::TButton* Button8;             // save
  vcl::TButton* Button1;             // EAN-13 price labels
  vcl::TButton* Button2;             // other price labels
  vcl::TSpeedButton* SpeedButton2;   // exit

  // The default lot and the two balances.
  vcl::TPanel* Panel2;
  vcl::TComboBox* ComboBox1;  // default lot
  vcl::TLabel* Label7;        // balance of all lots
  vcl::TLabel* Label31;       // "Lot No. - S/N :" and the default lot
  vcl::TLabel* Label32;       // balance of the default lot

  vcl::TPageControl* PageControl1;

  // The details page.
  vcl::TTabSheet* TabSheet1;
  vcl::TEdit* DBEdit6;    // code
  vcl::TEdit* DBEdit7;    // name
  vcl::TEdit* DBEdit2;    // unit
  vcl::TEdit* DBEdit14;   // group
  vcl::TEdit* DBEdit1;    // tax rate
  vcl::TEdit* Edit1;      // stock switch
  vcl::TComboBox* Edit2;  // brand
  vcl::TEdit* Edit3;      // model
  vcl::TMemo* Memo1;      // description
  vcl::TEdit* DBEdit11;   // purchase price
  vcl::TEdit* DBEdit4;    // sale prices of levels 1 to 5
  vcl::TEdit* DBEdit9;
  vcl::TEdit* DBEdit10;
  vcl::TEdit* DBEdit12;
  vcl::TEdit* DBEdit13;
  vcl::TEdit* Edit4;      // daily rent prices of levels 1 to 5
  vcl::TEdit* Edit9;
  vcl::TEdit* Edit10;
  vcl::TEdit* Edit11;
  vcl::TEdit* Edit12;
  vcl::TEdit* Edit8;      // monthly rent prices of levels 1 to 5
  vcl::TEdit* Edit13;
  vcl::TEdit* Edit14;
  vcl::TEdit* Edit15;
  vcl::TEdit* Edit16;
  vcl::TEdit* Edit6;      // daily fine
  vcl::TEdit* Edit17;     // monthly fine
  vcl::TEdit* Edit7;      // daily deposit
  vcl::TEdit* Edit18;     // monthly deposit
  vcl::TEdit* DBEdit3;    // reorder point
  vcl::TLabel* ReorderUnit;  // the unit beside the reorder point
  vcl::TComboBox* DBComboBox3;  // warranty term (hidden)
  vcl::TEdit* DBEdit21;         // VAT flag (hidden)
  vcl::TRadioGroup* RadioGroup2;  // automatic check digit
  vcl::TSpeedButton* SpeedButton5;  // to the search page
  vcl::TImage* Image2;              // help
  // "x " and the level quantity above each price row: sale, daily, monthly.
  std::array<vcl::TLabel*, 5> SaleLevelCaptions;
  std::array<vcl::TLabel*, 5> DayLevelCaptions;
  std::array<vcl::TLabel*, 5> MonthLevelCaptions;
  // Captions that change with the language.
  vcl::TLabel* CodeCaption;
  vcl::TLabel* CodeNote;
  vcl::TLabel* NameCaption;
  vcl::TLabel* UnitCaption;
  vcl::TLabel* GroupCaption;
  vcl::TLabel* TaxCaption;
  vcl::TLabel* StockCaption;
  vcl::TLabel* StockNote;
  vcl::TLabel* BrandCaption;
  vcl::TLabel* ModelCaption;
  vcl::TLabel* DescriptionCaption;
  vcl::TLabel* BuyPriceCaption;
  vcl::TLabel* SalePriceCaption;
  vcl::TLabel* ReorderCaption;
  vcl::TLabel* LotPanelCaption;
  vcl::TLabel* LotPanelNote;
  vcl::TLabel* BalanceCaption;
  vcl::TLabel* AllLotsCaption;

  // The search page.
  vcl::TTabSheet* TabSheet2;
  vcl::TLabel* SearchCaption;
  vcl::TEdit* Edit5;
  vcl::TRadioGroup* RadioGroup1;  // order: code, name, group
  vcl::TDBGrid* DBGrid4;
  vcl::TImage* Image1;            // product picture
  vcl::TLabel* PictureCaption;
  vcl::TLabel* Label_Pict;        // picture file name
  vcl::TButton* Button12;         // show details

  ado::TADOConnection* Database1;
  ado::TADOQuery* Table1;       // the product query
  ado::TADOQuery* List_Part;    // the search list
  ado::TADOQuery* Query_Dup;    // the duplicate test
  ado::TADOQuery* add_edit;     // insert, update, delete
  ado::TADOQuery* Query_Brand;  // brand list
  ado::TADOQuery* Query_Scale;  // price level quantities
  ado::TADOQuery* Query_Bal;    // balances and lot list
  data::TDataSource* DataSource6;
  data::TDataSource* Data_List_Part;

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void SpeedButton1Click();
  void SpeedButton7Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton6Click();
  void Button8Click();
  void SpeedButton11Click();
  void SpeedButton2Click();
  void SpeedButton5Click();
  void Button12Click();
  void RadioGroup1Click();
  void Edit5KeyPress(char32_t& key);
  void Edit5Change();
  void DBGrid4CellClick();
  void DBGrid4KeyPress(char32_t& key);
  void DataSource6DataChange();
  void Data_List_PartDataChange();
  void DBEdit6KeyPress(char32_t& key);
  void DBEdit4KeyPress(char32_t& key);
  void DBEdit2Change();
  void Button1Click();
  void Button2Click();
  void Image2Click();

  // The sum over all lots of the document lines of the code: received minus
  // sold, used in service and out on rent (without the opening quantity).
  double ProductBalance(const std::string& code);
  // The same sum over the lines of one lot.
  double LotBalance(const std::string& code, const std::string& lot);
  // Fills the default-lot list with the lots the current product was received in.
  void LoadLotList();
  // Shows the current row of the product query in the fields.
  void ShowProduct();

  EntryMode ProductEditState() const { return Mode(); }
  double AllLotsBalance() const { return allLotsBalance_; }
  double DefaultLotBalance() const { return defaultLotBalance_; }

 protected:
  std::string CannotSaveMessage() const override;
  std::string DeleteQuestion() const override;

 private:
  void CreateToolbar();
  void CreateLotPanel();
  void CreateDetailsPage();
  void CreatePriceRows(vcl::TWinControl* page);
  void CreateSearchPage();
  void CreateDataAccess();
  void ConnectEnterOrder();
  void ApplyEnglishCaptions();
  void ApplyModeCaption();
  void LoadBrands();
  void LoadLevelQuantities();

  std::string OrderColumn() const;
  std::string OrderClause() const;
  void OpenProducts(const std::string& orderClause);
  void OpenSearchList();
  void ShowPicture(const std::string& code);
  void ComputeBalances(const std::string& code, const std::string& lot);
  void ShowBalances();
  void ClearBalances();
  void SetFieldsLocked(bool locked);
  void BrowseToolbar();
  void EditingToolbar();
  bool SaveChecksPass();
  int WriteProduct(bool adding, const std::string& code);
  void OpenLabelSheet(const char* sheetClass);
  std::string CurrentCode() const;

  ProductRegisterUse use_ = ProductRegisterUse::Full;
  std::array<double, 5> levelQuantities_{};
  std::string usageCode_;    // how_no a save writes
  std::string mixGroup_;     // pro_mix a save writes
  std::string editedCode_;   // the key of the update
  double allLotsBalance_ = 0;
  double defaultLotBalance_ = 0;
};
