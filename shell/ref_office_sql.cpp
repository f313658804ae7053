// The office window's handlers: loading the office row, the toolbar and the save.

#include <exception>
#include <string>

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"
#include "shell/desktop_opener.h"
#include "shell/ref_office_sql.h"
#include "shell/settings_row.h"
#include "shell/text_trim.h"

namespace {

constexpr const char* kLogoFile = "logo.bmp";
constexpr const char* kRefOfficeHelpVideo = "help_veltoservice/vsv_ref_office.mp4";
constexpr const char* kNameMissingMessage = "ไม่มีข้อมูลรหัส ... ";
constexpr const char* kNotSavedYetMessage = "ยังไม่สามารถบันทึกข้อมูลได้ ขณะนี้...";
constexpr const char* kOfficeNoLengthMessage = "รหัสจำนวน 3 หลัก...";
constexpr std::size_t kOfficeNoLength = 3;

}  // namespace

// The connection string has to be set before LoadRow, which opens the first query on the database.
void TRef_Office_Sql::FormCreate() {
  SetTop(2);
  SetLeft(70);
  Database1->SetConnectionString(BusinessConnectionString);
  LoadRow();
  firstActivation_ = true;
}

// Activation can happen many times while the window is open, but the toolbar, the read-only state
// and the logo are set up only once. Otherwise switching to another window and back would end an
// edit in progress.
void TRef_Office_Sql::FormActivate() {
  if (!firstActivation_) return;
  toolbar_.Browse();
  SetFieldsReadOnly(true);
  // A logo that cannot be read stops here, and the next activation tries again.
  Image1->Picture().LoadFromFile(AppPath + kLogoFile);
  firstActivation_ = false;
}

void TRef_Office_Sql::FormClose(vcl::TCloseAction& action) {
  // Keeps an activation during closing from running the set-up again.
  firstActivation_ = false;
  Query1->Close();
  Database1->Close();
  action = vcl::caFree;
}

// Fills the boxes from the settings row of keldasys. GoToSettingsRow has to come before the fields
// are read, as the select has no where clause and may return several rows. Query1 stays open until
// the next load or until the window closes.
void TRef_Office_Sql::LoadRow() {
  Query1->Close();
  Query1->SQL().Clear();
  Query1->SQL().Add(" select * from keldasys ");
  Query1->Open();
  shell::GoToSettingsRow(*Query1);
  const auto text = [this](const char* column) { return Query1->FieldByName(column)->AsString(); };
  // Remembered for Button1Click, which updates the row that is on show.
  shownRowId_ = static_cast<int>(Query1->FieldByName("of_id")->AsInteger());
  Edit1->SetText(text("of_name"));
  Edit13->SetText(text("of_no"));
  Edit2->SetText(text("of_taxid"));
  Edit3->SetText(text("of_add1"));
  Edit4->SetText(text("of_add2"));
  Edit5->SetText(text("of_add4"));
  Edit6->SetText(text("of_zip"));
  Edit7->SetText(text("of_tel"));
  Edit8->SetText(text("of_fax"));
  Edit9->SetText(text("of_email"));
  // Comes from the global OfficeNo and not from the row, so it can differ from Edit13 after a
  // change. SetFieldsReadOnly leaves this box out, as it is not part of the save.
  Edit10->SetText(OfficeNo);
}

void TRef_Office_Sql::SetFieldsReadOnly(bool readOnly) {
  for (vcl::TEdit* field : {Edit1, Edit13, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9}) {
    field->SetReadOnly(readOnly);
  }
}

void TRef_Office_Sql::SpeedButton3Click() {
  toolbar_.StartEditing();
  SetFieldsReadOnly(false);
}

void TRef_Office_Sql::SpeedButton6Click() {
  toolbar_.Browse();
  SetFieldsReadOnly(true);
}

void TRef_Office_Sql::SpeedButton8Click() {
  if (Edit1->Text().empty()) {
    vcl::ShowMessage(kNameMissingMessage);
    Edit2->SetFocus();
    return;
  }
  // A failed save returns here with the toolbar still editing and the typed text kept. When
  // nothing is being edited SaveRows is not called, and the boxes are just loaded again.
  if (toolbar_.Editing() && !SaveRows()) return;
  toolbar_.Browse();
  SetFieldsReadOnly(true);
  LoadRow();
}

// Hands both updates to SaveSettingsRows as one piece of work. The office number is kept in
// keldasys and in servsys, so the two rows have to change together; the result tells whether both
// did.
bool TRef_Office_Sql::SaveRows() {
  return shell::SaveSettingsRows(*Database1, [this] {
    Query2->Close();
    Query2->SQL().Clear();
    Query2->SQL().Add(" update keldasys ");
    Query2->SQL().Add(" set ");
    Query2->SQL().Add(" of_name =:pof_name, ");
    Query2->SQL().Add(" of_no =:pof_no, ");
    // Shares :pof_no with of_no, so the single binding below fills both columns.
    Query2->SQL().Add(" of_branch =:pof_no, ");
    Query2->SQL().Add(" of_taxid =:pof_taxid, ");
    Query2->SQL().Add(" of_add1 =:pof_add1, ");
    Query2->SQL().Add(" of_add2 =:pof_add2, ");
    Query2->SQL().Add(" of_add4 =:pof_add4, ");
    Query2->SQL().Add(" of_zip =:pof_zip, ");
    Query2->SQL().Add(" of_tel =:pof_tel, ");
    Query2->SQL().Add(" of_fax =:pof_fax, ");
    Query2->SQL().Add(" of_email =:pof_email ");
    Query2->SQL().Add(" where of_id =:pof_id ");
    Query2->ParamByName("pof_name").SetAsString(Edit1->Text());
    Query2->ParamByName("pof_no").SetAsString(Edit13->Text());
    Query2->ParamByName("pof_taxid").SetAsString(Edit2->Text());
    Query2->ParamByName("pof_add1").SetAsString(Edit3->Text());
    Query2->ParamByName("pof_add2").SetAsString(Edit4->Text());
    Query2->ParamByName("pof_add4").SetAsString(Edit5->Text());
    Query2->ParamByName("pof_zip").SetAsString(Edit6->Text());
    Query2->ParamByName("pof_tel").SetAsString(Edit7->Text());
    Query2->ParamByName("pof_fax").SetAsString(Edit8->Text());
    Query2->ParamByName("pof_email").SetAsString(Edit9->Text());
    Query2->ParamByName("pof_id").SetAsInteger(shell::kSettingsRowId);
    // Taken now, because Query2 is reused for the second table.
    const bool officeChanged = shell::ChangedARow(Query2->ExecSQL());

    Query2->SQL().Clear();
    Query2->SQL().Add(" update servsys set ");
    Query2->SQL().Add(" of_no =:pof_no ");
    Query2->SQL().Add(" where of_id =:pof_id ");
    Query2->ParamByName("pof_no").SetAsString(Edit13->Text());
    Query2->ParamByName("pof_id").SetAsInteger(shell::kSettingsRowId);
    const bool repairChanged = shell::ChangedARow(Query2->ExecSQL());

    // Both results are already stored, so the second update has run even when the first changed no
    // row.
    return officeChanged && repairChanged;
  }, kNotSavedYetMessage);
}

void TRef_Office_Sql::SpeedButton2Click() { Close(); }

void TRef_Office_Sql::Edit13Exit() {
  // Counts characters instead of bytes: a Thai letter takes three bytes in UTF-8, so the byte size
  // of one letter would already pass as 3. An empty box has length 0 and is sent back too.
  if (text::Utf8Length(Edit13->Text()) == kOfficeNoLength) return;
  vcl::ShowMessage(kOfficeNoLengthMessage);
  Edit13->SetFocus();
}

void TRef_Office_Sql::Image1Click() { shell::OpenWithDesktop(kRefOfficeHelpVideo); }

// Stores just the office number, trimmed, in the row whose of_id LoadRow remembered. LoadRow then
// fills the boxes from the table again, which replaces text in the other boxes that has not been
// saved.
void TRef_Office_Sql::Button1Click() {
  Query2->Close();
  Query2->SQL().Clear();
  Query2->SQL().Add(" update keldasys ");
  Query2->SQL().Add(" set ");
  Query2->SQL().Add(" of_no=:pof_no ");
  Query2->SQL().Add(" where of_id =:pof_id ");
  Query2->ParamByName("pof_no").SetAsString(shell::Trim(Edit13->Text()));
  Query2->ParamByName("pof_id").SetAsInteger(shownRowId_);
  Query2->ExecSQL();
  LoadRow();
}
