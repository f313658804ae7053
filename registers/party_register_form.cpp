/*
 * Builds the controls of a party register and carries out its browsing, adding, editing, deleting
 * and searching, with SQL put together from the names in a PartyTable. Table1 holds the rows. The
 * boxes are plain edits, so ShowRecord copies a row into them, and a save goes out through
 * add_edit1, after which Table1 is reopened and moved to the saved code. The search panel works on
 * its own query, list_cust, and moves Table1 when the user goes back. The tool bar, the search
 * panel and DBEdit1 must exist before CreateDataAccess, which wires them together; OpenRegister
 * needs all of it in place.
 */
#include "registers/party_register_form.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "common/credit_terms.h"
#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "registers/language_text.h"
#include "shell/desktop_opener.h"

namespace registers {

namespace {

// These are item indexes of RadioGroup1, so they must match the order in which CreateSearchPanel
// adds the items and ApplyEnglishCaptions renames them.
constexpr int kSearchByCode = 0;
constexpr int kSearchByName = 1;

}  // namespace

// Keeps a reference to `table`, not a copy: the PartyTable must outlive the form.
PartyRegisterForm::PartyRegisterForm(vcl::TComponent* owner, const PartyTable& table)
    : RefRegisterForm(owner), table_(table) {}

// --- building the form ---

void PartyRegisterForm::CreateToolbar(int width) {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, width, 33);
  // Running left edge: each button starts where the one before ends. The widths give 3, 48, 93 and
  // 133 for the first four; the next free place is 188, or 248 once the 60 wide card button is in.
  // Save then lands at 385 or 445.
  int left = 3;
  const auto next = [this, &left](const char* name, const char* caption, int buttonWidth) {
    vcl::TSpeedButton* button = NewToolButton(*this, Panel1, name, caption, left, buttonWidth);
    left += buttonWidth;
    return button;
  };
  SpeedButton1 = next("SpeedButton1", "เ&พิ่ม", 45);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton3 = next("SpeedButton3", "แ&ก้ไข", 45);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton4 = next("SpeedButton4", "ล&บ", 40);
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton11 = next("SpeedButton11", "Refresh", 55);
  SpeedButton11->OnClick = [this] { SpeedButton11Click(); };
  // Stays null in a register without member cards, so test it before use.
  if (table_.memberCard) SpeedButton7 = next("SpeedButton7", "พิมพ์บ้ตร", 60);
  SpeedButton6 = next("SpeedButton6", "&ยกเลิก", 50);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  SpeedButton2 = next("SpeedButton2", "เลิก", 90);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  SpeedButton9 = next("SpeedButton9", "ซอง จม.", 55);
  SpeedButton9->OnClick = [this] { SpeedButton9Click(); };
  // Usable from the first browsing state on, which opens the rows (OpenRegister).
  SpeedButton9->SetEnabled(false);
  Button8 = Create<vcl::TButton>(Panel1, "Button8");
  Button8->SetBounds(left + 2, 4, 55, 25);
  Button8->SetCaption("บัน&ทึก");
  Button8->OnClick = [this] { Button8Click(); };
  DBNavigator1 = Create<vcl::TDBNavigator>(Panel1, "DBNavigator1");
  DBNavigator1->SetBounds(width - 140, 4, 100, 25);
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
  BitBtn1 = Create<vcl::TBitBtn>(Panel1, "BitBtn1");
  BitBtn1->SetBounds(width - 36, 4, 30, 25);
  BitBtn1->SetCaption("?");
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
}

void PartyRegisterForm::CreateRecordPage(int width, int height) {
  PageControl1 = Create<vcl::TPageControl>(this, "PageControl1");
  PageControl1->SetBounds(0, 33, width, height - 33);
  TabSheet1 = Create<vcl::TTabSheet>(PageControl1, "TabSheet1");
  // The page shows without a tab, so the user cannot switch pages by it; OpenRegister makes it the
  // active page.
  TabSheet1->SetTabVisible(false);
  Image1 = Create<vcl::TImage>(TabSheet1, "Image1");
  Image1->SetBounds(width - 50, 4, 40, 40);
  Image1->OnClick = [this] { Image1Click(); };
}

void PartyRegisterForm::CreateSearchPanel(int left, const char* codeTitle, const char* nameTitle) {
  Panel3 = Create<vcl::TPanel>(this, "Panel3");
  Panel3->SetBounds(left, 18, 420, 330);
  Panel3->Hide();
  RadioGroup1 = Create<vcl::TRadioGroup>(Panel3, "RadioGroup1");
  RadioGroup1->SetBounds(8, 4, 200, 40);
  RadioGroup1->SetCaption("  ค้นหาโดย  ");
  RadioGroup1->SetColumns(2);
  RadioGroup1->Items().Add("รหัส");
  RadioGroup1->Items().Add("ชื่อ");
  // Chosen before the click handler is attached, so setting the starting order cannot run a search
  // while the form is being built.
  RadioGroup1->SetItemIndex(kSearchByName);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Label_Search = NewLabel(*this, Panel3, "", "ชื่อที่ต้องการค้นหา", 8, 50, 200);
  Edit101 = Create<vcl::TEdit>(Panel3, "Edit101");
  Edit101->SetBounds(8, 66, 300, 21);
  Edit101->OnChange = [this] { Edit101Change(); };
  Edit101->OnKeyPress = [this](char32_t& key) { Edit101KeyPress(key); };
  Button4 = Create<vcl::TButton>(Panel3, "Button4");
  Button4->SetBounds(320, 64, 80, 25);
  Button4->SetCaption("กลับ");
  Button4->OnClick = [this] { Button4Click(); };
  DBGrid1 = Create<vcl::TDBGrid>(Panel3, "DBGrid1");
  DBGrid1->SetBounds(8, 94, 404, 228);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  // Code is column 0 and name column 1; ApplyEnglishCaptions retitles them by these positions.
  DBGrid1->AddColumn(table_.codeColumn, codeTitle, 100);
  DBGrid1->AddColumn(table_.nameColumn, nameTitle, 280);
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  DBGrid1->OnKeyPress = [this](char32_t& key) { DBGrid1KeyPress(key); };
}

void PartyRegisterForm::CreateDataAccess() {
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Table1 = Own<ado::TADOQuery>();
  Table1->SetConnection(Database1);
  DeclareTableFields(*Table1, table_.table);
  list_cust = Own<ado::TADOQuery>();
  list_cust->SetConnection(Database1);
  Query6 = Own<ado::TADOQuery>();
  Query6->SetConnection(Database1);
  add_edit1 = Own<ado::TADOQuery>();
  add_edit1->SetConnection(Database1);
  query_temp = Own<ado::TADOQuery>();
  query_temp->SetConnection(Database1);
  DataSource1 = Own<data::TDataSource>(Table1);
  // A null field means that the row as a whole changed, not one value in it. While adding or
  // editing the event is ignored, because ShowRecord would overwrite what the user has typed.
  DataSource1->OnDataChange = [this](data::TField* field) {
    if (field == nullptr && !Editing()) ShowRecord();
  };
  DataSource2 = Own<data::TDataSource>(list_cust);
  DBGrid1->SetDataSource(DataSource2);
  QuickRep1 = Create<TPartyEnvelope>("QuickRep1");
  DBEdit1->OnExit = [this] { DBEdit1Exit(); };
  SetToolbar({SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton11, SpeedButton2, SpeedButton9, BitBtn1},
             {SpeedButton6, Button8});
  SetCloseButtons(SpeedButton2, SpeedButton6);
  SetList(*Table1, {DBNavigator1});
}

// The mode is tested at each key press, so one handler serves browsing and editing alike. Enter is
// set to 0 to keep the box from handling it as well. `browsing` is captured as a pointer and must
// live as long as `last`.
void PartyRegisterForm::EndEnterOrder(vcl::TWinControl* last, vcl::TWinControl* browsing) {
  last->OnKeyPress = [this, browsing](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    if (Editing()) {
      Button8->SetFocus();
    } else if (browsing != nullptr) {
      browsing->SetFocus();
    }
  };
}

// --- texts ---

std::string PartyRegisterForm::CannotSaveMessage() const {
  return ByLanguage(kCannotSaveMessage, table_.cannotSaveMessageEnglish);
}

std::string PartyRegisterForm::DeleteQuestion() const { return ByLanguage(kDeleteQuestion, "Delete ?"); }

// Needs the record page captions and the search panel to be built already. The quit button is left
// out because its text also depends on a pick; SetQuitCaption sets it.
void PartyRegisterForm::ApplyEnglishCaptions(const EnglishCaptions& captions) {
  SetCaption(captions.title);
  SpeedButton1->SetCaption("Add");
  SpeedButton3->SetCaption("Edit");
  SpeedButton4->SetCaption("Delete");
  SpeedButton11->SetCaption("Refresh");
  SpeedButton6->SetCaption("Cancel");
  SpeedButton9->SetCaption("Letter");
  Button8->SetCaption("Save");
  CodeCaption->SetCaption(captions.code);
  CodeNote->SetCaption("(Max 8 Digit)");
  NameCaption->SetCaption("Name");
  AddressCaption->SetCaption("Address");
  ProvinceCaption->SetCaption("Province");
  ZipCaption->SetCaption("Zip");
  TelCaption->SetCaption("Tel");
  RadioGroup1->SetCaption("Search Order By");
  RadioGroup1->Items().Set(0, captions.searchCode);
  RadioGroup1->Items().Set(1, captions.searchName);
  DBGrid1->Columns(0).SetTitleCaption(captions.searchCode);
  DBGrid1->Columns(1).SetTitleCaption(captions.searchName);
  Button4->SetCaption("Back");
}

// For column "cust_zip" the parameter is "pcust_zip". BuildSave must have set the statement first,
// since the parameter is looked up by name in it.
void PartyRegisterForm::SetSaveText(const char* column, const std::string& value) {
  add_edit1->ParamByName(std::string("p") + column).SetAsString(value);
}

namespace {

// An address column: the head its table gives every column of a party
// ("cust_" of cust_no, "sale_" of sale_no) and the column's own name.
std::string AddressColumn(const PartyTable& table, const char* name) {
  // "cust_no" has its underscore at 4, so the first 5 characters, "cust_", are kept and "zip"
  // gives "cust_zip". Without an underscore find returns npos, npos + 1 wraps to 0, and the name
  // stands alone.
  const std::string_view code = table.codeColumn;
  return std::string(code.substr(0, code.find('_') + 1)) + name;
}

}  // namespace

// Without a current row RowText gives "" and the boxes are emptied.
void PartyRegisterForm::ShowAddress() {
  for (const auto& [box, name] : AddressBoxes()) box->SetText(RowText(AddressColumn(table_, name).c_str()));
}

void PartyRegisterForm::BindAddress() {
  for (const auto& [box, name] : AddressBoxes()) SetSaveText(AddressColumn(table_, name).c_str(), box->Text());
}

// ShowAddress and BindAddress both walk this list, so a box added here is read and written alike;
// its column must then exist in the table of every register and its parameter in their save
// statements.
std::vector<std::pair<vcl::TEdit*, const char*>> PartyRegisterForm::AddressBoxes() const {
  std::vector<std::pair<vcl::TEdit*, const char*>> boxes{
      {DBEdit3, "add1"}, {DBEdit4, "add2"}, {DBEdit6, "add4"}, {DBEdit11, "zip"}, {DBEdit9, "tel"}};
  if (DBEdit5 != nullptr) boxes.emplace_back(DBEdit5, "fax");
  return boxes;
}

double PartyRegisterForm::BoxNumber(const vcl::TEdit* box) {
  return box->Text().empty() ? 0.0 : data::TextToFloat(box->Text());
}

namespace {

// Both constants need the same type: then the conditional yields a reference to the constant
// itself and not to a temporary.
const auto& CreditTerms() { return EnglishSetting() ? kCreditTermTextsEnglish : kCreditTermTexts; }

}  // namespace

void PartyRegisterForm::FillCreditTerms(vcl::TComboBox& box) {
  // Clearing first lets the box be filled again, after a language change for instance, without
  // doubling the terms.
  box.Items().Clear();
  for (std::string_view term : CreditTerms()) box.Items().Add(std::string(term));
}

bool PartyRegisterForm::TradingTermsPass(vcl::TComboBox& term, vcl::TEdit& discount) {
  const auto& terms = CreditTerms();
  // The text must equal a term of the current language exactly. A box filled under the other
  // language is refused unless the wording is the same in both, so refill it when the language
  // changes.
  if (std::find(terms.begin(), terms.end(), term.Text()) == terms.end()) {
    vcl::ShowMessage(ByLanguage("ข้อมูลเครดิตไม่ถูกต้อง", "Incorrect Credit..."));
    term.SetFocus();
    return false;
  }
  // Filled in after the term has passed, so a refused save leaves the discount box as it was.
  if (discount.Text().empty()) discount.SetText("0");
  return true;
}

void PartyRegisterForm::SetQuitCaption() {
  if (EnglishSetting()) {
    SpeedButton2->SetCaption("Quit");
  } else {
    SpeedButton2->SetCaption(Picking() ? table_.pickQuitCaption : "เลิก");
  }
}

// --- the rows ---

void PartyRegisterForm::OpenRegister() {
  // The quit caption comes after ApplyLanguage and so has the last word on that button. The
  // navigator gets its source once the rows are open, and ShowRecord then fills the boxes from the
  // first row.
  BrowseState();
  PageControl1->SetActivePage(TabSheet1);
  ApplyLanguage();
  SetQuitCaption();
  ReopenTable();
  DBNavigator1->SetDataSource(DataSource1);
  ShowRecord();
}

// Table and column names are joined into the text because a parameter can stand for a value but
// not for a name. A fresh open stands on the first row, so a caller that wants another row must
// move there afterwards, as Button8Click does.
void PartyRegisterForm::ReopenTable() {
  const std::string select = std::string(" select * from ") + table_.table + " ";
  const std::string order = std::string(" order by ") + table_.codeColumn + " ";
  SetStatement(*Table1, {select.c_str(), order.c_str()});
  Table1->Open();
}

std::string PartyRegisterForm::CurrentCode() const { return RowText(table_.codeColumn); }

// Also answers while the rows are closed or empty, so callers such as CurrentCode need no test of
// their own but must expect "".
std::string PartyRegisterForm::RowText(const char* column) const {
  return Table1->Active() && !Table1->IsEmpty() ? Table1->FieldByName(column)->AsString() : std::string();
}

// The queries are closed before the connection they use. add_edit1 is run here with ExecSQL, which
// leaves no rows open.
void PartyRegisterForm::CloseData() {
  Table1->Close();
  list_cust->Close();
  Query6->Close();
  query_temp->Close();
  Database1->Close();
}

bool PartyRegisterForm::CodeExists(const std::string& code) {
  const std::string select = std::string(" Select ") + table_.codeColumn + " from " + table_.table + " ";
  const std::string where = std::string(" where ") + table_.codeColumn + " =:m_cust_no ";
  SetStatement(*Query6, {select.c_str(), where.c_str()});
  Query6->ParamByName("m_cust_no").SetAsString(code);
  Query6->Open();
  // Read before Close, which drops the result. The message waits until the query is closed.
  const bool exists = !Query6->IsEmpty();
  Query6->Close();
  if (exists) vcl::ShowMessage(ByLanguage(kDuplicateCodeMessage, table_.duplicateMessageEnglish));
  return exists;
}

// --- the tool bar ---

void PartyRegisterForm::SpeedButton1Click() {
  // The editing state comes first, so a row change event can no longer refill the boxes that
  // ClearFields empties. The code box is unlocked explicitly because a register may have protected
  // it in an earlier edit.
  EditingState(EntryMode::Adding);
  ClearFields();
  DBEdit1->SetReadOnly(false);
  DBEdit1->SetColor(vcl::clWhite);
  DBEdit1->SetFocus();
}

void PartyRegisterForm::SpeedButton3Click() {
  if (Table1->IsEmpty()) return;
  RememberCurrentRow();
  // Keeps the code as it was before typing. If "A1" is changed to "A2", the update must still look
  // for "A1".
  editedCode_ = CurrentCode();
  EditingState(EntryMode::Editing);
  DBEdit1->SetColor(vcl::clWhite);
  // Called last, so a register that protects the code box can override the white colour and the
  // unlocked state set before it.
  EditStarted();
}

// An empty code passes here when the table has no such row; Button8Click refuses it. In edit mode
// nothing is tested, as the box then normally holds the party's own, existing code.
void PartyRegisterForm::DBEdit1Exit() {
  if (Mode() != EntryMode::Adding) return;
  if (CodeExists(DBEdit1->Text())) {
    Button8->SetEnabled(false);
    DBEdit1->SetFocus();
  } else {
    Button8->SetEnabled(true);
  }
}

void PartyRegisterForm::Button8Click() {
  const std::string code = DBEdit1->Text();
  if (code.empty()) {
    vcl::ShowMessage(ByLanguage(kEmptyPartyCodeMessage, table_.emptyCodeMessageEnglish));
    DBEdit1->SetFocus();
    return;
  }
  if (!SaveChecksPass()) return;
  const bool adding = Mode() == EntryMode::Adding;
  // Changing "A1" to "A2" asks whether documents carry the old code "A1". Adding, or an edit that
  // leaves the code alone, skips the look-up.
  if (!adding && code != editedCode_ && CodeInDocuments(*Database1, table_.documentColumns, editedCode_)) {
    vcl::ShowMessage(ByLanguage(kPartyCodeInDocumentsMessage, kPartyCodeInDocumentsMessageEnglish));
    DBEdit1->SetFocus();
    return;
  }
  // The first function writes and answers 1 or 0 for success; the second rereads the rows and
  // moves to the saved code. It uses the `code` copied at the start, so it does not depend on the
  // box any more.
  const bool saved = Save([&] { return WriteSave(adding) ? 1 : 0; },
                          [&] {
                            ReopenTable();
                            Table1->Locate(table_.codeColumn, data::Variant(code),
                                           data::TLocateOptions{data::loCaseInsensitive});
                          });
  if (saved) ShowRecord();
}

bool PartyRegisterForm::WriteSave(bool adding) {
  // Built before the transaction begins, so an error here leaves none open. When adding,
  // editedCode_ may still hold the code of an earlier edit; BuildSave must use it for the update
  // alone.
  BuildSave(adding, editedCode_);
  if (!table_.transactional) return add_edit1->ExecSQL() > 0;
  Database1->BeginTrans();
  try {
    const int rows = add_edit1->ExecSQL();
    // No row written counts as a failed save, for example when the party to update has been
    // deleted meanwhile.
    if (rows == 0) {
      Database1->RollbackTrans();
      return false;
    }
    Database1->CommitTrans();
  } catch (...) {
    // Reached by a failed statement or a failed commit. The error is passed on after the rollback
    // so that Save learns of it.
    Database1->RollbackTrans();
    throw;
  }
  return true;
}

void PartyRegisterForm::SpeedButton6Click() {
  vcl::ShowMessage(ByLanguage(kCancelledMessage, kCancelledMessageEnglish));
  CancelPick();
  // Browsing must be restored before Last, or the row change would be ignored as in editing. The
  // explicit ShowRecord replaces the typed values even if the rows already stood on the last one.
  BrowseState();
  DBEdit1->SetColor(vcl::clWhite);
  Table1->Last();
  ShowRecord();
}

void PartyRegisterForm::SpeedButton4Click() {
  if (!DeleteAllowed()) return;
  // Taken before the question and handed on by value, so the delete is keyed by the party that was
  // shown when the user pressed the button.
  const std::string code = CurrentCode();
  if (ConfirmAndDelete([&] { DeleteCurrent(code); })) ShowRecord();
}

void PartyRegisterForm::DeleteCurrent(const std::string& code) {
  const std::string del = std::string(" delete from ") + table_.table + " ";
  const std::string where = std::string(" where ") + table_.codeColumn + " =:pcode ";
  SetStatement(*add_edit1, {del.c_str(), where.c_str()});
  add_edit1->ParamByName("pcode").SetAsString(code);
  // Without a transaction an error passes to the caller. With one it is rolled back and reported
  // below, and the method returns normally.
  if (!table_.transactional) {
    add_edit1->ExecSQL();
    return;
  }
  Database1->BeginTrans();
  try {
    add_edit1->ExecSQL();
    Database1->CommitTrans();
  } catch (const std::exception&) {
    Database1->RollbackTrans();
    vcl::ShowMessage(ByLanguage(kCannotProcessMessage, "Cannot process..."));
  }
}

void PartyRegisterForm::SpeedButton11Click() {
  if (table_.refreshKeepsRow) {
    Table1->Refresh();
  } else {
    ReopenTable();
  }
  ShowRecord();
}

void PartyRegisterForm::SpeedButton2Click() { Close(); }

// The code comes from the current row of Table1 and not from the box, so typed text has no effect
// on the envelope.
void PartyRegisterForm::SpeedButton9Click() { QuickRep1->PreviewParty(table_.envelopeParty, CurrentCode()); }

void PartyRegisterForm::Image1Click() { shell::OpenWithDesktop(table_.helpVideo); }

// --- the search panel ---

std::string PartyRegisterForm::SearchColumn() const {
  return RadioGroup1->ItemIndex() == kSearchByCode ? table_.codeColumn : table_.nameColumn;
}

// Both columns are fetched in either order: the grid shows them, and Button4Click needs the code
// even when the list is sorted by name.
void PartyRegisterForm::OpenSearchList() {
  const bool byName = RadioGroup1->ItemIndex() == kSearchByName;
  const std::string select =
      std::string(" select ") + table_.codeColumn + ", " + table_.nameColumn + " from " + table_.table + " ";
  const std::string order = std::string(" order by ") + SearchColumn() + " ";
  SetStatement(*list_cust, {select.c_str(), order.c_str()});
  list_cust->Open();
  Label_Search->SetCaption(byName ? ByLanguage("ชื่อที่ต้องการค้นหา", "Search Name ...")
                                  : ByLanguage("รหัสที่ต้องการค้นหา", "Search No ..."));
}

// Each opening starts by name, whatever order was used last. The list is opened before the box is
// cleared, so a change event from clearing meets the new list.
void PartyRegisterForm::BitBtn1Click() {
  Panel3->Show();
  RadioGroup1->SetItemIndex(kSearchByName);
  OpenSearchList();
  Edit101->Clear();
  Edit101->SetFocus();
}

void PartyRegisterForm::RadioGroup1Click() {
  // A change of order while the panel is hidden must not open the list or move the focus into it.
  if (!Panel3->Visible()) return;
  OpenSearchList();
  Edit101->Clear();
  Edit101->SetFocus();
}

void PartyRegisterForm::Edit101Change() {
  // Runs on typed text and may also run when DBGrid1CellClick fills the box; the test covers
  // changes made before the list is first opened.
  if (list_cust->Active()) LocatePrefix(*list_cust, SearchColumn(), Edit101->Text());
}

// Enter leads from the box to the grid and from there to the back button. With "A0" typed and the
// list on "A012", the box takes the full "A012" on the way.
void PartyRegisterForm::Edit101KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  DBGrid1CellClick();
  DBGrid1->SetFocus();
}

// Serves a mouse click and Enter in either the box or the grid: the box takes the current row's
// text in the column being searched.
void PartyRegisterForm::DBGrid1CellClick() {
  if (!list_cust->Active() || list_cust->IsEmpty()) return;
  Edit101->SetText(list_cust->FieldByName(SearchColumn())->AsString());
}

void PartyRegisterForm::DBGrid1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  DBGrid1CellClick();
  Button4->SetFocus();
}

// Moves the register to the row chosen in the list, found by code because names may repeat. An
// empty list leaves the register where it was and just closes the panel. The boxes follow through
// DataSource1's change event.
void PartyRegisterForm::Button4Click() {
  if (list_cust->Active() && !list_cust->IsEmpty())
    Table1->Locate(table_.codeColumn, data::Variant(list_cust->FieldByName(table_.codeColumn)->AsString()),
                   data::TLocateOptions{data::loCaseInsensitive});
  BrowseState();
  Panel3->Hide();
}

}  // namespace registers
