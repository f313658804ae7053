// The rental-type register's handlers.

#include "registers/ref_book_type.h"

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/vcl/dialogs.h"

namespace {

constexpr const char* kNoCodeMessage = "ไม่มีข้อมูลรหัส ... ";

}  // namespace

void TRef_Book_Type::FormCreate() {
  SetTop(25);
  SetLeft(45);
  Database1->SetConnectionString(BusinessConnectionString);
}

// Only the first activation opens the table, so returning to the window keeps the current row and
// any entry in progress.
void TRef_Book_Type::FormActivate() {
  if (!TakeFirstActivation()) return;
  BrowseState();
  PageControl1->SetActivePage(Customer);
  Table1->Open();
  Table1->Last();
  DBNavigator1->SetDataSource(DataSource1);
}

void TRef_Book_Type::FormClose(vcl::TCloseAction& action) {
  Database1->Close();
  action = vcl::caFree;
}

std::int64_t TRef_Book_Type::CurrentKey() const {
  return Table1->FieldByName("TYPE_AUTO")->AsInteger();
}

void TRef_Book_Type::ShowCurrentRow() {
  Edit2->SetText(Table1->FieldByName("TYPE_NO")->AsString());
  Edit3->SetText(Table1->FieldByName("TYPE_NAME")->AsString());
}

// While a record is being entered, a move of the table's cursor must not overwrite the typed text.
void TRef_Book_Type::DataSource1DataChange() {
  if (!Editing()) ShowCurrentRow();
}

void TRef_Book_Type::SpeedButton1Click() {
  // Editing mode comes before the fields are cleared, so a data change cannot fill them again from
  // the current row.
  EditingState(EntryMode::Adding);
  Edit2->Clear();
  Edit3->Clear();
  Edit2->SetFocus();
}

void TRef_Book_Type::SpeedButton3Click() {
  EditingState(EntryMode::Editing);
  // Keeps the row's key from the start of the edit. The update then reaches that row even if its
  // code is changed or the cursor moves.
  editedKey_ = CurrentKey();
  Edit2->SetFocus();
}

void TRef_Book_Type::Edit2KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  // Checked only when adding, because an edited row's own code would be found in the list and
  // refused.
  if (Mode() == EntryMode::Adding) {
    // A code that begins an existing code counts as taken.
    query6->Open();
    const bool taken = LocatePrefix(*query6, "Type_No", Edit2->Text());
    query6->Close();
    if (taken) {
      vcl::ShowMessage(registers::kDuplicateCodeMessage);
      Edit2->SetFocus();
      return;
    }
  }
  Edit3->SetFocus();
}

void TRef_Book_Type::Button8Click() {
  if (Edit2->Text().empty()) {
    vcl::ShowMessage(kNoCodeMessage);
    Edit2->SetFocus();
    return;
  }
  // Read once before saving, so the statement and the later repositioning agree even if the mode
  // changes meanwhile.
  const bool adding = Mode() == EntryMode::Adding;
  const auto write = [&] {
    if (adding) {
      SetStatement(*add_edit, {" insert into Type_Rent ", " (Type_no,Type_name ) ", " values ",
                               " (:pType_no,:pType_name ) "});
    } else {
      SetStatement(*add_edit, {" update Type_Rent ", " set ",
                               " Type_no=:pType_no, Type_name=:pType_name ",
                               " where Type_Auto =:pType_Auto "});
      add_edit->ParamByName("pType_Auto").SetAsInteger(editedKey_);
    }
    add_edit->ParamByName("pType_no").SetAsString(Edit2->Text());
    add_edit->ParamByName("pType_name").SetAsString(Edit3->Text());
    return add_edit->ExecSQL();
  };
  // The second callable reloads the list and picks the row to show. An edited row is found by its
  // key; for an inserted one no key is known here, so the last row is taken.
  const bool saved = Save(write, [&] {
    ReopenList();
    if (adding) {
      Table1->Last();
    } else {
      GoToRow("TYPE_AUTO", data::Variant(editedKey_));
    }
  });
  // If nothing was saved, the typed text is left in the fields.
  if (saved) ShowCurrentRow();
}

void TRef_Book_Type::SpeedButton4Click() {
  // Taken before the confirmation, so the delete applies to the row that was current when the
  // button was pressed.
  const std::int64_t key = CurrentKey();
  ConfirmAndDelete([&] {
    SetStatement(*add_edit, {" delete from Type_Rent ", " where Type_Auto =:pType_Auto "});
    add_edit->ParamByName("pType_Auto").SetAsInteger(key);
    add_edit->ExecSQL();
  });
}

void TRef_Book_Type::SpeedButton11Click() {
  ReopenList();
  // Called directly because DataSource1DataChange does nothing while a record is being edited.
  ShowCurrentRow();
}

void TRef_Book_Type::SpeedButton6Click() {
  // Leaves the editing mode first, then replaces the typed text with the current row's stored
  // values.
  BrowseState();
  ShowCurrentRow();
}

void TRef_Book_Type::SpeedButton2Click() { Close(); }
