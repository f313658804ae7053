// The rental settings window's handlers: loading, the toolbar and the save.

#include <exception>
#include <string>

#include "common/globals.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"
#include "shell/ref_rent_sys.h"
#include "shell/settings_row.h"
#include "shell/shell_constants.h"
#include "shell/stored_choice.h"

namespace {

// Loads, shows and saves the rental settings, which are spread over two tables: Table1 holds
// rent_sys and Table2 holds keldasys. OpenTables fetches both, KeepValuesAndFillTexts places the
// cursors and fills the texts, and FillOptions then reads the radio groups from the rows the
// cursors stand on, so the three belong in that order. officeNo_ links the tables: it is read from
// keldasys, finds the rental row and is the key of both updates in SaveRows. The mode in toolbar_
// decides whether Save writes.
constexpr const char* kHeadLengthMessage =
    "รหัส ต้องมีจำนวน 4 หลัก เป็นตัวเลขหรือตัวอักษร รวมกันก็ได้";
constexpr const char* kCannotSaveNowMessage = "ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ";

// Selects the item whose number the column holds; an empty column selects the
// first item where the column has that rule. A value that is not a number
// raises the conversion error and stops the loading there.
void SelectStoredItem(vcl::TRadioGroup& group, const data::TField& column, bool emptyIsFirst = true) {
  const std::string value = column.AsString();
  if (value.empty() && emptyIsFirst) {
    group.SetItemIndex(0);
    return;
  }
  // The number is used directly as the item index: "2" selects the third item. With emptyIsFirst
  // false, an empty value comes here too instead of selecting item 0.
  group.SetItemIndex(static_cast<int>(data::TextToInteger(value)));
}

}  // namespace

void TRef_rent_sys::FormCreate() {
  firstActivation_ = true;
  SetTop(1);
  SetLeft(2);
  Database1->SetConnectionString(BusinessConnectionString);
}

void TRef_rent_sys::FormActivate() {
  // Load clears the flag as its last step, so an error on the way leaves it set and the next
  // activation loads again.
  if (firstActivation_) Load();
}

void TRef_rent_sys::FormClose(vcl::TCloseAction& action) {
  Table1->Close();
  action = vcl::caFree;
}

void TRef_rent_sys::Load() {
  toolbar_.Browse();
  OpenTables();
  KeepValuesAndFillTexts();
  FillOptions();
  firstActivation_ = false;
}

void TRef_rent_sys::OpenTables() {
  Table1->Close();
  // Add appends a line to the statement, so the old text has to be cleared before each reuse of
  // the query.
  Table1->SQL().Clear();
  Table1->SQL().Add("select * from  rent_sys");
  Table1->Open();
  Table2->Close();
  Table2->SQL().Clear();
  Table2->SQL().Add(" select * from keldasys ");
  Table2->Open();
}

void TRef_rent_sys::KeepValuesAndFillTexts() {
  // The office key comes from the first row of this table; the cursor stays there, and FillOptions
  // reads its office columns from it.
  Table2->First();
  officeNo_ = Table2->FieldByName("of_no")->AsString();
  // The rental row shown is the row the save writes, the office's own; only
  // when the office has none is it the first row (and the save says it failed).
  Table1->First();
  // The empty options ask for an exact match of the whole key. The result is not tested: when
  // nothing matches, the cursor stays where First put it.
  Table1->Locate("of_no", data::Variant(officeNo_), data::TLocateOptions{});
  const auto text = [this](const char* column) { return Table1->FieldByName(column)->AsString(); };
  // These two heads have no field in the window. They are kept because the update in SaveRows sets
  // their columns as well and would otherwise blank them.
  prefix3_ = text("prefix3");
  prefix4_ = text("prefix4");
  Edit11->SetText(text("prefix1"));
  Edit12->SetText(text("prefix2"));
  Edit15->SetText(text("head1"));
  Edit16->SetText(text("foot1"));
  Edit17->SetText(text("head2"));
  Edit18->SetText(text("foot2"));
  Edit1->SetText(text("foot4"));
  Edit2->SetText(text("foot5"));
}

// Reads the open rows without a new query, so it shows what was last fetched. A value that raises
// an error leaves the groups after it as they were.
void TRef_rent_sys::FillOptions() {
  const auto rental = [this](const char* column) -> const data::TField& {
    return *Table1->FieldByName(column);
  };
  const auto office = [this](const char* column) -> const data::TField& {
    return *Table2->FieldByName(column);
  };
  // In this order: the logo is first taken from the rental row, then from the
  // office row, which wins.
  SelectStoredItem(*RadioGroup4, rental("line1"));
  SelectStoredItem(*RadioGroup22, rental("line2"));
  SelectStoredItem(*RadioGroup2, rental("line3"));
  SelectStoredItem(*RadioGroup1, rental("line9"));
  SelectStoredItem(*RadioGroup3, rental("line4"));
  // With "0" in the rental line2 and "1" in the office line4, the group first goes to item 0 and
  // ends on item 1.
  SelectStoredItem(*RadioGroup22, office("line4"));
  SelectStoredItem(*RadioGroup6, rental("business"));
  SelectStoredItem(*RadioGroup7, rental("view1"));
  SelectStoredItem(*RadioGroup8, rental("view2"));
  SelectStoredItem(*RadioGroup10, rental("skin_rent"), /*emptyIsFirst=*/false);
  SelectStoredItem(*RadioGroup17, office("line5"));
  SelectStoredItem(*RadioGroup15, rental("line8"));
}

void TRef_rent_sys::SetHeadFieldsReadOnly(bool readOnly) {
  // Edit1 and Edit2, the quotation and booking remarks, are not in this list and stay open to
  // typing in either mode.
  for (vcl::TEdit* edit : {Edit11, Edit12, Edit15, Edit16, Edit17, Edit18}) edit->SetReadOnly(readOnly);
}

void TRef_rent_sys::SpeedButton3Click() {
  // Sets the options back to the stored values, so a choice clicked before Edit is dropped. It
  // runs before StartEditing, so an error here leaves the window browsing.
  FillOptions();
  Edit15->SetFocus();
  toolbar_.StartEditing();
  SetHeadFieldsReadOnly(false);
  officeNo_ = Table2->FieldByName("of_no")->AsString();
}

void TRef_rent_sys::SpeedButton6Click() {
  // Puts back the option groups from the open rows; the text fields are not refilled.
  FillOptions();
  toolbar_.Browse();
  SetHeadFieldsReadOnly(true);
}

// Besides the texts, this renews officeNo_ and the two kept heads, which the next save writes. The
// mode does not change.
void TRef_rent_sys::SpeedButton11Click() {
  OpenTables();
  KeepValuesAndFillTexts();
}

void TRef_rent_sys::SpeedButton8Click() {
  // While browsing there is nothing to write, so Save counts as done and goes on to the reload.
  const bool saved = !toolbar_.Editing() || SaveRows();
  if (saved) {
    SetHeadFieldsReadOnly(true);
    // The tables must be fetched again before FillOptions below, or the groups would go back to
    // the values from before the save. After a failure this block is skipped: the typed texts
    // remain and the head fields stay unlocked.
    OpenTables();
    KeepValuesAndFillTexts();
  }
  // Whether or not the rows were saved, the options show what is stored and
  // the tool bar browses; after a failure the mode stays editing until the
  // user presses Edit again.
  FillOptions();
  if (saved) {
    toolbar_.Browse();
  } else {
    toolbar_.ShowBrowseButtons();
  }
}

bool TRef_rent_sys::SaveRows() {
  return shell::SaveSettingsRows(*Database1, [this] {
    Query1->Close();
    Query1->SQL().Clear();
    Query1->SQL().Add(" update keldasys ");
    Query1->SQL().Add(" set ");
    Query1->SQL().Add(" Line1=:pLine1, ");
    Query1->SQL().Add(" Line4=:pLine4, ");
    Query1->SQL().Add(" Line5=:pLine5 ");
    Query1->SQL().Add(" where Of_No =:pof_no ");
    Query1->ParamByName("pLine1").SetAsString(shell::StoredDigit(*RadioGroup4));
    Query1->ParamByName("pLine4").SetAsString(shell::StoredDigit(*RadioGroup22));
    Query1->ParamByName("pLine5").SetAsString(shell::StoredDigit(*RadioGroup17));
    Query1->ParamByName("pof_no").SetAsString(officeNo_);
    // The result is kept, not returned at once, because the rental update has to run on the same
    // query and both results are judged together at the end.
    const bool officeChanged = shell::ChangedARow(Query1->ExecSQL());

    // The second statement uses some of the first one's parameter names for other values: pLine4
    // was the logo (RadioGroup22) for keldasys and is the return voucher layout (RadioGroup3) for
    // rent_sys. All parameters are therefore set again after the new text is in place.
    Query1->SQL().Clear();
    Query1->SQL().Add(" update rent_sys ");
    Query1->SQL().Add(" set ");
    Query1->SQL().Add(" Line1=:pLine1,Line2=:pLine2, ");
    Query1->SQL().Add(" Line3=:pLine3,Line4=:pLine4,Line8=:pLine8,Line9=:pLine9,Business=:pBusiness, ");
    Query1->SQL().Add(" View1=:pView1,View2=:pView2, ");
    Query1->SQL().Add(" Skin_Rent=:pSkin_Rent, ");
    Query1->SQL().Add(" Prefix1=:pPrefix1,Prefix2=:pPrefix2, ");
    Query1->SQL().Add(" Prefix3=:pPrefix3,Prefix4=:pPrefix4, ");
    Query1->SQL().Add(" Head1=:pHead1,Foot1=:pFoot1, ");
    Query1->SQL().Add(" Head2=:pHead2,Foot2=:pFoot2,Foot4=:pFoot4,Foot5=:pFoot5, ");
    Query1->SQL().Add(" Paper_Sale=:pPaper_Sale ");
    Query1->SQL().Add(" where Of_No =:pof_no ");
    Query1->ParamByName("pLine1").SetAsString(shell::StoredDigit(*RadioGroup4));
    // The logo is stored twice, as Line4 in keldasys and as Line2 here. FillOptions reads both, so
    // the two must be written with the same value.
    Query1->ParamByName("pLine2").SetAsString(shell::StoredDigit(*RadioGroup22));
    Query1->ParamByName("pLine3").SetAsString(shell::StoredDigit(*RadioGroup2));
    Query1->ParamByName("pLine4").SetAsString(shell::StoredDigit(*RadioGroup3));
    Query1->ParamByName("pLine8").SetAsString(shell::StoredDigit(*RadioGroup15));
    Query1->ParamByName("pLine9").SetAsString(shell::StoredDigit(*RadioGroup1));
    Query1->ParamByName("pBusiness").SetAsString(shell::StoredDigit(*RadioGroup6));
    Query1->ParamByName("pView1").SetAsString(shell::StoredDigit(*RadioGroup7));
    Query1->ParamByName("pView2").SetAsString(shell::StoredDigit(*RadioGroup8));
    Query1->ParamByName("pSkin_Rent").SetAsString(shell::StoredDigit(*RadioGroup10));
    Query1->ParamByName("pPrefix1").SetAsString(Edit11->Text());
    Query1->ParamByName("pPrefix2").SetAsString(Edit12->Text());
    Query1->ParamByName("pPrefix3").SetAsString(prefix3_);
    Query1->ParamByName("pPrefix4").SetAsString(prefix4_);
    Query1->ParamByName("pHead1").SetAsString(Edit15->Text());
    Query1->ParamByName("pFoot1").SetAsString(Edit16->Text());
    Query1->ParamByName("pHead2").SetAsString(Edit17->Text());
    Query1->ParamByName("pFoot2").SetAsString(Edit18->Text());
    Query1->ParamByName("pFoot4").SetAsString(Edit1->Text());
    Query1->ParamByName("pFoot5").SetAsString(Edit2->Text());
    // The sale voucher layout also goes to both tables: Line5 in keldasys, from which FillOptions
    // reads it, and Paper_Sale here.
    Query1->ParamByName("pPaper_Sale").SetAsString(shell::StoredDigit(*RadioGroup17));
    Query1->ParamByName("pof_no").SetAsString(officeNo_);
    const bool rentalChanged = shell::ChangedARow(Query1->ExecSQL());

    // The office switches and the rental row belong together: when either
    // row is missing, neither is changed.
    return officeChanged && rentalChanged;
  }, kCannotSaveNowMessage);
}

void TRef_rent_sys::SpeedButton2Click() { Close(); }

void TRef_rent_sys::WarnUnlessFourCharacters(const vcl::TEdit& edit) {
  // The length is counted in characters, not bytes: a Thai letter takes three bytes in UTF-8, so
  // two Thai letters and two digits are 8 bytes but 4 characters. The user is only told; the text
  // and the focus are left as they are.
  if (text::Utf8Length(edit.Text()) != shell::kHeadLength) vcl::ShowMessage(kHeadLengthMessage);
}

void TRef_rent_sys::Edit11Exit() { WarnUnlessFourCharacters(*Edit11); }

void TRef_rent_sys::Edit12Exit() { WarnUnlessFourCharacters(*Edit12); }
