// The system settings window's handlers: loading, the toolbar and the save.

#include <exception>
#include <string>

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "shell/desktop_opener.h"
#include "shell/ref_sys_sql.h"
#include "shell/settings_file.h"
#include "shell/settings_row.h"
#include "shell/shell_constants.h"
#include "shell/stored_choice.h"

namespace {

constexpr const char* kRefSysHelpVideo = "help_veltoservice/vsv_ref_sys.mp4";
constexpr const char* kHeadsIncompleteMessage = "ข้อมูลหมวดนำหน้าไม่ครบ 4 หลัก";
constexpr const char* kHeadsChangedNotice =
    "มีการเปลี่ยนหมวด ต้องกำหนดเลขที่ใบสำคัญใหม่ที่ เมนู / เริ่ม-เลิก/กำหนดเลขที่ใบสำคัญ / ปรับปัจจุบัน ... ";
constexpr const char* kRestartQuestion =
    "ต้องโปรแกรมนี้แล้วเปิดขึ้นมาใหม่ จึงจะมีผล ต้องการให้ปิดโปรแกรมนี้ทันที หรือ ไม่ ?";
constexpr const char* kNoStockCheckWarning =
    "เลือกไม่ตรวจนับสินค้าก่อนการขาน เฉพาพระบบ ( P.O.S เท่านั้น )  จะไม่ตรวจว่ามีจำนวนจริงใน Stock "
    "หรือไม่ ถ้าจะเลือกใช้งานต้องแน่ใจว่ามีสินค้าอยู่จริง...";

}  // namespace

// Only sets the place and the connection string. The queries wait for the first activation, which
// needs this string to be in place.
void TRef_Sys_Sql::FormCreate() {
  firstActivation_ = true;
  SetTop(1);
  SetLeft(2);
  Database1->SetConnectionString(BusinessConnectionString);
}

void TRef_Sys_Sql::FormActivate() {
  // A window is activated each time the user comes back to it. Without the flag a return from
  // another window would reload the rows and overwrite unsaved entries.
  if (firstActivation_) Load();
}

void TRef_Sys_Sql::FormClose(vcl::TCloseAction& action) {
  // The data sets are closed before the connection they read through, and caFree then has the form
  // destroyed instead of merely hidden.
  Query_Serv->Close();
  Table1->Close();
  Table2->Close();
  Database1->Close();
  action = vcl::caFree;
}

void TRef_Sys_Sql::Load() {
  toolbar_.Browse();
  OpenRows();
  // Without an office row there is nothing to fill in, so the controls keep their initial state.
  // The flag below is cleared all the same, and later activations do not try again.
  if (Table1->RecordCount() > 0) {
    const auto head = [this](const char* column) { return Table1->FieldByName(column)->AsString(); };
    // These values must be taken before LoadControls, which closes Table1 when it is done. The
    // order of the six columns has to match the order of the edits in HeadsChanged, where the two
    // arrays are compared position by position.
    loadedHeads_ = {head("prefix1"), head("prefix2"), head("prefix3"),
                    head("prefix4"), head("prefix5"), head("prefix7")};
    // LoadControls uses this number to find the rental row and SaveRows uses it to update that
    // row, so it has to be set before either runs.
    officeNo_ = head("of_no");
    LoadControls();
    SetSaleAndPurchaseHeadsReadOnly(true);
  }
  firstActivation_ = false;
}

// Each query is closed before its text is replaced and then opened anew, so the method serves the
// first load and a refresh alike. Query_Serv and Table1 stay open only until LoadControls has read
// them; Table2 stays open until the next call or the closing of the window.
void TRef_Sys_Sql::OpenRows() {
  Query_Serv->Close();
  Query_Serv->SQL().Clear();
  Query_Serv->SQL().Add(" select * from servsys ");
  Query_Serv->Open();
  KeepServiceHeads();
  Table2->Close();
  Table2->SQL().Clear();
  Table2->SQL().Add(" select * from rent_sys ");
  Table2->Open();
  Table1->Close();
  Table1->SQL().Clear();
  Table1->SQL().Add("Select * from keldasys");
  Table1->Open();
  // Places the cursor on the settings row, since the select has no condition. The FieldByName
  // calls on Table1 in Load and LoadControls read whatever row is current.
  shell::GoToSettingsRow(*Table1);
}

void TRef_Sys_Sql::KeepServiceHeads() {
  servicePrefix1_ = Query_Serv->FieldByName("prefix1")->AsString();
  servicePrefix2_ = Query_Serv->FieldByName("prefix2")->AsString();
}

// Needs the three queries open and Table1 on the settings row, as OpenRows leaves them. Ends by
// closing Query_Serv and Table1, so a second call must be preceded by OpenRows.
void TRef_Sys_Sql::LoadControls() {
  const auto office = [this](const char* column) -> const data::TField& { return *Table1->FieldByName(column); };
  Edit2->SetText(office("prefix1").AsString());
  Edit3->SetText(office("prefix2").AsString());
  Edit9->SetText(office("prefix3").AsString());
  Edit11->SetText(office("prefix4").AsString());
  Edit16->SetText(office("prefix5").AsString());
  Edit17->SetText(office("prefix7").AsString());
  Edit18->SetText(servicePrefix1_);
  Edit19->SetText(servicePrefix2_);
  // The rental heads of the office's own row, the row the save writes.
  Table2->First();
  Table2->Locate("of_no", data::Variant(officeNo_), data::TLocateOptions{});
  Edit8->SetText(Table2->FieldByName("prefix1")->AsString());
  Edit10->SetText(Table2->FieldByName("prefix2")->AsString());

  CashDrawerPort = shell::ReadSettingsValue(AppPath + shell::kCashDrawerFile);
  // The file holds the port as text, and the text is looked up in the list: "3" is found at index
  // 3. A text that is not in the list gives index -1, which leaves the box without a selection.
  ComboBox1->SetItemIndex(ComboBox1->Items().IndexOf(CashDrawerPort));

  // The kind of repair business comes from servsys, while the other groups take their choice from
  // the office row. That is why Query_Serv must still be open at this point.
  shell::SelectStoredItem(*RadioGroup4, *Query_Serv->FieldByName("catagory"));
  shell::SelectStoredItem(*RadioGroup14, office("skin_business"));
  shell::SelectStoredItem(*RadioGroup2, office("auto_pilot"));
  shell::SelectStoredItem(*RadioGroup1, office("langque"));
  shell::SelectStoredItem(*RadioGroup3, office("pos_pass"));
  shell::SelectStoredItem(*RadioGroup6, office("type_vat"));
  shell::SelectStoredItem(*RadioGroup7, office("pos_chk_stk"));
  shell::SelectStoredItem(*RadioGroup10, office("have_vat"));
  shell::SelectStoredItem(*RadioGroup13, office("fg_stock"));
  shell::SelectStoredItem(*RadioGroup15, office("auto_mix"));
  Query_Serv->Close();
  Table1->Close();
}

// Covers the same four edits that IncompleteHead checks. The purchase order, quotation, repair and
// rental heads are not affected by this switch.
void TRef_Sys_Sql::SetSaleAndPurchaseHeadsReadOnly(bool readOnly) {
  for (vcl::TEdit* head : {Edit2, Edit3, Edit9, Edit11}) head->SetReadOnly(readOnly);
}

void TRef_Sys_Sql::SpeedButton3Click() {
  toolbar_.StartEditing();
  SetSaleAndPurchaseHeadsReadOnly(false);
}

// Puts the stored values back over whatever was typed. The toolbar mode and the read-only state of
// the heads are left as they are, so a refresh during editing does not end the editing.
void TRef_Sys_Sql::SpeedButton11Click() {
  OpenRows();
  LoadControls();
}

void TRef_Sys_Sql::SpeedButton8Click() {
  // The check comes before the first write, so a short head leaves the rows and the port file
  // untouched and the window in its current mode.
  if (IncompleteHead() != nullptr) {
    vcl::ShowMessage(kHeadsIncompleteMessage);
    return;
  }
  // SaveRows runs only in edit mode, because the left side of the condition is tested first. When
  // it fails it has already shown its message, so the handler just returns and the toolbar stays
  // in edit.
  if (toolbar_.Editing() && !SaveRows()) return;
  // The file follows the committed rows, so that the two never disagree
  // after a failed save; a file that cannot be written keeps the window in
  // edit for the user to save again.
  if (!SavePortFile()) return;
  toolbar_.Browse();
  if (HeadsChanged()) vcl::ShowMessage(kHeadsChangedNotice);
  if (vcl::Confirm(kRestartQuestion)) {
    // The connection is closed before Terminate, which asks the message loop to end and then
    // returns here; the handler still runs to its end.
    Database1->Close();
    vcl::Application->Terminate();
  }
}

vcl::TEdit* TRef_Sys_Sql::IncompleteHead() const {
  for (vcl::TEdit* head : {Edit2, Edit3, Edit9, Edit11}) {
    // Counts characters, not bytes. A Thai letter takes three bytes in UTF-8, so "กข01" is 8 bytes
    // long but counts as 4 characters and passes.
    if (text::Utf8Length(head->Text()) != shell::kHeadLength) return head;
  }
  return nullptr;
}

// The lambda holds the work of the transaction, and its result tells SaveSettingsRows whether all
// three rows were found. The statements share Query1, so each one must have its text and
// parameters set and be executed before the next replaces them.
bool TRef_Sys_Sql::SaveRows() {
  return shell::SaveSettingsRows(*Database1, [this] {
    RadioGroup6->SetItemIndex(0);  // prices are always stored before VAT

    // The sale layout code (line5) belongs to the print settings windows and
    // is left as they stored it.
    Query1->Close();
    Query1->SQL().Clear();
    Query1->SQL().Add(" update keldasys ");
    Query1->SQL().Add(" set ");
    Query1->SQL().Add(" skin_business =:pskin_business, ");
    Query1->SQL().Add(" prefix1 =:pprefix1, ");
    Query1->SQL().Add(" prefix2 =:pprefix2, ");
    Query1->SQL().Add(" prefix3 =:pprefix3, ");
    Query1->SQL().Add(" prefix4 =:pprefix4, ");
    Query1->SQL().Add(" prefix5 =:pprefix5, ");
    // The purchase order head goes to prefix5 and prefix6 through one parameter, and the quotation
    // head to prefix7 and prefix8 in the same way. Each pair therefore stays equal, and
    // LoadControls needs to read only the first column of it.
    Query1->SQL().Add(" prefix6 =:pprefix5, ");
    Query1->SQL().Add(" prefix7 =:pprefix7, ");
    Query1->SQL().Add(" prefix8 =:pprefix7, ");
    Query1->SQL().Add(" com_port =:pcom_port, ");
    Query1->SQL().Add(" type_vat =:ptype_vat, ");
    Query1->SQL().Add(" pos_chk_stk =:ppos_chk_stk, ");
    Query1->SQL().Add(" have_vat =:phave_vat, ");
    Query1->SQL().Add(" langque =:plangque, ");
    Query1->SQL().Add(" fg_stock =:pfg_stock, ");
    Query1->SQL().Add(" auto_mix =:pauto_mix, ");
    Query1->SQL().Add(" pos_pass =:ppos_pass, ");
    Query1->SQL().Add(" auto_pilot =:pauto_pilot ");
    Query1->SQL().Add(" where of_id =:pof_id ");
    Query1->ParamByName("pskin_business").SetAsString(shell::StoredDigit(*RadioGroup14));
    Query1->ParamByName("pprefix1").SetAsString(Edit2->Text());
    Query1->ParamByName("pprefix2").SetAsString(Edit3->Text());
    Query1->ParamByName("pprefix3").SetAsString(Edit9->Text());
    Query1->ParamByName("pprefix4").SetAsString(Edit11->Text());
    Query1->ParamByName("pprefix5").SetAsString(Edit16->Text());
    Query1->ParamByName("pprefix7").SetAsString(Edit17->Text());
    Query1->ParamByName("pcom_port").SetAsString(shell::StoredDigit(ComboBox1->ItemIndex()));
    Query1->ParamByName("ptype_vat").SetAsString(shell::StoredDigit(*RadioGroup6));
    Query1->ParamByName("ppos_chk_stk").SetAsString(shell::StoredDigit(*RadioGroup7));
    Query1->ParamByName("phave_vat").SetAsString(shell::StoredDigit(*RadioGroup10));
    Query1->ParamByName("plangque").SetAsString(shell::StoredDigit(*RadioGroup1));
    Query1->ParamByName("pfg_stock").SetAsString(shell::StoredDigit(*RadioGroup13));
    Query1->ParamByName("pauto_mix").SetAsString(shell::StoredDigit(*RadioGroup15));
    Query1->ParamByName("ppos_pass").SetAsString(shell::StoredDigit(*RadioGroup3));
    Query1->ParamByName("pauto_pilot").SetAsString(shell::StoredDigit(*RadioGroup2));
    Query1->ParamByName("pof_id").SetAsInteger(shell::kSettingsRowId);
    // The result is kept and not acted on at once; the three results are joined at the end, so one
    // missing row is enough to make the whole save fail.
    const bool officeChanged = shell::ChangedARow(Query1->ExecSQL());

    Query1->SQL().Clear();
    Query1->SQL().Add(" update servsys ");
    Query1->SQL().Add(" set ");
    Query1->SQL().Add(" prefix1 =:pprefix1, ");
    Query1->SQL().Add(" prefix2 =:pprefix2, ");
    Query1->SQL().Add(" catagory =:pcatagory, ");
    Query1->SQL().Add(" f_per1 =:pf_per1 ");
    Query1->SQL().Add(" where of_id =:pof_id ");
    Query1->ParamByName("pprefix1").SetAsString(Edit18->Text());
    Query1->ParamByName("pprefix2").SetAsString(Edit19->Text());
    Query1->ParamByName("pcatagory").SetAsString(shell::StoredDigit(*RadioGroup4));
    // The VAT regime is stored twice: here and in keldasys.have_vat, both from RadioGroup10. With
    // the second item chosen, both columns receive "1".
    Query1->ParamByName("pf_per1").SetAsString(shell::StoredDigit(*RadioGroup10));
    Query1->ParamByName("pof_id").SetAsInteger(shell::kSettingsRowId);
    const bool repairChanged = shell::ChangedARow(Query1->ExecSQL());

    // The rental heads go to the rental row of the office being set.
    Query1->SQL().Clear();
    Query1->SQL().Add(" update rent_sys ");
    Query1->SQL().Add(" set ");
    Query1->SQL().Add(" prefix1 =:pprefix1, ");
    Query1->SQL().Add(" prefix2 =:pprefix2 ");
    Query1->SQL().Add(" where of_no =:pof_no ");
    Query1->ParamByName("pprefix1").SetAsString(Edit8->Text());
    Query1->ParamByName("pprefix2").SetAsString(Edit10->Text());
    // The rental row is chosen by the office number read in Load, unlike the other two updates,
    // which use the fixed row id. LoadControls locates the row by the same number, so the heads
    // shown and the heads written belong to one row.
    Query1->ParamByName("pof_no").SetAsString(officeNo_);
    const bool rentalChanged = shell::ChangedARow(Query1->ExecSQL());

    return officeChanged && repairChanged && rentalChanged;
  }, shell::kCannotSaveRetryMessage);
}

bool TRef_Sys_Sql::SavePortFile() {
  try {
    // Writes the same digit that SaveRows puts into com_port. LoadControls reads the port back
    // from this file and not from the column.
    shell::WriteSettingsValue(AppPath + shell::kCashDrawerFile, shell::StoredDigit(ComboBox1->ItemIndex()));
    return true;
  } catch (const std::exception&) {
    // The exception ends here and becomes a message and a false result, which makes the Save
    // handler stop before it leaves edit mode.
    vcl::ShowMessage(shell::kCannotSaveRetryMessage);
    return false;
  }
}

bool TRef_Sys_Sql::HeadsChanged() const {
  // The edits are listed in the column order of loadedHeads_: prefix1 to prefix5, then prefix7.
  // Swapping two of them would report a change where there is none. The repair and rental heads
  // are not compared, so changing only those brings no notice.
  const std::array<std::string, 6> shown = {Edit2->Text(),  Edit3->Text(),  Edit9->Text(),
                                            Edit11->Text(), Edit16->Text(), Edit17->Text()};
  return shown != loadedHeads_;
}

void TRef_Sys_Sql::SpeedButton6Click() { Close(); }

void TRef_Sys_Sql::SpeedButton2Click() { Close(); }

void TRef_Sys_Sql::Image1Click() { shell::OpenWithDesktop(kRefSysHelpVideo); }

void TRef_Sys_Sql::RadioGroup7Click() {
  // Index 0 is the choice not to count the stock, the only one that needs a warning.
  if (RadioGroup7->ItemIndex() == 0) vcl::ShowMessage(kNoStockCheckWarning);
}
