// The price levels window's handlers.

#include "registers/fscale.h"

#include <algorithm>
#include <string>

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "shell/desktop_opener.h"

namespace {

constexpr const char* kLevelHelpVideo = "help_veltoservice/vsv_ref_level.mp4";
// Runs in step with Levels(): index 0 pairs SCALE1 with Edit1, index 4 pairs SCALE5 with Edit5.
const char* const kLevelColumns[] = {"SCALE1", "SCALE2", "SCALE3", "SCALE4", "SCALE5"};

}  // namespace

void Tfscale::FormCreate() { Database1->SetConnectionString(BusinessConnectionString); }

void Tfscale::FormActivate() {
  // Coming back to the window later must not reopen the row, which would overwrite half-typed
  // values.
  if (!TakeFirstActivation()) return;
  OpenRow();
  BrowseState();
  Memo1->SetFocus();
}

void Tfscale::FormClose(vcl::TCloseAction& action) {
  // The query goes first because it works through Database1.
  Table1->Close();
  Database1->Close();
  action = vcl::caFree;
}

void Tfscale::OpenRow() {
  SetStatement(*Table1, {" select * from scale "});
  Table1->Open();
}

// Refills the five fields from the current row, so opening the row is enough to show it.
void Tfscale::DataSource1DataChange() {
  for (int level = 0; level < 5; ++level) {
    Levels()[level]->SetText(Table1->FieldByName(kLevelColumns[level])->DisplayText());
  }
}

void Tfscale::SpeedButton3Click() {
  EditingState(EntryMode::Editing);
  Edit1->SetFocus();
}

void Tfscale::SpeedButton8Click() {
  const auto levels = Levels();
  if (std::any_of(levels.begin(), levels.end(), [](const vcl::TEdit* edit) { return edit->Text().empty(); })) {
    vcl::ShowMessage(registers::kIncompleteMessage);
    return;
  }
  // The statement is handed to Save as a callable, together with the reload that shows the stored
  // row again.
  const auto write = [&] {
    SetStatement(*add_edit1, {" update scale ", " set ", " scale1 = :pscale1, ",
                              " scale2 = :pscale2, ", " scale3 = :pscale3, ",
                              " scale4 = :pscale4, ", " scale5 = :pscale5 ",
                              " where auto = :pauto "});
    // A text that is not a number raises here, before anything is written.
    for (int level = 0; level < 5; ++level) {
      // Parameters count from 1 and the array from 0, so level 0 fills pscale1.
      add_edit1->ParamByName("pscale" + std::to_string(level + 1))
          .SetAsFloat(data::TextToFloat(levels[level]->Text()));
    }
    // The key comes from the row on display, so the update touches that row alone.
    add_edit1->ParamByName("pauto").SetAsInteger(Table1->FieldByName("AUTO")->AsInteger());
    return add_edit1->ExecSQL();
  };
  if (Save(write, [this] { OpenRow(); })) Memo1->SetFocus();
}

// Reading the row again is what discards the typed values: the data change handler writes the
// stored ones over them.
void Tfscale::SpeedButton6Click() {
  OpenRow();
  BrowseState();
  Memo1->SetFocus();
}

void Tfscale::SpeedButton11Click() { Table1->Refresh(); }

void Tfscale::SpeedButton2Click() { Close(); }

void Tfscale::Image1Click() { shell::OpenWithDesktop(kLevelHelpVideo); }
