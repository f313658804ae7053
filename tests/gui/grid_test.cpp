// A data grid shows every row of its dataset, follows the current record,
// and a click on a row moves the dataset there.

#include <gmock/gmock.h>

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "gui/grid_view.h"
#include "screen_fixture.h"

namespace gui::testing {
namespace {

using sample::TEntry;

// Drives the grid of the sample entry form against its open dataset of three records, in both
// directions. Moves and edits made on the dataset must show in the Qt table, and clicks and keys
// on the table must move the dataset. Tests call Settle before they read cells or row counts that
// a change has affected. Record numbers start at 1 and table rows at 0, so record 2 is row 1.
class GridTest : public ScreenTest {
 protected:
  GridTest() : entry(driver.Open<TEntry>()) {
    entry.Table1->Open();
    Settle();
  }
  QTableView& Table() { return *WidgetOf<QTableView>(*entry.DBGrid1); }
  QString Cell(int row, int column) { return Table().model()->index(row, column).data().toString(); }

  TEntry& entry;
};

TEST_F(GridTest, ShowsEveryRowInTheVisibleColumns) {
  QAbstractItemModel& model = *Table().model();
  ASSERT_EQ(model.rowCount(), 3);
  ASSERT_EQ(model.columnCount(), 2);  // V_NAME is hidden
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("รหัส"));
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("จำนวน"));
  const QString expected[3][2] = {{"P001", "1"}, {"P002", "2"}, {"P003", "12"}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 2; ++column) EXPECT_EQ(Cell(row, column), expected[row][column]);
  }
  // Tests the one flag, as the alignment value may also carry a vertical part.
  EXPECT_TRUE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
  EXPECT_EQ(Table().columnWidth(0), 60);
}

TEST_F(GridTest, ReadingTheRowsLeavesTheDatasetOnItsRecordAndReadsOnce) {
  int dataChanges = 0;
  entry.DataSource1->OnDataChange = [&](data::TField*) { ++dataChanges; };
  entry.Table1->SetRecNo(2);
  // Counted from here because the move itself may notify. If reading the rows caused another
  // notification, the five rounds below would push the count past one.
  const int afterMove = dataChanges;
  for (int i = 0; i < 5; ++i) Settle();
  EXPECT_EQ(entry.Table1->RecNo(), 2);
  EXPECT_EQ(Table().currentIndex().row(), 1);
  // One read of the rows after the move, and no read caused by reading.
  EXPECT_LE(dataChanges - afterMove, 1);
}

TEST_F(GridTest, DrawingTheRowsNeitherScrollsNorNotifies) {
  entry.Table1->SetRecNo(2);
  Settle();
  // The handlers are attached only after the move has settled, so what they hear can come only
  // from reading and painting.
  std::vector<std::string> heard;
  entry.Table1->BeforeScroll = [&](data::TDataSet&) { heard.push_back("BeforeScroll"); };
  entry.Table1->AfterScroll = [&](data::TDataSet&) { heard.push_back("AfterScroll"); };
  entry.DataSource1->OnDataChange = [&](data::TField*) { heard.push_back("OnDataChange"); };
  auto* view = dynamic_cast<GridView*>(renderer.ViewOf(*entry.DBGrid1));
  ASSERT_NE(view, nullptr);
  // Reads the rows directly, so the test does not depend on a pending refresh to cause the read.
  view->ReadRows();
  Table().grab();  // paints every cell in sight
  Settle();
  EXPECT_THAT(heard, ::testing::IsEmpty());
  EXPECT_EQ(entry.Table1->RecNo(), 2);
  // The third row is filled although the dataset stays on record 2.
  EXPECT_EQ(Cell(2, 0), QStringLiteral("P003"));
}

TEST_F(GridTest, TheMarkedRowFollowsTheDataset) {
  entry.Table1->Last();
  // There is no Settle in between: the mark has to move within the dataset's own call.
  EXPECT_EQ(Table().currentIndex().row(), 2);
  entry.Table1->First();
  EXPECT_EQ(Table().currentIndex().row(), 0);
}

TEST_F(GridTest, AClickOnACellMovesTheDatasetAndFiresOnCellClick) {
  // visualRect answers in viewport coordinates, so the click is sent to the viewport and not to
  // the table.
  const QRect cell = Table().visualRect(Table().model()->index(2, 1));
  QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(entry.Table1->RecNo(), 3);
  ASSERT_FALSE(entry.log.empty());
  // The entry names the clicked column, QTY, and the code of the clicked row, P003.
  EXPECT_EQ(entry.log.back(), "DBGrid1CellClick QTY P003");
}

TEST_F(GridTest, ArrowKeysMoveTheDataset) {
  entry.DBGrid1->SetFocus();
  // The dataset starts on record 1, so Down leads to 2 and Up back to 1.
  QTest::keyClick(&Table(), Qt::Key_Down);
  EXPECT_EQ(entry.Table1->RecNo(), 2);
  QTest::keyClick(&Table(), Qt::Key_Up);
  EXPECT_EQ(entry.Table1->RecNo(), 1);
}

TEST_F(GridTest, ShowsAPostedChangeAndAClosedDatasetBlank) {
  entry.Table1->SetRecNo(2);
  entry.Table1->Edit();
  entry.Table1->FieldByName("QTY")->SetAsInteger(7);
  // The new quantity must show before Post, while the record is still in edit.
  Settle();
  EXPECT_EQ(Cell(1, 1), QStringLiteral("7"));  // the record being edited
  entry.Table1->Post();
  Settle();
  EXPECT_EQ(Cell(1, 1), QStringLiteral("7"));
  EXPECT_EQ(Table().model()->rowCount(), 3);
  entry.Table1->Close();
  Settle();
  EXPECT_EQ(Table().model()->rowCount(), 0);
}

TEST_F(GridTest, ARecordBeingInsertedJoinsTheRowsOnceItIsPosted) {
  entry.Table1->Append();
  entry.Table1->FieldByName("V_CODE")->SetAsString("P004");
  Settle();
  // The appended record is not yet a row, and the state checked next shows that refreshing the
  // grid neither posted nor cancelled it.
  EXPECT_EQ(Table().model()->rowCount(), 3);
  EXPECT_EQ(entry.Table1->State(), data::dsInsert);
  entry.Table1->Post();
  Settle();
  ASSERT_EQ(Table().model()->rowCount(), 4);
  EXPECT_EQ(Cell(3, 0), QStringLiteral("P004"));
  // The posted record stays current: the fourth record, marked as row 3.
  EXPECT_EQ(Table().currentIndex().row(), 3);
}

}  // namespace
}  // namespace gui::testing
