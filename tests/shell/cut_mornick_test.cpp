// The data cut on a small shop: purchases in two lots, a sale, a credit note,
// a purchase order, a quotation and a rental, with the stock on hand worked
// out by hand.

#include "shell/cut_mornick.h"

#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/ado/ado_connection.h"
#include "tests/shell/settings_window_fixture.h"
#include "tests/support/table_rows.h"

namespace shelltest {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kDone = "ปรับฐานข้อมูลเรียบร้อยแล้วแล้ว ...";
constexpr const char* kFailed = "ไม่สามารถทำรายการได้...";

// Runs the cut window on a shop small enough to work out by hand. The tests write their rows
// through the fixture's own connection, open the window from the menu, answer its question and
// read the tables back on that same connection, so they compare what was stored and not just what
// the window shows. Where nothing may change, they compare Everything() before and after.
class CutMornickTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    // A skip in the base SetUp returns only from that method, so this one has to stop by itself
    // before it asks for a connection string.
    if (IsSkipped()) return;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
  }

  void Insert(const std::string& table, const testsupport::ColumnValues& values) {
    testsupport::InsertRow(connection, table, values);
  }
  // The opening quantity goes into pro_total, which the stock on hand starts from and which a
  // completed cut sets to 0.
  void Product(const char* code, double purchasePrice, double taxRate, double openingQuantity) {
    Insert("product", {{"pro_no", code}, {"pro_name", std::string("สินค้า ") + code}, {"pro_unit", "ชิ้น"},
                       {"pro_bprice", purchasePrice}, {"tax_rate", taxRate}, {"cut_stock", "1"},
                       {"pro_total", openingQuantity}});
  }
  // Writes the head only; the lines are added with Line under the same number.
  void Document(const char* table, const char* number, const char* kind) {
    Insert(table, {{"inv_no", number}, {"inv_type", kind}, {"of_no", "000"}});
  }
  // The shop uses stk_post 2 for goods received, 1 for sales and credit notes, 3 for the purchase
  // order and 4 for the quotation, and of these only 2 and 1 move the balance. A credit note is a
  // sales line with a negative quantity, so subtracting it adds the goods back.
  void Line(const char* table, const char* number, const char* code, double quantity, double stockPost,
            const char* lot = "") {
    Insert(table, {{"inv_no", number}, {"pro_no", code}, {"pro_qty", quantity}, {"stk_post", stockPost},
                   {"attrib", lot}});
  }

  // Product A: opening 2 (left by an interrupted cut), received 10 + 5 in two
  // lots, sold 3, credited 1: 2 + 15 - (3 - 1) = 15. Product B: received 1,
  // sold 4: -3. Product C: no lines: 0. The purchase order's 100 and the
  // quotation's 50 do not count.
  void InsertShop() {
    Product("A001", 100, 7, 2);
    Product("B002", 50, 0, 0);
    Product("C003", 20, 7, 0);
    Document("order0", "ORDN3000001", "3");
    Line("order1", "ORDN3000001", "A001", 10, 2, "L1");
    Line("order1", "ORDN3000001", "A001", 5, 2, "L2");
    Line("order1", "ORDN3000001", "B002", 1, 2);
    Document("order0", "PORD5000001", "5");
    Line("order1", "PORD5000001", "A001", 100, 3);
    Document("invoice", "INVN1000001", "1");
    Line("invoice1", "INVN1000001", "A001", 3, 1, "L1");
    Line("invoice1", "INVN1000001", "B002", 4, 1);
    Document("invoice", "INVV2000009", "0");
    Line("invoice1", "INVV2000009", "A001", -1, 1, "L1");
    Document("invoice", "QUOT7000001", "7");
    Line("invoice1", "QUOT7000001", "A001", 50, 4);
    // The rental has stk_post 1 like a sale but lies in a table of its own. It must not lower the
    // balance: A stays at 15, not 14.
    Insert("v_rent", {{"v_bill", "RENT1000001"}, {"v_code", "A001"}, {"qty", 1.0}, {"stk_post", 1.0}});
  }

  TCut_Mornick& Open() { return OpenFromMenu<TCut_Mornick>({"เริ่ม / เลิก", "ลดขนาดข้อมูล"}); }
  // Grid rows count from 1, and column 2 holds the stock on hand.
  Strings Balances(TCut_Mornick& window) {
    Strings shown;
    for (int row = 1; row <= window.DBGrid1->RowCount(); ++row) shown.push_back(window.DBGrid1->CellText(row, 2));
    return shown;
  }
  Strings Column(const std::string& sql) { return testsupport::QueryColumn(connection, sql); }
  // Each row of the table as its columns' texts joined by blanks (numbers as
  // the program shows them, whatever the database's own text of them).
  Strings Rows(const Strings& columns, const std::string& from) {
    Strings rows;
    // Every column is fetched by its own query and the values are matched by position, so a from
    // text that can find several rows needs an order by. For product A the row grows from "A001"
    // to "A001 15" to "A001 15 100".
    for (const std::string& column : columns) {
      const Strings values = Column("select " + column + " " + from);
      rows.resize(values.size());
      // The blank is added only when the row already has text, so an empty first column leaves no
      // leading blank.
      for (std::size_t i = 0; i < values.size(); ++i) rows[i] += (rows[i].empty() ? "" : " ") + values[i];
    }
    return rows;
  }
  // Every document and line number, and the products' opening quantities.
  Strings Everything() {
    Strings all;
    // The fixed order makes two calls comparable. The rental query does without one because the
    // shop has a single rental.
    for (const char* sql : {"select inv_no from order0 order by inv_no", "select inv_no from invoice order by inv_no",
                            "select inv_no || ' ' || pro_no from order1 order by auto",
                            "select pro_qty from order1 order by auto",
                            "select inv_no || ' ' || pro_no from invoice1 order by auto",
                            "select pro_qty from invoice1 order by auto",
                            "select pro_total from product order by pro_no", "select v_bill from v_rent"}) {
      for (const std::string& value : Column(sql)) all.push_back(value);
    }
    return all;
  }
  void Cut(TCut_Mornick& window) {
    Driver().ClearDialogs();
    // The answer has to be waiting before the click, since the question is asked while the click
    // is handled. With the earlier dialogs cleared, text 0 is the question and text 1 the outcome.
    Driver().AnswerYes();
    Driver().Click(*window.Button1);
  }

  ado::TADOConnection connection;
};

TEST_P(CutMornickTest, ShowsEachProductsStockOnHandAndTheOpeningNumber) {
  InsertShop();
  TCut_Mornick& window = Open();
  EXPECT_EQ(window.Caption(), "ปรับลดขนาดฐานข้อมูล");
  EXPECT_EQ(Balances(window), (Strings{"15", "-3", "0"}));
  EXPECT_EQ(window.Label6->Caption(), " จำนวนสินค้าทั้งสิ้น = 3");
  // The head MOUI, the digit 3 used without VAT, and the running number 000001.
  EXPECT_EQ(window.OpeningNumber(), "MOUI3000001");
  EXPECT_TRUE(window.Button1->Enabled());
  // Button2 becomes available once a cut has been tried, whether it worked or failed.
  EXPECT_FALSE(window.Button2->Enabled());
}

TEST_P(CutMornickTest, CarriesTheStockIntoOneOpeningPurchaseAndKeepsOrdersQuotationsAndRentals) {
  struct Case {
    const char* haveVat;
    const char* vatType;
    Strings openingLines;  // code, quantity, unit price, price, tax, total
  };
  // A has 15 x 100 = 1500. VAT of 7 percent on top is 105, total 1605; when it is included, it is
  // 1500 x 7 / 107 = 98.13 and the total stays 1500. B has a tax rate of 0 and keeps its negative
  // quantity, -3 x 50 = -150. C gets a line although its quantity is 0.
  const Case cases[] = {
      {"0", "0", {"A001 15 100 1500 0 1500", "B002 -3 50 -150 0 -150", "C003 0 20 0 0 0"}},
      {"1", "0", {"A001 15 100 1500 105 1605", "B002 -3 50 -150 0 -150", "C003 0 20 0 0 0"}},
      // Prices that include VAT: the VAT to the satang is inside the total.
      {"1", "1", {"A001 15 100 1500 98.13 1500", "B002 -3 50 -150 0 -150", "C003 0 20 0 0 0"}},
      // A VAT type that is neither charges none, as on any other line.
      {"1", "", {"A001 15 100 1500 0 1500", "B002 -3 50 -150 0 -150", "C003 0 20 0 0 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("have_vat ") + c.haveVat + ", type_vat '" + c.vatType + "'");
    // The cases share one database, so the rows of the round before, its opening purchase among
    // them, have to go before the shop is inserted again.
    for (const char* table : {"product", "order0", "order1", "invoice", "invoice1", "v_rent"}) {
      Execute(std::string("delete from ") + table);
    }
    InsertShop();
    Execute(std::string("update keldasys set have_vat = '") + c.haveVat + "'");
    // The setting is changed in the table and in the program's global alike, so that both agree
    // whichever is read.
    HaveVat = c.haveVat;
    VatType = c.vatType;
    // The opening purchase must carry this day in the Thai calendar, whose year is 543 ahead: 2026
    // + 543 = 2569. The clock stays fixed until the end of the round.
    ScopedFixedClock clock(data::EncodeDate(2026, 12, 12));
    TCut_Mornick& window = Open();
    Driver().Type(*window.Edit1, "NEW1");
    // The digit after the head is 4 with VAT and 3 without, giving NEW14000001 or NEW13000001.
    const std::string opening = std::string("NEW1") + (*c.haveVat == '1' ? "4" : "3") + "000001";
    EXPECT_EQ(window.OpeningNumber(), opening);
    Cut(window);

    EXPECT_EQ(Driver().DialogTexts().size(), 2u);
    EXPECT_EQ(Driver().DialogTexts().at(1), kDone);
    EXPECT_FALSE(window.Button1->Enabled());
    EXPECT_TRUE(window.Button2->Enabled());
    EXPECT_EQ(window.Label5->Caption(), "3");
    // The cut moves the stock but does not change it: A was 2 + 15 - 2 and is now 0 + 15 from the
    // opening line.
    EXPECT_EQ(Balances(window), (Strings{"15", "-3", "0"}));

    // The received purchase is gone and the opening one stands in its place, while the purchase
    // order is kept.
    EXPECT_EQ(Column("select inv_no from order0 order by inv_no"), (Strings{opening, "PORD5000001"}));
    EXPECT_EQ(Column("select inv_no from invoice"), Strings{"QUOT7000001"});
    EXPECT_EQ(Column("select pro_qty from invoice1"), Strings{"50"});
    EXPECT_EQ(Column("select pro_qty from order1 where inv_no = 'PORD5000001'"), Strings{"100"});
    // The condition on stk_post leaves out the purchase order's line of 100, which is also for A
    // and lies in the same table.
    EXPECT_EQ(Rows({"pro_no", "pro_qty", "unit_price", "price", "tax", "total"},
                   "from order1 where stk_post = 2 order by pro_no"),
              c.openingLines);
    EXPECT_EQ(Rows({"inv_no", "stk_post", "cut_stock", "pro_unit"}, "from order1 where pro_no = 'A001' and stk_post = 2"),
              Strings{opening + " 2 1 ชิ้น"});
    EXPECT_EQ(Column("select of_no || ' ' || inv_date || ' ' || ref_order || ' ' || cust_cre || money_ok || fg_ok "
                     "from order0 where inv_no = '" + opening + "'"),
              Strings{"000 12/12/2569 ปรับ Stock สด00"});
    // If A kept its 2 here, it would be counted on top of the new opening line and the stock would
    // read 17.
    EXPECT_EQ(Column("select pro_total from product order by pro_no"), (Strings{"0", "0", "0"}));
    EXPECT_EQ(Column("select v_bill from v_rent"), Strings{"RENT1000001"});
    Driver().Click(*window.Button2);
  }
}

TEST_P(CutMornickTest, NoToTheQuestionOrAnIncompleteHeadCutsNothing) {
  InsertShop();
  // Taken before the window opens, so a change made by merely opening it would show too.
  const Strings before = Everything();
  TCut_Mornick& window = Open();
  Driver().AnswerNo();
  Driver().Click(*window.Button1);
  EXPECT_EQ(Driver().DialogTexts().size(), 1u);
  EXPECT_EQ(Everything(), before);
  EXPECT_TRUE(window.Button1->Enabled());

  Driver().ClearDialogs();
  Driver().Type(*window.Edit1, "AB");
  Driver().Click(*window.Button1);
  // A head of two characters is refused with this single message, so the question whether to cut
  // is not even asked.
  EXPECT_EQ(Driver().DialogTexts(), Strings{"ข้อมูลหมวดนำหน้าไม่ครบ 4 หลัก"});
  EXPECT_EQ(Everything(), before);
}

TEST_P(CutMornickTest, AFailureHalfwayLeavesEveryDocumentAndBalanceAsItWas) {
  InsertShop();
  // The opening lines cannot be written once the documents are deleted.
  Execute("alter table order1 rename column v_status to v_state");
  const Strings before = Everything();
  TCut_Mornick& window = Open();
  Cut(window);
  EXPECT_EQ(Driver().DialogTexts().size(), 2u);
  EXPECT_EQ(Driver().DialogTexts().at(1), kFailed);
  // The failure comes after documents were already deleted, so equal lists mean that those
  // deletions were undone with the rest.
  EXPECT_EQ(Everything(), before);
  EXPECT_EQ(Balances(window), (Strings{"15", "-3", "0"}));
  EXPECT_TRUE(window.Button1->Enabled());  // nothing was cut: it may be tried again
  EXPECT_TRUE(window.Button2->Enabled());
}

TEST_P(CutMornickTest, WithoutProductsTheOpeningDocumentHasNoLines) {
  Document("invoice", "INVN1000001", "1");
  // This line's product is not in the product table. The sale is still removed, but no opening
  // line can arise from it, and the opening purchase is left with its head alone.
  Line("invoice1", "INVN1000001", "GONE", 3, 1);
  TCut_Mornick& window = Open();
  EXPECT_EQ(window.Label6->Caption(), " จำนวนสินค้าทั้งสิ้น = 0");
  Cut(window);
  EXPECT_EQ(Column("select inv_no from order0"), Strings{"MOUI3000001"});
  EXPECT_TRUE(Column("select inv_no from order1").empty());
  EXPECT_TRUE(Column("select inv_no from invoice1").empty());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(CutMornickTest);

}  // namespace
}  // namespace shelltest
