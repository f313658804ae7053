// Data-aware controls on datasets of the local engine: a grid over a read-only query, and a
// table edited through a bound edit and a navigator, its changes found in the file.

#include <gtest/gtest.h>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_table.h"
#include "platform/data/data_source.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/driver.h"
#include "support/database_folder.h"

namespace ldb::components_test {
namespace {

// A goods window: a grid over the goods by code, the name of the current one in an edit,
// a navigator, and a save button.
class TGoodsWindow : public vcl::TForm {
 public:
  // The table comes first because the data source is built around it, and the grid, edit and
  // navigator then share that one data source, which keeps them on the same record. The table
  // stays closed here; the fixture opens it.
  explicit TGoodsWindow(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetCaption("สินค้า");
    Table1 = Own<TLDBTable>();
    Table1->SetDatabaseName("d_b");
    Table1->SetTableName("goods");
    // Rows follow the code index, so grid row 1 is P001 although P002 was inserted first; the row
    // numbers in the tests rely on this.
    Table1->SetIndexFieldNames("code");
    DataSource1 = Own<data::TDataSource>(Table1);
    DBGrid1 = Create<vcl::TDBGrid>(this, "DBGrid1");
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn("code", "รหัส", 60);
    DBGrid1->AddColumn("name", "ชื่อ", 160);
    DBEdit1 = Create<vcl::TDBEdit>(this, "DBEdit1");
    DBEdit1->SetDataSource(DataSource1);
    DBEdit1->SetDataField("name");
    DBNavigator1 = Create<vcl::TDBNavigator>(this, "DBNavigator1");
    DBNavigator1->SetDataSource(DataSource1);
    Button1 = Create<vcl::TButton>(this, "Button1");
    Button1->SetCaption("บันทึก");
    // Saving is a plain Post on the table, so the edit must already have been started by typing in
    // the bound edit.
    Button1->OnClick = [this] { Table1->Post(); };
  }

  TLDBTable* Table1;
  data::TDataSource* DataSource1;
  vcl::TDBGrid* DBGrid1;
  vcl::TDBEdit* DBEdit1;
  vcl::TDBNavigator* DBNavigator1;
  vcl::TButton* Button1;
};

// Builds the file, then the alias, then the window, and keeps a second way of reading the file to
// check what the window stored.
class DataControls : public DatabaseFolder {
 protected:
  DataControls() {
    // The insertion order P002, P001, P003 differs from code order, so a grid that ignored the
    // index would fail the row checks.
    CreateFile("controls_setup", PathOf("data_velto.ldb"), "",
               "create table goods (code varchar(10), name varchar(30));"
               "create index by_code on goods (code);"
               "insert into goods values ('P002', 'เต็นท์');"
               "insert into goods values ('P001', 'ชุดไทย');"
               "insert into goods values ('P003', 'โต๊ะ')");
    Describe(database, "d_b", PathOf("data_velto.ldb"), "");
    driver.App().RegisterForm<TGoodsWindow>("TGoodsWindow");
    window = &driver.Open<TGoodsWindow>();
    // Opened once the alias is described and the controls are attached.
    window->Table1->Open();
  }

  // Reads through a query of its own, so a name still pending in the window's table is not taken
  // from that table's buffer. Sorting by code lines the result up with the grid rows.
  std::vector<std::string> StoredNames() {
    TLDBQuery names;
    names.SetDatabaseName("d_b");
    names.SQL().Add(" select name from goods order by code ");
    names.Open();
    std::vector<std::string> read;
    for (; !names.Eof(); names.Next()) read.push_back(names.FieldByName("name")->AsString());
    return read;
  }

  // Members are destroyed in reverse order, so the driver goes before the database that the
  // window's table uses.
  TLDBDatabase database;
  vcl::TestDriver driver;
  TGoodsWindow* window = nullptr;
};

TEST_F(DataControls, TheGridShowsTheRecordsInIndexOrderAndAPickMovesTheTable) {
  vcl::TDBGrid& grid = *window->DBGrid1;
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.RowTexts(1), (std::vector<std::string>{"P001", "ชุดไทย"}));
  EXPECT_EQ(grid.RowTexts(3), (std::vector<std::string>{"P003", "โต๊ะ"}));
  driver.PickRow(grid, 2, 1);
  EXPECT_EQ(window->Table1->FieldByName("code")->AsString(), "P002");
  EXPECT_EQ(window->DBEdit1->Text(), "เต็นท์");
  // The navigator moves the table, and both the grid row and the edit text have to follow it to
  // P003.
  driver.Navigate(*window->DBNavigator1, vcl::nbLast);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(window->DBEdit1->Text(), "โต๊ะ");
}

TEST_F(DataControls, ANameTypedAndSavedReachesTheFile) {
  driver.PickRow(*window->DBGrid1, 2);
  driver.Type(*window->DBEdit1, "เต็นท์ใหญ่");
  driver.Click(*window->Button1);
  EXPECT_EQ(window->Table1->State(), data::dsBrowse);
  EXPECT_EQ(window->DBGrid1->RowTexts(2), (std::vector<std::string>{"P002", "เต็นท์ใหญ่"}));
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"ชุดไทย", "เต็นท์ใหญ่", "โต๊ะ"}));
  // Deleting takes the current record, which is still P002 after the save, so the move to P001
  // must come first.
  driver.Navigate(*window->DBNavigator1, vcl::nbFirst);
  driver.Navigate(*window->DBNavigator1, vcl::nbDelete);
  EXPECT_EQ(window->DBGrid1->RowCount(), 2);
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"เต็นท์ใหญ่", "โต๊ะ"}));
}

}  // namespace
}  // namespace ldb::components_test
