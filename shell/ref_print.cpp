// The sale print settings window's handlers: loading, the toolbar and the save.

#include <exception>
#include <string>

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "shell/desktop_opener.h"
#include "shell/ref_print.h"
#include "shell/settings_file.h"
#include "shell/settings_row.h"
#include "shell/shell_constants.h"
#include "shell/stored_choice.h"

namespace {

// Moves the print settings between the keldasys row and the controls. OpenRow fetches the table
// through Table1, LoadControls copies the settings row into the controls, and SaveRow writes them
// back through Query1. The toolbar handlers combine these steps with the mode kept in toolbar_ and
// the lock on the document margins, which have to change together. FormCreate must have set the
// connection string before the first activation opens the query.
constexpr const char* kRefPrintHelpVideo = "help_veltoservice/vsv_ref_print.mp4";

}  // namespace

void TRef_Print::FormCreate() {
  firstActivation_ = true;
  SetTop(1);
  SetLeft(20);
  Database1->SetConnectionString(BusinessConnectionString);
}

void TRef_Print::FormActivate() {
  // The window is activated each time the user returns to it; loading again would overwrite what
  // is being typed. The flag is cleared at the end, so a load that raises an error is tried again
  // at the next activation.
  if (!firstActivation_) return;
  toolbar_.Browse();
  OpenRow();
  // With an empty table there is no row to read, so the controls keep the state the constructor
  // gave them, margins locked.
  if (Table1->RecordCount() > 0) {
    LoadControls();
    SetDocumentMarginsReadOnly(true);
  }
  firstActivation_ = false;
}

void TRef_Print::FormClose(vcl::TCloseAction& action) {
  Table1->Close();
  Database1->Close();
  // caFree destroys the form; an MDI child is otherwise only minimised when closed. The query is
  // closed before the connection it runs on.
  action = vcl::caFree;
}

void TRef_Print::OpenRow() {
  Table1->Close();
  Table1->SQL().Clear();
  Table1->SQL().Add("Select * from keldasys");
  Table1->Open();
}

void TRef_Print::LoadControls() {
  // The column reads below take the current record, so the move to the settings row has to come
  // first.
  shell::GoToSettingsRow(*Table1);
  const auto column = [this](const char* name) -> const data::TField& { return *Table1->FieldByName(name); };
  Edit12->SetText(column("prn_top").AsString());
  Edit13->SetText(column("prn_left").AsString());
  Edit18->SetText(column("prn_c_top").AsString());
  Edit19->SetText(column("prn_c_left").AsString());
  Edit2->SetText(column("foot1").AsString());
  // Loading also renews a program-wide value: the port comes from a file in the program's folder,
  // not from the row, so Refresh and Cancel read it again too.
  CashDrawerPort = shell::ReadSettingsValue(AppPath + shell::kCashDrawerFile);
  shell::SelectStoredItem(*RadioGroup3, column("line5"));
  shell::SelectStoredItem(*RadioGroup2, column("line1"));
  shell::SelectStoredItem(*RadioGroup4, column("view1"));
  shell::SelectStoredItem(*RadioGroup5, column("line4"));
  shell::SelectStoredItem(*RadioGroup8, column("line6"));
  shell::SelectStoredItem(*RadioGroup9, column("pos_print"));
  shell::SelectStoredItem(*RadioGroup11, column("hide_date"));
}

void TRef_Print::SetDocumentMarginsReadOnly(bool readOnly) {
  Edit12->SetReadOnly(readOnly);
  Edit13->SetReadOnly(readOnly);
}

void TRef_Print::SpeedButton3Click() {
  toolbar_.StartEditing();
  SetDocumentMarginsReadOnly(false);
}

// The mode is left alone: pressed while editing, it replaces the typed values with the stored ones
// and editing goes on.
void TRef_Print::SpeedButton11Click() {
  OpenRow();
  LoadControls();
}

void TRef_Print::SpeedButton6Click() {
  // Refills from the rows Table1 already holds, without running the query again as Refresh does.
  LoadControls();
  toolbar_.Browse();
  SetDocumentMarginsReadOnly(true);
}

void TRef_Print::SpeedButton8Click() {
  // While browsing, the left side is false and SaveRow is not run. A failed save returns here,
  // before the mode changes, so the margins stay unlocked and the typed values stay on screen.
  if (toolbar_.Editing() && !SaveRow()) return;
  toolbar_.Browse();
  SetDocumentMarginsReadOnly(true);
}

bool TRef_Print::SaveRow() {
  return shell::SaveSettingsRows(*Database1, [this] {
    Query1->Close();
    Query1->SQL().Clear();
    Query1->SQL().Add(" update keldasys ");
    Query1->SQL().Add(" set ");
    Query1->SQL().Add(" line1 =:pline1, ");
    Query1->SQL().Add(" line4 =:pline4, ");
    Query1->SQL().Add(" line5 =:pline5, ");
    Query1->SQL().Add(" line6 =:pline6, ");
    Query1->SQL().Add(" view1 =:pview1, ");
    Query1->SQL().Add(" foot1 =:pfoot1, ");
    Query1->SQL().Add(" prn_top =:pprn_top, ");
    Query1->SQL().Add(" prn_left =:pprn_left, ");
    Query1->SQL().Add(" prn_c_top =:pprn_c_top, ");
    Query1->SQL().Add(" prn_c_left =:pprn_c_left, ");
    Query1->SQL().Add(" pos_print =:ppos_print, ");
    Query1->SQL().Add(" hide_date =:phide_date ");
    Query1->SQL().Add(" where of_id =:pof_id ");
    // Group numbers and column numbers do not match: RadioGroup2 belongs to line1, RadioGroup5 to
    // line4, RadioGroup3 to line5. These pairs must stay the same as in LoadControls, or a save
    // would move one switch's value to another.
    Query1->ParamByName("pline1").SetAsString(shell::StoredDigit(*RadioGroup2));
    Query1->ParamByName("pline4").SetAsString(shell::StoredDigit(*RadioGroup5));
    Query1->ParamByName("pline5").SetAsString(shell::StoredDigit(*RadioGroup3));
    // The hidden group takes part as well: LoadControls selected the stored item, and writing it
    // back is what keeps line6 unchanged.
    Query1->ParamByName("pline6").SetAsString(shell::StoredDigit(*RadioGroup8));
    Query1->ParamByName("pview1").SetAsString(shell::StoredDigit(*RadioGroup4));
    Query1->ParamByName("pfoot1").SetAsString(Edit2->Text());
    // The ranges in the captions are advice; a margin only has to be a number.
    Query1->ParamByName("pprn_top").SetAsFloat(data::TextToFloat(Edit12->Text()));
    Query1->ParamByName("pprn_left").SetAsFloat(data::TextToFloat(Edit13->Text()));
    Query1->ParamByName("pprn_c_top").SetAsFloat(data::TextToFloat(Edit18->Text()));
    Query1->ParamByName("pprn_c_left").SetAsFloat(data::TextToFloat(Edit19->Text()));
    Query1->ParamByName("ppos_print").SetAsString(shell::StoredDigit(*RadioGroup9));
    Query1->ParamByName("phide_date").SetAsString(shell::StoredDigit(*RadioGroup11));
    Query1->ParamByName("pof_id").SetAsInteger(shell::kSettingsRowId);
    return shell::ChangedARow(Query1->ExecSQL());
  }, shell::kCannotSaveRetryMessage);
}

void TRef_Print::SpeedButton2Click() { Close(); }

void TRef_Print::Image1Click() { shell::OpenWithDesktop(kRefPrintHelpVideo); }
