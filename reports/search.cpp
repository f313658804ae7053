/*
 * Builds the product search window and runs it on two queries over one connection: Query1 holds
 * the products found, Query_Temp the pick list shown in a panel over the result grid. ShowPickList
 * records which list is open, and TakePickedValue uses that to put the chosen value into the right
 * entry. RunProductSearch turns the filled entries into a statement with bound values.
 * ShowCurrentProduct copies the code of the current row to the hidden EditCode, from which HandOn
 * sends it to the clipboard. FormCreate sets the connection string, so it must run before a query
 * is opened.
 */
#include "reports/search.h"

#include "common/globals.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "shell/desktop_opener.h"

namespace {

constexpr char kHelpVideo[] = "help_veltoservice/vsv_findproduct.mp4";

}  // namespace

Tsearch::Tsearch(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" ค้นหาสินค้า");
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(760);
  SetClientHeight(560);

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  Query1->CreateField("pro_no", data::ftString, 15);
  Query1->CreateField("pro_name", data::ftString, 50);
  Query_Temp = Own<ado::TADOQuery>();
  Query_Temp->SetConnection(Database1);
  DataSource1 = Own<data::TDataSource>(Query1);
  DataSource1->SetAutoEdit(false);
  // Keeps the hand-on button in step with the products; RunProductSearch also calls the same
  // method itself after closing and after opening the query.
  DataSource1->OnDataChange = [this](data::TField*) { UpdateHandOnButton(); };
  DataSource2 = Own<data::TDataSource>(Query_Temp);
  DataSource2->SetAutoEdit(false);

  // These are pointers to the members, not their values, since the loop creates the controls and
  // has to store them. One index ties entry, button, caption and pick list together, so the four
  // arrays must keep the same order.
  vcl::TEdit** entries[] = {&Edit1, &Edit2, &Edit3};
  vcl::TButton** pickButtons[] = {&Button1, &Button2, &Button3};
  const char* const captions[] = {"ยี่ห้อ (Brand)", "รุ่น (Type)", "รายละเอียด"};
  constexpr PickList kPickLists[] = {PickList::Brands, PickList::Types, PickList::Uses};
  for (int i = 0; i < 3; ++i) {
    const std::string number = std::to_string(i + 1);
    NewLabel(*this, this, ("LabelEntry" + number).c_str(), captions[i], 8, 12 + i * 32, 110, 20);
    vcl::TEdit* entry = *entries[i] = Create<vcl::TEdit>(this, "Edit" + number);
    entry->SetBounds(120, 8 + i * 32, 300, 24);
    entry->OnKeyPress = [this](char32_t& key) { EntryKeyPress(key); };
    vcl::TButton* pick = *pickButtons[i] =
        NewButton(*this, this, ("Button" + number).c_str(), "?", 424, 6 + i * 32, 28, 28);
    // The list is captured by value, because the loop variable is gone by the time the button is
    // clicked.
    pick->OnClick = [this, list = kPickLists[i]] { ShowPickList(list); };
  }
  Button9 = NewButton(*this, this, "Button9", "เริ่มการค้นหา", 470, 6, 120, 28);
  Button9->OnClick = [this] { RunProductSearch(); };
  Button6 = NewButton(*this, this, "Button6", "Clear ", 470, 38, 120, 28);
  Button6->OnClick = [this] { Button6Click(); };
  Image1 = Create<vcl::TImage>(this, "Image1");
  Image1->SetBounds(620, 6, 48, 48);
  Image1->OnClick = [this] { Image1Click(); };

  DBGrid1 = Create<vcl::TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(4, 110, 752, 360);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid1->AddColumn("pro_no", "รหัสอะไหล่ / สินค้า", 160);
  DBGrid1->AddColumn("pro_name", "ชื่ออะไหล่ / สินค้า", 400);
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  DBGrid1->OnEnter = [this] { DBGrid1Enter(); };
  // A double click hands the code on at once, without the message that Button10 shows first.
  DBGrid1->OnDblClick = [this] { HandOn(); };
  Label8 = NewLabel(*this, this, "Label8", "***", 8, 480, 560, 20);
  Button10 = NewButton(*this, this, "Button10", "เลือกใช้ข้อมูลนี้", 580, 476, 170, 28);
  Button10->OnClick = [this] { Button10Click(); };
  EditCode = Create<vcl::TEdit>(this, "EditCode");
  EditCode->SetBounds(8, 510, 100, 24);
  EditCode->SetVisible(false);

  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  // Lies over the result grid, which also starts at top 110; FormCreate hides it and ShowPickList
  // shows it.
  Panel1->SetBounds(200, 110, 300, 320);
  LabelPick = NewLabel(*this, Panel1, "LabelPick", "", 4, 4, 290, 20);
  DBGrid2 = Create<vcl::TDBGrid>(Panel1, "DBGrid2");
  DBGrid2->SetBounds(4, 28, 292, 250);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid2->SetDataSource(DataSource2);
  DBGrid2->OnDblClick = [this] { TakePickedValue(); };
  DBGrid2->OnKeyPress = [this](char32_t& key) { DBGrid2KeyPress(key); };
  Button8 = NewButton(*this, Panel1, "Button8", "ตกลง", 60, 284, 80, 28);
  Button8->OnClick = [this] { Button8Click(); };
  Button7 = NewButton(*this, Panel1, "Button7", "ยกเลิก", 160, 284, 80, 28);
  Button7->OnClick = [this] { Button7Click(); };

  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void Tsearch::FormCreate() {
  SetTop(0);
  SetLeft(0);
  Panel1->SetVisible(false);
  for (vcl::TEdit* entry : {Edit1, Edit2, Edit3, EditCode}) entry->Clear();
  Button10->SetEnabled(false);
  // The connection is closed before its string is replaced, since an open one cannot take a new
  // string.
  Database1->Close();
  Database1->SetConnectionString(BusinessConnectionString);
}

void Tsearch::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  Query_Temp->Close();
  Database1->Close();
  // caFree destroys the form on closing; by default an MDI child would only be minimised.
  action = vcl::caFree;
}

void Tsearch::EntryKeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Zeroing the key swallows the Enter, so the edit control does not handle it as well.
  key = 0;
  RunProductSearch();
}

// Active is tested first, so that IsEmpty is asked only of an open query.
void Tsearch::UpdateHandOnButton() { Button10->SetEnabled(Query1->Active() && !Query1->IsEmpty()); }

// Brand and type match as typed (wildcards allowed), the usage text anywhere
// inside the product's.
void Tsearch::RunProductSearch() {
  // The old result goes first: with nothing filled in, the method returns with an empty grid and
  // the hand-on button disabled. Button6Click relies on this to reset the window.
  Query1->Close();
  UpdateHandOnButton();
  if (Edit1->Text().empty() && Edit2->Text().empty() && Edit3->Text().empty() && EditCode->Text().empty()) return;
  std::vector<std::string> conditions;
  if (!Edit1->Text().empty()) conditions.emplace_back(" pro_brand like :q_pro_brand ");
  if (!Edit2->Text().empty()) conditions.emplace_back(" pro_type like :q_pro_type ");
  if (!Edit3->Text().empty()) conditions.emplace_back(" pro_search like :q_pro_search ");
  Query1->SQL().Clear();
  Query1->SQL().Add(" select pro_no, Pro_name from product ");
  // The first condition gets "where" and the later ones "and", whichever entries are filled: with
  // only type and usage text, pro_type follows "where" and pro_search follows "and".
  for (std::size_t i = 0; i < conditions.size(); ++i) Query1->SQL().Add((i == 0 ? " where " : " and ") + conditions[i]);
  // Each value is bound under the same test that added its condition, because a parameter exists
  // only if the statement names it. The usage text "pump" is bound as "%pump%".
  if (!Edit1->Text().empty()) Query1->ParamByName("q_pro_brand").SetAsString(Edit1->Text());
  if (!Edit2->Text().empty()) Query1->ParamByName("q_pro_type").SetAsString(Edit2->Text());
  if (!Edit3->Text().empty()) Query1->ParamByName("q_pro_search").SetAsString("%" + Edit3->Text() + "%");
  Query1->Open();
  UpdateHandOnButton();
}

void Tsearch::ShowCurrentProduct() {
  if (!Query1->Active() || Query1->IsEmpty()) {
    // Emptying the code keeps HandOn from copying that of an earlier product.
    EditCode->Clear();
    return;
  }
  const std::string code = Query1->FieldByName("pro_no")->AsString();
  Label8->SetCaption("รหัส : " + code + "   ชื่อ : " + Query1->FieldByName("pro_name")->AsString());
  EditCode->SetText(code);
}

void Tsearch::Button6Click() {
  Label8->SetCaption("***");
  for (vcl::TEdit* entry : {Edit1, Edit2, Edit3, EditCode}) entry->Clear();
  RunProductSearch();
}

void Tsearch::Button10Click() {
  // The message box is modal, so the user reads how to paste the code before HandOn minimises the
  // window.
  vcl::ShowMessage(
      "ข้อมูลรหัสและชื่อสินค้านี้ได้ถูกบันทึกลงใน Clip Board แล้ว \n"
      "เมื่อเปิดหน้าขายขึ้นมาในช่องที่ต้องใส่รหัสสินค้า\n"
      "คลิก(ขวา)เม้าส์ในช่องรหัสสินค้า คลิก Peast ข้อมูลจะปรากฏ และใช้งานได้...");
  HandOn();
}

void Tsearch::HandOn() {
  // Refreshes EditCode from the current row, so the code copied is not that of a row clicked
  // earlier. CopyToClipboard takes only the selected text, hence SelectAll. The window is
  // minimised even if there was nothing to copy.
  ShowCurrentProduct();
  if (!EditCode->Text().empty()) {
    EditCode->SelectAll();
    EditCode->CopyToClipboard();
  }
  SetWindowState(vcl::wsMinimized);
}

void Tsearch::DBGrid1CellClick() {
  ShowCurrentProduct();
  // With the focus on this button, the clicked product can be handed on from the keyboard.
  Button10->SetFocus();
}

void Tsearch::DBGrid1Enter() {
  if (!Query1->Active() || Query1->IsEmpty()) return;
  // Only the label changes here; EditCode is filled when a row is clicked or handed on.
  Label8->SetCaption("รหัสอะไหล่ : " + Query1->FieldByName("pro_no")->AsString() +
                     "   ชื่ออะไหล่ : " + Query1->FieldByName("pro_name")->AsString());
}

// The brand narrows the types, brand and type narrow the usage texts; an
// empty entry narrows nothing.
void Tsearch::ShowPickList(PickList kind) {
  pickKind_ = kind;
  Query_Temp->Close();
  Query_Temp->SQL().Clear();
  std::vector<std::string> conditions;
  if (kind != PickList::Brands && !Edit1->Text().empty()) conditions.emplace_back(" pro_brand like :ppro_brand ");
  if (kind == PickList::Uses && !Edit2->Text().empty()) conditions.emplace_back(" pro_type like :ppro_type ");
  // The usage text already typed narrows its own list, whereas the lists of brands and types
  // ignore what stands in their own entry.
  if (kind == PickList::Uses && !Edit3->Text().empty()) conditions.emplace_back(" pro_search like :ppro_search ");
  const char* heading = "ยี่ห้อ";
  if (kind == PickList::Brands) Query_Temp->SQL().Add(" Select distinct(pro_brand) from product ");
  if (kind == PickList::Types) {
    Query_Temp->SQL().Add(" Select distinct(pro_type) from product ");
    heading = "รุ่น";
  }
  if (kind == PickList::Uses) {
    Query_Temp->SQL().Add(" Select (pro_search) from product ");
    heading = "ใช้งานกับ";
  }
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    Query_Temp->SQL().Add((i == 0 ? " where " : " and ") + conditions[i]);
  }
  Query_Temp->SQL().Add(kind == PickList::Brands  ? " order by pro_brand "
                        : kind == PickList::Types ? " order by pro_type "
                                                  : " order by pro_function ");
  // These tests must mirror the ones that built the conditions, or a value would be set for a
  // parameter the statement lacks.
  if (kind != PickList::Brands && !Edit1->Text().empty()) {
    Query_Temp->ParamByName("ppro_brand").SetAsString(Edit1->Text());
  }
  if (kind == PickList::Uses && !Edit2->Text().empty()) Query_Temp->ParamByName("ppro_type").SetAsString(Edit2->Text());
  if (kind == PickList::Uses && !Edit3->Text().empty()) {
    Query_Temp->ParamByName("ppro_search").SetAsString("%" + Edit3->Text() + "%");
  }
  Query_Temp->Open();
  Panel1->SetVisible(true);
  // The grid gets its one column at the first opening. Later openings point it at another field,
  // since the name changes with the list: pro_brand, pro_type or pro_search.
  if (DBGrid2->ColumnCount() == 0) DBGrid2->AddColumn(Query_Temp->Fields()[0]->FieldName());
  DBGrid2->Columns(0).SetFieldName(Query_Temp->Fields()[0]->FieldName());
  DBGrid2->Columns(0).SetWidth(190);
  DBGrid2->Columns(0).SetTitleAlignment(vcl::taCenter);
  DBGrid2->Columns(0).SetTitleCaption(heading);
  LabelPick->SetCaption(heading);
  if (Query_Temp->RecordCount() == 1) {
    ShowCurrentProduct();
    EditCode->SetText(Query_Temp->Fields()[0]->AsString());
  } else {
    Label8->SetCaption("");
  }
}

vcl::TEdit* Tsearch::PickEntry() const {
  return pickKind_ == PickList::Types ? Edit2 : pickKind_ == PickList::Uses ? Edit3 : Edit1;
}

void Tsearch::TakePickedValue() {
  // Without an open list that has rows there is no value to take, and the entry keeps its text.
  if (!Query_Temp->Active() || Query_Temp->IsEmpty()) return;
  PickEntry()->SetText(Query_Temp->Fields()[0]->AsString());
  PickEntry()->SetFocus();
}

void Tsearch::DBGrid2KeyPress(char32_t& key) {
  if (key == vcl::kKeyEnter) Panel1->SetVisible(false);
}

void Tsearch::Button8Click() {
  TakePickedValue();
  // Must follow TakePickedValue, which moves the focus to the entry; this later call leaves it on
  // the search button.
  Button9->SetFocus();
}

void Tsearch::Image1Click() { shell::OpenWithDesktop(kHelpVideo); }
