// Data-aware controls on a window: the grid follows its dataset, a user's
// pick moves the dataset, bound fields show and write their values.

#include <functional>

#include <gtest/gtest.h>

#include "platform/data/data_source.h"
#include "platform/data/rowset_dataset.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/observer.h"

namespace vcl {
namespace {

// A line list window: a grid over the lines, the code of the current line in
// a bound edit, a navigator, and a return button that Enter in the grid focuses.
class TLineList : public TForm {
 public:
  // Everything is wired while the dataset is still closed and without fields; OpenLines fills it
  // later. The controls reach the dataset through DataSource1, so disabling that one source cuts
  // off the grid, the edit, the text and the navigator together.
  explicit TLineList(TComponent* owner) : TForm(owner) {
    SetCaption("รายการ");
    Table1 = Own<data::TRowsetDataSet>();
    DataSource1 = Own<data::TDataSource>(Table1);
    DataSource1->OnDataChange = [this](data::TField* field) { DataSource1DataChange(field); };
    DBGrid1 = Create<TDBGrid>(this, "DBGrid1");
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions({.rowSelect = true});
    DBGrid1->AddColumn("V_CODE", "รหัสรายการ", 80);
    DBGrid1->AddColumn("V_NAME", "ชื่อรายการ", 200);
    DBGrid1->AddColumn("QTY", "จำนวน", 50).SetAlignment(taRightJustify);
    // The handlers capture this, which works because the form owns the objects that hold them.
    DBGrid1->OnKeyPress = [this](char32_t& key) { DBGrid1KeyPress(key); };
    DBGrid1->OnCellClick = [this](TColumn& column) { log.push_back("CellClick " + column.FieldName()); };
    DBEdit1 = Create<TDBEdit>(this, "DBEdit1");
    DBEdit1->SetDataSource(DataSource1);
    DBEdit1->SetDataField("V_NAME");
    DBText1 = Create<TDBText>(this, "DBText1");
    DBText1->SetDataSource(DataSource1);
    DBText1->SetDataField("QTY");
    DBNavigator1 = Create<TDBNavigator>(this, "DBNavigator1");
    DBNavigator1->SetDataSource(DataSource1);
    Button16 = Create<TButton>(this, "Button16");
    Button16->SetCaption("คืน");
    Button16->SetDefault(true);
    Button16->OnClick = [this] { log.push_back("Button16Click"); };
  }

  data::TRowsetDataSet* Table1;
  data::TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  TDBEdit* DBEdit1;
  TDBText* DBText1;
  TDBNavigator* DBNavigator1;
  TButton* Button16;
  std::vector<std::string> log;

  // The values of each row stand in the order the fields are defined here: code, name, quantity.
  // The tests count on these three rows, with P001 current after opening.
  void OpenLines() {
    Table1->FieldDefs().Add("V_CODE", data::ftString, 13);
    Table1->FieldDefs().Add("V_NAME", data::ftString, 40);
    Table1->FieldDefs().Add("QTY", data::ftInteger);
    Table1->AppendRow({"P001", "ชุดไทย", 1});
    Table1->AppendRow({"P002", "เต็นท์", 2});
    Table1->AppendRow({"P003", "โต๊ะ", 12});
    Table1->Open();
  }
  void DataSource1DataChange(data::TField* field) {
    // A null field means the record as a whole may have changed, so moving to another record is
    // logged and a change to one named field is not. The other two tests keep FieldByName from
    // being read when there is no current record.
    if (field == nullptr && Table1->Active() && !Table1->IsEmpty()) {
      log.push_back("DataChange " + Table1->FieldByName("V_CODE")->AsString());
    }
  }
  void DBGrid1KeyPress(char32_t& key) {
    // The key is not set to 0 here, yet the press that moves the focus must not also click
    // Button16; a test below checks this.
    if (key == kKeyEnter) Button16->SetFocus();
  }
};

class DataControlsTest : public ::testing::Test {
 protected:
  // The class is registered before it is opened, and the lines are loaded only once the window
  // exists. Clearing the log last drops the entries made while opening, so a test sees just what
  // it causes itself.
  DataControlsTest() {
    driver.App().RegisterForm<TLineList>("TLineList");
    form = &driver.Open<TLineList>();
    form->OpenLines();
    form->log.clear();
  }

  std::string CurrentCode() const { return form->Table1->FieldByName("V_CODE")->AsString(); }

  TestDriver driver;
  TLineList* form = nullptr;
};

TEST_F(DataControlsTest, TheGridFollowsItsDatasetAndTellsTheObservers) {
  struct GridWatcher : ComponentObserver {
    int told = 0;
    void PropertyChanged(TComponent& c, std::string_view property) override {
      // The condition adds 1 when it holds and 0 otherwise, so changes of other components or
      // other properties are not counted.
      told += c.Name() == "DBGrid1" && (property == prop::Row || property == prop::Data);
    }
  } watcher;
  // Declared after the watcher, so it is destroyed first and the watcher outlives the observation.
  // Attaching it here also leaves the opening of the window out of the count.
  ScopedObserver observing(watcher);
  EXPECT_EQ(form->DBGrid1->RowCount(), 3);
  // Grid rows count from 1, so the first record is row 1 and 0 is left to mean no row.
  EXPECT_EQ(form->DBGrid1->Row(), 1);
  form->Table1->Next();
  EXPECT_EQ(form->DBGrid1->Row(), 2);
  // One move of the dataset must tell the observers exactly once; the jump to the last record
  // below brings the count to 2.
  EXPECT_EQ(watcher.told, 1);
  form->Table1->Last();
  EXPECT_EQ(form->DBGrid1->Row(), 3);
  EXPECT_EQ(form->DBGrid1->CurrentRowTexts(), (std::vector<std::string>{"P003", "โต๊ะ", "12"}));
  EXPECT_EQ(watcher.told, 2);
}

// Drawing a row reads it where it is: the dataset stays on its record and
// neither the window's handlers nor the screen hear of it.
TEST_F(DataControlsTest, AnyRowCanBeReadWithoutMovingTheDataset) {
  struct Watcher : ComponentObserver {
    int told = 0;
    void PropertyChanged(TComponent&, std::string_view) override { ++told; }
  } watcher;
  // With V_NAME hidden, RowTexts gives two texts for a row instead of three, while CellText keeps
  // counting the hidden column: index 1 is still V_NAME.
  form->DBGrid1->Columns(1).SetVisible(false);
  // Standing on row 2 lets the reads below go to a row before and a row after the current one. The
  // move itself logs an entry, so the log is cleared after it and the observer attached later
  // still.
  form->Table1->Next();
  form->log.clear();
  ScopedObserver observing(watcher);
  const TDBGrid& grid = *form->DBGrid1;
  EXPECT_EQ(grid.RowTexts(1), (std::vector<std::string>{"P001", "1"}));
  EXPECT_EQ(grid.RowTexts(3), (std::vector<std::string>{"P003", "12"}));
  // Rows outside 1 to 3 give an empty list rather than an error.
  EXPECT_EQ(grid.RowTexts(0), std::vector<std::string>{});
  EXPECT_EQ(grid.RowTexts(4), std::vector<std::string>{});
  EXPECT_EQ(grid.CellText(3, 1), "โต๊ะ");  // hidden columns are still addressable
  EXPECT_EQ(CurrentCode(), "P002");
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_TRUE(form->log.empty());
  EXPECT_EQ(watcher.told, 0);
}

// Rows count from 1 and columns from 0, so row 2, column 1 is the name of P002. A row or column
// outside the grid, negative ones included, reads as empty text.
struct CellCase {
  const char* name;
  int row;
  int column;
  std::string text;
};

class GridCellTest : public DataControlsTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(GridCellTest, ReadsTheCellAtRowAndColumn) {
  EXPECT_EQ(form->DBGrid1->CellText(GetParam().row, GetParam().column), GetParam().text);
}

// The last argument turns each case's name into part of the test name, where gtest accepts no
// spaces or punctuation, so names must stay plain and unique.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridCellTest,
    ::testing::Values(CellCase{"FirstCell", 1, 0, "P001"}, CellCase{"Thai", 2, 1, "เต็นท์"},
                      CellCase{"LastCell", 3, 2, "12"}, CellCase{"RowZero", 0, 0, ""},
                      CellCase{"RowPastTheEnd", 4, 0, ""}, CellCase{"ColumnPastTheEnd", 1, 3, ""},
                      CellCase{"NegativeColumn", 1, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataControlsTest, RowsCountTheFilteredRecordsAndABlankGridHasNone) {
  // The filter keeps P002 with 2 and P003 with 12. The grid numbers only these, so P003 moves from
  // row 3 to row 2 and row 3 no longer exists.
  form->Table1->SetFilter("QTY > 1");
  form->Table1->SetFiltered(true);
  EXPECT_EQ(form->DBGrid1->RowCount(), 2);
  EXPECT_EQ(form->DBGrid1->RowTexts(2), (std::vector<std::string>{"P003", "โต๊ะ", "12"}));
  EXPECT_EQ(form->DBGrid1->CellText(3, 0), "");
  // The dataset stays open with its two filtered records, but through a disabled source the grid
  // sees none of them.
  form->DataSource1->SetEnabled(false);
  EXPECT_EQ(form->DBGrid1->RowTexts(1), std::vector<std::string>{});
  EXPECT_EQ(form->DBGrid1->CellText(1, 0), "");
}

TEST_F(DataControlsTest, TheRowBeingEditedShowsWhatWasTyped) {
  driver.Type(*form->DBEdit1, "เก้าอี้");
  driver.Click(*form->Button16);  // the focus leaves the edit and writes the field
  // An assertion that ends the test, because the checks below mean nothing unless an edit is
  // pending.
  ASSERT_EQ(form->Table1->State(), data::dsEdit);
  // The new name has been written to the field but not posted. Row 1 must show this pending value
  // while row 2 still shows its stored one.
  EXPECT_EQ(form->DBGrid1->RowTexts(1), (std::vector<std::string>{"P001", "เก้าอี้", "1"}));
  EXPECT_EQ(form->DBGrid1->CellText(2, 1), "เต็นท์");
}

TEST_F(DataControlsTest, PickingARowMovesTheDatasetThenFiresOnCellClick) {
  // Picks row 3, column 1. The log order proves the sequence: the dataset has already moved to
  // P003 when OnCellClick runs, so a click handler can read the picked record.
  driver.PickRow(*form->DBGrid1, 3, 1);
  EXPECT_EQ(CurrentCode(), "P003");
  EXPECT_EQ(form->DBGrid1->SelectedField()->FieldName(), "V_NAME");
  EXPECT_EQ(form->log, (std::vector<std::string>{"DataChange P003", "CellClick V_NAME"}));
  EXPECT_EQ(form->ActiveControl(), form->DBGrid1);
}

TEST_F(DataControlsTest, ARowTheGridDoesNotShowCannotBePicked) {
  // The rows run from 1 to 3, so 4 and 0 lie just outside. The refused pick must leave the dataset
  // on P001.
  EXPECT_THROW(driver.PickRow(*form->DBGrid1, 4), EDriverError);
  EXPECT_THROW(driver.PickRow(*form->DBGrid1, 0), EDriverError);
  EXPECT_EQ(CurrentCode(), "P001");
}

TEST_F(DataControlsTest, EnterInTheGridReachesItsHandlerAndNotTheDefaultButton) {
  // The pick gives the grid the focus, so Enter goes there first. It also logs entries, which are
  // cleared so that a Button16Click would be the only thing left to find.
  driver.PickRow(*form->DBGrid1, 2);
  form->log.clear();
  driver.PressEnter();
  EXPECT_EQ(form->ActiveControl(), form->Button16);
  EXPECT_TRUE(form->log.empty());
}

TEST_F(DataControlsTest, EnterThatTheGridHandlerLeavesMovesTheSelectedColumn) {
  // With no handler, Enter steps the selected column from 0 to 1 to 2 and then stops. The last log
  // entry is still the click from the pick, so these presses fired neither OnCellClick nor the
  // default button.
  form->DBGrid1->OnKeyPress = nullptr;
  driver.PickRow(*form->DBGrid1, 1, 0);
  driver.PressEnter();
  driver.PressEnter();
  driver.PressEnter();  // stays on the last column
  EXPECT_EQ(form->DBGrid1->SelectedIndex(), 2);
  EXPECT_EQ(form->log.back(), "CellClick V_CODE");
}

TEST_F(DataControlsTest, ADisabledSourceBlanksTheGridAndTheBoundControls) {
  form->DataSource1->SetEnabled(false);
  EXPECT_EQ(form->DBGrid1->Row(), 0);
  EXPECT_EQ(form->DBGrid1->RowCount(), 0);
  EXPECT_EQ(form->DBEdit1->Text(), "");
  EXPECT_EQ(form->DBText1->Caption(), "");
  // The dataset moves to P002 although its source is disabled. Nothing bound to the source hears
  // of it until it is enabled again, and then the edit catches up with the record that is current
  // by that time.
  form->Table1->Next();
  EXPECT_TRUE(form->log.empty());  // no OnDataChange while disabled
  EXPECT_THROW(driver.PickRow(*form->DBGrid1, 1), EDriverError);
  form->DataSource1->SetEnabled(true);
  EXPECT_EQ(form->DBEdit1->Text(), "เต็นท์");
}

TEST_F(DataControlsTest, WithoutDeclaredColumnsTheGridShowsEveryField) {
  // This grid never gets an AddColumn call, so its columns come from the dataset's fields, in
  // field order and titled with the field names.
  auto* grid = form->Create<TDBGrid>(form, "DBGrid2");
  grid->SetDataSource(form->DataSource1);
  std::vector<std::string> titles;
  for (const TColumn& column : grid->AllColumns()) titles.push_back(column.TitleCaption());
  EXPECT_EQ(titles, (std::vector<std::string>{"V_CODE", "V_NAME", "QTY"}));
  form->DBGrid1->Columns(2).SetVisible(false);
  EXPECT_EQ(form->DBGrid1->CurrentRowTexts(), (std::vector<std::string>{"P001", "ชุดไทย"}));
}

TEST_F(DataControlsTest, BoundControlsShowTheCurrentRecord) {
  EXPECT_EQ(form->DBEdit1->Text(), "ชุดไทย");
  EXPECT_EQ(form->DBText1->Caption(), "1");
  driver.PickRow(*form->DBGrid1, 2);
  EXPECT_EQ(form->DBEdit1->Text(), "เต็นท์");
  EXPECT_EQ(form->DBText1->Caption(), "2");
}

TEST_F(DataControlsTest, TypingIntoABoundEditEditsTheRecordAndLeavingWritesTheField) {
  // The value travels in three steps: typing puts the dataset into edit state, leaving the edit
  // writes the field, and the navigator's post button stores the record. The checks between the
  // steps keep them apart.
  driver.Type(*form->DBEdit1, "เก้าอี้");
  EXPECT_EQ(form->Table1->State(), data::dsEdit);
  EXPECT_EQ(form->Table1->FieldByName("V_NAME")->AsString(), "ชุดไทย");  // not yet written
  driver.Click(*form->Button16);  // the focus leaves the edit
  EXPECT_EQ(form->Table1->FieldByName("V_NAME")->AsString(), "เก้าอี้");
  driver.Navigate(*form->DBNavigator1, nbPost);
  EXPECT_EQ(form->Table1->State(), data::dsBrowse);
  form->Table1->First();
  EXPECT_EQ(form->DBEdit1->Text(), "เก้าอี้");
}

TEST_F(DataControlsTest, ABoundEditOfAReadOnlyDatasetRefusesTyping) {
  form->Table1->SetReadOnly(true);
  // Typing is what would start an edit, and a read-only dataset cannot start one, so the text
  // stays and the state remains dsBrowse.
  driver.Type(*form->DBEdit1, "x");
  EXPECT_EQ(form->DBEdit1->Text(), "ชุดไทย");
  EXPECT_EQ(form->Table1->State(), data::dsBrowse);
}

TEST_F(DataControlsTest, AnUnboundDbEditIsAPlainField) {
  // No data source is set, so there is no record to put into edit state and the text belongs to
  // the control alone. Type replaces the old text rather than adding to it.
  auto* edit = form->Create<TDBEdit>(form, "DBEdit2");
  edit->SetText("filled from code");
  driver.Type(*edit, "typed");
  EXPECT_EQ(edit->Text(), "typed");
}

// The function brings the dataset into the state under test. The buttons must be listed in the
// order the test's loop visits them, because the two vectors are compared element by element.
struct NavigatorCase {
  const char* name;
  std::function<void(data::TDataSet&)> move;
  std::vector<TNavigateBtn> enabled;
};

class NavigatorButtons : public DataControlsTest, public ::testing::WithParamInterface<NavigatorCase> {};

TEST_P(NavigatorButtons, AreEnabledWhereTheirActionMakesSense) {
  const NavigatorCase& c = GetParam();
  // Runs on a freshly opened dataset of three records standing on the first, which is why the
  // editing and read-only cases need no move of their own.
  c.move(*form->Table1);
  std::vector<TNavigateBtn> enabled;
  for (TNavigateBtn b : {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh}) {
    if (form->DBNavigator1->ButtonEnabled(b)) enabled.push_back(b);
  }
  EXPECT_EQ(enabled, c.enabled);
}

// On the first record there is nothing before it, so nbFirst and nbPrior are off; the last record
// mirrors this. A pending edit leaves just post and cancel. A read-only dataset loses insert,
// delete and edit but can still move and refresh. The cast in that case holds because the fixture
// passes Table1, a TRowsetDataSet.
INSTANTIATE_TEST_SUITE_P(
    States, NavigatorButtons,
    ::testing::Values(
        NavigatorCase{"First", [](data::TDataSet& d) { d.First(); },
                      {nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbRefresh}},
        NavigatorCase{"Middle", [](data::TDataSet& d) { d.SetRecNo(2); },
                      {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbRefresh}},
        NavigatorCase{"Last", [](data::TDataSet& d) { d.Last(); },
                      {nbFirst, nbPrior, nbInsert, nbDelete, nbEdit, nbRefresh}},
        NavigatorCase{"Editing", [](data::TDataSet& d) { d.Edit(); }, {nbPost, nbCancel}},
        NavigatorCase{"ReadOnly", [](data::TDataSet& d) { static_cast<data::TRowsetDataSet&>(d).SetReadOnly(true); },
                      {nbNext, nbLast, nbRefresh}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataControlsTest, TheNavigatorMovesAndAsksBeforeDeleting) {
  driver.Navigate(*form->DBNavigator1, nbLast);
  EXPECT_EQ(CurrentCode(), "P003");
  // The answer is queued before the click because the box is answered while Navigate is still
  // running. It serves one box: the first delete is cancelled and leaves 3 records, the second
  // finds no answer, takes OK and leaves 2.
  driver.AnswerCancel();
  driver.Navigate(*form->DBNavigator1, nbDelete);
  EXPECT_EQ(form->Table1->RecordCount(), 3);
  driver.Navigate(*form->DBNavigator1, nbDelete);  // unanswered: OK
  EXPECT_EQ(form->Table1->RecordCount(), 2);
  EXPECT_EQ(driver.DialogTexts(), (std::vector<std::string>{"Delete record?", "Delete record?"}));
  // With no edit pending the post button is disabled, and the driver refuses to press a disabled
  // button.
  EXPECT_THROW(driver.Navigate(*form->DBNavigator1, nbPost), EDriverError);
}

}  // namespace
}  // namespace vcl
