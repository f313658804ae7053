#pragma once
// TTradeDocumentWindow: the design the trade document windows share - the
// sales window (Tmobile), the purchase window (Tinstock), the credit-note
// window (Tcreditnote1) and the order import (Tmove_order). Each is one
// configuration of the same window: a tool bar over three pages whose tabs
// are hidden, the document page with the party box, the document's number,
// date, credit term, due date, staff and reference, and its line grid; the
// document search page; and the party search page.
//
// Written here once: the form description of those parts, the window's first
// activation (its work done once) and its close, the document's
// state (common/document_state.h) and the header fields' modes, a new
// header's start, the party taken from a row of a party table, the party
// search page and its hand-back, the staff and term boxes with the due date,
// the checks every header passes, the header fields taken into the header
// record, the first running number of a series and the header's save under
// its number, and the small steps every window takes (its picture, a
// temporary number, the pick lists, the exit button, messages in the
// window's language). What a window has alone - its kinds, series, extra
// columns, panels and messages, and how it finds a party, loads and saves a
// document - stays with the window, in handlers named after their controls' events.
//
// The event handlers written here serve every window: Enter in
// the party code (Edit2KeyPress), the party search page (RadioGroup2Click,
// Edit26KeyPress, DBGrid1CellClick, Button7Click, Button3Click), the term
// and the date (ComboBox1Enter, ComboBox1Click, ComboBox1KeyPress,
// DBEdit1Exit) and UpdateDueDate.
//
// The handlers are grouped in files by what they serve:
//   trade_document_window_form.cpp  the form description of the shared parts
//   trade_document_window.cpp       header fields, party, staff, term, numbering

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/document_state.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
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
#include "trade/mobile_fields.h"
#include "trade/party_queries.h"
#include "trade/trade_header.h"
#include "trade/trade_numbering.h"

class TTradeDocumentWindow : public vcl::TForm {
 public:
  ~TTradeDocumentWindow() override;

  // --- tool bar: the buttons every trade document window has ---
  vcl::TPanel* Panel2;
  vcl::TSpeedButton* SpeedButton5;  // search page
  vcl::TSpeedButton* SpeedButton6;  // cancel
  vcl::TSpeedButton* SpeedButton2;  // exit
  vcl::TDBNavigator* DBNavigator1;

  // --- pages ---
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet1;
  vcl::TTabSheet* Inv_Seek;
  vcl::TTabSheet* fine_cust_mobile;

  // --- party box ---
  vcl::TLabel* Label17;
  vcl::TEdit* Edit2;  // party code
  vcl::TLabel* Label2;
  vcl::TEdit* Edit3;  // name
  vcl::TLabel* Label31;
  vcl::TEdit* Edit4;  // address lines 1 and 2
  vcl::TEdit* Edit9;
  vcl::TLabel* Label32;
  vcl::TEdit* Edit11;  // province (address line 4)
  vcl::TLabel* Label33;
  vcl::TEdit* Edit12;  // zip
  vcl::TLabel* Label34;
  vcl::TEdit* Edit13;  // telephone
  vcl::TLabel* Label35;
  vcl::TEdit* Edit14;  // fax

  // --- document fields ---
  vcl::TLabel* Label3;
  vcl::TDBEdit* DBEdit2;  // number
  vcl::TLabel* Label5;
  vcl::TDBEdit* DBEdit1;  // date
  vcl::TLabel* Label7;
  vcl::TComboBox* ComboBox1;  // credit term
  vcl::TLabel* Label4;
  vcl::TDBEdit* DBEdit4;  // due date
  vcl::TLabel* Label6;
  vcl::TComboBox* ComboBox3;  // staff name
  vcl::TLabel* Label8;
  vcl::TDBEdit* DBEdit3;  // reference
  vcl::TDBEdit* DBEdit6;  // discount
  vcl::TLabel* Label29;   // office
  vcl::TImage* Image1;
  vcl::TDBGrid* DBGrid2;  // lines
  vcl::TBitBtn* BitBtn1;  // add line
  vcl::TBitBtn* BitBtn3;  // change line
  vcl::TBitBtn* BitBtn2;  // delete line

  // --- document search page ---
  vcl::TRadioGroup* RadioGroup3;
  vcl::TDBGrid* DBGrid4;
  vcl::TButton* Button6;  // back to the document

  // --- party search page ---
  vcl::TRadioGroup* RadioGroup2;
  vcl::TLabel* Label43;
  vcl::TEdit* Edit26;
  vcl::TDBGrid* DBGrid1;
  vcl::TButton* Button7;  // use the party
  vcl::TButton* Button3;  // back without one

  // --- window state ---
  EntryMode DocumentMode() const { return state_.Mode(); }
  ToolbarState DocumentToolbar() const { return state_.Toolbar(); }

 protected:
  explicit TTradeDocumentWindow(vcl::TComponent* owner);

  // ---- form description (trade_document_window_form.cpp) ----

  // The captions that name a window's party and document fields.
  struct HeaderWords {
    std::string partyCode;
    std::string partyName;
    std::string number = "ใบสำคัญเลขที่";
    std::string term = "การชำระเงิน";
    std::string dueDate = "วันครบชำระ";
    std::string staff = "พนักงานขาย";
    std::string reference = "อ้างถึง";
    int referenceLength = 20;
  };
  // The window of 1010 x 690 at the desktop's corner, with its caption, the
  // tool bar panel and the three pages, and its creation, activation and close.
  void CreateFrame(const std::string& caption);
  // A tool bar button after the one placed before it.
  vcl::TSpeedButton* AddToolButton(const char* name, const std::string& caption, int width,
                                   std::function<void()> onClick);
  vcl::TButton* AddToolBarButton(const char* name, const std::string& caption, int width,
                                 std::function<void()> onClick);
  vcl::TDBNavigator* AddNavigator(int width, vcl::TNavigateButtons buttons);
  // "เ&ลิก" (SpeedButton2), which closes the window.
  void AddExitButton(int width);
  // The party box and the document fields on `parent`, their Enter moves and
  // the handlers written here; the line grid and its buttons on the page.
  void CreateHeader(vcl::TWinControl* parent, const HeaderWords& words);
  // A caption of the discount field, for the windows that show one.
  vcl::TLabel* CreateDiscountCaption(vcl::TWinControl* parent, const char* name, const std::string& caption);
  // The party search page, its list titled `codeTitle` and `nameTitle`.
  void CreatePartySearchPage(const std::string& codeTitle, const std::string& nameTitle);
  // The document search page: the choices of what to search by, a caption
  // and a field named by the window, the found documents' columns, and the
  // button back. Gives the field.
  struct GridColumn {
    const char* field;
    std::string title;
    int width;
  };
  vcl::TEdit* CreateSearchPage(const std::vector<std::string>& choices, const char* captionName,
                               const std::string& caption, const char* fieldName,
                               const std::vector<GridColumn>& columns, const std::string& backCaption);
  vcl::TLabel* SearchCaption() const { return searchCaption_; }
  // The English captions of the shared parts, the party called `party`
  // ("Customer", "Supplier") and for short `partyShort` ("Cust").
  void ApplyEnglishCaptions(const std::string& party, const std::string& partyShort);
  // The titles of a grid's columns, from the first.
  static void SetColumnTitles(vcl::TDBGrid& grid, const std::vector<std::string>& titles);

  // ---- data ----

  // The window's connection to the business database (its queries:
  // NewWindowQuery), closed when the window closes.
  ado::TADOConnection* OwnBusinessConnection();
  // A data source of the window over `dataSet`, shown in `grid` when one is given.
  data::TDataSource* OwnSource(data::TDataSet* dataSet, vcl::TDBGrid* grid = nullptr);
  // The document list behind the navigator, and its data source: a change
  // of its row shows that document.
  data::TDataSource* ConnectDocumentList(data::TDataSet* list);
  virtual void Data_MasterDataChange() = 0;
  // The document's lines in the line grid with its columns, and their data
  // source; `rowChanged` runs when another line becomes the current one.
  data::TDataSource* ConnectLines(data::TDataSet* lines, const std::vector<GridColumn>& columns,
                                  std::function<void()> rowChanged = nullptr);
  // The party list of the party search page, and its data source.
  data::TDataSource* ConnectPartyList(data::TDataSet* list);

  // ---- life (trade_document_window.cpp) ----

  // The window's own creation, wired by CreateFrame.
  virtual void FormCreate() = 0;
  // The first activation of a window does the window's activation work
  // (ActivateFirstTime); later activations - switching between the child
  // windows - do nothing.
  void FormActivate();
  virtual void ActivateFirstTime() = 0;
  // The close: what the window lets go of itself (WindowClosing: its open
  // flag, connections of its own), then its business connection closes with
  // every query on it, and the window is freed.
  void FormClose(vcl::TCloseAction& action);
  virtual void WindowClosing() = 0;

  // The close box does what "เลิก" (SpeedButton2) does. While a document is
  // being written "เลิก" is disabled: the close box then asks whether to drop
  // the document through "ไม่บันทึก" (SpeedButton6), and where neither can be
  // pressed (a line or a search page open) it names the buttons that finish
  // what is open: the window's `finishing` ones and the search pages' own.
  // Called once the window's pages and panels are built.
  void NameCloseButtons(std::vector<vcl::TControl*> finishing = {});
  // Placed at the desktop's corner with its pages hidden until activated.
  void PlaceForActivation();
  // The header picture "business.jpg" of the data folder; the window works on without it.
  void LoadHeaderPicture();
  // "TEMP" and a random number below 999999: the number a new document shows until saved.
  static std::string NewTemporaryNumber();
  // The Thai or the English text, by the language setting.
  std::string Message(const char* thai, const char* english) const;
  // Whether the window follows an English language setting; the order import speaks Thai only.
  virtual bool SpeaksEnglish() const;
  // Shows a register as a modal pick list, by its class name.
  static void ShowPickList(const char* className);
  static void EnableAll(std::initializer_list<vcl::TControl*> controls, bool enabled);

  // ---- header fields ----

  virtual void LockHeaderFields();
  // The party code, date, reference and discount become editable; the number and due date stay read-only.
  virtual void UnlockHeaderFields();
  void ClearHeaderFields();
  // The shown document is changed: its header fields and lines become editable.
  void EditShownDocument();
  // "ไม่บันทึก" (SpeedButton6): the document being written is dropped; the
  // window browses again on its document page and shows the last document
  // the database holds.
  void SpeedButton6Click();
  // What browsing shows of the window's own buttons and panels.
  virtual void ShowBrowsingControls() {}
  // The document list read again and its last document shown, in the order
  // the window's list and its data source need.
  virtual void ShowLastStoredDocument() = 0;
  // A new document is written: the header fields are cleared and editable,
  // the staff box left empty, the tool bar is writing, and the header starts
  // from nothing but a temporary number and today's date, both shown.
  void StartNewHeader();
  // Enables the window's tool bar buttons for `state`; the document state calls it.
  virtual void SetToolbarState(ToolbarState state) = 0;
  // The party's code, name, address, zip, telephone and fax from a row of a party table.
  void ShowPartyRow(const data::TDataSet& row);
  void ShowDocumentPage();
  // The search page with its field cleared and focused.
  void OpenSearchPage(vcl::TEdit* field);
  // Enter in the line grid moves to the next of its first six columns, from
  // the sixth back to the first; a column past them stays.
  void DBGrid2KeyPress(char32_t& key);

  // ---- staff, term and due date ----

  // Opens the lists of the header: the parties of `partyTable` (Customer,
  // Supply) by name for the party search page, and the staff (by name with
  // `staffByName`) for the staff box.
  template <class Query>
  void OpenHeaderLists(Query& parties, const std::string& partyTable, Query& staff, bool staffByName) {
    trade::OpenPartyList(parties, partyTable);
    partyList_ = &parties;
    trade::OpenStaffList(staff, staffByName);
    FillStaffBox(staff);
  }
  // Fills the staff box from the staff list (sale_no, sale_name).
  void FillStaffBox(data::TDataSet& staffList);
  // The sixteen credit terms, in Thai or in English.
  void FillTermBox(bool english);
  // The staff code of a name in the staff list; nothing for an unknown name.
  std::optional<std::string> StaffCodeByName(const std::string& name);
  // The due date from the document's date and the term shown; a date that is
  // not a date yet leaves the due date as it is.
  void UpdateDueDate();
  void DBEdit1Exit();
  // While browsing the term is passed over.
  void ComboBox1Enter();
  // A term confirmed while a document is written takes the staff shown and
  // gives the due date.
  void ComboBox1Click();
  void ComboBox1KeyPress(char32_t& key);
  // What else a confirmed term or staff brings the window.
  virtual void StaffConfirmed() {}
  // Where the focus goes once a term is confirmed.
  virtual vcl::TWinControl* AfterTermControl() { return DBEdit4; }

  // ---- the party ----

  // Enter in the code box while a document is written: an empty box opens
  // the party search page, a code is looked up.
  void Edit2KeyPress(char32_t& key);
  virtual void FindPartyByCode(const std::string& code) = 0;
  void RadioGroup2Click();
  void Edit26KeyPress(char32_t& key);
  void DBGrid1CellClick();
  // Back to the document with the party found on the search page.
  void Button7Click();
  virtual void UseSearchedParty() = 0;
  void Button3Click();
  bool SearchesPartyByCode() const { return RadioGroup2->ItemIndex() == 0; }

  // ---- header save ----

  // The date, credit term and staff every header must have: the first one
  // missing is named and the save refused. The English texts a window gives
  // for each, the Thai ones are the same in every window.
  struct RequiredFieldTexts {
    const char* date;
    const char* term;
    const char* staff;
  };
  bool HeaderFieldsPresent(const RequiredFieldTexts& english);
  // What a header of the kinds' windows must hold besides: a listed credit
  // term, the party `partyNo` (its absence named by `noParty`), and a staff
  // name of the staff list, which the window checks after the others
  // (`staffLast`: only when they passed) or always. Every failure is named.
  struct PartyAndStaffTexts {
    const char* noPartyThai;
    const char* noPartyEnglish;
    const char* staffEnglish;
    bool staffLast;
  };
  bool TermPartyAndStaffPass(const std::string& partyNo, const PartyAndStaffTexts& texts);
  // Whether the document discount field holds a number; says so when not.
  bool DiscountFieldPasses(const char* english);
  // The header fields into the header record: the staff's name and code,
  // the reference, the credit term with the payment status it gives, the
  // date with its due date; a saved header is not billed yet.
  void TakeHeaderFields();

  // The first running number of a new document of `seriesHead`, "" when the
  // series has one; nothing (after saying the document cannot be saved) when
  // it cannot be had.
  std::optional<std::string> FirstRunningOf(trade::TradeNumbering& numbering, const std::string& seriesHead);
  // Saves the new header under the next number of `seriesHead` and shows the
  // number; says why not and gives false when it could not.
  bool SaveNewHeader(trade::TradeNumbering& numbering, const std::string& seriesHead, const std::string& firstRunning);
  // Rewrites the stored header `number`; says why and gives false when it
  // is gone or the database refused.
  bool SaveChangedHeader(trade::TradeNumbering& numbering, const std::string& number);

  // ---- numbering ----

  // The first running number of a series without a number yet: "" when the
  // series has one; nothing when the user's text is refused or the series
  // cannot be read. `seriesStarted` reads the series.
  std::optional<std::string> AskFirstNumber(const std::function<bool()>& seriesStarted);
  // Whether the first-number question follows an English language setting.
  virtual bool AsksFirstNumberInEnglish() const { return SpeaksEnglish(); }
  // What else a window says of a refused first number.
  virtual void FirstNumberRefused(const std::string& /*typed*/) {}

  // The document's state.
  DocumentState state_;
  trade::TradeHeader header_;
  std::string tempNo_;
  // The party list of the search page and the staff list, the window's queries.
  data::TDataSet* partyList_ = nullptr;
  data::TDataSet* staffList_ = nullptr;

 private:
  bool firstActivation_ = true;
  ado::TADOConnection* businessConnection_ = nullptr;
  int nextToolLeft_ = 4;
  vcl::TLabel* searchCaption_ = nullptr;
};
