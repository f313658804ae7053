// What the trade document windows do alike: the header fields' modes, the
// party taken from a party row and from the party search page, the staff and
// term boxes with the due date, and the first number of a series.

#include "trade/trade_document_window.h"

#include <algorithm>
#include <random>
#include <utility>

#include "common/clock.h"
#include "common/credit_terms.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "trade/instock_messages.h"
#include "trade/mobile_messages.h"
#include "trade/trade_messages.h"
#include "trade/mobile_fields.h"
#include "trade/party_search.h"
#include "trade/trade_numbering.h"

// ---- life ----

void TTradeDocumentWindow::NameCloseButtons(std::vector<vcl::TControl*> finishing) {
  // The party search page's "use" and "back", and the document search page's way back.
  finishing.insert(finishing.end(), {Button7, Button3, Button6});
  // The window's own buttons come first in the list, the shared search page buttons after them.
  SetCloseButtons(SpeedButton2, SpeedButton6, std::move(finishing));
}

// The flag falls before the work starts, so an activation arriving during ActivateFirstTime, for
// instance after a message box, does not start it a second time.
void TTradeDocumentWindow::FormActivate() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  ActivateFirstTime();
}

// WindowClosing runs while the business connection is still open, so a window can finish work on
// it there. The pointer is null when the window has no such connection.
void TTradeDocumentWindow::FormClose(vcl::TCloseAction& action) {
  WindowClosing();
  if (businessConnection_ != nullptr) businessConnection_->Close();
  action = vcl::caFree;
}

// ShowDocumentPage later shows Panel2 again but only selects a tab of PageControl1, so the
// activation work has to show PageControl1 itself.
void TTradeDocumentWindow::PlaceForActivation() {
  SetBounds(2, 1, Width(), Height());
  Panel2->Hide();
  PageControl1->Hide();
}

void TTradeDocumentWindow::LoadHeaderPicture() {
  try {
    Image1->Picture().LoadFromFile(AppPath + "business.jpg");
  } catch (const std::exception&) {
    // The picture only decorates the window: without it the window works on.
  }
}

// Both bounds are inclusive and the number is not padded: a draw of 42 gives "TEMP42".
std::string TTradeDocumentWindow::NewTemporaryNumber() {
  std::mt19937 generator(std::random_device{}());
  return "TEMP" + std::to_string(std::uniform_int_distribution<int>(0, 999998)(generator));
}

bool TTradeDocumentWindow::SpeaksEnglish() const { return Language == "1"; }

// Goes through the virtual SpeaksEnglish, so a window that overrides it changes the language of
// these messages as well.
std::string TTradeDocumentWindow::Message(const char* thai, const char* english) const {
  return SpeaksEnglish() ? english : thai;
}

void TTradeDocumentWindow::ShowPickList(const char* className) {
  // Pick lists are found by class name at run time; a name that is not registered ends in a
  // message instead of a creation attempt.
  if (!vcl::Application->IsRegistered(className)) {
    vcl::ShowMessage(trade::kWindowNotAvailableMessage);
    return;
  }
  vcl::Application->CreateForm(className)->ShowModal();
}

void TTradeDocumentWindow::EnableAll(std::initializer_list<vcl::TControl*> controls, bool enabled) {
  for (vcl::TControl* control : controls) control->SetEnabled(enabled);
}

// ---- header fields ----

void TTradeDocumentWindow::LockHeaderFields() {
  // The list mixes plain and data-bound edits. The casts give its elements one common type,
  // without which the loop's braced list would not compile.
  for (vcl::TCustomEdit* field : {static_cast<vcl::TCustomEdit*>(Edit2), static_cast<vcl::TCustomEdit*>(Edit3),
                                  static_cast<vcl::TCustomEdit*>(Edit4), static_cast<vcl::TCustomEdit*>(Edit9),
                                  static_cast<vcl::TCustomEdit*>(Edit11), static_cast<vcl::TCustomEdit*>(Edit12),
                                  static_cast<vcl::TCustomEdit*>(Edit13), static_cast<vcl::TCustomEdit*>(Edit14),
                                  static_cast<vcl::TCustomEdit*>(DBEdit1), static_cast<vcl::TCustomEdit*>(DBEdit2),
                                  static_cast<vcl::TCustomEdit*>(DBEdit3), static_cast<vcl::TCustomEdit*>(DBEdit4),
                                  static_cast<vcl::TCustomEdit*>(DBEdit6)})
    field->SetReadOnly(true);
}

// The party's name and address boxes are left out: ShowPartyRow fills them from the party row, and
// the code in Edit2 is what the user enters.
void TTradeDocumentWindow::UnlockHeaderFields() {
  for (vcl::TCustomEdit* field : {static_cast<vcl::TCustomEdit*>(Edit2), static_cast<vcl::TCustomEdit*>(DBEdit1),
                                  static_cast<vcl::TCustomEdit*>(DBEdit3), static_cast<vcl::TCustomEdit*>(DBEdit6)})
    field->SetReadOnly(false);
  DBEdit2->SetReadOnly(true);
  DBEdit4->SetReadOnly(true);
}

void TTradeDocumentWindow::ClearHeaderFields() {
  for (vcl::TCustomEdit* field : {static_cast<vcl::TCustomEdit*>(DBEdit2), static_cast<vcl::TCustomEdit*>(DBEdit1),
                                  static_cast<vcl::TCustomEdit*>(DBEdit3), static_cast<vcl::TCustomEdit*>(DBEdit4),
                                  static_cast<vcl::TCustomEdit*>(Edit2), static_cast<vcl::TCustomEdit*>(Edit3),
                                  static_cast<vcl::TCustomEdit*>(Edit4), static_cast<vcl::TCustomEdit*>(Edit9),
                                  static_cast<vcl::TCustomEdit*>(Edit11), static_cast<vcl::TCustomEdit*>(Edit12),
                                  static_cast<vcl::TCustomEdit*>(Edit13), static_cast<vcl::TCustomEdit*>(Edit14)})
    field->Clear();
  // The discount restarts as "0" rather than empty because DiscountFieldPasses wants a text that
  // converts to a number.
  DBEdit6->SetText("0");
  // The staff box is not cleared here; StartNewHeader empties it itself.
  ComboBox1->SetText("");
}

void TTradeDocumentWindow::EditShownDocument() {
  state_.SetToolbar(ToolbarState::Writing);
  state_.StartEditing();
  UnlockHeaderFields();
  DBGrid2->SetReadOnly(false);
  ComboBox3->SetFocus();
  // UnlockHeaderFields is virtual, so the modes of date and number are set once more here and hold
  // whatever an override did.
  DBEdit1->SetReadOnly(false);
  DBEdit2->SetReadOnly(true);
}

void TTradeDocumentWindow::StartNewHeader() {
  state_.StartNew();
  ComboBox3->SetText("");
  UnlockHeaderFields();
  state_.SetToolbar(ToolbarState::Writing);
  // Clearing has to come before the number and date are shown below, or it would wipe them.
  ClearHeaderFields();
  header_ = {};
  // The temporary number is kept in tempNo_ besides the header, whose inv_no gives way to the
  // stored number on saving.
  tempNo_ = NewTemporaryNumber();
  header_.inv_no = tempNo_;
  header_.inv_date = DateToThaiText(Today());
  DBEdit2->SetText(tempNo_);
  DBEdit1->SetText(header_.inv_date);
  DBGrid2->SetReadOnly(false);
  DBEdit1->SetReadOnly(false);
  DBEdit2->SetReadOnly(true);
}

// Fills the boxes only and leaves header_ alone. The row must carry all eight columns read here,
// whichever party table it comes from.
void TTradeDocumentWindow::ShowPartyRow(const data::TDataSet& row) {
  Edit2->SetText(trade::FieldText(row, "cust_no"));
  Edit3->SetText(trade::FieldText(row, "cust_name"));
  Edit4->SetText(trade::FieldText(row, "cust_add1"));
  Edit9->SetText(trade::FieldText(row, "cust_add2"));
  Edit11->SetText(trade::FieldText(row, "cust_add4"));
  Edit12->SetText(trade::FieldText(row, "cust_zip"));
  Edit13->SetText(trade::FieldText(row, "cust_tel"));
  Edit14->SetText(trade::FieldText(row, "cust_fax"));
}

void TTradeDocumentWindow::SpeedButton6Click() {
  // Browsing is set first, so that a focus change in the steps below finds DBEdit1Exit idle and
  // the dropped date is not taken into the header.
  state_.Browse();
  LockHeaderFields();
  ShowDocumentPage();
  ShowBrowsingControls();
  DBGrid2->SetReadOnly(true);
  state_.SetToolbar(ToolbarState::Browsing);
  ShowLastStoredDocument();
  Edit2->SetFocus();
}

void TTradeDocumentWindow::ShowDocumentPage() {
  Panel2->Show();
  PageControl1->SetActivePage(TabSheet1);
}

// Hides the tool bar along with the document page; ShowDocumentPage is the way back that restores
// both.
void TTradeDocumentWindow::OpenSearchPage(vcl::TEdit* field) {
  Panel2->Hide();
  // The page is made active before the focus is set, since a control on a hidden page cannot take
  // it.
  PageControl1->SetActivePage(Inv_Seek);
  field->Clear();
  field->SetFocus();
}

void TTradeDocumentWindow::DBGrid2KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Zeroing the key swallows Enter, so the grid does not act on it as well.
  key = 0;
  constexpr int kWalkedColumns = 6;
  const int column = DBGrid2->SelectedIndex();
  // Column 2 goes to 3, column 5 gives 6 % 6 = 0 and so returns to the first, and column 7 is left
  // where it is.
  if (column < kWalkedColumns) DBGrid2->SetSelectedIndex((column + 1) % kWalkedColumns);
}

// ---- staff, term and due date ----

void TTradeDocumentWindow::FillStaffBox(data::TDataSet& staffList) {
  // Only the pointer is kept, so the staff list must stay open as long as the window looks up
  // codes in it.
  staffList_ = &staffList;
  ComboBox3->Items().Clear();
  for (staffList.First(); !staffList.Eof(); staffList.Next())
    ComboBox3->Items().Add(trade::FieldText(staffList, "sale_name"));
  staffList.First();
}

// The text chosen here is itself stored as the credit term by TakeHeaderFields, so the box's
// language decides the wording that is saved.
void TTradeDocumentWindow::FillTermBox(bool english) {
  ComboBox1->Items().Clear();
  for (std::string_view term : english ? kCreditTermTextsEnglish : kCreditTermTexts)
    ComboBox1->Items().Add(std::string(term));
}

// Needs FillStaffBox to have run, which sets staffList_. The search moves the list's cursor and
// leaves it on the match, or at the end when there is none.
std::optional<std::string> TTradeDocumentWindow::StaffCodeByName(const std::string& name) {
  for (staffList_->First(); !staffList_->Eof(); staffList_->Next()) {
    // Letter case does not matter, and of two staff with the same name the first in the list's
    // order gives the code.
    if (text::SameText(trade::FieldText(*staffList_, "sale_name"), name)) return trade::FieldText(*staffList_, "sale_no");
  }
  return std::nullopt;
}

void TTradeDocumentWindow::UpdateDueDate() {
  try {
    // Reads the date from header_, not from the date box, so callers copy the box into inv_date
    // first. If the conversion throws, both the header and the box keep their former due date.
    header_.due_date = DueDateFromTerm(header_.inv_date, ComboBox1->Text());
  } catch (const std::exception&) {
    // A date that is not made of numbers has no due date yet; the save
    // refuses the date.
    return;
  }
  DBEdit4->SetText(header_.due_date);
}

void TTradeDocumentWindow::DBEdit1Exit() {
  if (state_.IsBrowsing()) return;
  // The text is taken over unchecked; HeaderFieldsPresent tests the date when the header is saved.
  header_.inv_date = DBEdit1->Text();
  UpdateDueDate();
}

void TTradeDocumentWindow::ComboBox1Enter() {
  if (state_.IsBrowsing()) DBEdit4->SetFocus();
}

void TTradeDocumentWindow::ComboBox1Click() {
  if (!state_.IsBrowsing()) {
    header_.sale_name = ComboBox3->Text();
    // An unknown name gives an empty code here without a message; TermPartyAndStaffPass is where
    // it is reported.
    header_.sale_no = StaffCodeByName(header_.sale_name).value_or("");
    // Runs after the staff name and code are in header_, so an override can rely on them.
    StaffConfirmed();
    UpdateDueDate();
  }
  // The focus moves on while browsing too; only the header update above is skipped.
  AfterTermControl()->SetFocus();
}

void TTradeDocumentWindow::ComboBox1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  ComboBox1Click();
}

// ---- the party ----

void TTradeDocumentWindow::Edit2KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Enter is swallowed before the browsing test, so it has no effect on a document that is only
  // shown.
  key = 0;
  if (state_.IsBrowsing()) return;
  const std::string code = Edit2->Text();
  if (code.empty()) {
    Panel2->Hide();
    PageControl1->SetActivePage(fine_cust_mobile);
    // Item 1 makes SearchesPartyByCode false, so a search opened from an empty code box starts by
    // name.
    RadioGroup2->SetItemIndex(1);
    Edit26->SetFocus();
    return;
  }
  FindPartyByCode(code);
}

// Text typed for one kind of search has no use in the other, so a switch starts with an empty
// field.
void TTradeDocumentWindow::RadioGroup2Click() {
  Edit26->Clear();
  Edit26->SetFocus();
}

void TTradeDocumentWindow::Edit26KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  Edit26->SetText(trade::FindParty(*partyList_, SearchesPartyByCode(), Edit26->Text()));
  // With the focus on the "use" button, the next key press can accept the party found.
  Button7->SetFocus();
}

void TTradeDocumentWindow::DBGrid1CellClick() {
  Edit26->SetText(trade::PartyText(*partyList_, SearchesPartyByCode()));
}

void TTradeDocumentWindow::Button7Click() {
  // The document page comes back first, so that UseSearchedParty can fill and focus controls that
  // are visible.
  ShowDocumentPage();
  UseSearchedParty();
}

void TTradeDocumentWindow::Button3Click() {
  ShowDocumentPage();
  Edit2->SetFocus();
}

// ---- header save ----

bool TTradeDocumentWindow::HeaderFieldsPresent(const RequiredFieldTexts& english) {
  if (!IsValidThaiDate(DBEdit1->Text())) {
    vcl::ShowMessage(Message("ข้อมูล วันที่ ไม่ถูกต้อง ...", english.date));
    return false;
  }
  // Blanks alone count as missing. Whether the term is a listed one is left to
  // TermPartyAndStaffPass.
  if (text::Trim(ComboBox1->Text()).empty()) {
    vcl::ShowMessage(Message("ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ...", english.term));
    return false;
  }
  if (text::Trim(ComboBox3->Text()).empty()) {
    vcl::ShowMessage(Message("ข้อมูล พนักงาน ไม่ถูกต้อง ...", english.staff));
    return false;
  }
  return true;
}

bool TTradeDocumentWindow::TermPartyAndStaffPass(const std::string& partyNo, const PartyAndStaffTexts& texts) {
  // Failures are gathered instead of returning at the first. With the party missing, a window with
  // `staffLast` hears nothing about the staff, while one without it gets both messages.
  bool pass = true;
  if (!trade::IsListedCreditTerm(ComboBox1->Text())) {
    vcl::ShowMessage(Message("กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้", "Credit incorrect..."));
    ComboBox1->SetFocus();
    pass = false;
  }
  if (text::Trim(partyNo).empty()) {
    vcl::ShowMessage(Message(texts.noPartyThai, texts.noPartyEnglish));
    pass = false;
  }
  // A staff name that is not in the staff list has no code to store.
  if ((pass || !texts.staffLast) && !StaffCodeByName(ComboBox3->Text())) {
    vcl::ShowMessage(Message("ข้อมูล พนักงาน ไม่ถูกต้อง ...", texts.staffEnglish));
    pass = false;
  }
  return pass;
}

bool TTradeDocumentWindow::DiscountFieldPasses(const char* english) {
  // Serves only as the target of the conversion; the value is discarded and no range is tested.
  double discount = 0;
  if (data::TryTextToFloat(DBEdit6->Text(), discount)) return true;
  vcl::ShowMessage(Message("ข้อมูล ส่วนลด ไม่ถูกต้อง ...", english));
  return false;
}

void TTradeDocumentWindow::TakeHeaderFields() {
  header_.sale_name = ComboBox3->Text();
  header_.sale_no = StaffCodeByName(header_.sale_name).value_or("");
  header_.ref_order = DBEdit3->Text();
  // The payment status is derived from the same term text that is stored below, so the two agree.
  header_.fg_ok = trade::PaymentStatusOfTerm(ComboBox1->Text());
  header_.cust_cre = ComboBox1->Text();
  header_.fg_bill = 0;
  // Must precede UpdateDueDate, which computes from inv_date; the other way round the due date
  // would belong to the previous date.
  header_.inv_date = DBEdit1->Text();
  UpdateDueDate();
}

std::optional<std::string> TTradeDocumentWindow::FirstRunningOf(trade::TradeNumbering& numbering,
                                                                const std::string& seriesHead) {
  // A last number that is not empty means the series has started. The empty string then returned
  // is a success, so the test below asks whether there is a value, not whether it has text.
  std::optional<std::string> asked =
      AskFirstNumber([&] { return !numbering.LastNumber(seriesHead).empty(); });
  if (!asked) vcl::ShowMessage(trade::kCannotSaveMessage);
  return asked;
}

bool TTradeDocumentWindow::SaveNewHeader(trade::TradeNumbering& numbering, const std::string& seriesHead,
                                         const std::string& firstRunning) {
  // `firstRunning` comes from FirstRunningOf and is empty for a series already in use. Once saved,
  // the box changes from the temporary number to the one now in the header.
  switch (numbering.SaveNewHeader(seriesHead, firstRunning, header_)) {
    case trade::TradeNumbering::NewHeaderResult::Saved:
      DBEdit2->SetText(header_.inv_no);
      return true;
    case trade::TradeNumbering::NewHeaderResult::NoNumber:
      vcl::ShowMessage(trade::kCannotSaveMessage);
      return false;
    case trade::TradeNumbering::NewHeaderResult::Failed:
      // Leaves the switch for the locked message after it, so a failed save ends in a message and
      // false.
      break;
  }
  vcl::ShowMessage(trade::kLockedMessage);
  return false;
}

bool TTradeDocumentWindow::SaveChangedHeader(trade::TradeNumbering& numbering, const std::string& number) {
  // The stored number stays as it is, so a successful save has no field to refresh.
  switch (numbering.SaveChangedHeader(header_, number)) {
    case trade::TradeNumbering::ChangedHeaderResult::Saved:
      return true;
    case trade::TradeNumbering::ChangedHeaderResult::Missing:
      vcl::ShowMessage(trade::DocumentGoneMessage(number, SpeaksEnglish()));
      return false;
    case trade::TradeNumbering::ChangedHeaderResult::Failed:
      break;
  }
  vcl::ShowMessage(trade::kLockedMessage);
  return false;
}

// ---- numbering ----

std::optional<std::string> TTradeDocumentWindow::AskFirstNumber(const std::function<bool()>& seriesStarted) {
  try {
    if (seriesStarted()) return std::string();
  } catch (const std::exception&) {
    // A series that cannot be read must not pass for an unstarted one, or the user could be asked
    // to begin its numbering again.
    vcl::ShowMessage(Message(trade::kCannotProcessThai, trade::kCannotProcessEnglish));
    return std::nullopt;
  }
  const bool english = AsksFirstNumberInEnglish();
  const std::string typed =
      vcl::InputBox(english ? "Set Number of The first Bill" : "กำหนดเลขที่ใบสำคัญครั้งแรก",
                    english ? "Numeric 6 Digit Etc 001007  Default value = 000001"
                            : "เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001",
                    "000001");
  // The empty test is needed because all_of is true for an empty text.
  const bool digits =
      !typed.empty() && std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
  // The two tests are independent: "1007" brings only the length message, "00100a" only the digits
  // message, and "12a" both.
  if (!digits) vcl::ShowMessage("ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
  if (typed.size() != 6) vcl::ShowMessage("ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
  if (trade::IsRunningNumber(typed)) return typed;
  // Runs after the general messages, so a window's own remark comes last.
  FirstNumberRefused(typed);
  return std::nullopt;
}
