// Credit and carry on: the shown document copied to a new one of today and
// its own lines cleared, all in one transaction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/globals.h"
#include "tests/trade/credit_window.h"

namespace trade_test {
namespace {

using ::testing::Contains;

// An empty subclass gives these tests their own suite name, which the instantiation at the end
// needs.
class CreditCarryOnTest : public CreditNoteWindowTest {};

TEST_P(CreditCarryOnTest, CarriesTheShownInvoiceToANewDocumentAndClearsIt) {
  Tcreditnote1& window = OpenWindow();
  // The window opens on the last document, INVV2000042, so it is moved to the one that has two
  // lines.
  driver.Navigate(*window.DBNavigator1, vcl::nbFirst);
  ASSERT_EQ(window.DocumentNo(), kInvoiceA);
  // The answer is queued before the click, because the question comes up while the click is being
  // handled.
  driver.AnswerYes();
  driver.Click(*window.SpeedButton11);

  const std::vector<trade::TradeHeader> headers = Headers("invoice");
  // Stops before headers[2] is read if nothing was carried, and prints the dialogs that tell why.
  ASSERT_EQ(headers.size(), 3u) << ::testing::PrintToString(driver.DialogTexts());
  const trade::TradeHeader& carried = headers[2];
  EXPECT_EQ(carried.inv_no, "INVV2000043");
  EXPECT_EQ(carried.inv_type, "0");
  EXPECT_EQ(carried.inv_date, "10/01/2567");
  EXPECT_EQ(carried.ref_order, kInvoiceA);
  EXPECT_EQ(carried.cust_no, kNoteCustomer);
  EXPECT_EQ(carried.sale_no, "S01");
  EXPECT_EQ(carried.cust_cre, "30 ว.");
  // Term, due date and billing group stay the source's, although the date moved.
  EXPECT_EQ(carried.due_date, "04/02/2567");
  EXPECT_EQ(carried.p_bill, std::string("067022") + kNoteCustomer);
  EXPECT_EQ(carried.ret_no, "R1");
  // 630 is 450 + 180, and 31.5 is 7 % of the 450 alone, since the second line has rate 0. The copy
  // keeps these figures while the source goes to zero.
  EXPECT_NEAR(carried.total, 630, 1e-9);
  EXPECT_NEAR(carried.tax, 31.5, 1e-9);
  EXPECT_NEAR(carried.sum_total, 661.5, 1e-9);
  EXPECT_EQ(Query("select que_inv_v from que"), "INVV2000043");

  const std::vector<trade::TradeLine> lines = Lines("invoice1");
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t source : {0u, 1u}) {
    SCOPED_TRACE(source);
    const trade::TradeLine& cleared = lines[source];
    const trade::TradeLine& copy = lines[source + 3];
    EXPECT_EQ(copy.inv_no, "INVV2000043");
    EXPECT_EQ(copy.pro_no, cleared.pro_no);
    EXPECT_EQ(copy.attrib, cleared.attrib);
    EXPECT_EQ(copy.cust_no, kNoteCustomer);
    EXPECT_EQ(copy.inv_date, "10/01/2567");
    EXPECT_EQ(copy.of_no, "000");
    EXPECT_DOUBLE_EQ(copy.stk_post, 1);
    // Clearing keeps the source's rows and their product and lot, and sets quantity, prices,
    // discount and amounts to zero. s_price is among them, although the fixture stores 40 there.
    for (double zero : {cleared.pro_qty, cleared.unit_price, cleared.discount, cleared.price, cleared.s_price,
                        cleared.tax, cleared.total})
      EXPECT_DOUBLE_EQ(zero, 0);
  }
  // The full quantity and 5 x 100 less 10 % = 450 show that the copy was taken from the line
  // before it was cleared.
  EXPECT_DOUBLE_EQ(lines[3].pro_qty, 5);
  EXPECT_DOUBLE_EQ(lines[3].price, 450);
  EXPECT_NEAR(lines[3].tax, 31.5, 1e-9);
  EXPECT_DOUBLE_EQ(lines[4].pro_qty, 3);
  EXPECT_EQ(Query("select pro_pict from invoice1 where inv_no = 'INVV2000043' order by auto"), "P1.jpg");
  EXPECT_DOUBLE_EQ(lines[2].pro_qty, 2);  // the other invoice stays as it was

  const trade::TradeHeader& source = headers[0];
  EXPECT_DOUBLE_EQ(source.total, 0);
  EXPECT_DOUBLE_EQ(source.tax, 0);
  EXPECT_DOUBLE_EQ(source.sum_total, 0);
  EXPECT_EQ(window.DocumentNo(), "INVV2000043");
  EXPECT_EQ(window.DocumentMode(), EntryMode::Browsing);
  EXPECT_TRUE(window.SpeedButton1->Enabled());

  // The next note follows the carried document.
  SaveNewNote(window);
  // The number after the carried one shows that the carry on used up INVV2000043 for later saves
  // as well.
  EXPECT_EQ(window.DocumentNo(), "INVV2000044");
}

// Refusing the question must leave the tables alone and the window browsing, so that it can be
// used further without a cancel.
TEST_P(CreditCarryOnTest, NoWritesNothing) {
  Tcreditnote1& window = OpenWindow();
  driver.AnswerNo();
  driver.Click(*window.SpeedButton11);
  EXPECT_THAT(driver.DialogTexts(), Contains("ยกเลิกการลดหนี้ และการฝากต่อ..."));
  EXPECT_EQ(Headers("invoice").size(), 2u);
  EXPECT_EQ(Lines("invoice1").size(), 3u);
  EXPECT_EQ(window.DocumentMode(), EntryMode::Browsing);
}

// The refusal is bound to updates of invoice1 that set pro_qty to 0. The copies are inserts and
// pass, so the failure comes when the new document is already written, and the rollback has to
// take back its header, its lines and the counter.
TEST_P(CreditCarryOnTest, ARefusedClearingUndoesTheCopyToo) {
  // The clearing comes after the copies.
  RefuseOn("invoice1", "update", "new.pro_qty = 0");
  Tcreditnote1& window = OpenWindow();
  driver.Navigate(*window.DBNavigator1, vcl::nbFirst);
  driver.AnswerYes();
  driver.Click(*window.SpeedButton11);
  EXPECT_THAT(driver.DialogTexts(),
              Contains("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... "));
  EXPECT_EQ(Headers("invoice").size(), 2u);
  const std::vector<trade::TradeLine> lines = Lines("invoice1");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_DOUBLE_EQ(lines[0].pro_qty, 5);
  EXPECT_EQ(Query("select que_inv_v from que"), kInvoiceB);
  // The window must stay on the source, since the new document no longer exists.
  EXPECT_EQ(window.DocumentNo(), kInvoiceA);
}

TEST_P(CreditCarryOnTest, ADocumentWithoutLinesCarriesItsHeaderOnly) {
  // The counter is left at INVV2000042, yet the new number is expected to be INVV2000051. It has
  // to follow the documents stored, not the counter alone.
  Insert("invoice", {{"inv_no", "INVV2000050"}, {"inv_type", "2"}, {"cust_no", kNoteCustomer},
                     {"cust_cre", "สด"}, {"due_date", "05/01/2567"}});
  Tcreditnote1& window = OpenWindow();
  ASSERT_EQ(window.DocumentNo(), "INVV2000050");
  driver.AnswerYes();
  driver.Click(*window.SpeedButton11);
  const trade::TradeHeader carried = Headers("invoice").back();
  EXPECT_EQ(carried.inv_no, "INVV2000051");
  EXPECT_EQ(carried.ref_order, "INVV2000050");
  // The term สด is cash, so the carried document counts as paid at once.
  EXPECT_EQ(carried.fg_ok, trade::kPaymentReceived);
  EXPECT_DOUBLE_EQ(carried.sum_total, 0);
  EXPECT_EQ(Lines("invoice1").size(), 3u);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(CreditCarryOnTest);

}  // namespace
}  // namespace trade_test
