#pragma once
// Tinstock: the purchase window. It writes purchases with goods received
// (kinds 3 and 4, tables order0/order1) and purchase orders (kinds 5 and 6,
// tmpord/tmpord1); the main menu gives 3 or 5 and the office's VAT
// registration settles the VAT kind.
//
// A document is written in two steps: the header first (New, party, staff,
// term, then Save, which numbers it), then its lines one by one in the line
// panel, each line save rewriting the header totals. Saved lines are changed
// or deleted only with the edit permission. A document is deleted once it has
// no lines.
//
// Everything the window works with (its kind, mode, document, line, totals
// and settings) belongs to the window object. Its party is the pick
// target's PartyNo and PartyName (whoever chose it: the code box, the party
// list page or the supplier register), with the address, term and discount
// in their boxes; the staff is the name in ComboBox3. The shared state is
// touched where the system expects it: InstockOpen, DocumentKind, the edit
// permission and the print hand-off.
//
// The window stands on the trade document design (trade_document_window.h)
// as one of the kinds' windows (kind_document_window.h), which hold its first
// activation and header save: its party box is the supplier's, its discount
// field the document's. It is built from the parts it shares with the sales
// window: its kind and number series (kind_series.h), its tool bar states
// (document_toolbar.h), the line-entry panel's lot list, earlier prices and
// saved notice (line_entry_page.h), the line writes with the header totals
// (document_line_save.h) and the supervisor panel (supervisor_panel.h).
//
// The handlers are grouped in files by what they serve:
//   instock_form.cpp         the form description
//   instock.cpp              activation, toolbar, modes, document list and load, printing
//   instock_header_save.cpp  header save with its number, document delete
//   instock_lines.cpp        the line panel: product, balance, line save, delete, totals
//   instock_party.cpp        party by code, party list page, search page

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "platform/vcl/timer.h"
#include "trade/amounts_row.h"
#include "trade/document_queries.h"
#include "trade/document_toolbar.h"
#include "trade/kind_series.h"
#include "trade/document_line_save.h"
#include "trade/line_entry_page.h"
#include "trade/kind_document_window.h"
#include "trade/supervisor_panel.h"
#include "trade/trade_header.h"
#include "trade/trade_kind.h"
#include "trade/trade_line.h"
#include "trade/trade_numbering.h"

class Tinstock : public TKindDocumentWindow {
 public:
  explicit Tinstock(vcl::TComponent* owner);

  // --- toolbar: SpeedButton9 prints the goods-received note or the purchase order ---
  vcl::TImage* Image2;  // help video

  // --- header (the supplier's; Button10 the supplier register) ---
  vcl::TButton* Button26;  // staff register
  vcl::TLabel* Label24;    // document discount caption
  vcl::TShape* Shape1;
  trade::AmountsRow amounts;

  // --- line panel (Panel8) ---
  vcl::TDBGrid* DBGrid3;  // products
  vcl::TRadioGroup* RadioGroup1;
  vcl::TPanel* Panel9;     // the line-entry buttons, replaced by the old prices
  vcl::TButton* Button1;   // close panel
  vcl::TButton* Button2;   // confirm line
  vcl::TButton* Button11;  // refresh products
  vcl::TLabel* Label20;
  vcl::TMaskEdit* MaskEdit1;
  vcl::TLabel* Label21;
  vcl::TDBEdit* DBEdit17;  // lot
  vcl::TLabel* Label22;
  vcl::TDBEdit* DBEdit18;  // second lot text
  vcl::TLabel* Label23;
  vcl::TEdit* Edit8;  // expiry
  vcl::TLabel* Label12;
  vcl::TDBEdit* DBEdit19;  // warranty term
  vcl::TLabel* Label54;
  vcl::TEdit* Edit1;  // balance
  vcl::TLabel* Label15;
  vcl::TLabel* Label26;
  vcl::TEdit* Edit5;  // quantity
  vcl::TLabel* Label27;
  vcl::TEdit* Edit7;  // unit
  vcl::TLabel* Label28;
  vcl::TEdit* Edit10;  // unit price
  vcl::TLabel* Label30;
  vcl::TEdit* Edit6;  // discount percent
  vcl::TButton* Button12;  // old prices
  vcl::TButton* Button23;  // lot list
  vcl::TDBGrid* DBGrid6;
  vcl::TShape* Shape4;
  vcl::TLabel* Label25;
  vcl::TPanel* Panel19;  // saved notice
  vcl::TTimer* Timer1;
  // Old prices.
  vcl::TPanel* Panel18;
  vcl::TDBGrid* DBGrid5;
  vcl::TButton* Button14;
  vcl::TButton* Button13;

  // --- what the line panel does alike in the sales window, with its lot list and old prices ---
  std::optional<trade::LineEntryPage> linePage;

  // --- search page ---
  vcl::TLabel* Label13;
  vcl::TEdit* Edit15;
  vcl::TButton* Button25;
  vcl::TButton* Button24;

  // --- data ---
  data::TDataSource* Data_Master;
  ado::TADOQuery* Query1;  // the loaded header
  ado::TADOQuery* Table1;  // the document's lines
  data::TDataSource* DataSource4;
  ado::TADOQuery* list_part;  // products
  data::TDataSource* DataSource3;
  data::TDataSource* DataSource1;
  ado::TADOQuery* q_seek;  // search result
  data::TDataSource* DataSource5;

  // --- window state ---
  const std::string& DocumentNo() const { return documentNo_; }

 private:
  // --- form description ---
  void CreateToolbar();
  void CreateLinePanel();
  void CreateOldPricePanel();
  void CreateSearchPage();
  void CreateDataAccess();
  void ConnectEnterMoves();

  // --- what the document window asks of the purchase window ---
  void WindowClosing() override;
  void Data_MasterDataChange() override;
  void LockHeaderFields() override;
  void UnlockHeaderFields() override;
  void SetToolbarState(ToolbarState state) override;
  void ShowBrowsingControls() override;
  void ShowLastStoredDocument() override;
  void FindPartyByCode(const std::string& code) override;  // instock_party.cpp
  void UseSearchedParty() override;

  // --- life and document flow (instock.cpp) ---
  void ReadSettings() override;
  void ApplyKindCaptions() override;
  void ApplyLanguage() override;
  void ShowTermChoices() override;
  void LoadDocuments() override;
  void SpeedButton1Click();
  void SpeedButton3Click();
  void SpeedButton5Click();
  void SpeedButton9Click();
  void Image2Click();
  // The tool bar as the window opens: the purchase orders' print buttons on.
  void ShowOpenedToolbar() override;
  void ConnectHeader();
  void ShowHeaderFields();
  void LoadDocumentNumbers();
  void LoadDocument(const std::string& number);
  void OpenLines(const std::string& number);
  void ShowTotals();

  // --- header save and delete (instock_header_save.cpp) ---
  void SaveDocumentHeader();
  bool HeaderChecksPass();
  // The header record from the fields, the party and the totals; `adding` a new document.
  void FillHeaderRecord(bool adding);
  void AfterHeaderSaved();

  // --- lines (instock_lines.cpp) ---
  void BitBtn1Click();
  void BitBtn3Click();
  void BitBtn2Click();
  void Button1Click();
  void Button2Click();
  void Button11Click();
  void RadioGroup1Click();
  void DBGrid3CellClick();
  void DBGrid3KeyPress(char32_t& key);
  void MaskEdit1Enter();
  void MaskEdit1KeyPress(char32_t& key);
  void Edit5KeyPress(char32_t& key);
  void Button12Click();
  void Button14Click();
  void Button13Click();
  void Button23Click();
  void DBGrid6CellClick();
  void DBGrid6KeyPress(char32_t& key);
  void Timer1Timer();
  void DataSource4DataChange();
  void StartNewLine();
  // Opens the line entry for the line mode set.
  void OpenLineEntry();
  void OpenProductList();
  void ApplyProductToLine();
  void ApplyPickedLot();
  double LastPurchasePrice(const std::string& productNo, const std::string& lot);
  double ProductBalance(const std::string& productNo, const std::string& lot);
  bool SaveDocumentLine(const std::string& lotForDefault);
  void ReloadLines();
  void ComputeDocumentTotals();
  void ShowStockTag(bool movesStock);

  // --- party and search (instock_party.cpp) ---
  void Button10Click();
  void Button26Click();
  void Edit15KeyPress(char32_t& key);
  void DBGrid4CellClick();
  void DBGrid4KeyPress(char32_t& key);
  void Button25Click();
  void Button24Click();
  void Button6Click();
  // The supplier of the row becomes the document's party, shown with its
  // address; an empty row leaves the document without a party.
  void TakeParty(const data::TDataSet& row);
  // Shows the row's credit term and, when the kind allows it, its discount.
  void ShowPartyTerms(const data::TDataSet& row, bool withDiscount);
  void RunSearch(bool all);
  // What the document list and the search page show of a purchase.
  static constexpr const char* kListColumns = "inv_no, inv_date, cust_name";
  // The documents of the kind's series, in the database's dialect.
  trade::DocumentSeries Series() const;

  // Settings read at activation.
  std::string haveVat_;
  VatMode vatMode_ = VatMode::Unset;
  std::string officeName_;
  std::string defaultLot_;

  // The document.
  std::string documentNo_;
  std::string documentTime_;
  std::string documentOffice_;
  TradeDocumentTotals totals_;

  // The line writes.
  std::optional<trade::DocumentLineSave> lineSave_;

  // The working line.
  EntryMode lineMode_ = EntryMode::Browsing;
  trade::TradeLine line_;
  std::string openedProductNo_;
  double lineOldQty_ = 0;
  double lineBalance_ = 0;
  std::string productLotDefault_;
  double productTaxRate_ = 0;
  bool movesStock_ = false;
};
