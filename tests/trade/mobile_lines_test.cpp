// The sales window's line entry: finding a product, the stock check, prices
// by quantity and by mixed-goods group, items without a code, lots, and
// changing saved lines with the supervisor's grant.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/globals.h"
#include "tests/trade/mobile_window.h"
#include "trade/input_none.h"

namespace trade_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Most tests start from a document whose header is already saved, since lines can be added only to
// a stored document. The helpers put that state in place and read back the stored unit prices.
class MobileLinesTest : public MobileWindowTest {
 protected:
  // Opens a delivery note of kind 1 with its header saved.
  Tmobile& OpenSavedDocument(int menuKind = 1) {
    Tmobile& window = OpenWindow(menuKind);
    SaveNewDocument(window);
    // Saving the first document of a series asks for its starting number. That dialog is dropped
    // here, so tests can compare the complete list of dialogs with the ones their own lines cause.
    driver.ClearDialogs();
    return window;
  }

  // Add line, the product code and Enter, the quantity and Enter, OK: the
  // price is the one the window proposes.
  void AddLineAtProposedPrice(Tmobile& window, const std::string& product, const std::string& quantity) {
    StartLine(driver, window, product, quantity);
    driver.Click(*window.Button2);
  }

  // Reads all of invoice1, in the order of Lines, whichever document a line belongs to. Quotation
  // lines are in another table and never appear here.
  std::vector<double> UnitPrices() {
    std::vector<double> prices;
    for (const trade::TradeLine& line : Lines("invoice1")) prices.push_back(line.unit_price);
    return prices;
  }
};

TEST_P(MobileLinesTest, TheShownProductBringsItsPriceLotCostAndBalance) {
  // Gives P1 an opening balance of 2 besides the 5 received, so the balance shown has to add both
  // sources.
  Execute("update product set pro_total = 2 where pro_no = 'P1'");
  Tmobile& window = OpenSavedDocument();
  driver.Click(*window.BitBtn1);
  EXPECT_TRUE(window.Panel8->Visible());
  // While a line is being entered the header panel is locked, so the document can't change
  // underneath the line.
  EXPECT_FALSE(window.Panel2->Enabled());
  // The code is typed in lower case on purpose: the product is still found, and the field then
  // shows the code as it is stored.
  driver.Type(*window.MaskEdit1, "p1");
  driver.PressEnter();
  EXPECT_EQ(window.MaskEdit1->Text(), kProduct1);
  EXPECT_EQ(window.Edit10->Text(), "120");
  EXPECT_EQ(window.Edit7->Text(), "ชิ้น");
  EXPECT_EQ(window.DBEdit17->Text(), "LOT-OLD");
  EXPECT_EQ(window.DBEdit19->Text(), "70");  // the lot's purchase cost
  EXPECT_EQ(window.Edit1->Text(), "7");      // 5 received and 2 opening
  // Searching by name shows the name.
  driver.Click(*window.Button1);
  driver.Click(*window.BitBtn1);
  driver.Select(*window.RadioGroup1, 1);
  // Only the beginning of the name is typed; the field is filled with the full name and the price
  // belongs to the product found.
  driver.Type(*window.MaskEdit1, "สินค้าส");
  driver.PressEnter();
  EXPECT_EQ(window.MaskEdit1->Text(), "สินค้าสอง");
  EXPECT_EQ(window.Edit10->Text(), "60");
}

// saved tells whether confirming the quantity stores it. The test for editing a saved line uses
// the same type.
struct StockCase {
  const char* quantity;
  bool saved;
};

TEST_P(MobileLinesTest, ASaleMayNotTakeMoreThanTheStock) {
  // Stock 5 of P1's default lot: 5 passes, 5.01 does not.
  Tmobile& window = OpenSavedDocument();
  // The refused quantity comes first, while the table is still empty, so a line stored by mistake
  // would be seen at once. 5.01 also shows that fractions count in the check.
  const StockCase cases[] = {{"5.01", false}, {"5", true}};
  for (const StockCase& c : cases) {
    SCOPED_TRACE(c.quantity);
    driver.ClearDialogs();
    AddLine(window, kProduct1, c.quantity, "120");
    EXPECT_EQ(Lines("invoice1").size(), c.saved ? 1u : 0u);
    if (!c.saved) {
      EXPECT_THAT(driver.DialogTexts(), ElementsAre("จำนวนไม่พอ..."));
      // A refusal leaves the entry open with its values, for the quantity to be corrected. Button1
      // abandons it here, so that the next AddLine starts from a closed panel.
      EXPECT_TRUE(window.Panel8->Visible());
      driver.Click(*window.Button1);
    }
  }
  // A product that keeps no stock is never refused; it moves no stock and
  // carries VAT 7.
  Execute("update product set cut_stock = '0' where pro_no = 'P2'");
  AddLine(window, kProduct2, "1000", "60");
  const trade::TradeLine line = Lines("invoice1").at(1);
  EXPECT_DOUBLE_EQ(line.pro_qty, 1000);
  // A stk_post of 0 marks the line as moving no stock; ordinary sales lines carry 1.
  EXPECT_DOUBLE_EQ(line.stk_post, 0);
  EXPECT_DOUBLE_EQ(line.tax_rate, 7);
  EXPECT_EQ(line.cut_stock, "0");
}

TEST_P(MobileLinesTest, AQuotationTakesNoStockAndKeepsItsPrice) {
  Tmobile& window = OpenSavedDocument(7);
  // 50 units are ten times the stock, and also reach the highest quantity level, which begins at
  // 48. The quotation accepts them all the same and keeps the first price of 120, where a sale
  // would propose a lower one.
  AddLineAtProposedPrice(window, kProduct1, "50");
  const std::vector<trade::TradeLine> lines = Lines("quotation1");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].pro_qty, 50);
  EXPECT_DOUBLE_EQ(lines[0].unit_price, 120);
  EXPECT_DOUBLE_EQ(lines[0].stk_post, 4);
}

TEST_P(MobileLinesTest, EditingASavedLineNeedsTheSupervisorAndCountsItsOwnQuantity) {
  Tmobile& window = OpenSavedDocument();
  AddLine(window, kProduct1, "3", "120");
  // Stock left: 2. The edited line of 3 may grow to 5, not beyond.
  driver.Click(*window.BitBtn3);
  EXPECT_TRUE(window.supervisor.Panel17->Visible());
  // None of these pairs is a valid grant. Quotes and conditions in the user or password must be
  // compared as plain text, so each pair ends in the same message as a wrong password.
  for (const auto& [user, password] : {std::pair{"clerk", "1111"}, std::pair{"chief", "' or '1'='1"},
                                       std::pair{"' or ac12 = 1 or '", "x"}}) {
    driver.ClearDialogs();
    Unlock(window, user, password);
    EXPECT_FALSE(SaleEditAllowed) << user;
    EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่พบข้อมูลผู้มีอำนาจนี้...")) << user;
  }
  Unlock(window);
  EXPECT_TRUE(SaleEditAllowed);
  // Once the grant is given, the panel stays but changes its purpose: the entry field goes and the
  // button that withdraws the grant appears.
  EXPECT_TRUE(window.supervisor.Button15->Visible());
  EXPECT_FALSE(window.supervisor.Edit18->Visible());
  EXPECT_TRUE(window.supervisor.Panel17->Visible());

  // The check has to add back the 3 units the line already holds: 2 left + 3 = 5. So 5.5 is
  // refused and 5 passes, although 5 alone is more than the 2 still in stock.
  for (const StockCase& c : {StockCase{"5.5", false}, StockCase{"5", true}}) {
    SCOPED_TRACE(c.quantity);
    driver.ClearDialogs();
    driver.Click(*window.BitBtn3);
    EXPECT_EQ(window.Edit5->Text(), "3");  // the stored quantity is proposed
    EXPECT_EQ(window.Edit10->Text(), "120");
    driver.Type(*window.Edit5, c.quantity);
    driver.Type(*window.Edit10, "100");
    driver.Click(*window.Button2);
    // A refused change must leave the stored line at 3, not half updated.
    EXPECT_DOUBLE_EQ(Lines("invoice1").at(0).pro_qty, c.saved ? 5 : 3);
    if (!c.saved) driver.Click(*window.Button1);
  }
  ASSERT_EQ(Lines("invoice1").size(), 1u);
  // Changing the line also renews the header total: 5 x 100, the new quantity at the new price.
  EXPECT_DOUBLE_EQ(Headers("invoice").at(0).sum_total, 500);
  // The grant outlives the window until it is withdrawn.
  driver.Close(window);
  Tmobile& again = OpenWindow(1);
  // SaleEditAllowed is a global and not part of the window, so closing the window does not
  // withdraw it. Only Button15 does.
  EXPECT_TRUE(SaleEditAllowed);
  again.supervisor.Panel17->Show();
  again.supervisor.Button15->Show();
  driver.Click(*again.supervisor.Button15);
  EXPECT_FALSE(SaleEditAllowed);
  EXPECT_FALSE(again.supervisor.Panel17->Visible());
}

TEST_P(MobileLinesTest, PricesByQuantityFollowTheShopsLevels) {
  Execute("update scale set scale2 = 10, scale3 = 20");
  // The four lines below take 10 + 19.5 + 20 + 1 = 50.5 units. Without this receipt the stock of 5
  // would refuse the first of them.
  Insert("order1", {{"inv_no", "ORDN3000002"}, {"pro_no", kProduct1}, {"attrib", "LOT-OLD"}, {"pro_qty", 100.0},
                    {"stk_post", 2.0}});
  Tmobile& window = OpenSavedDocument();
  for (const char* quantity : {"10", "19.5", "20", "1"}) AddLineAtProposedPrice(window, kProduct1, quantity);
  // A level applies from its own quantity on: 10 and 19.5 get the second price, and 20 the third.
  // Each line is priced by its own quantity, so the last one, with 1 unit, is back at 120 in spite
  // of the lines before it.
  EXPECT_THAT(UnitPrices(), ElementsAre(110, 110, 100, 120));
}

// The shop's levels are the installation's: 1, 6, 12, 24 and 48 units.
TEST_P(MobileLinesTest, AQuantityLevelWithoutAPriceTakesTheNearestLowerLevelsPrice) {
  // A price of 0 means that the level has no price. ONE has only the first; GAPS lacks the third
  // and the fifth. Neither keeps stock nor bears VAT, so large quantities pass and the header
  // total is simply the sum of the lines.
  Insert("product", {{"pro_no", "ONE"}, {"pro_name", "ราคาเดียว"}, {"pro_unit", "ชิ้น"}, {"cut_stock", "0"},
                     {"tax_rate", 0.0}, {"pro_sprice", 100.0}, {"pro_sp2", 0.0}, {"pro_sp3", 0.0}, {"pro_sp4", 0.0},
                     {"pro_sp5", 0.0}});
  Insert("product", {{"pro_no", "GAPS"}, {"pro_name", "ราคาเว้นช่อง"}, {"pro_unit", "ชิ้น"}, {"cut_stock", "0"},
                     {"tax_rate", 0.0}, {"pro_sprice", 100.0}, {"pro_sp2", 90.0}, {"pro_sp3", 0.0}, {"pro_sp4", 70.0},
                     {"pro_sp5", 0.0}});
  struct Case {
    const char* product;
    const char* quantity;
    const char* proposed;  // the unit price the quantity shows
  };
  // GAPS at 12 reaches the third level, finds no price and falls back to the 90 of the second. At
  // 48 it falls from the fifth level to the 70 of the fourth. P1 has a price at its third level,
  // so 12 units give 100 directly.
  const Case cases[] = {
      {"ONE", "1", "100"},    {"ONE", "10", "100"},  {"ONE", "48", "100"},  {"GAPS", "6", "90"},
      {"GAPS", "12", "90"},   {"GAPS", "30", "70"},  {"GAPS", "48", "70"},  {kProduct1, "12", "100"},
      {kProduct1, "0.5", ""},  // below the first level no level applies, as before
  };
  Tmobile& window = OpenSavedDocument();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.product) + " x " + c.quantity);
    StartLine(driver, window, c.product, c.quantity);
    EXPECT_EQ(window.Edit10->Text(), c.proposed);
    driver.Click(*window.Button1);  // the line is not wanted
  }
  EXPECT_THAT(Lines("invoice1"), IsEmpty());

  // Saved at the price shown; a price the clerk types stays as typed.
  AddLineAtProposedPrice(window, "ONE", "10");
  // The window would propose 90 for 12 units of GAPS. The typed 85 must survive the saving, which
  // gives a header total of 1000 + 1020 = 2020.
  AddLine(window, "GAPS", "12", "85");
  EXPECT_THAT(UnitPrices(), ElementsAre(100, 85));
  EXPECT_DOUBLE_EQ(Lines("invoice1").at(0).price, 1000);
  EXPECT_DOUBLE_EQ(Headers("invoice").at(0).total, 1000 + 12 * 85);
}

TEST_P(MobileLinesTest, MixedGoodsTakeTheGroupsPricesWhileTheGroupIsLargeEnough) {
  // Set before the window opens, as the window reads its settings then.
  SetOffice("auto_mix", "1");
  for (const char* code : {"M1", "M2"}) {
    // The products have quantity levels of their own, starting at 2 units, as well as prices for
    // the group, so a test value shows which of the two scales was used: 50, 45 or 40 against 44,
    // 33 or 22.
    Insert("product", {{"pro_no", code}, {"pro_name", std::string("มิกซ์ ") + code}, {"pro_unit", "ชิ้น"},
                       {"cut_stock", "0"}, {"tax_rate", 0.0}, {"pro_mix", "G"}, {"pro_sprice", 50.0},
                       {"pro_sp2", 45.0}, {"pro_sp3", 40.0}, {"pro_sp4", 35.0}, {"pro_sp5", 30.0},
                       {"scale1", 2.0}, {"scale2", 4.0}, {"scale3", 100.0}, {"scale4", 200.0}, {"scale5", 300.0},
                       {"price1_mix", 44.0}, {"price2_mix", 33.0}, {"price3_mix", 22.0}});
  }
  // The group's thresholds of 3, 6 and 10 units count the quantities of M1 and M2 together.
  Insert("scale_mix", {{"pro_mix", "G"}, {"pro_qty1", 3.0}, {"pro_qty2", 6.0}, {"pro_qty3", 10.0}});
  Tmobile& window = OpenSavedDocument();
  AddLine(window, "M1", "1", "50");  // one alone: below its own first level, it keeps its price
  EXPECT_THAT(UnitPrices(), ElementsAre(50));
  AddLine(window, "M2", "2", "50");  // three in the group
  // The line saved earlier is priced again too: 1 + 2 = 3 units reach the first threshold, and
  // both lines go to 44.
  EXPECT_THAT(UnitPrices(), ElementsAre(44, 44));
  AddLine(window, "M1", "3", "50");  // six
  // 1 + 2 + 3 = 6 units reach the second threshold, so all three lines change to 33, whatever
  // price was typed.
  EXPECT_THAT(UnitPrices(), ElementsAre(33, 33, 33));
  AddLine(window, kProduct2, "1", "60");  // another group keeps its price
  EXPECT_THAT(UnitPrices(), ElementsAre(33, 33, 33, 60));
  const trade::TradeHeader header = Headers("invoice").at(0);
  EXPECT_DOUBLE_EQ(header.total, 6 * 33 + 60);
  EXPECT_EQ(window.Panel3->Caption(), "258.00");

  // Deleting lines re-prices what is left: three in the group keep the
  // group's first price; two fall back on M2's own levels.
  driver.Click(*window.BitBtn2);
  Unlock(window);
  // Rows are counted from one: row 3 is the M1 line of 3 units. Its deletion brings the group from
  // 6 units back to 3, and the others return from 33 to 44.
  driver.PickRow(*window.DBGrid2, 3);
  driver.AnswerYes();
  driver.Click(*window.BitBtn2);
  EXPECT_THAT(UnitPrices(), ElementsAre(44, 44, 60));
  driver.PickRow(*window.DBGrid2, 1);
  driver.AnswerYes();
  driver.Click(*window.BitBtn2);
  // With M1 gone, the 2 units of M2 are below the group's threshold of 3. They are exactly M2's
  // own first level, so the price is 50, and the total is 2 x 50 + 60 = 160.
  EXPECT_THAT(UnitPrices(), ElementsAre(50, 60));
  EXPECT_DOUBLE_EQ(Headers("invoice").at(0).total, 2 * 50 + 60);
}

TEST_P(MobileLinesTest, AnItemWithoutACodeIsTypedInItsOwnDialog) {
  Tmobile& window = OpenSavedDocument();
  driver.Click(*window.BitBtn1);
  // The handler is registered before Enter is pressed, because the dialog is modal and must be
  // filled in while that key press is still being handled.
  driver.WhenModal<Tinput_none>([this](Tinput_none& dialog) {
    driver.Type(*dialog.Edit1, "ค่าขนส่ง 'ด่วน'");
    driver.Type(*dialog.Edit2, "2");
    driver.Type(*dialog.Edit3, "เที่ยว");
    driver.Type(*dialog.Edit4, "150");
    driver.Type(*dialog.Edit5, "10");
    driver.Click(*dialog.Button1);
  });
  driver.Focus(*window.MaskEdit1);
  // Enter with no code in the field opens the dialog. The item then gets the fixed code "I", and
  // its typed name is shown in a label of its own.
  driver.PressEnter();
  EXPECT_EQ(window.MaskEdit1->Text(), "I");
  EXPECT_EQ(window.Label58->Caption(), "ค่าขนส่ง 'ด่วน'");
  // The quantity proposes no product price for it.
  driver.Type(*window.Edit5, "3");
  driver.PressEnter();
  EXPECT_EQ(window.Edit10->Text(), "150");
  driver.Click(*window.Button2);
  const std::vector<trade::TradeLine> lines = Lines("invoice1");
  ASSERT_EQ(lines.size(), 1u);
  // The code finds no product to take values from, so name and unit come from the dialog, the
  // quotes in the name included. The line keeps no stock and belongs to no mixed-goods group.
  EXPECT_EQ(lines[0].pro_no, "I");
  EXPECT_EQ(lines[0].pro_name, "ค่าขนส่ง 'ด่วน'");
  EXPECT_EQ(lines[0].pro_unit, "เที่ยว");
  EXPECT_EQ(lines[0].cut_stock, "0");
  EXPECT_EQ(lines[0].pro_mix, "");
  EXPECT_DOUBLE_EQ(lines[0].stk_post, 0);
  EXPECT_DOUBLE_EQ(lines[0].tax_rate, 7);
  // The quantity changed in the window replaces the 2 from the dialog, while price and discount
  // stay: 3 x 150 less 10% is 405.
  EXPECT_DOUBLE_EQ(lines[0].price, 405);
}

TEST_P(MobileLinesTest, APickedLotBringsItsBalanceAndCost) {
  // Lot L1 received 3 units at 90 less 10%, and 1 of them is sold by the line inserted next. That
  // leaves a balance of 2 and a cost of 81.
  Insert("order1", {{"inv_no", "ORDN3000002"}, {"pro_no", kProduct1}, {"attrib", "L1"}, {"pro_qty", 3.0},
                    {"unit_price", 90.0}, {"discount", 10.0}, {"stk_post", 2.0}});
  Insert("invoice1", {{"inv_no", "INVN0000001"}, {"pro_no", kProduct1}, {"attrib", "L1"}, {"pro_qty", 1.0},
                      {"stk_post", 1.0}});
  Tmobile& window = OpenSavedDocument();
  driver.Click(*window.BitBtn1);
  driver.Type(*window.MaskEdit1, kProduct1);
  driver.PressEnter();
  driver.Click(*window.Button23);
  EXPECT_TRUE(window.DBGrid6->Visible());
  EXPECT_EQ(window.DBGrid6->RowCount(), 2);  // L1 and LOT-OLD
  driver.PickRow(*window.DBGrid6, 1);
  EXPECT_FALSE(window.DBGrid6->Visible());
  EXPECT_EQ(window.DBEdit17->Text(), "L1");
  EXPECT_EQ(window.Edit1->Text(), "2");
  EXPECT_EQ(window.DBEdit19->Text(), "81");
  // The check follows the picked lot, not the product: LOT-OLD still has 5 units, yet 3 from L1
  // are refused. The quantity is then corrected in the open entry, without picking the lot again.
  driver.Type(*window.Edit5, "3");
  driver.Click(*window.Button2);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("จำนวนไม่พอ..."));
  driver.Type(*window.Edit5, "2");
  driver.Click(*window.Button2);
  const std::vector<trade::TradeLine> lines = Lines("invoice1");
  // The first line is the inserted sale of another document, so the new one is at index 1.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].attrib, "L1");
  EXPECT_DOUBLE_EQ(lines[1].s_price, 81);
  // Picking a lot changes the cost and the balance; the selling price remains the product's 120.
  EXPECT_DOUBLE_EQ(lines[1].unit_price, 120);
}

TEST_P(MobileLinesTest, EarlierPricesOfTheCustomerCanBeTakenAgain) {
  // The earlier sale has the same customer and the same product as the new line, at 55 instead of
  // the usual 60, so the price taken over can be told from the proposed one.
  Insert("invoice1", {{"inv_no", "INVN0000001"}, {"pro_no", kProduct2}, {"cust_no", kCustomer},
                      {"unit_price", 55.0}, {"stk_post", 1.0}});
  Tmobile& window = OpenSavedDocument();
  driver.Click(*window.BitBtn1);
  driver.Type(*window.MaskEdit1, kProduct2);
  driver.PressEnter();
  driver.Click(*window.Button12);
  EXPECT_TRUE(window.Button14->Enabled());
  // Taking the price fills the line's price field and closes the list in one step.
  driver.Click(*window.Button14);
  EXPECT_EQ(window.Edit10->Text(), "55");
  EXPECT_FALSE(window.Panel18->Visible());
}

TEST_P(MobileLinesTest, ACustomersDiscountGoesIntoEveryNewLine) {
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window, "1 ด.", kDiscountCustomer);
  const trade::TradeHeader header = Headers("invoice").at(0);
  EXPECT_DOUBLE_EQ(header.cust_disc, 5);
  // Years are counted in the Buddhist Era, 543 ahead of the common one. This one is a leap year,
  // which is why February can end on the 29th.
  EXPECT_EQ(header.due_date, "29/02/2567");
  driver.Click(*window.BitBtn1);
  // The discount is copied from the customer to the header when the document is saved, and from
  // the header into each line as it is started, before a product is chosen.
  EXPECT_EQ(window.Edit6->Text(), "5");
  driver.Type(*window.MaskEdit1, kProduct2);
  driver.PressEnter();
  driver.Click(*window.Button2);
  // No quantity is typed, so the line is saved with one unit: 60 less 5% is 57.
  EXPECT_DOUBLE_EQ(Lines("invoice1").at(0).price, 57);
}

TEST_P(MobileLinesTest, WithAutoPilotTheNextLineStartsAtOnce) {
  // AutoPilot is a global and is set before the window opens and the first document is saved.
  AutoPilot = "1";
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window);  // no register to pick from: the customer is typed
  driver.ClearDialogs();
  AddLine(window, kProduct2, "1", "60");
  EXPECT_TRUE(window.Panel8->Visible());
  // The panel is open again although BitBtn1 was not clicked: saving one line has started the
  // next, while the notice about the saved one is still showing.
  EXPECT_EQ(window.LineMode(), EntryMode::Adding);
  EXPECT_TRUE(window.Panel19->Visible());
  driver.AdvanceTimers(500);  // the saved notice goes, and with it the last code
  EXPECT_FALSE(window.Panel19->Visible());
  EXPECT_EQ(window.MaskEdit1->Text(), "");
  // The second line goes straight into the entry that is already open, and its price is the
  // proposed one.
  driver.Type(*window.MaskEdit1, kProduct2);
  driver.PressEnter();
  driver.Click(*window.Button2);
  EXPECT_EQ(Lines("invoice1").size(), 2u);
  // Button1 is the way out of the repeated entry: it drops the line that was started and unlocks
  // the header panel again.
  driver.Click(*window.Button1);
  EXPECT_FALSE(window.Panel8->Visible());
  EXPECT_TRUE(window.Panel2->Enabled());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(MobileLinesTest);

}  // namespace
}  // namespace trade_test
