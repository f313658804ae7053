// The purchase window's search page, supervisor unlock, old prices, lot list
// and help picture, driven as the person at the window would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/globals.h"
#include "shell/desktop_opener.h"
#include "tests/trade/trade_database.h"

namespace trade_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests put rows straight into the tables where they need them, then work the window through
// driver and compare what it shows with those rows. OpenWindow takes the menu kind: 3 opens
// purchases, 5 purchase orders.
class InstockBrowseTest : public InstockWindowTest {
 protected:
  void AddOrder(const std::string& number, const std::string& date, const std::string& supplierName) {
    Insert("order0", {{"inv_no", number}, {"inv_date", date}, {"cust_name", supplierName}, {"of_no", "000"}});
  }

  // Grid rows count from 1, so the loop includes RowCount(), while column 0 is the first column.
  // The texts come back in the order shown, so comparing them checks the sorting as well as the
  // rows found; an empty grid gives an empty vector.
  std::vector<std::string> Column(vcl::TDBGrid& grid, int column) {
    std::vector<std::string> texts;
    for (int row = 1; row <= grid.RowCount(); ++row) texts.push_back(grid.CellText(row, column));
    return texts;
  }

  // Opens the line panel of a new line and looks the product up.
  void StartLine(Tinstock& window, const std::string& product) {
    driver.Click(*window.BitBtn1);
    driver.Type(*window.MaskEdit1, product);
    driver.PressEnter();
  }
};

TEST_P(InstockBrowseTest, SearchesTheKindsSeriesFromTheStartOfAColumn) {
  // The rows are chosen so that each search has something to leave out. ORDN3000002 holds "ข" only
  // inside its name, and ORDV4000001 matches both "25" and "ข" but belongs to another series.
  AddOrder("ORDN3000001", "05/01/2567", "ข บริษัท");
  AddOrder("ORDN3000002", "25/12/2566", "ก ร้านค้า ข");
  AddOrder("ORDN3000003", "25/01/2567", "ข O'Hara");
  AddOrder("ORDV4000001", "25/01/2567", "ข ภาษี");  // another series
  struct Case {
    const char* what;
    int by;
    const char* text;
    std::vector<std::string> numbers;
  } const cases[] = {
      {"by number", 0, "ORDN300000", {"ORDN3000001", "ORDN3000002", "ORDN3000003"}},
      {"by date, ordered by date text", 1, "25", {"ORDN3000003", "ORDN3000002"}},
      {"by supplier name from its start only", 2, "ข", {"ORDN3000003", "ORDN3000001"}},
      {"a quote is searched as it is", 2, "ข O'", {"ORDN3000003"}},
  };
  Tinstock& window = OpenWindow(3);
  driver.Click(*window.SpeedButton5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    driver.Select(*window.RadioGroup3, c.by);
    driver.Type(*window.Edit15, c.text);
    driver.Click(*window.Button25);
    // Dates are ordered as text, not by the calendar: "25/01/2567" comes before "25/12/2566"
    // although it is the later day, because the month is compared before the year.
    EXPECT_EQ(Column(*window.DBGrid4, 0), c.numbers);
    EXPECT_TRUE(window.DBGrid4->Focused());
  }

  // Enter in the list takes the row's value of the column searched.
  driver.Select(*window.RadioGroup3, 1);
  driver.Type(*window.Edit15, "25");
  driver.Click(*window.Button25);
  // Row 2 is picked first so that going back to row 1 is a real move. Enter must then take the
  // date of row 1, ORDN3000003, and not that of the row visited before it.
  driver.PickRow(*window.DBGrid4, 2);
  driver.PickRow(*window.DBGrid4, 1);
  driver.PressEnter();
  EXPECT_EQ(window.Edit15->Text(), "25/01/2567");
  EXPECT_TRUE(window.Button6->Focused());
  driver.Click(*window.Button6);
  EXPECT_EQ(window.DocumentNo(), "ORDN3000003");
}

TEST_P(InstockBrowseTest, AnEmptySearchIsRefusedButShowAllListsTheWholeSeries) {
  AddOrder("ORDN3000002", "06/01/2567", "ก");
  AddOrder("ORDN3000001", "07/01/2567", "ข");
  AddOrder("ORDV4000001", "07/01/2567", "ค");
  Tinstock& window = OpenWindow(3);
  driver.Click(*window.SpeedButton5);
  // Showing all still follows the chosen column. By supplier name "ก" precedes "ข", so ORDN3000002
  // is listed before ORDN3000001, the reverse of number order.
  driver.Select(*window.RadioGroup3, 2);
  driver.Click(*window.Button24);
  EXPECT_THAT(Column(*window.DBGrid4, 0), ElementsAre("ORDN3000002", "ORDN3000001"));

  driver.ClearDialogs();
  // Edit15 was never filled, so this search has no text. It is answered with a message, and the
  // rows listed by Button24 stay in the grid.
  driver.Click(*window.Button25);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่มีรายการค้นหา..."));
  EXPECT_THAT(Column(*window.DBGrid4, 0), ElementsAre("ORDN3000002", "ORDN3000001"));
}

TEST_P(InstockBrowseTest, TheSupervisorUnlockBindsWhatIsTypedAndNeedsTheRightExactly) {
  // The clerk has a valid password but 2 in ac10. The unlock must look for exactly 1, since a test
  // for any nonzero value would let this user through.
  Insert("market", {{"per_no", "00010"}, {"usrname", "clerk"}, {"passwd", "1"}, {"ac10", 2}});
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  AddLine(window, kProduct1, "2", "100");
  struct Attempt {
    const char* what;
    const char* user;
    const char* password;
  } const refused[] = {
      {"a crafted password", "boss", "' or ac10 = 1 or '' = '"},
      {"a right other than 1", "clerk", "1"},
      {"a wrong password", "boss", "9999"},
  };
  driver.Click(*window.BitBtn3);
  // If the password were pasted into the SQL text, the first attempt would close the quote and add
  // a condition that is true for any row. Bound as a value, it is only a password that does not
  // match.
  for (const Attempt& attempt : refused) {
    SCOPED_TRACE(attempt.what);
    StockInEditAllowed = true;  // a failed attempt withdraws an earlier grant
    driver.ClearDialogs();
    driver.Type(*window.supervisor.Edit18, attempt.user);
    driver.Type(*window.supervisor.Edit19, attempt.password);
    driver.Click(*window.supervisor.Button16);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่พบข้อมูลผู้มีอำนาจนี้..."));
    EXPECT_FALSE(StockInEditAllowed);
    EXPECT_TRUE(window.supervisor.Panel17->Visible());
    EXPECT_TRUE(window.supervisor.Edit18->Focused());
  }

  // The panel is still open after the last refusal, so AllowEditing can go on from it. Once the
  // right is granted, Button15 takes the place of the user field and serves to withdraw the right
  // again.
  AllowEditing(window);
  EXPECT_TRUE(StockInEditAllowed);
  EXPECT_TRUE(window.supervisor.Button15->Visible());
  EXPECT_FALSE(window.supervisor.Edit18->Visible());
  driver.Click(*window.supervisor.Button15);
  EXPECT_FALSE(StockInEditAllowed);
  EXPECT_FALSE(window.supervisor.Panel17->Visible());
}

TEST_P(InstockBrowseTest, OldPricesAreTheSuppliersEarlierPricesOfTheProduct) {
  // Four rows must give two prices: the repeated 90 counts once, 95.5 is the second, and 70 is
  // left out because it belongs to another supplier.
  Insert("order1", {{"inv_no", "X"}, {"pro_no", kProduct1}, {"cust_no", kSupplier}, {"unit_price", 90.0}});
  Insert("order1", {{"inv_no", "X"}, {"pro_no", kProduct1}, {"cust_no", kSupplier}, {"unit_price", 90.0}});
  Insert("order1", {{"inv_no", "X"}, {"pro_no", kProduct1}, {"cust_no", kSupplier}, {"unit_price", 95.5}});
  Insert("order1", {{"inv_no", "X"}, {"pro_no", kProduct1}, {"cust_no", "OTHER"}, {"unit_price", 70.0}});
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  StartLine(window, kProduct1);
  driver.Click(*window.Button12);
  EXPECT_TRUE(window.Panel18->Visible());
  EXPECT_FALSE(window.Panel9->Visible());
  EXPECT_EQ(window.linePage->EarlierPrices().RecordCount(), 2);
  ASSERT_TRUE(window.Button14->Enabled());
  // Button14 takes the price of the current record, so the cursor is moved to 95.5 first. Without
  // this the outcome would depend on the order of the list.
  window.linePage->EarlierPrices().Locate("unit_price", data::Variant(95.5), {});
  driver.Click(*window.Button14);
  EXPECT_EQ(window.Edit10->Text(), "95.5");
  EXPECT_FALSE(window.Panel18->Visible());
  EXPECT_TRUE(window.Panel9->Visible());

  // A product the supplier never delivered has no old price to take.
  driver.Click(*window.Button1);
  StartLine(window, kProduct2);
  driver.PickRow(*window.DBGrid3, 2);
  driver.Click(*window.Button12);
  EXPECT_EQ(window.linePage->EarlierPrices().RecordCount(), 0);
  EXPECT_FALSE(window.Button14->Enabled());
  driver.Click(*window.Button13);
  EXPECT_TRUE(window.Panel9->Visible());
}

TEST_P(InstockBrowseTest, AnyKeyInTheLotListTakesTheLot) {
  // The two lots differ in quantity, so Edit1 shows which one was taken: 3 for LOT-A, 4 for LOT-B.
  Insert("order1", {{"inv_no", "X"}, {"pro_no", kProduct1}, {"attrib", "LOT-A"}, {"pro_qty", 3.0}, {"stk_post", 2.0}});
  Insert("order1", {{"inv_no", "X"}, {"pro_no", kProduct1}, {"attrib", "LOT-B"}, {"pro_qty", 4.0}, {"stk_post", 2.0}});
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  Language = "1";
  StartLine(window, kProduct1);
  driver.Click(*window.Button12);  // the old prices give way to the lot list
  driver.Click(*window.Button23);
  EXPECT_FALSE(window.Panel18->Visible());
  EXPECT_TRUE(window.DBGrid6->Visible());
  EXPECT_TRUE(window.DBGrid6->Focused());
  EXPECT_EQ(window.Button23->Caption(), "Close Lot-S/N");
  // The key takes the lot under the cursor, so the cursor goes to the last one, LOT-B.
  window.linePage->Lots().Last();
  driver.PressKey(U'x');
  EXPECT_EQ(window.DBEdit17->Text(), "LOT-B");
  EXPECT_EQ(window.Edit1->Text(), "4");
  EXPECT_FALSE(window.DBGrid6->Visible());
  EXPECT_EQ(window.Button23->Caption(), "เปิด Lot-S/N");
  EXPECT_TRUE(window.DBEdit17->Focused());

  driver.Click(*window.Button23);
  // Picking a row ends differently from pressing a key: the focus goes on to Edit5 instead of
  // DBEdit17, and the button's caption follows Language.
  driver.PickRow(*window.DBGrid6, 1);
  EXPECT_EQ(window.DBEdit17->Text(), "LOT-A");
  EXPECT_EQ(window.Button23->Caption(), "Open Lot-S/N");
  EXPECT_TRUE(window.Edit5->Focused());
}

TEST_P(InstockBrowseTest, TheHelpPictureOpensTheVideoOfPurchasesOnly) {
  std::vector<std::string> opened;
  // The opener is shared by the whole process and the lambda holds a reference to the local
  // vector. The previous opener must be put back before the test returns, or a later call would
  // write to a vector that no longer exists.
  const shell::DesktopOpener previous =
      shell::SetDesktopOpener([&opened](const std::string& path) { opened.push_back(path); });
  Tinstock& purchase = OpenWindow(3);
  driver.Click(*purchase.Image2);
  driver.Close(purchase);
  Tinstock& order = OpenWindow(5);
  driver.Click(*order.Image2);
  shell::SetDesktopOpener(previous);
  EXPECT_THAT(opened, ElementsAre("help_veltoservice/vsv_in_stock.mp4"));
}

// The same key is pressed twice: first while only browsing, where the focus stays, then after
// SpeedButton1 has begun a new document, where it moves on to the save button.
TEST_P(InstockBrowseTest, EnterInTheDiscountGoesToSaveOnlyWhileEditingTheHeader) {
  Tinstock& window = OpenWindow(3);
  driver.Focus(*window.DBEdit6);
  driver.PressEnter();
  EXPECT_TRUE(window.DBEdit6->Focused());
  driver.Click(*window.SpeedButton1);
  driver.Focus(*window.DBEdit6);
  driver.PressEnter();
  EXPECT_TRUE(window.Button88->Focused());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(InstockBrowseTest);

}  // namespace
}  // namespace trade_test
