#pragma once
// Tmobile: the sales window. It writes sales by delivery note (kind 1) or
// tax invoice (kind 2), tables invoice/invoice1, and sales quotations (kinds
// 7 and 8), quotation/quotation1; the main menu gives 1 or 7 and the office's
// VAT registration settles the VAT kind at the first activation.
//
// A document is written in two steps: the header first (Add, customer,
// term, salesperson, then Post, which numbers it), then its lines one by one
// in the line-entry panel, each line save rewriting the header totals.
// Saved lines are changed or deleted only with the right to edit sales
// lines, which a supervisor can grant on the unlock panel. A document is
// deleted once it has no lines.
//
// The window keeps its document (kind, mode, header record, working line,
// totals and the settings read at activation) in the window object. Its
// customer is the pick target's PartyNo and PartyName (whoever chose it: the
// code box, the customer search page or the customer register), with the
// address and term in their boxes; the salesperson is the name in ComboBox3.
// The shared state is touched where the system expects it: MobileOpen,
// DocumentKind, SaleEditAllowed and the print hand-off.
//
// The window stands on the trade document design (trade_document_window.h)
// as one of the kinds' windows (kind_document_window.h), which hold its first
// activation and header save: its party box is the customer's, its staff box
// the salesperson's. It is built from the parts it shares with the purchase
// window: its kind and number series (kind_series.h), its tool bar states
// (document_toolbar.h), the line-entry panel's lot list, earlier prices and
// saved notice (line_entry_page.h), the line writes with the header totals
// (document_line_save.h) and the supervisor panel (supervisor_panel.h).
//
// The handlers are grouped in files by what they serve:
//   mobile_form.cpp         the form description
//   mobile.cpp              activation, captions, toolbar, header modes, close
//   mobile_search.cpp       the document list, showing a document, the search page
//   mobile_header_save.cpp  header save with its number, document delete
//   mobile_lines.cpp        the line-entry panel: product search, prices, mix groups
//   mobile_line_save.cpp    the OK command, line save and delete, totals, balance, lots
//   mobile_party.cpp        customer, term, salesperson, supervisor unlock
//   mobile_print.cpp        the print buttons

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
#include "trade/document_line_save.h"
#include "trade/document_queries.h"
#include "trade/document_toolbar.h"
#include "trade/kind_series.h"
#include "trade/item_without_product_target.h"
#include "trade/line_entry_page.h"
#include "trade/quantity_price.h"
#include "trade/kind_document_window.h"
#include "trade/supervisor_panel.h"
#include "trade/trade_header.h"
#include "trade/trade_kind.h"
#include "trade/trade_line.h"
#include "trade/trade_numbering.h"
#include "common/trade_document_totals.h"

class Tmobile : public TKindDocumentWindow, public trade::ItemWithoutProductTarget {
 public:
  explicit Tmobile(vcl::TComponent* owner);

  // --- toolbar: SpeedButton9 prints the delivery note, tax invoice or
  // quotation, SpeedButton10 the receipt, SpeedButton7 the document set ---
  // The paged buttons; the window browses with the navigator and keeps them hidden.
  vcl::TButton* Button18;
  vcl::TButton* Button19;
  vcl::TButton* Button20;
  vcl::TButton* Button21;

  // --- pages ---
  vcl::TTabSheet* help_inv;

  // --- header (the customer's; Button10 the customer register) ---
  vcl::TButton* Button27;  // staff register

  // --- totals ---
  vcl::TPanel* Panel12;
  vcl::TLabel* Label53;
  vcl::TLabel* Label55;  // total
  vcl::TButton* Button26;  // document discount
  vcl::TLabel* Label19;  // discount
  vcl::TLabel* Label44;
  vcl::TLabel* Label60;
  vcl::TLabel* Label16;  // VAT
  vcl::TLabel* Label62;
  vcl::TLabel* Label11;
  vcl::TLabel* Label50;  // grand total, large
  // Cash discount.
  vcl::TPanel* Panel20;
  vcl::TLabel* Label48;
  vcl::TEdit* Edit8;
  vcl::TLabel* Label24;

  // --- what the line entry does alike in the purchase window, with its lot list and earlier prices ---
  std::optional<trade::LineEntryPage> linePage;

  // --- line entry (Panel8) ---
  vcl::TRadioGroup* RadioGroup1;
  vcl::TLabel* Label14;
  vcl::TMaskEdit* MaskEdit1;
  vcl::TDBGrid* DBGrid3;  // products
  vcl::TLabel* Label1;
  vcl::TDBEdit* DBEdit17;  // lot
  vcl::TLabel* Label18;
  vcl::TDBEdit* DBEdit18;  // second serial text
  vcl::TLabel* Label12;
  vcl::TDBEdit* DBEdit19;  // purchase cost (warranty term at the add command)
  vcl::TLabel* Label54;
  vcl::TEdit* Edit1;  // balance
  vcl::TLabel* Label22;
  vcl::TEdit* Edit5;  // quantity
  vcl::TLabel* Label30;
  vcl::TEdit* Edit7;  // unit
  vcl::TLabel* Label27;
  vcl::TEdit* Edit10;  // unit price
  vcl::TLabel* Label23;
  vcl::TEdit* Edit6;  // discount percent
  vcl::TShape* Shape4;
  vcl::TLabel* Label25;
  vcl::TImage* Image2;
  vcl::TLabel* Label58;
  vcl::TPanel* Panel9;
  vcl::TButton* Button2;   // OK
  vcl::TButton* Button1;   // end / cancel
  vcl::TButton* Button11;  // refresh products
  vcl::TButton* Button12;  // earlier prices
  vcl::TButton* Button23;  // lot list
  vcl::TDBGrid* DBGrid6;
  vcl::TPanel* Panel18;
  vcl::TDBGrid* DBGrid5;
  vcl::TButton* Button13;
  vcl::TButton* Button14;
  vcl::TPanel* Panel19;  // saved notice
  vcl::TTimer* Timer1;

  // --- search page ---
  vcl::TLabel* Label13;
  vcl::TEdit* Edit15;
  vcl::TButton* Button24;
  vcl::TButton* Button25;
  vcl::TImage* Image3;  // help video

  // --- help page ---
  vcl::TButton* Button4;

  // --- data ---
  data::TDataSource* Data_Master;
  ado::TADOQuery* Table3;  // the shown header
  ado::TADOQuery* Table4;  // its lines
  data::TDataSource* DataSource4;
  ado::TADOQuery* TBCust;
  ado::TADOQuery* TBPart;
  ado::TADOQuery* list_part;
  data::TDataSource* DataSource3;
  data::TDataSource* DataSource1;
  ado::TADOQuery* Query_Search;
  data::TDataSource* DataSource7;

  // --- what the dialog for an item not in stock hands back ---
  void SetLineProduct(const std::string& code, const std::string& name) override;

  // --- window state ---
  EntryMode LineMode() const { return lineMode_; }
  // The number shown: the saved document's, or the placeholder of a new one.
  std::string DocumentNo() const { return DBEdit2->Text(); }
  const TradeDocumentTotals& Totals() const { return totals_; }

 private:
  // --- form description (mobile_form.cpp) ---
  void CreateToolbar();
  void ConnectHeader();
  void CreateTotals();
  void CreateLinePanel();
  void CreateSearchPage();
  void CreateHelpPage();
  void CreateDataAccess();
  void ConnectEnterMoves();

  // --- what the document window asks of the sales window ---
  void Data_MasterDataChange() override;  // mobile_search.cpp
  void SetToolbarState(ToolbarState state) override;
  void ShowBrowsingControls() override;
  void ShowLastStoredDocument() override;
  void FindPartyByCode(const std::string& code) override;  // mobile_party.cpp
  void UseSearchedParty() override;
  void StaffConfirmed() override;

  // --- life, toolbar and modes (mobile.cpp) ---
  void ReadSettings() override;
  void ApplyKindCaptions() override;
  void ApplyLanguage() override;
  void ShowTermChoices() override;
  void LoadDocuments() override;
  void FocusAfterActivation() override;
  void SpeedButton1Click();
  void Button26Click();
  void Button1Click();
  void Timer1Timer();
  void ComboBox3Enter();
  // The tool bar as the window opens: the print buttons of the kind on.
  void ShowOpenedToolbar() override;
  void ShowLineButtons(bool shown);

  // --- document list and search (mobile_search.cpp) ---
  void LoadDocumentNumbers();
  void ShowDocument(const std::string& number);
  void ShowHeader();
  void OpenLines(const std::string& number);
  void ReloadLines();
  void SpeedButton5Click();
  void RadioGroup3Click();
  void Button24Click();
  void Button25Click();
  void Button6Click();
  void DBGrid4CellClick();
  void DBGrid4KeyPress(char32_t& key);
  void Image3Click();
  void RunSearch(bool found);
  // The documents of the kind's series, in the database's dialect.
  trade::DocumentSeries Series() const;

  // --- header save and delete (mobile_header_save.cpp) ---
  void Button88Click();
  bool HeaderChecksPass();
  void FillHeaderRecord();
  void AfterHeaderSaved();
  void SpeedButton3Click();

  // --- line entry (mobile_lines.cpp) ---
  void BitBtn1Click();
  void BitBtn3Click();
  void BeginLineEntry();
  // Opens the line entry for the line mode set.
  void OpenLineEntry();
  void OpenProductList();
  void RadioGroup1Click();
  void MaskEdit1Change();
  // Puts a text into the search field without moving the product list.
  void SetSearchText(const std::string& text);
  void MaskEdit1Enter();
  void MaskEdit1KeyPress(char32_t& key);
  void DBGrid3KeyPress(char32_t& key);
  void ShowProductOnLine();
  void StartItemWithoutCode();
  void Edit5KeyPress(char32_t& key);
  void Edit5Exit();
  void ApplyQuantityPrice();
  std::optional<std::string> QuantityScalePrice(const std::string& quantityText);
  double LotUnitCost(const std::string& productNo, const std::string& lot);
  void Button12Click();
  void Button14Click();
  void Button13Click();
  void ShowStockTag(const std::string& cutStock);
  void RepriceMixGroup(const std::string& number, const std::string& mixGroup);
  double MixGroupQtyInDocument(const std::string& number, const std::string& mixGroup);
  double ProductQtyInDocument(const std::string& number, const std::string& productNo);
  std::optional<double> MixUnitPrice(const std::string& productNo, double groupQty,
                                     const std::array<double, 3>& thresholds);
  std::optional<double> OwnUnitPrice(const std::string& number, const std::string& productNo);

  // --- line save, totals, balance and lots (mobile_line_save.cpp) ---
  void Button2Click();
  bool StockCheckPasses();
  bool SaveDocumentLine();
  void CloseLineEntry();
  void BitBtn2Click();
  void Edit8KeyPress(char32_t& key);
  // The totals of the shown document's lines, computed anew.
  void ComputeDocumentTotals();
  // The totals the shown document's header stores: what it charged when it
  // was saved, until it is saved again.
  void ShowStoredTotals();
  void ShowTotals();
  double ProductBalance(const std::string& productNo, const std::string& lot);
  void Button23Click();
  void ChooseLot();
  void DBGrid6CellClick();
  void DBGrid6KeyPress(char32_t& key);
  void ApplyLotToLine();
  void DataSource4DataChange();

  // --- customer, term, salesperson, unlock (mobile_party.cpp) ---
  void TakeCustomer(const data::TDataSet& row);
  void ApplyCustomerTerms();
  void Button10Click();
  void Button27Click();

  // --- printing (mobile_print.cpp) ---
  void SpeedButton10Click();
  void SpeedButton9Click();
  void SpeedButton7Click();

  // Settings read at activation.
  std::string line5_;
  std::string view1_;
  std::string haveVat_;
  VatMode vatMode_ = VatMode::Unset;
  std::string autoMix_;
  trade::QuantityLevelValues scale_{};
  std::string defaultLot_;

  // The document's totals.
  TradeDocumentTotals totals_;
  double cashDiscount_ = 0;

  // The line writes.
  std::optional<trade::DocumentLineSave> lineSave_;

  // The line being entered.
  EntryMode lineMode_ = EntryMode::Browsing;
  trade::TradeLine line_;
  std::string lineWarrantyTerm_;
  double productTaxRate_ = 0;
  std::string stockTag_ = "0";
  double balance_ = 0;
  double oldQty_ = 0;
  std::string editProNo_;
  std::int64_t lineBookmark_ = 0;  // the grid's line when the entry opened
};
