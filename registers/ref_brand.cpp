// The brand register's handlers.

#include "registers/ref_brand.h"

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/vcl/dialogs.h"

namespace {

// Runs the brand register: the list in Table2 drives Edit1, and the add_edit query writes what the
// user typed there. Add and Edit set the entry mode, Save reads it to choose between insert and
// update, and Cancel puts the current row's name back. Since the name is the only key, a rename
// has to remember the old name from the moment Edit starts. The search panel moves the same list,
// so what it finds becomes the current row.
constexpr const char* kNoNameMessage = "ข้อมูลไม่ครบ ....";

}  // namespace

void TRef_Brand::FormCreate() { Database1->SetConnectionString(BusinessConnectionString); }

void TRef_Brand::FormActivate() {
  // Activation comes each time the window regains focus; without this test the list would be
  // opened again and an entry in progress would be dropped to browsing.
  if (!TakeFirstActivation()) return;
  BrowseState();
  RefSheet->SetActivePage(Product);
  Table2->Open();
  DBNavigator1->SetDataSource(DataSource2);
  Panel4->Hide();
}

void TRef_Brand::FormClose(vcl::TCloseAction& action) {
  Table2->Close();
  action = vcl::caFree;
}

std::string TRef_Brand::CurrentName() const { return Table2->FieldByName("BRAND")->AsString(); }

void TRef_Brand::DataSource2DataChange() { Edit1->SetText(CurrentName()); }

void TRef_Brand::SpeedButton1Click() {
  EditingState(EntryMode::Adding);
  Edit1->Clear();
  Edit1->SetFocus();
}

void TRef_Brand::SpeedButton3Click() {
  EditingState(EntryMode::Editing);
  // Taken from the row before the user types, because Save finds the rows by it. Renaming "AB" to
  // "ABC" binds mpbrand "AB" and pbrand "ABC".
  oldName_ = CurrentName();
  Edit1->SetFocus();
}

void TRef_Brand::Edit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter || !Editing()) return;
  // Clearing the key consumes the Enter, so the edit box does not process it as well.
  key = 0;
  Button8->SetFocus();
}

void TRef_Brand::Button8Click() {
  const std::string name = Edit1->Text();
  if (name.empty()) {
    vcl::ShowMessage(kNoNameMessage);
    Edit1->SetFocus();
    return;
  }
  const bool adding = Mode() == EntryMode::Adding;
  const auto write = [&] {
    if (adding) {
      SetStatement(*add_edit, {" insert into brand", " (brand) ", " values ", " (:pbrand ) "});
    } else {
      SetStatement(*add_edit, {" update brand ", " set ", " brand=:pbrand ", " where brand =:mpbrand "});
      // Only the update has mpbrand, so it is bound inside this branch; pbrand is in both
      // statements and is bound once below.
      add_edit->ParamByName("mpbrand").SetAsString(oldName_);
    }
    add_edit->ParamByName("pbrand").SetAsString(name);
    return add_edit->ExecSQL();
  };
  // The list has no order of its own, so the saved name is found by itself.
  Save(write, [&] {
    ReopenList();
    GoToRow("brand", data::Variant(name));
  });
}

void TRef_Brand::SpeedButton6Click() {
  // Cancel writes nothing: it overwrites the typed text with the current row's name, then leaves
  // the entry mode.
  DataSource2DataChange();
  BrowseState();
}

void TRef_Brand::SpeedButton4Click() {
  // The row shown in the list is the one deleted, whatever Edit1 holds.
  const std::string name = CurrentName();
  ConfirmAndDelete([&] {
    SetStatement(*add_edit, {" delete from brand ", " where brand =:pbrand "});
    add_edit->ParamByName("pbrand").SetAsString(name);
    add_edit->ExecSQL();
  });
}

void TRef_Brand::SpeedButton11Click() { ReopenList(); }

void TRef_Brand::SpeedButton2Click() { Close(); }

void TRef_Brand::BitBtn2Click() {
  Panel4->Show();
  Edit2->Clear();
  Edit2->SetFocus();
}

// Searches in Table2 itself, so the main list moves along with the typing.
void TRef_Brand::Edit2Change() { LocatePrefix(*Table2, "brand", Edit2->Text()); }

void TRef_Brand::Edit2KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  Button1->SetFocus();
}

void TRef_Brand::DBGrid2CellClick() { Edit2->SetText(CurrentName()); }

void TRef_Brand::Button1Click() {
  Panel4->Hide();
  BrowseState();
}
