// The member grades window's handlers.

#include "registers/ref_grade.h"

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"

// Runs the grades window: it copies the current row into the fields, moves the list by letter and
// writes the two numbers back. The first activation opens the table, and later row changes reach
// ShowCurrentRow through DataSource1DataChange. SpeedButton3Click keeps the letter in
// editedGrade_, and the update in Button8Click finds its row by it.
void TRef_Grade::FormCreate() {
  SetTop(20);
  SetLeft(120);
  Database1->SetConnectionString(BusinessConnectionString);
}

void TRef_Grade::FormActivate() {
  if (!TakeFirstActivation()) return;
  BrowseState();
  Table1->Open();
  ShowCurrentRow();
}

void TRef_Grade::FormClose(vcl::TCloseAction& action) {
  Table1->Close();
  action = vcl::caFree;
}

void TRef_Grade::ShowCurrentRow() {
  if (Table1->IsEmpty()) {
    // Index -1 selects no letter, so an empty table shows no grade at all.
    ComboBox1->SetItemIndex(-1);
    Edit2->Clear();
    Edit3->Clear();
    return;
  }
  ComboBox1->SetText(Table1->FieldByName("GRADE")->AsString());
  Edit2->SetText(data::FloatToText(Table1->FieldByName("OTHER_UNIT")->AsFloat()));
  Edit3->SetText(data::FloatToText(Table1->FieldByName("DISC_PER")->AsFloat()));
}

void TRef_Grade::DataSource1DataChange() { ShowCurrentRow(); }

void TRef_Grade::ComboBox1Change() {
  // A letter without a row leaves the current row, and its numbers, shown.
  if (GoToRow("grade", data::Variant(ComboBox1->Text()))) ShowCurrentRow();
}

void TRef_Grade::SpeedButton3Click() {
  EditingState(EntryMode::Editing);
  editedGrade_ = ComboBox1->Text();
  Edit2->SetFocus();
}

void TRef_Grade::Edit2KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Zero swallows the key, so the edit box does not handle Enter itself.
  key = 0;
  Edit3->SetFocus();
}

void TRef_Grade::Edit3KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (Editing()) Button8->SetFocus();
}

void TRef_Grade::Button8Click() {
  const std::string grade = ComboBox1->Text();
  // A text that is not a number stops here with the conversion error.
  const double quota = data::TextToFloat(Edit2->Text());
  const double discount = data::TextToFloat(Edit3->Text());
  const auto write = [&] {
    // :mgrade finds the row by the letter kept when editing began, while :pgrade writes the letter
    // now in the box. With B in both, row B keeps its letter and only the numbers change.
    SetStatement(*query_temp, {" update grade ", " set ", " grade=:pgrade,other_unit=:pother_unit, ",
                               " disc_per=:pdisc_per ", " where grade =:mgrade "});
    query_temp->ParamByName("pgrade").SetAsString(grade);
    query_temp->ParamByName("pother_unit").SetAsFloat(quota);
    query_temp->ParamByName("pdisc_per").SetAsFloat(discount);
    query_temp->ParamByName("mgrade").SetAsString(editedGrade_);
    return query_temp->ExecSQL();
  };
  const bool saved = Save(write, [&] {
    ReopenList();
    GoToRow("grade", data::Variant(editedGrade_));
  });
  if (!saved) return;
  ShowCurrentRow();
  DBGrid1->SetFocus();
}

void TRef_Grade::SpeedButton6Click() {
  // Nothing has been written at this point, so showing the row again is enough to drop the typed
  // numbers.
  BrowseState();
  ShowCurrentRow();
  DBGrid1->SetFocus();
}

void TRef_Grade::SpeedButton2Click() { Close(); }
