// The mixed-goods price levels window's handlers.

#include "registers/fscale_mix.h"

#include <algorithm>
#include <string>

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"

namespace {

constexpr const char* kFallingMessage = "ข้อมูลจะต้องเท่ากับ หรือมากว่าระดับก่อนหน้านี้...";
// Must keep the order of Fields(): index 1 pairs pro_qty1 with Edit2, index 2 pairs pro_price1
// with Edit3, and index 7 pairs attrib with Edit8.
const char* const kFieldColumns[] = {"pro_mix",  "pro_qty1", "pro_price1", "pro_qty2",
                                     "pro_price2", "pro_qty3", "pro_price3", "attrib"};

}  // namespace

void Tfscale_mix::FormCreate() { Database1->SetConnectionString(BusinessConnectionString); }

void Tfscale_mix::FormActivate() {
  // Later activations leave the list position and any unsaved entry as they are.
  if (!TakeFirstActivation()) return;
  OpenList();
  BrowseState();
}

void Tfscale_mix::FormClose(vcl::TCloseAction& action) {
  Table1->Close();
  Database1->Close();
  action = vcl::caFree;
}

void Tfscale_mix::OpenList() {
  SetStatement(*Table1, {" select * from scale_mix order by pro_mix "});
  Table1->Open();
}

void Tfscale_mix::DataSource1DataChange() {
  // In field order, so that no copy from one level to the next outlasts it.
  for (int index = 0; index < 8; ++index) {
    Fields()[index]->SetText(Table1->FieldByName(kFieldColumns[index])->DisplayText());
  }
}

// Starts a new group with valid defaults. The prices have no visible field, so without the "0" the
// empty-field check in Button8Click would refuse every new group.
void Tfscale_mix::SpeedButton1Click() {
  EditingState(EntryMode::Adding);
  Edit1->Clear();
  for (vcl::TEdit* quantity : {Edit2, Edit4, Edit6}) quantity->SetText("1");
  for (vcl::TEdit* price : {Edit3, Edit5, Edit7}) price->SetText("0");
  Edit8->Clear();
  Edit1->SetFocus();
}

void Tfscale_mix::SpeedButton3Click() {
  EditingState(EntryMode::Editing);
  // Remembered when editing starts, so that Save updates this row and CodeTaken leaves it out,
  // whatever code is typed meanwhile.
  editedKey_ = Table1->FieldByName("auto")->AsInteger();
  Edit1->SetFocus();
}

// In an add, a quantity carries on to the levels above: typing 5 here sets Edit4 to 5, whose own
// change handler then sets Edit6 to 5. The levels thus start equal, which CheckRising accepts. In
// an edit the copy would wipe out the stored higher quantities.
void Tfscale_mix::Edit2Change() {
  if (Mode() == EntryMode::Adding) Edit4->SetText(Edit2->Text());
}

void Tfscale_mix::Edit4Change() {
  if (Mode() == EntryMode::Adding) Edit6->SetText(Edit4->Text());
}

// The key condition keeps a group from clashing with itself while it is edited. An add has no row
// of its own yet, so it passes 0 as the key to leave out.
bool Tfscale_mix::CodeTaken() {
  SetStatement(*Query6, {" Select pro_mix from scale_mix ", " where pro_mix =:m_pro_mix ",
                         " and auto <> :pauto "});
  Query6->ParamByName("m_pro_mix").SetAsString(Edit1->Text());
  Query6->ParamByName("pauto").SetAsInteger(Mode() == EntryMode::Editing ? editedKey_ : 0);
  Query6->Open();
  const bool taken = !Query6->IsEmpty();
  Query6->Close();
  return taken;
}

// Tests the code early in an add only; a code changed in an edit is tested by Button8Click.
void Tfscale_mix::Edit1Exit() {
  if (Mode() != EntryMode::Adding) return;
  if (CodeTaken()) {
    vcl::ShowMessage(registers::kDuplicateCodeMessage);
    Edit1->SetFocus();
    // Save stays disabled until the field is left with a code that is free.
    Button8->SetEnabled(false);
  } else {
    Button8->SetEnabled(true);
  }
}

// Equal quantities pass, so 1, 1, 1 is accepted, while 12 followed by 6 is refused. Both texts
// must be numbers, since TextToFloat raises on others.
bool Tfscale_mix::CheckRising(vcl::TEdit* level, const vcl::TEdit* previous) {
  if (data::TextToFloat(level->Text()) >= data::TextToFloat(previous->Text())) return true;
  vcl::ShowMessage(kFallingMessage);
  level->SetFocus();
  return false;
}

void Tfscale_mix::Edit4Exit() {
  // The result can be ignored here, because CheckRising has already shown the message and moved
  // the focus.
  if (Editing()) CheckRising(Edit4, Edit2);
}

void Tfscale_mix::Edit6Exit() {
  if (Editing()) CheckRising(Edit6, Edit4);
}

void Tfscale_mix::Edit8KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Zeroing the key consumes the Enter, so the edit does not process it as well.
  key = 0;
  if (Editing()) Button8->SetFocus();
}

void Tfscale_mix::Button8Click() {
  const auto fields = Fields();
  // Covers all eight fields, the hidden prices included.
  if (std::any_of(fields.begin(), fields.end(), [](const vcl::TEdit* edit) { return edit->Text().empty(); })) {
    vcl::ShowMessage(registers::kIncompleteMessage);
    return;
  }
  // The checks made when the fields are left, made again: one row per code
  // and rising quantities are what the sales window relies on.
  if (CodeTaken()) {
    vcl::ShowMessage(registers::kDuplicateCodeMessage);
    Edit1->SetFocus();
    return;
  }
  double quantities[3];
  // CheckRising would raise on a text that is not a number, so it runs only when all three parse.
  // Otherwise the error comes from the conversions inside write, ahead of ExecSQL.
  const bool numbers = data::TryTextToFloat(Edit2->Text(), quantities[0]) &&
                       data::TryTextToFloat(Edit4->Text(), quantities[1]) &&
                       data::TryTextToFloat(Edit6->Text(), quantities[2]);
  // The && stops at the first failure, so at most one message appears and the focus stays on the
  // lower of the faulty levels.
  if (numbers && !(CheckRising(Edit4, Edit2) && CheckRising(Edit6, Edit4))) return;

  // Mode and code are captured before saving. OpenList refills the edits from the first row, so
  // reading Edit1 after it would give another group's code.
  const bool adding = Mode() == EntryMode::Adding;
  const std::string code = Edit1->Text();
  const auto write = [&] {
    if (adding) {
      SetStatement(*add_edit1, {" insert into scale_mix ", " (pro_mix,pro_qty1,pro_price1, ",
                                " pro_qty2,pro_price2, ", " pro_qty3,pro_price3,attrib ) ",
                                " values ", " (:ppro_mix,:ppro_qty1,:ppro_price1, ",
                                " :ppro_qty2,:ppro_price2, ", " :ppro_qty3,:ppro_price3,:pattrib )"});
    } else {
      SetStatement(*add_edit1, {" update scale_mix ", " set ",
                                " pro_mix=:ppro_mix,pro_qty1=:ppro_qty1,pro_price1=:ppro_price1, ",
                                " pro_qty2=:ppro_qty2,pro_price2=:ppro_price2, ",
                                " pro_qty3=:ppro_qty3,pro_price3=:ppro_price3,attrib=:pattrib ",
                                " where auto =:pauto "});
      // Only the update statement has this parameter, so it is bound in this branch; the ones
      // below are common to both statements.
      add_edit1->ParamByName("pauto").SetAsInteger(editedKey_);
    }
    add_edit1->ParamByName("ppro_mix").SetAsString(code);
    add_edit1->ParamByName("ppro_qty1").SetAsFloat(data::TextToFloat(Edit2->Text()));
    add_edit1->ParamByName("ppro_price1").SetAsFloat(data::TextToFloat(Edit3->Text()));
    add_edit1->ParamByName("ppro_qty2").SetAsFloat(data::TextToFloat(Edit4->Text()));
    add_edit1->ParamByName("ppro_price2").SetAsFloat(data::TextToFloat(Edit5->Text()));
    add_edit1->ParamByName("ppro_qty3").SetAsFloat(data::TextToFloat(Edit6->Text()));
    add_edit1->ParamByName("ppro_price3").SetAsFloat(data::TextToFloat(Edit7->Text()));
    add_edit1->ParamByName("pattrib").SetAsString(Edit8->Text());
    return add_edit1->ExecSQL();
  };
  Save(write, [&] {
    OpenList();
    if (adding) {
      // A new row's auto value is not known here, so the row is found by its code; an edited row
      // is found by its key.
      GoToRow("pro_mix", data::Variant(code));
    } else {
      GoToRow("auto", data::Variant(editedKey_));
    }
  });
}

void Tfscale_mix::SpeedButton4Click() {
  // Read before the confirmation, so the code deleted is the one that was current at the click.
  const std::string code = Table1->FieldByName("pro_mix")->AsString();
  ConfirmAndDelete([&] {
    SetStatement(*add_edit1, {" delete from scale_mix ", " where pro_mix =:ppro_mix "});
    add_edit1->ParamByName("ppro_mix").SetAsString(code);
    add_edit1->ExecSQL();
  });
}

void Tfscale_mix::SpeedButton11Click() { Table1->Refresh(); }

// Restores the fields from the row already loaded, without a new query. BrowseState comes first,
// so that the refill runs outside add mode and the quantity handlers do not copy values onward.
void Tfscale_mix::SpeedButton6Click() {
  BrowseState();
  DataSource1DataChange();
}

void Tfscale_mix::SpeedButton2Click() { Close(); }
