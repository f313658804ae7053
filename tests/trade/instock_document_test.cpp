// Whole purchase documents through the purchase window: numbering, header,
// lines with lots, VAT and discounts, the header totals against the lines,
// editing, deleting, and what the header save refuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "common/globals.h"
#include "trade/trade_messages.h"
#include "tests/trade/document_window_bodies.h"
#include "tests/trade/trade_database.h"

namespace trade_test {
namespace {

using ::testing::Contains;
using ::testing::DoubleNear;
using ::testing::ElementsAre;

// The shared bodies in DocumentWindowBodies do the work of many tests here. Those tests pass in
// what is particular to purchases: the menu kind, the supplier, the tables and, where needed, the
// way to grant the editing right.
class InstockDocumentTest : public DocumentWindowBodies<InstockWindowTest, Tinstock> {
 protected:
  // The header totals must be the sums of the lines' amounts.
  void ExpectHeaderMatchesLines(const trade::TradeHeader& header, const std::vector<trade::TradeLine>& lines,
                                bool vatOnTop) {
    double price = 0;
    double tax = 0;
    for (const trade::TradeLine& line : lines) {
      price += line.price;
      tax += line.tax;
    }
    EXPECT_NEAR(header.tax, tax, 1e-9);
    // When VAT is added on top, a line's price is the amount before VAT and the sum is the header
    // total. When prices include VAT, the tax has to be taken out: 321 less 21 gives 300.
    EXPECT_NEAR(header.total, vatOnTop ? price : price - tax, 1e-9);
    EXPECT_NEAR(header.sum_total, header.total + header.tax - header.discount, 1e-9);
  }
};

// The amounts before VAT come to 330 in each case. Without VAT the total is 330 less 5, 325.00;
// with VAT it is 330 plus 12.6, 342.60, and no discount is taken. Purchases and purchase orders
// use different tables and counters, so each kind has its own row.
TEST_P(InstockDocumentTest, SavesWholeDocumentsOfEveryKind) {
  // Without VAT the supplier's 5 baht discount comes off the grand total.
  ExpectSavesWholeDocumentsOfEveryKind(
      {
          {"purchase", 3, "0", "order0", "order1", "ORDN3000001", "que_ord_n", 2, 0, "325.00"},
          {"VAT purchase", 3, "1", "order0", "order1", "ORDV4000001", "que_ord_v", 2, 12.6, "342.60"},
          {"purchase order", 5, "0", "tmpord", "tmpord1", "PORD5000001", "que_quo2_n", 0, 0, "325.00"},
          {"VAT purchase order", 5, "1", "tmpord", "tmpord1", "PORD6000001", "que_quo2_v", 0, 12.6, "342.60"},
      },
      {kSupplier, kSupplierName}, "50",
      [this](Tinstock&, const WholeDocumentCase&, const trade::TradeHeader& header,
             const std::vector<trade::TradeLine>& lines) {
        EXPECT_DOUBLE_EQ(lines[1].price, 150);
        // The lines' prices are before VAT here, so their plain sum must equal the header total.
        // This holds for the cases without VAT too, where the tax is 0.
        ExpectHeaderMatchesLines(header, lines, true);
      });
}

TEST_P(InstockDocumentTest, PricesIncludingVatPutTheVatInsideTheAmount) {
  SetOffice("have_vat", "1");
  // have_vat turns VAT on, and type_vat "1" says that the typed price already contains it. The
  // same 107 would otherwise be the amount before VAT.
  SetOffice("type_vat", "1");
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  // At 7% a price of 107 holds 100 and 7 VAT. The second line is 214 with 14 VAT, so the document
  // comes to 300 plus 21, which is 321.
  AddLine(window, kProduct1, "1", "107");
  AddLine(window, kProduct1, "2", "107");
  const std::vector<trade::TradeLine> lines = Lines("order1");
  EXPECT_DOUBLE_EQ(lines[0].price, 107);
  EXPECT_NEAR(lines[0].tax, 7, 1e-9);
  EXPECT_DOUBLE_EQ(lines[0].total, 107);
  const trade::TradeHeader header = Headers("order0")[0];
  EXPECT_NEAR(header.total, 300, 1e-9);
  EXPECT_NEAR(header.tax, 21, 1e-9);
  EXPECT_NEAR(header.sum_total, 321, 1e-9);
  ExpectHeaderMatchesLines(header, lines, false);
}

// Lines are stored one by one; each keeps its share of the document's VAT,
// the rounding remainder on the largest line of its rate, the first of equal
// ones, so that the lines add up to the header's VAT.
TEST_P(InstockDocumentTest, EachLineStoresItsShareOfTheDocumentsVat) {
  SetOffice("have_vat", "1");
  struct ShareCase {
    const char* vatType;
    int count;
    const char* price;
    std::vector<double> taxes;
    double vat;
  };
  // In the first case six times 90.045 is 540.27, and 7% of it is 37.82. Each line alone rounds to
  // 6.30, together 37.80, so the first line takes the missing 0.02. In the second case 100 holds
  // 6.54 VAT, but four shares of 1.64 make 6.56, so the first line gives up 0.02 and keeps 1.62.
  const ShareCase cases[] = {
      {"0", 6, "90.045", {6.32, 6.30, 6.30, 6.30, 6.30, 6.30}, 37.82},
      {"1", 4, "25", {1.62, 1.64, 1.64, 1.64}, 6.54},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(std::string("TYPE_VAT ") + c.vatType);
    SetOffice("type_vat", c.vatType);
    Tinstock& window = OpenWindow(3);
    SaveNewDocument(window);
    // The lines are equal on purpose: none is the largest, so the remainder has to land on the
    // first one. Since each line is stored by itself, the earlier ones must be brought up to date
    // when a later one changes the shares.
    for (int i = 0; i < c.count; ++i) AddLine(window, kProduct1, "1", c.price);
    std::vector<double> taxes;
    for (const trade::TradeLine& line : Lines("order1")) taxes.push_back(line.tax);
    // The vectors are compared exactly, without a tolerance, so each stored tax must already be
    // rounded to two decimals.
    EXPECT_EQ(taxes, c.taxes);
    EXPECT_NEAR(Headers("order0").at(0).tax, c.vat, 1e-9);
    driver.Close(window);
    // Lines and Headers read whatever the tables hold, so both are emptied before the next case.
    // Otherwise the lines of the first case would be counted again in the second.
    Execute("delete from order1");
    Execute("delete from order0");
  }
}

TEST_P(InstockDocumentTest, TheDocumentDiscountComesOffOnlyWithoutVat) {
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  AddLine(window, kProduct1, "10", "100");
  // The discount belongs to the header, so the saved document is opened for change again. The
  // typed 50 replaces the supplier's 5 baht, and 1000 less 50 leaves 950.
  driver.Click(*window.SpeedButton4);
  driver.Type(*window.DBEdit6, "50");
  driver.Click(*window.Button88);
  const trade::TradeHeader header = Headers("order0")[0];
  EXPECT_DOUBLE_EQ(header.total, 1000);
  EXPECT_DOUBLE_EQ(header.discount, 50);
  EXPECT_DOUBLE_EQ(header.sum_total, 950);
  EXPECT_EQ(window.Panel3->Caption(), "950.00");
}

TEST_P(InstockDocumentTest, EditsAndDeletesLinesWithThePermissionOnly) {
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  AddLine(window, kProduct1, "2", "100");
  AddLine(window, kProduct2, "4", "50");

  // Without the permission the login panel comes instead.
  driver.Click(*window.BitBtn3);
  EXPECT_TRUE(window.supervisor.Panel17->Visible());
  AllowEditing(window);
  EXPECT_TRUE(StockInEditAllowed);

  // The first line goes from 2 to 5 pieces at 100, from 200 to 500. With the other line's 200 the
  // header must follow to 700, without a separate save of the header.
  driver.PickRow(*window.DBGrid2, 1);
  driver.Click(*window.BitBtn3);
  driver.Type(*window.Edit5, "5");
  driver.Click(*window.Button2);
  std::vector<trade::TradeLine> lines = Lines("order1");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].pro_qty, 5);
  EXPECT_DOUBLE_EQ(lines[0].price, 500);
  EXPECT_DOUBLE_EQ(Headers("order0")[0].total, 700);

  driver.PickRow(*window.DBGrid2, 2);
  // The answer is queued before the click, because the question comes up and is answered while the
  // click is still being handled.
  driver.AnswerYes();
  driver.Click(*window.BitBtn2);
  lines = Lines("order1");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pro_no, kProduct1);
  EXPECT_DOUBLE_EQ(Headers("order0")[0].total, 500);
  EXPECT_DOUBLE_EQ(Headers("order0")[0].sum_total, 495);  // less the supplier's discount
}

TEST_P(InstockDocumentTest, AReceivedQuantityThatHasLeftStockStays) {
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  AddLine(window, kProduct1, "10", "100");
  // The lot is read back from the stored line, so that the sale inserted next takes its 4 pieces
  // from this very lot. Of the 10 received, 6 are then left.
  const std::string lot = Lines("order1")[0].attrib;
  Insert("invoice1", {{"pro_no", kProduct1}, {"attrib", lot}, {"pro_qty", 4.0}, {"stk_post", 1.0}});
  // This first click deletes nothing; without the right it brings up the login panel that
  // AllowEditing fills in. Only the second click reaches the check of the remaining quantity.
  driver.Click(*window.BitBtn2);
  AllowEditing(window);

  driver.ClearDialogs();
  driver.Click(*window.BitBtn2);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่สามารถลบได้ จำนวนที่เหลือไม่พอ... "));
  EXPECT_EQ(Lines("order1").size(), 1u);

  // 5 is not below 10 - 6; 3 is.
  for (const auto& [quantity, saved] : {std::pair{"3", false}, std::pair{"5", true}}) {
    // The refused quantity is tried first, while the line still holds 10. The 4 pieces sold are
    // the lower limit: 3 would leave less than has gone out, 5 still covers it.
    driver.ClearDialogs();
    driver.Click(*window.BitBtn3);
    driver.Type(*window.Edit5, quantity);
    driver.Click(*window.Button2);
    EXPECT_EQ(Lines("order1")[0].pro_qty == 5, saved) << quantity;
    if (!saved) {
      EXPECT_THAT(driver.DialogTexts(), ElementsAre("จำนวนไม่พอ..."));
      // A refused quantity leaves the line panel open. It is given up here so that the next round
      // can open the line afresh.
      driver.Click(*window.Button1);
    }
  }
}

TEST_P(InstockDocumentTest, TheLotQuestionDecidesTheProductsDefaultLot) {
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  // Each answer is set before the line is saved, as the question is asked during the save. No
  // keeps LOT-OLD as the product's default, and yes replaces it with the lot of the new line.
  driver.AnswerNo();
  AddLine(window, kProduct1, "1", "100");
  EXPECT_THAT(driver.DialogTexts(), Contains("ใช้  LOT-OLD  เป็น Lot Default..."));
  EXPECT_EQ(Query("select lot_default from product where pro_no = 'P1'"), "LOT-OLD");
  driver.AnswerYes();
  AddLine(window, kProduct1, "1", "100");
  // A new purchase line's lot is the receiving date.
  EXPECT_EQ(Query("select lot_default from product where pro_no = 'P1'"), "10/01/2567");
}

TEST_P(InstockDocumentTest, APickedLotBringsItsLastPurchasePriceApartFromTheWarranty) {
  // An earlier receipt of 3 pieces at 90 gives the lot a price different from the product's 100,
  // so the two can be told apart in the stored line.
  Insert("order1", {{"inv_no", "ORDN3000000"}, {"pro_no", kProduct1}, {"attrib", "L1"}, {"pro_qty", 3.0},
                    {"unit_price", 90.0}, {"stk_post", 2.0}});
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  driver.Click(*window.BitBtn1);
  driver.Type(*window.MaskEdit1, kProduct1);
  driver.PressEnter();
  driver.Click(*window.Button23);
  driver.PickRow(*window.DBGrid6, 1);
  EXPECT_EQ(window.DBEdit17->Text(), "L1");
  EXPECT_EQ(window.Edit1->Text(), "3");  // the lot's balance
  EXPECT_EQ(window.DBEdit19->Text(), "1 ด.");
  driver.Click(*window.Button2);
  const trade::TradeLine line = Lines("order1").back();
  EXPECT_EQ(line.attrib, "L1");
  // The lot's price goes to s_price only; unit_price keeps the 100 proposed for the product.
  EXPECT_DOUBLE_EQ(line.s_price, 90);
  EXPECT_DOUBLE_EQ(line.unit_price, 100);
  // The warranty of one month starts on the receiving date, 10/01/2567, and that day counts, so
  // the last day is 09/02/2567.
  EXPECT_EQ(line.warn_date, "09/02/2567");
}

// Prices by quantity are sale prices: a purchase of any quantity proposes
// the purchase price, whatever the sale levels hold.
TEST_P(InstockDocumentTest, TheQuantityLeavesThePurchasePriceAsItIs) {
  // The sale prices are set to 120 and 90 so that taking any of them by mistake would show up
  // against the purchase price of 100.
  Execute("update product set pro_sprice = 120, pro_sp2 = 0, pro_sp3 = 0, pro_sp4 = 90, pro_sp5 = 0 where pro_no = 'P1'");
  struct Case {
    const char* product;
    const char* quantity;
    const char* price;
  };
  const Case cases[] = {{kProduct1, "1", "100"}, {kProduct1, "10", "100"}, {kProduct1, "30", "100"}, {kProduct2, "48", "50"}};
  for (const int menuKind : {3, 5}) {
    SCOPED_TRACE(menuKind);
    Tinstock& window = OpenWindow(menuKind);
    SaveNewDocument(window);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.product) + " x " + c.quantity);
      StartLine(driver, window, c.product, c.quantity);
      EXPECT_EQ(window.Edit10->Text(), c.price);
      driver.Click(*window.Button2);
      // The two kinds store their lines in different tables, so nothing needs clearing between
      // them. The last line is the one just saved.
      EXPECT_DOUBLE_EQ(Lines(menuKind == 3 ? "order1" : "tmpord1").back().unit_price, std::stod(c.price));
    }
    driver.Close(window);
  }
}

TEST_P(InstockDocumentTest, DeletesOnlyAnEmptyDocumentAndRewindsOnlyItsCounter) {
  // The counters of two other document kinds are given values first, so that the end of the test
  // can show that rewinding the purchase counter left them alone.
  Execute("update que set que_inv_n = 'INVN1000007', que_srv_n = 'SRVN1000002'");
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  AddLine(window, kProduct1, "1", "100");
  driver.AnswerYes();
  driver.Click(*window.SpeedButton3);
  EXPECT_THAT(driver.DialogTexts(), Contains("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน..."));
  EXPECT_EQ(Headers("order0").size(), 1u);

  // The line has to go before the document can. As the right is not yet granted, this click only
  // opens the login panel, and the deletion is asked for again below.
  driver.Click(*window.BitBtn2);
  AllowEditing(window);
  driver.AnswerYes();
  driver.Click(*window.BitBtn2);
  // Refusing the question deletes nothing and rewrites no counter.
  driver.AnswerNo();
  driver.Click(*window.SpeedButton3);
  EXPECT_EQ(Headers("order0").size(), 1u);
  EXPECT_EQ(Query("select que_ord_n from que"), "ORDN3000001");

  // Two answers are queued for this one click. The deleted ORDN3000001 was the only document of
  // its series, so the counter goes back to empty rather than to an earlier number.
  driver.AnswerYes();
  driver.AnswerYes();
  driver.Click(*window.SpeedButton3);
  EXPECT_TRUE(Headers("order0").empty());
  EXPECT_EQ(Query("select que_ord_n from que"), "");
  EXPECT_EQ(Query("select que_inv_n from que"), "INVN1000007");
  EXPECT_EQ(Query("select que_srv_n from que"), "SRVN1000002");
}

TEST_P(InstockDocumentTest, TwoWindowsSavingAtOnceGetDifferentNumbers) {
  ExpectTwoWindowsSavingAtOnceGetDifferentNumbers(
      {.menuKind = 3, .party = kSupplier, .headerTable = "order0", .counter = "que_ord_n", .prefix = "ORDN3",
       .otherNumber = "ORDV4000099"});
}

TEST_P(InstockDocumentTest, ANewDocumentStartsEmptyAndALoadedOneKeepsItsOffice) {
  // The stored row fills the fields that a new document must not inherit, and its office 002
  // differs from the 000 that new documents get. A value carried over from the document on screen
  // would therefore be seen.
  Insert("order0", {{"inv_no", "ORDN3000001"}, {"of_no", "002"}, {"cust_no", kSupplier}, {"ret_no", "X1"},
                    {"ref_bill", "R1"}, {"earn", 500.0}, {"fp", "1"}, {"get_money", "01/01/2567"},
                    {"inv_date", "05/01/2567"}, {"cust_cre", "สด"}, {"sale_name", kStaff}, {"discount", 0.0}});
  Tinstock& window = OpenWindow(3);
  EXPECT_TRUE(driver.Dialogs().empty()) << "the window opens without its picture";
  EXPECT_EQ(window.DocumentNo(), "ORDN3000001");
  driver.Click(*window.SpeedButton4);
  driver.Click(*window.Button88);
  trade::TradeHeader edited = Headers("order0")[0];
  EXPECT_EQ(edited.of_no, "002");
  EXPECT_EQ(edited.ret_no, "X1");
  EXPECT_EQ(edited.fg_ok, trade::kPaymentReceived);

  SaveNewDocument(window);
  // The new document is the second header. Its number follows the inserted ORDN3000001, although
  // that row was not saved through the window.
  const trade::TradeHeader fresh = Headers("order0")[1];
  EXPECT_EQ(fresh.inv_no, "ORDN3000002");
  EXPECT_EQ(fresh.of_no, "000");
  for (const std::string& carried : {fresh.ret_no, fresh.ref_bill, fresh.fp, fresh.get_money})
    EXPECT_EQ(carried, "");
  EXPECT_DOUBLE_EQ(fresh.earn, 0);
}

TEST_P(InstockDocumentTest, RefusesAHeaderThatCannotBeSaved) {
  ExpectRefusesAHeaderThatCannotBeSaved(3, kSupplier, "order0", "ขาดรายละเอียดผู้ขาย ไม่สามรถบันทึกได้ ");
}

// A first document given up leaves no document on screen: nothing to change,
// delete or print, and no placeholder number.
TEST_P(InstockDocumentTest, AFirstDocumentGivenUpLeavesNoDocumentShown) {
  Tinstock& window = OpenWindow(3);
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.Edit2, kSupplier);
  driver.PressEnter();
  // Something is typed in both the supplier and the reference field, so that the empty fields
  // checked below were really cleared and not just never filled.
  driver.Type(*window.DBEdit3, "PO-77");
  driver.Click(*window.SpeedButton6);
  EXPECT_EQ(window.DocumentMode(), EntryMode::Browsing);
  EXPECT_EQ(window.DocumentNo(), "");
  // The boxes are of different classes, and a braced list in a range-for needs one element type,
  // hence the casts to the common base.
  for (vcl::TCustomEdit* field : {static_cast<vcl::TCustomEdit*>(window.DBEdit2),
                                  static_cast<vcl::TCustomEdit*>(window.Edit2),
                                  static_cast<vcl::TCustomEdit*>(window.Edit3),
                                  static_cast<vcl::TCustomEdit*>(window.DBEdit3)})
    EXPECT_EQ(field->Text(), "") << field->Name();
  EXPECT_FALSE(window.SpeedButton4->Enabled());
  EXPECT_FALSE(window.SpeedButton9->Enabled());
  EXPECT_TRUE(Headers("order0").empty());
}

TEST_P(InstockDocumentTest, AChangedDocumentGoneMeanwhileIsNotSaved) {
  ExpectAChangedDocumentGoneMeanwhileIsNotSaved(3, kSupplier, "order0");
}

TEST_P(InstockDocumentTest, DeleteWithoutAStoredDocumentLeavesNothingToActOn) {
  ExpectDeleteWithoutAStoredDocumentLeavesNothingToActOn(3, kSupplier, "order0");
}

TEST_P(InstockDocumentTest, RefreshShowsTheSeriesAsAnotherStationLeftIt) {
  ExpectRefreshShowsTheSeriesAsAnotherStationLeftIt(3, kSupplier, "order0");
}

TEST_P(InstockDocumentTest, ASavedLineIsChangedOnlyWithTheRightAndALine) {
  // The shared body has to get the right halfway through but does not know the supervisor panel of
  // this window, so the step is handed in as a lambda.
  ExpectASavedLineIsChangedOnlyWithTheRightAndALine(3, kSupplier, [this](Tinstock& window) { AllowEditing(window); });
}

TEST_P(InstockDocumentTest, ALineIsConfirmedOnlyWithAProduct) {
  ExpectALineIsConfirmedOnlyWithAProduct(3, kSupplier, "order1");
}

TEST_P(InstockDocumentTest, EnterWalksTheLineGridsFirstSixColumns) { ExpectEnterWalksTheLineGridsFirstSixColumns(3); }

TEST_P(InstockDocumentTest, ALineDeleteOfADocumentGoneMeanwhileChangesNothing) {
  ExpectALineDeleteOfADocumentGoneMeanwhileChangesNothing(3, kSupplier, "order0", "order1",
                                                          [this](Tinstock& window) { AllowEditing(window); });
}

TEST_P(InstockDocumentTest, ARefusedLineDeleteIsSaidAndChangesNothing) {
  ExpectARefusedLineDeleteIsSaidAndChangesNothing(3, kSupplier, "order0", "order1",
                                                  [this](Tinstock& window) { AllowEditing(window); });
}

TEST_P(InstockDocumentTest, RefusedHeaderTotalsAreSaidAndTheLineStays) {
  ExpectRefusedHeaderTotalsAreSaidAndTheLineStays(3, kSupplier, "order0", "order1");
}

TEST_P(InstockDocumentTest, ALineOfADocumentGoneMeanwhileIsNotStored) {
  ExpectALineOfADocumentGoneMeanwhileIsNotStored(3, kSupplier, "order0", "order1");
}

TEST_P(InstockDocumentTest, TotalsOfADocumentGoneMeanwhileAreNotReportedSaved) {
  ExpectTotalsOfADocumentGoneMeanwhileAreNotReportedSaved(3, kSupplier, "order0", "order1");
}

TEST_P(InstockDocumentTest, SpeaksEnglishOnTheToolBarAndTheLinePanel) { ExpectEnglishToolbarAndLinePanel(3); }

TEST_P(InstockDocumentTest, APickedLotAndAnEarlierPriceFillTheLine) {
  ExpectPickedLotAndEarlierPriceFillTheLine({3, kSupplier, "order1"});
}

TEST_P(InstockDocumentTest, ASaveWithoutTheCounterRowWritesNothing) {
  // The next number comes from the row in que. With the row gone no number can be given out, so
  // the save must stop before a header is written.
  Execute("delete from que");
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  EXPECT_THAT(driver.DialogTexts(), Contains(trade::kLockedMessage));
  EXPECT_TRUE(Headers("order0").empty());
  // The window stays in adding mode with the save button enabled, so the document typed so far is
  // not lost and the save can be tried again.
  EXPECT_EQ(window.DocumentMode(), EntryMode::Adding);
  EXPECT_TRUE(window.Button88->Enabled());
}

TEST_P(InstockDocumentTest, EnglishTermsFallDueLikeTheirThaiTerms) {
  // The language is set before the window opens, because the caption and the list of terms are
  // checked right after opening.
  Language = "1";
  SetOffice("have_vat", "1");
  Tinstock& window = OpenWindow(3);
  EXPECT_EQ(window.ComboBox1->Items().Count(), 16);
  EXPECT_EQ(window.Caption(), "  Tax Order.. ชื่อสถานประกอบการ.");
  SaveNewDocument(window, "1 M.");
  const trade::TradeHeader header = Headers("order0")[0];
  EXPECT_EQ(header.cust_cre, "1 M.");
  // Year 2567 of the Buddhist calendar is 2024, a leap year, so 29/02 is a real date. "1 M." has
  // to be understood as one month just like "1 ด.".
  EXPECT_EQ(header.due_date, "29/02/2567");
  EXPECT_EQ(header.p_bill, "067024S0012");
  EXPECT_EQ(header.fg_ok, trade::kPaymentNotProcessed);
}

TEST_P(InstockDocumentTest, RefusesANegativeLineDiscount) {
  Tinstock& window = OpenWindow(3);
  SaveNewDocument(window);
  // Messages from saving the header are cleared first, so that the refusal is the only one
  // expected. The line panel stays open afterwards, ready for the discount to be corrected.
  driver.ClearDialogs();
  AddLine(window, kProduct1, "1", "100", "-10");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ส่วนลด ต้องไม่ติดลบ..."));
  EXPECT_TRUE(Lines("order1").empty());
  EXPECT_TRUE(window.Panel8->Visible());
}

TEST_P(InstockDocumentTest, FindsADocumentOnTheSearchPage) {
  Insert("order0", {{"inv_no", "ORDN3000001"}, {"cust_name", "ก"}, {"of_no", "000"}});
  Insert("order0", {{"inv_no", "ORDN3000002"}, {"cust_name", "O'Hara"}, {"of_no", "000"}});
  Tinstock& window = OpenWindow(3);
  driver.Click(*window.SpeedButton5);
  driver.Select(*window.RadioGroup3, 2);
  driver.Type(*window.Edit15, "O'H");
  // Enter in the search field starts the search, as the button would. The quote in "O'H" must
  // reach the query as plain text, and one of the two rows starts with it.
  driver.PressEnter();
  ASSERT_EQ(window.q_seek->RecordCount(), 1);
  driver.Click(*window.Button6);
  EXPECT_EQ(window.DocumentNo(), "ORDN3000002");
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(InstockDocumentTest);

}  // namespace
}  // namespace trade_test
