// The product register's balances over all lots and in the default lot, and
// the default-lot and browse-only modes of the window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "registers/ref_part_sql.h"
#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets up one product with stock lines in two lots and one without any lines. A balance is what
// came in less what went out, and the captions add the opening quantity to it, so the figures of
// the methods and those of the captions differ by that quantity.
class RefPartSqlBalanceTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    if (IsSkipped()) return;
    Language = "0";
    // Two tests change this mode before they open the window, so the full mode is set again here.
    ProductRegisterMode = ProductRegisterUse::Full;
    // The opening quantity of 3 stands on the product itself and belongs to no lot.
    InsertRow("product", {{"pro_no", "P1"}, {"pro_name", "Camera"}, {"tax_rate", 7.0}, {"lot_default", "A"},
                          {"pro_total", 3.0}});
    InsertRow("product", {{"pro_no", "P2"}, {"pro_name", "Bag"}, {"tax_rate", 0.0}, {"pro_total", 2.0}});
    // The tables name the product code and the quantity differently, so each line brings its own
    // column names and one loop can fill them all.
    struct Line {
      const char* table;
      const char* codeColumn;
      const char* qtyColumn;
      const char* lot;
      double qty;
      double stockPost;
    };
    // P1: received 10 in lot A and 5 in lot B; a purchase order (3) counts nothing.
    // Out: 2 sold from A, 1 used in service from B whatever its status, 1 on
    // rent from A; a returned rental (0) and a sale without stock (0) count nothing.
    for (const Line& line : {Line{"order1", "pro_no", "pro_qty", "A", 10, 2}, Line{"order1", "pro_no", "pro_qty", "B", 5, 2},
                             Line{"order1", "pro_no", "pro_qty", "A", 100, 3}, Line{"invoice1", "pro_no", "pro_qty", "A", 2, 1},
                             Line{"invoice1", "pro_no", "pro_qty", "A", 50, 0}, Line{"service1", "spr_no", "qty", "B", 1, 0},
                             Line{"v_rent", "v_code", "qty", "A", 1, 1}, Line{"v_rent", "v_code", "qty", "A", 4, 0}})
      InsertRow(line.table, {{line.codeColumn, "P1"}, {line.qtyColumn, line.qty}, {"attrib", line.lot},
                             {"stk_post", line.stockPost}});
  }
};

TEST_P(RefPartSqlBalanceTest, ShowsTheBalanceOfAllLotsAndOfTheDefaultLotWithTheOpeningQuantity) {
  TRef_Part_Sql& window = OpenWindow<TRef_Part_Sql>();
  // In: 10 + 5 = 15. Out: 2 sold, 1 used in service and 1 on rent, which leaves 11.
  EXPECT_EQ(window.ProductBalance("P1"), 11);
  // Lot A has 10 - 2 - 1 = 7 and lot B has 5 - 1 = 4; together they make the 11 above.
  EXPECT_EQ(window.LotBalance("P1", "A"), 7);
  EXPECT_EQ(window.LotBalance("P1", "B"), 4);
  // The captions add the opening 3: 11 + 3 = 14 for all lots and 7 + 3 = 10 for the default lot A.
  EXPECT_EQ(window.Label7->Caption(), "14");
  EXPECT_EQ(window.Label32->Caption(), "10");
  EXPECT_EQ(window.Label31->Caption(), "Lot No. - S/N :A");
  // A product without lines shows its opening quantity in both boxes.
  driver.Navigate(*window.DBNavigator1, vcl::nbNext);
  EXPECT_EQ(window.Label7->Caption(), "2");
  EXPECT_EQ(window.Label32->Caption(), "2");
}

TEST_P(RefPartSqlBalanceTest, RefreshReadsNewLinesAndOffersTheReceivedLots) {
  TRef_Part_Sql& window = OpenWindow<TRef_Part_Sql>();
  // Added after the window has read its figures, so only the refresh can bring it in. All lots
  // become 11 + 6 + 3 = 20, while lot A stays at 10.
  InsertRow("order1", {{"pro_no", "P1"}, {"pro_qty", 6.0}, {"attrib", "C"}, {"stk_post", 2.0}});
  driver.Click(*window.SpeedButton11);
  EXPECT_EQ(window.Label7->Caption(), "20");
  EXPECT_EQ(window.Label32->Caption(), "10");
  // Lot A was received on more than one line but is offered once, and the new lot C joins the
  // list.
  EXPECT_THAT(window.ComboBox1->Items().Items(), ElementsAre("A", "B", "C"));
  EXPECT_EQ(window.ComboBox1->Text(), "A");
}

TEST_P(RefPartSqlBalanceTest, DefaultLotModeChangesOnlyTheLot) {
  // Set before the window opens, since its caption and its visible buttons depend on the mode.
  ProductRegisterMode = ProductRegisterUse::DefaultLot;
  TRef_Part_Sql& window = OpenWindow<TRef_Part_Sql>();
  EXPECT_EQ(window.Caption(), " กำหนดค่าปริยายให้กับ  LOT ที่จะเช่า - ขาย");
  EXPECT_FALSE(window.SpeedButton7->Visible());
  EXPECT_EQ(window.SpeedButton3->Left(), 3);
  EXPECT_EQ(window.DBEdit7->Color(), vcl::clSilver);

  driver.Click(*window.SpeedButton3);
  EXPECT_THAT(window.ComboBox1->Items().Items(), ElementsAre("A", "B"));
  EXPECT_EQ(window.ComboBox1->Text(), "A");
  EXPECT_TRUE(window.ComboBox1->Enabled());
  EXPECT_TRUE(window.ComboBox1->Focused());
  // The edit opens the lot box alone; the name stays locked.
  EXPECT_TRUE(window.DBEdit7->ReadOnly());
  EXPECT_FALSE(window.RadioGroup2->Visible());
  driver.Select(*window.ComboBox1, "B");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_EQ(QueryText("select lot_default from product where pro_no = 'P1'"), "B");
  EXPECT_EQ(QueryText("select pro_name from product where pro_no = 'P1'"), "Camera");
  // The caption follows the new default lot at once: lot B has 4, and the opening 3 makes 7.
  EXPECT_EQ(window.Label32->Caption(), "7");
  EXPECT_FALSE(window.ComboBox1->Enabled());

  // A product never received offers no lot, but one can be typed.
  driver.Navigate(*window.DBNavigator1, vcl::nbLast);
  driver.Click(*window.SpeedButton3);
  EXPECT_THAT(window.ComboBox1->Items().Items(), IsEmpty());
  driver.Type(*window.ComboBox1, "NEW");
  driver.Click(*window.Button8);
  EXPECT_EQ(QueryText("select lot_default from product where pro_no = 'P2'"), "NEW");
}

TEST_P(RefPartSqlBalanceTest, BrowseOnlyModeUnlocksNothingOnEdit) {
  ProductRegisterMode = ProductRegisterUse::Balances;
  TRef_Part_Sql& window = OpenWindow<TRef_Part_Sql>();
  EXPECT_EQ(window.Caption(), " ทะเบียน สินค้า");
  driver.Click(*window.SpeedButton3);
  // The window does enter its edit state, so the state alone does not tell whether something can
  // be changed; the locked boxes do.
  EXPECT_EQ(window.ProductEditState(), EntryMode::Editing);
  EXPECT_TRUE(window.DBEdit6->ReadOnly());
  EXPECT_TRUE(window.DBEdit4->ReadOnly());
  EXPECT_FALSE(window.ComboBox1->Enabled());
  EXPECT_FALSE(window.RadioGroup2->Visible());
  // Saving is still possible in this mode and must leave the stored lot as it was.
  driver.Click(*window.Button8);
  EXPECT_EQ(QueryText("select lot_default from product where pro_no = 'P1'"), "A");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefPartSqlBalanceTest);

}  // namespace
}  // namespace registers_test
