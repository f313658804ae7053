#pragma once
// PartyRegisterForm: the design the customer, supplier and sales staff
// registers share, on top of the register design (ref_register_form.h).
//
// One record page of entry boxes over the row query Table1 (the whole table
// in code order), a tool bar (add, edit, delete, refresh, cancel, quit,
// envelope, save), a navigator, and a search panel that lists code and name
// in either order and finds the first row beginning with the typed text
// (letter case counting). The member builds its boxes and says, in a
// PartyTable, which table it keeps and how its texts differ; it shows, clears
// and writes its own boxes.
//
// Rules the three share:
//  - Leaving the code box while adding tests the code: a code that exists is
//    reported and disables Save until the code changes.
//  - Save refuses an empty code and, in edit, a new code for a party that
//    documents carry (they would lose their party); the member adds its own
//    checks. Every value is a bound parameter. A failed statement is
//    reported, keeps the editing state and the typed values. After a save the
//    register shows the saved party.
//  - Cancel says so, ends a pick in progress where the member says it does,
//    and shows the last row.
//  - Delete asks first; the register then shows its last row.
//  - The quit button reads "use this record" while the register is a pick
//    list; closing hands the current row back (party_hand_back.h).
//  - The envelope button previews the shown party's envelope; it works while
//    browsing, once the rows are open.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/image.h"
#include "platform/vcl/lists.h"
#include "registers/code_in_documents.h"
#include "registers/party_envelope.h"
#include "registers/ref_register_form.h"

namespace registers {

// What tells one party register from another.
struct PartyTable {
  const char* table;
  const char* codeColumn;
  const char* nameColumn;
  const char* helpVideo;
  std::span<const CodeColumn> documentColumns;
  const char* emptyCodeMessageEnglish;
  const char* duplicateMessageEnglish;
  const char* cannotSaveMessageEnglish;
  const char* pickQuitCaption;
  // The save and the delete run in a transaction, and a failed delete is
  // reported by the register itself.
  bool transactional;
  // Refresh keeps the shown row rather than going to the first.
  bool refreshKeepsRow;
  // The table the envelope reads the party from.
  TPartyTable envelopeParty;
  // The tool bar has the member card button, after refresh.
  bool memberCard;
};

inline constexpr const char* kEmptyPartyCodeMessage = "ไม่มีข้อมูลรหัสลูกค้า ... ";
inline constexpr const char* kCancelledMessage = "ข้อมูล ถูกยกเลิก... ";
inline constexpr const char* kCancelledMessageEnglish = "Cancle Data... ";
inline constexpr const char* kPartyCodeInDocumentsMessage = "รหัสนี้มีในเอกสารแล้ว ไม่สามารถเปลี่ยนรหัสได้ ...";
inline constexpr const char* kPartyCodeInDocumentsMessageEnglish =
    "Documents use this code, it cannot be changed ...";
inline constexpr const char* kCannotProcessMessage = "ไม่สามารถดำเนินการได้...";

class PartyRegisterForm : public RefRegisterForm {
 public:
  // The tool bar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton1;   // add
  vcl::TSpeedButton* SpeedButton3;   // edit
  vcl::TSpeedButton* SpeedButton4;   // delete
  vcl::TSpeedButton* SpeedButton11;  // refresh
  vcl::TSpeedButton* SpeedButton7 = nullptr;  // member card, where the register prints them
  vcl::TSpeedButton* SpeedButton6;   // cancel
  vcl::TSpeedButton* SpeedButton2;   // quit
  vcl::TSpeedButton* SpeedButton9;   // envelope
  vcl::TButton* Button8;             // save
  vcl::TDBNavigator* DBNavigator1;
  vcl::TBitBtn* BitBtn1;             // search panel
  vcl::TImage* Image1;               // help

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet1;  // the record page
  vcl::TEdit* DBEdit1;        // code
  vcl::TEdit* DBEdit2;        // name
  // The address boxes.
  vcl::TEdit* DBEdit3;           // street
  vcl::TEdit* DBEdit4;           // second address line
  vcl::TEdit* DBEdit6;           // province
  vcl::TEdit* DBEdit11;          // postal code
  vcl::TEdit* DBEdit9;           // telephone
  vcl::TEdit* DBEdit5 = nullptr;  // fax, where the register keeps one
  // The captions every register's record page has.
  vcl::TLabel* CodeCaption;
  vcl::TLabel* CodeNote;
  vcl::TLabel* NameCaption;
  vcl::TLabel* AddressCaption;
  vcl::TLabel* ProvinceCaption;
  vcl::TLabel* ZipCaption;
  vcl::TLabel* TelCaption;

  // The search panel.
  vcl::TPanel* Panel3;
  vcl::TRadioGroup* RadioGroup1;  // order: code, name
  vcl::TLabel* Label_Search;
  vcl::TEdit* Edit101;
  vcl::TDBGrid* DBGrid1;
  vcl::TButton* Button4;  // back

  ado::TADOConnection* Database1;
  ado::TADOQuery* Table1;      // the row query
  ado::TADOQuery* list_cust;   // the search list
  ado::TADOQuery* Query6;      // the duplicate check
  ado::TADOQuery* add_edit1;   // insert, update, delete
  ado::TADOQuery* query_temp;  // look-ups
  data::TDataSource* DataSource1;
  data::TDataSource* DataSource2;
  TPartyEnvelope* QuickRep1;

  void SpeedButton1Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton11Click();
  void SpeedButton6Click();
  void Button8Click();
  void SpeedButton2Click();
  void SpeedButton9Click();
  void BitBtn1Click();
  void RadioGroup1Click();
  void Edit101Change();
  void Edit101KeyPress(char32_t& key);
  void DBGrid1CellClick();
  void DBGrid1KeyPress(char32_t& key);
  void Button4Click();
  void DBEdit1Exit();
  void Image1Click();

  EntryMode EditState() const { return Mode(); }
  // Shows the row query's current row in the boxes.
  virtual void ShowRecord() = 0;
  // True (with the message shown) when the table has a row of the code.
  bool CodeExists(const std::string& code);

 protected:
  PartyRegisterForm(vcl::TComponent* owner, const PartyTable& table);

  // --- building the form ---
  void CreateToolbar(int width);
  void CreateRecordPage(int width, int height);
  void CreateSearchPanel(int left, const char* codeTitle, const char* nameTitle);
  void CreateDataAccess();
  // The boxes that are read-only while browsing; every other box never locks.
  void SetLockedBoxes(std::vector<vcl::TCustomEdit*> boxes) { SetRecordFields(std::move(boxes)); }

  // --- what each register does its own way ---
  virtual void ClearFields() = 0;
  virtual void ApplyLanguage() = 0;
  // The register's own checks of a save; false with a message shown.
  virtual bool SaveChecksPass() { return true; }
  // Builds the insert (adding) or the update keyed by `oldCode` in add_edit1,
  // with the boxes bound as parameters.
  virtual void BuildSave(bool adding, const std::string& oldCode) = 0;
  // While the register is a pick list.
  virtual bool Picking() const = 0;
  // Cancel ends a pick in progress in the customer and supplier registers.
  virtual void CancelPick() {}
  // Edit has begun: a register protects a code here.
  virtual void EditStarted() {}
  // False (with the message shown) when the shown row may not be deleted.
  virtual bool DeleteAllowed() { return true; }

  // The English captions the three registers share: window title, tool bar,
  // the common record-page captions and the search panel.
  struct EnglishCaptions {
    const char* title;
    const char* code;        // the code box's caption
    const char* searchCode;  // the search order and column of the code
    const char* searchName;  // ... and of the name
  };
  void ApplyEnglishCaptions(const EnglishCaptions& captions);
  // Binds `value` to the save statement's parameter of `column` ("p" + column).
  void SetSaveText(const char* column, const std::string& value);
  // The address boxes from the current row, and bound to the save statement.
  void ShowAddress();
  void BindAddress();
  // A number box's value; an empty box counts 0.
  static double BoxNumber(const vcl::TEdit* box);
  // The credit terms in the language setting, into a term box.
  static void FillCreditTerms(vcl::TComboBox& box);
  // The save checks of a trading party (customer, supplier): true when the
  // term box holds one of the terms, an empty discount box then taking 0;
  // otherwise says so and puts the focus on the term box.
  static bool TradingTermsPass(vcl::TComboBox& term, vcl::TEdit& discount);

  // --- operations ---
  // Browsing, boxes locked, record page, quit caption, the rows in code
  // order, the language, and the first row shown.
  void OpenRegister();
  void ReopenTable();
  void OpenSearchList();
  void SetQuitCaption();
  std::string CurrentCode() const;
  // The column of the row query's current row, "" without one.
  std::string RowText(const char* column) const;
  // Enter in `last` goes to Save while adding or editing; while browsing to
  // `browsing` (nothing when null).
  void EndEnterOrder(vcl::TWinControl* last, vcl::TWinControl* browsing);
  // The texts of the language setting.
  std::string CannotSaveMessage() const override;
  std::string DeleteQuestion() const override;
  const PartyTable& Table() const { return table_; }
  // Closes the queries and the connection.
  void CloseData();

 private:
  // Each address box with its column's own name, the fax where there is one.
  std::vector<std::pair<vcl::TEdit*, const char*>> AddressBoxes() const;
  bool WriteSave(bool adding);
  void DeleteCurrent(const std::string& code);
  std::string SearchColumn() const;

  const PartyTable& table_;
  std::string editedCode_;  // the key of the update
};

}  // namespace registers
