#pragma once
// Tcreditnote1: the credit-note window. A credit note (document kind 0)
// reduces earlier VAT sale documents: each of its lines credits one line of
// such a document, with the quantity credited stored negative, so that the
// goods come back into stock. Notes live in the sales tables invoice and
// invoice1 with inv_type "0" and take their numbers from the VAT sale series
// (head prefix2, digit "2"), which the tax invoices of the sales window share.
//
// A note is written in two steps: the header first (Add, customer, term,
// salesperson, then Post, which numbers it), then its lines one by one in
// the line-entry panel, each line written together with the header totals.
// The carry-on button copies the shown document into a new one of today and
// clears the shown one's lines (credit_and_carry_on.h).
//
// The window keeps its note (mode, header record, customer, working line and
// totals, the settings read at activation) in the window object. The shared
// state is touched where the system expects it: CreditNoteOpen and the
// credit-note print hand-off.
//
// The window stands on the trade document design (trade_document_window.h):
// its party box is the customer's, its discount field the customer's discount.
// Its totals are a panel of their own (credit_note_totals_panel.h): a stored
// document shows the figures its header holds, as its paper prints them.
//
// The handlers are grouped in files by what they serve:
//   creditnote1_form.cpp         the form description
//   creditnote1.cpp              activation, captions, toolbar, header modes, print, close
//   creditnote1_browse.cpp       the note list, showing a note, the search page
//   creditnote1_party.cpp        customer, term, due date and salesperson
//   creditnote1_header_save.cpp  header save with its number
//   creditnote1_lines.cpp        the line-entry panel and the invoice-line picker
//   creditnote1_line_save.cpp    posting, line save and delete, the note's totals
//   creditnote1_carry_on.cpp     the carry-on button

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
#include "trade/credit_note_numbering.h"
#include "trade/credit_note_totals_panel.h"
#include "trade/document_line_save.h"
#include "trade/trade_document_window.h"
#include "trade/trade_header.h"
#include "trade/trade_line.h"

class Tcreditnote1 : public TTradeDocumentWindow {
 public:
  explicit Tcreditnote1(vcl::TComponent* owner);

  // --- toolbar (with the search, cancel and exit buttons and the navigator) ---
  vcl::TSpeedButton* SpeedButton1;   // add
  vcl::TSpeedButton* SpeedButton11;  // credit and carry on
  vcl::TSpeedButton* SpeedButton8;   // post (save the header)
  vcl::TSpeedButton* SpeedButton9;   // print the note
  vcl::TShape* Shape2;               // header mode

  // --- header (the customer's) ---
  vcl::TPanel* Panel6;
  vcl::TLabel* Label24;  // discount caption
  vcl::TShape* Shape1;

  // --- totals ---
  trade::CreditNoteTotalsPanel totalsPanel;

  // --- line entry ---
  vcl::TPanel* Panel8;
  vcl::TShape* Shape3;  // line mode
  vcl::TLabel* Label20;
  vcl::TMaskEdit* MaskEdit2;  // number of the document to credit
  vcl::TButton* Button10;     // list its lines
  vcl::TButton* Button11;     // list the lines of every VAT document
  vcl::TRadioGroup* RadioGroup1;
  vcl::TLabel* Label14;
  vcl::TMaskEdit* MaskEdit1;  // product code
  vcl::TImage* Image2;
  vcl::TLabel* Label13;
  vcl::TDBGrid* DBGrid3;  // lines that may be credited
  vcl::TLabel* Label22;
  vcl::TEdit* Edit5;  // old value
  vcl::TLabel* Label18;
  vcl::TEdit* Edit8;  // quantity sold
  vcl::TLabel* Label23;
  vcl::TEdit* Edit15;  // quantity credited
  vcl::TLabel* Label30;
  vcl::TEdit* Edit7;  // unit
  vcl::TLabel* Label27;
  vcl::TEdit* Edit10;  // unit price
  vcl::TLabel* Label26;
  vcl::TEdit* Edit6;  // discount percent
  vcl::TButton* Button1;  // cancel
  vcl::TButton* Button2;  // post

  // --- note search page ---
  vcl::TLabel* Label9;
  vcl::TEdit* Edit19;

  // --- data ---
  ado::TADOConnection* Database1;
  ado::TADOQuery* q_master;  // the note list
  data::TDataSource* Data_Master;
  ado::TADOQuery* Table3;  // the shown header
  ado::TADOQuery* Table4;  // its lines
  data::TDataSource* DataSource4;
  ado::TADOQuery* TBCust;
  ado::TADOQuery* list_part;  // lines that may be credited
  data::TDataSource* Data_List_Part;
  ado::TADOQuery* list_cust;
  data::TDataSource* DataSource1;
  ado::TADOQuery* list_sale;
  ado::TADOQuery* query_temp;

  // --- window state ---
  EntryMode LineMode() const { return lineMode_; }
  // The number shown: the saved note's, or the placeholder of a new one.
  std::string DocumentNo() const { return DBEdit2->Text(); }

 private:
  // --- form description (creditnote1_form.cpp) ---
  void CreateToolbar();
  void CreateLinePanel();
  void CreateSearchPage();
  void CreateDataAccess();
  void ConnectEnterMoves();

  // --- life, toolbar, modes and printing (creditnote1.cpp) ---
  void FormCreate() override;
  void ActivateFirstTime() override;
  void WindowClosing() override;
  void ReadSettings();
  void ApplyLanguage();
  void SpeedButton1Click();
  void ShowBrowsingControls() override;
  void ShowLastStoredDocument() override;
  void SpeedButton9Click();
  void ConnectHeader();
  // The due date stays editable while a note is written.
  void UnlockHeaderFields() override;
  void InitToolbar();
  void SetToolbarState(ToolbarState state) override;
  void ShowLineButtons(bool shown);
  // The colour of a header or line mode: blue adding, green changing, yellow browsing.
  static vcl::TColor ModeColour(EntryMode mode);

  // --- note list, showing a note, search page (creditnote1_browse.cpp) ---
  void LoadDocumentNumbers();
  void Data_MasterDataChange() override;
  void ShowDocument(const std::string& number);
  void ShowHeader();
  void OpenLines(const std::string& number);
  void SpeedButton5Click();
  void Edit19KeyPress(char32_t& key);
  void DBGrid4CellClick();
  void RadioGroup3Click();
  void Button6Click();
  std::string SearchColumn() const;

  // --- customer, term, salesperson (creditnote1_party.cpp) ---
  void FindPartyByCode(const std::string& code) override;
  void UseSearchedParty() override;
  vcl::TWinControl* AfterTermControl() override { return ComboBox3; }
  void FindCustomer(const std::string& code, bool clearReference);
  // The register's details of the customer (card, birth date, address); all
  // empty for a customer the register no longer holds.
  void TakeCustomer(const data::TDataSet& row);
  void ShowCustomer();

  // --- header save (creditnote1_header_save.cpp) ---
  void SpeedButton8Click();
  bool HeaderChecksPass();
  // The first number is asked in Thai, and a six-character text that is no
  // number cannot give one.
  bool AsksFirstNumberInEnglish() const override { return false; }
  void FirstNumberRefused(const std::string& typed) override;
  void FillHeaderRecord();
  // Saves the new header with its number, reporting a failure.
  bool WriteNewHeader(const std::string& firstRunning);
  void AfterHeaderSaved(const std::string& number);

  // --- line entry (creditnote1_lines.cpp) ---
  void BitBtn1Click();
  void BitBtn3Click();
  // Opens the line entry for the line mode set.
  void OpenLineEntry();
  void Button10Click();
  void Button11Click();
  void OpenPicker(bool oneDocument, const std::string& number);
  void DBGrid3CellClick();
  void ShowPickedLine();
  void ShowProductPicture(const std::string& productNo);
  void RadioGroup1Click();
  void Button1Click();
  void CloseLineEntry();

  // --- posting, line save, delete, totals (creditnote1_line_save.cpp) ---
  void Button2Click();
  bool SaveDocumentLine();
  void BitBtn2Click();
  // The figures of the shown document as stored: what its header holds,
  // whatever rule it was saved under, until a line change writes them again
  // (WriteHeaderTotals); none for a note not saved yet.
  void ShowStoredTotals();
  void ShowTotals();
  // The totals of note `number` written into its header, inside the caller's
  // WriteWithHeader: a note another station has deleted takes none.
  void WriteHeaderTotals(const std::string& number);

  // --- credit and carry on (creditnote1_carry_on.cpp) ---
  void SpeedButton11Click();

  std::unique_ptr<trade::CreditNoteNumbering> numbering_;

  // Settings read at activation.
  std::string seriesHead_;  // prefix2 and "2"
  std::string view1_;
  VatMode vatMode_ = VatMode::Unset;
  std::string officeNo_;

  // The note.
  trade::CreditNoteParty party_;
  std::string customerAddress1_, customerAddress2_, customerAddress4_, customerZip_, customerTel_, customerFax_;
  CreditNoteFigures totals_;

  // The line being entered: the stored line it changes (add: a new line),
  // and whether a line to credit was picked in the list.
  EntryMode lineMode_ = EntryMode::Browsing;
  trade::TradeLine line_;
  double lineSold_ = 0;  // pro_sale of the line being changed
  bool linePicked_ = false;
};
