// The order import: purchase orders written through the engine's components
// into the data_velto.ldb a new data folder comes with, shown, searched and imported as a
// purchase with goods received into the business database, the order then
// marked received in the local file; an order received already refused; and
// what an import refuses or cannot write.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "common/globals.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "tests/trade/trade_database.h"
#include "trade/instock_messages.h"
#include "trade/move_order.h"

namespace trade_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Orders live in a local engine file, stock-ins in the business database, and an import touches
// both. Tests fill the local file first, open the window on it, and then compare the two sides.
class MoveOrderTest : public TradeDatabaseTest {
 protected:
  void SetUp() override {
    TradeDatabaseTest::SetUp();
    // The folder is changed only when the test really runs, and previousFolder stays empty after a
    // skip, which TearDown relies on.
    if (IsSkipped()) return;
    MoveOrderOpen = false;
    previousFolder = std::filesystem::current_path();
    // The window opens the file by its bare name, in the working folder.
    std::filesystem::current_path(dataFolder);
    // The order file is the one the data folder came with, as the program makes it.
    RunLocal("update keldasys set have_vat = :have_vat, type_vat = :type_vat", {{"have_vat", "0"}, {"type_vat", "0"}});
    // The supplier's own discount of 20 differs on purpose from the discounts given to orders, so
    // a header that took the supplier's value would be noticed. The apostrophe in the name goes in
    // as a parameter, not as SQL text.
    RunLocal("insert into supply ([cust_no], [cust_name], [cust_cre], [cust_disc], [cust_add1]) values "
             "(:no, :name, :term, :disc, :addr)",
             {{"no", "S0001"}, {"name", "ร้าน ก'ไก่"}, {"term", "7 ว."}, {"disc", 20.0}, {"addr", "1 ถนนสุขุมวิท"}});
    RunLocal("insert into supply ([cust_no], [cust_name], [cust_cre]) values (:no, :name, :term)",
             {{"no", kSupplier}, {"name", "บริษัท ข"}, {"term", "30 ว."}});
    RunLocal("insert into sale ([sale_no], [sale_name]) values (:no, :name)", {{"no", "S01"}, {"name", kStaff}});
  }

  void TearDown() override {
    // The working folder belongs to the whole process, so it is put back before the base fixture
    // tears down.
    if (!previousFolder.empty()) std::filesystem::current_path(previousFolder);
    TradeDatabaseTest::TearDown();
  }

  // The alias must name a database that is already set up: velto_fill inside RunLocal, or d_mobile
  // while the window is open. An empty value list runs the statement as it stands.
  static void RunOn(const std::string& alias, const std::string& sql, const testsupport::ColumnValues& values) {
    ldb::TLDBQuery query;
    query.SetDatabaseName(alias);
    query.SQL().Add(sql);
    for (const auto& [name, value] : values) query.ParamByName(name).SetValue(value);
    query.ExecSQL();
  }

  // Uses its own alias and closes the file after each statement, so it works before the window
  // opens and leaves no connection behind.
  void RunLocal(const std::string& sql, const testsupport::ColumnValues& values) {
    ldb::TLDBDatabase local;
    local.SetDatabaseName("velto_fill");
    local.SetDatabaseFileName("data_velto.ldb");
    RunOn("velto_fill", sql, values);
    local.Close();
  }

  // The one discount argument fills both cust_disc and discount. The order starts with fg_end 0,
  // not yet received, and its reference is built from its number: TORD5000001 carries
  // PO-TORD5000001.
  void AddOrder(const std::string& number, const std::string& date, double discount = 0) {
    RunLocal("insert into tmpord ([inv_no], [of_no], [inv_date], [cust_no], [cust_name], [sale_no], [sale_name], "
             "[cust_cre], [cust_disc], [discount], [ref_order], [fg_end]) values (:no, :office, :date, :cust, :name, "
             ":sale, :sname, :term, :disc, :disc2, :ref, :fg_end)",
             {{"no", number}, {"office", "000"}, {"date", date}, {"cust", "S0001"}, {"name", "ร้าน ก'ไก่"},
              {"sale", "S01"}, {"sname", kStaff}, {"term", "7 ว."}, {"disc", discount}, {"disc2", discount},
              {"ref", "PO-" + number}, {"fg_end", "0"}});
  }

  // The tax rate comes before the discount, so a line with 25 % off and no tax ends in 0, 25. The
  // line is stored with stk_post 3, which the import has to turn into 2, and without amounts,
  // which the import has to work out.
  void AddOrderLine(const std::string& number, const std::string& product, double quantity, double price,
                    double taxRate = 0, double discountPercent = 0) {
    RunLocal("insert into tmpord1 ([inv_no], [pro_no], [pro_name], [pro_unit], [pro_qty], [unit_price], "
             "[discount], [tax_rate], [attrib], [stk_post]) values (:no, :pro, :pname, :unit, :qty, :price, :disc, "
             ":rate, :lot, :post)",
             {{"no", number}, {"pro", product}, {"pname", "สินค้า " + product}, {"unit", "ชิ้น"}, {"qty", quantity},
              {"price", price}, {"disc", discountPercent}, {"rate", taxRate}, {"lot", "L-" + product}, {"post", 3.0}});
  }

  // What the local file holds, read through the window's own database.
  std::string LocalText(const std::string& sql) {
    // Needs the window open, because d_mobile is its database. The result is the first column of
    // the first row; no row and an empty field both come back as an empty string.
    ldb::TLDBQuery query;
    query.SetDatabaseName("d_mobile");
    query.SQL().Add(sql);
    query.Open();
    return query.IsEmpty() ? std::string() : query.Fields()[0]->AsString();
  }

  Tmove_order& OpenWindow() {
    // The window takes its kind from this global when it opens, and turns 3 into 4 itself in a VAT
    // office.
    DocumentKind = 3;
    return driver.Open<Tmove_order>();
  }

  // The window on order TORD5000001 of 05/01/2567: 3 of P1 at 100.
  Tmove_order& OpenOnAnOrderOfOneLine() {
    // The order has to be in the file before the window opens, as the window shows the last order
    // it finds on opening.
    AddOrder("TORD5000001", "05/01/2567");
    AddOrderLine("TORD5000001", kProduct1, 3, 100);
    return OpenWindow();
  }

  // Starts the import of the shown order and saves it, answering the first
  // number question when it comes.
  void Import(Tmove_order& window) {
    // Button11 prepares the import and only Button88 writes it. Tests that need something to
    // happen between the two click the buttons themselves.
    driver.Click(*window.Button11);
    driver.AnswerInput("000001");
    driver.Click(*window.Button88);
  }

  std::filesystem::path previousFolder;
};

TEST_P(MoveOrderTest, TheCloseBoxWhileAnImportIsPreparedAsksToDropItAndImportsNothing) {
  constexpr char kDropQuestion[] = "ข้อมูลที่แก้ไขยังไม่ได้บันทึก ต้องการยกเลิกการแก้ไข และปิดหน้าต่างนี้ หรือไม่ ?";
  Tmove_order& window = OpenOnAnOrderOfOneLine();
  driver.Click(*window.Button11);
  // Clearing the earlier dialogs lets ElementsAre demand that the drop question is the only one
  // asked.
  driver.ClearDialogs();
  driver.AnswerNo();
  driver.Close(window);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kDropQuestion));
  // An ASSERT, because the lines below still use the window, which would be gone if No had closed
  // it.
  ASSERT_TRUE(MoveOrderOpen);
  EXPECT_EQ(window.HeaderMode(), EntryMode::Adding);
  EXPECT_TRUE(Headers("order0").empty());
  EXPECT_EQ(LocalText("select fg_end from tmpord where inv_no = 'TORD5000001'"), "0");

  driver.AnswerYes();
  driver.Close(window);
  EXPECT_FALSE(MoveOrderOpen);
  EXPECT_TRUE(Headers("order0").empty());
  EXPECT_TRUE(Lines("order1").empty());
  // The order dropped is still there to import.
  Tmove_order& again = OpenWindow();
  EXPECT_EQ(LocalText("select fg_end from tmpord where inv_no = 'TORD5000001'"), "0");
  Import(again);
  EXPECT_EQ(Headers("order0").size(), 1u);
  driver.ClearDialogs();
  driver.Close(again);
  // After a finished import nothing is pending, so closing must not ask.
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_FALSE(MoveOrderOpen);
}

TEST_P(MoveOrderTest, ImportsTheShownOrderAsAPurchaseAndMarksTheOrderReceived) {
  AddOrder("TORD5000001", "01/01/2567");
  // The 50 is an amount in baht on the whole order, while the 25 on its second line is a
  // percentage.
  AddOrder("TORD5000002", "05/01/2567", 50);
  AddOrder("TORD6000001", "05/01/2567");  // a VAT order: not listed here
  AddOrderLine("TORD5000002", kProduct1, 5, 100);
  AddOrderLine("TORD5000002", kProduct2, 10, 60, 0, 25);
  Tmove_order& window = OpenWindow();
  EXPECT_EQ(window.Kind(), 3);
  // Two of the three orders are listed: the TORD6 number belongs to the VAT side.
  EXPECT_EQ(window.q_master->RecordCount(), 2);
  // The last order is shown with its supplier, lines and totals.
  EXPECT_EQ(window.DBEdit2->Text(), "TORD5000002");
  EXPECT_EQ(window.Edit3->Text(), "ร้าน ก'ไก่");
  EXPECT_EQ(window.Edit4->Text(), "1 ถนนสุขุมวิท");
  EXPECT_EQ(window.DBGrid2->RowCount(), 2);
  EXPECT_EQ(PrintDocNo, "TORD5000002");

  driver.Click(*window.Button11);
  EXPECT_EQ(window.HeaderMode(), EntryMode::Adding);
  // The form shows a temporary number until the save draws the real one from the counter.
  EXPECT_THAT(window.DBEdit2->Text(), HasSubstr("TEMP"));
  EXPECT_EQ(window.DBEdit1->Text(), "05/01/2567");
  EXPECT_FALSE(window.Button11->Enabled());
  driver.Type(*window.DBEdit1, "08/01/2567");
  // The due date is worked out again when the date field is left, so the focus has to move before
  // it is checked.
  driver.Focus(*window.DBEdit3);
  EXPECT_EQ(window.DBEdit4->Text(), "15/01/2567");  // seven days from the new date
  driver.ClearDialogs();
  driver.AnswerInput("000001");
  driver.Click(*window.Button88);
  EXPECT_THAT(driver.DialogTexts(),
              Contains("นำข้อมูลเข้า  โดยเปิดใบซื้อ-นำเข้า โดยภาษีเหมาจ่าย...เลขที่ ORDN3000001  เรียบร้อยแล้ว"));

  const std::vector<trade::TradeHeader> headers = Headers("order0");
  // An ASSERT, as the header is taken by index next.
  ASSERT_EQ(headers.size(), 1u);
  const trade::TradeHeader& header = headers[0];
  EXPECT_EQ(header.inv_no, "ORDN3000001");
  EXPECT_EQ(header.inv_type, "3");
  EXPECT_EQ(header.inv_date, "08/01/2567");
  EXPECT_EQ(header.due_date, "15/01/2567");
  EXPECT_EQ(header.cust_no, "S0001");
  EXPECT_EQ(header.cust_name, "ร้าน ก'ไก่");
  EXPECT_EQ(header.sale_no, "S01");
  EXPECT_EQ(header.ref_order, "PO-TORD5000002");
  // January from the due date, then kind 3, then the supplier's code: the same build as the sales
  // documents' billing group.
  EXPECT_EQ(header.p_bill, "067013S0001");
  EXPECT_EQ(header.fg_ok, 0);
  // 5 x 100 and 10 x 60 less 25 %, less the order's 50 baht discount.
  EXPECT_DOUBLE_EQ(header.total, 950);
  EXPECT_DOUBLE_EQ(header.discount, 50);
  EXPECT_DOUBLE_EQ(header.tax, 0);
  EXPECT_DOUBLE_EQ(header.sum_total, 900);
  // The counter keeps the last number given out, so it equals the number of the purchase just
  // stored.
  EXPECT_EQ(Query("select que_ord_n from que"), "ORDN3000001");

  const std::vector<trade::TradeLine> lines = Lines("order1");
  ASSERT_EQ(lines.size(), 2u);
  for (const trade::TradeLine& line : lines) {
    EXPECT_EQ(line.inv_no, "ORDN3000001");
    // Written to the order file as 3 and stored as 2, the same value the fixture's received goods
    // carry.
    EXPECT_DOUBLE_EQ(line.stk_post, 2);
    EXPECT_EQ(line.cust_no, "S0001");
  }
  EXPECT_EQ(lines[0].pro_no, kProduct1);
  EXPECT_EQ(lines[0].attrib, "L-P1");
  EXPECT_DOUBLE_EQ(lines[1].pro_qty, 10);
  EXPECT_DOUBLE_EQ(lines[1].discount, 25);
  // The lines' amounts are the ones the header adds up (the order file has none).
  EXPECT_DOUBLE_EQ(lines[0].price, 500);
  EXPECT_DOUBLE_EQ(lines[0].total, 500);
  // 10 x 60 is 600, and 25 % off leaves 450.
  EXPECT_DOUBLE_EQ(lines[1].price, 450);
  EXPECT_DOUBLE_EQ(lines[1].total, 450);
  EXPECT_DOUBLE_EQ(lines[0].price + lines[1].price, header.total);

  EXPECT_EQ(LocalText("select fg_end from tmpord where inv_no = 'TORD5000002'"), "1");
  // Only the imported order is marked; its neighbour in the list must stay open.
  EXPECT_EQ(LocalText("select fg_end from tmpord where inv_no = 'TORD5000001'"), "0");
  EXPECT_EQ(window.HeaderMode(), EntryMode::Browsing);
  EXPECT_FALSE(window.Button88->Enabled());
  // Back in browsing, the form shows the order again, not the number of the purchase it became.
  EXPECT_EQ(window.DBEdit2->Text(), "TORD5000002");

  // The stock-in names its order.
  EXPECT_EQ(header.ref_bill, "TORD5000002");
}

TEST_P(MoveOrderTest, EnterWalksTheLineGridsFirstSixColumns) {
  // The helper is shared with other grids; one order line is enough to walk across the columns.
  ExpectEnterWalksFirstSixColumns(driver, *OpenOnAnOrderOfOneLine().DBGrid2);
}

TEST_P(MoveOrderTest, AnOrderReceivedAlreadyIsRefused) {
  Tmove_order& window = OpenOnAnOrderOfOneLine();
  Import(window);
  ASSERT_EQ(Headers("order0").size(), 1u);
  driver.ClearDialogs();
  // The refusal comes already at the first button, before a temporary document exists, so the
  // window stays in browsing with Post disabled.
  driver.Click(*window.Button11);
  EXPECT_THAT(driver.DialogTexts(),
              ElementsAre("ใบสั่งซื้อเลขที่ TORD5000001 รับสินค้าเข้าแล้ว เป็นใบซื้อเลขที่ ORDN3000001 "
                          "ไม่สามารถนำเข้าซ้ำได้ ..."));
  EXPECT_EQ(window.HeaderMode(), EntryMode::Browsing);
  EXPECT_TRUE(window.Button11->Enabled());
  EXPECT_FALSE(window.Button88->Enabled());
  EXPECT_EQ(window.DBEdit2->Text(), "TORD5000001");
  EXPECT_EQ(Headers("order0").size(), 1u);
  EXPECT_EQ(Lines("order1").size(), 1u);
  // The counter has not moved, so the refused attempt used up no number.
  EXPECT_EQ(Query("select que_ord_n from que"), "ORDN3000001");
}

TEST_P(MoveOrderTest, AnImportWhoseOrderMarkWasLostIsRecognisedByItsStockIn) {
  Tmove_order& window = OpenOnAnOrderOfOneLine();
  Import(window);
  // The business database took the stock-in; the local file lost the mark.
  RunOn("d_mobile", "update tmpord set fg_end = :v where inv_no = :no", {{"v", "0"}, {"no", "TORD5000001"}});
  driver.ClearDialogs();
  driver.Click(*window.Button11);
  EXPECT_THAT(driver.DialogTexts(), Contains(HasSubstr("ORDN3000001")));
  EXPECT_EQ(window.HeaderMode(), EntryMode::Browsing);
  EXPECT_EQ(Headers("order0").size(), 1u);
  // The mark follows the stock-in now.
  EXPECT_EQ(LocalText("select fg_end from tmpord where inv_no = 'TORD5000001'"), "1");
}

TEST_P(MoveOrderTest, AnOrderReceivedWhileItsImportWasPreparedIsRefusedAtTheSave) {
  Tmove_order& window = OpenOnAnOrderOfOneLine();
  driver.Click(*window.Button11);
  // Another station receives the order meanwhile.
  RunOn("d_mobile", "update tmpord set fg_end = :v where inv_no = :no", {{"v", "1"}, {"no", "TORD5000001"}});
  driver.ClearDialogs();
  driver.AnswerInput("000001");
  driver.Click(*window.Button88);
  // This message names no purchase, unlike the refusal above, because the business database holds
  // no stock-in for the order.
  EXPECT_THAT(driver.DialogTexts(),
              Contains("ใบสั่งซื้อเลขที่ TORD5000001 รับสินค้าเข้าแล้ว ไม่สามารถนำเข้าซ้ำได้ ..."));
  EXPECT_TRUE(Headers("order0").empty());
  EXPECT_TRUE(Lines("order1").empty());
  // The window gives the import up and returns to the order, since trying again could not succeed.
  // A save that fails on a lock stays in Adding instead.
  EXPECT_EQ(window.HeaderMode(), EntryMode::Browsing);
  EXPECT_EQ(window.DBEdit2->Text(), "TORD5000001");
}

// Whether an order was received cannot be told while the stock-ins cannot be
// read: the import does not start, and says why.
TEST_P(MoveOrderTest, AnOrderWhoseReceiptCannotBeReadIsNotImported) {
  Tmove_order& window = OpenOnAnOrderOfOneLine();
  // Renaming the table makes the read fail while the rest of the database still works.
  Execute("alter table order0 rename to order0_away");
  driver.ClearDialogs();
  driver.Click(*window.Button11);
  EXPECT_THAT(driver.DialogTexts(),
              ElementsAre("ไม่สามารถตรวจสอบได้ว่าใบสั่งซื้อเลขที่ TORD5000001 รับสินค้าเข้าแล้วหรือไม่ ... "
                          "รอสักครู่ และดำเนินการใหม่อีกครั้ง"));
  EXPECT_EQ(window.HeaderMode(), EntryMode::Browsing);
  EXPECT_FALSE(window.Button88->Enabled());
  EXPECT_EQ(window.DBEdit2->Text(), "TORD5000001");
  // The table needs its name back before Headers can read it and show that nothing was stored.
  Execute("alter table order0_away rename to order0");
  EXPECT_TRUE(Headers("order0").empty());
  EXPECT_EQ(LocalText("select fg_end from tmpord where inv_no = 'TORD5000001'"), "0");
}

TEST_P(MoveOrderTest, AnImportWithoutTheCounterRowWritesNothing) {
  // Without its row the counter can give no number, so the save has to stop before it writes a
  // header or lines.
  Execute("delete from que");
  Tmove_order& window = OpenOnAnOrderOfOneLine();
  driver.ClearDialogs();
  Import(window);
  EXPECT_THAT(driver.DialogTexts(), Contains(trade::kLockedMessage));
  EXPECT_TRUE(Headers("order0").empty());
  EXPECT_TRUE(Lines("order1").empty());
  EXPECT_EQ(LocalText("select fg_end from tmpord where inv_no = 'TORD5000001'"), "0");
  // The prepared import is kept and Post stays enabled, so the person can try again once the
  // counter is there.
  EXPECT_EQ(window.HeaderMode(), EntryMode::Adding);
  EXPECT_TRUE(window.Button88->Enabled());
}

TEST_P(MoveOrderTest, AVatOfficeImportsTheVatOrdersWithTheirVat) {
  // Has to run before the window opens, because the setting decides both the kind and which orders
  // are listed.
  RunLocal("update keldasys set have_vat = :v", {{"v", "1"}});
  AddOrder("TORD5000001", "05/01/2567");
  AddOrder("TORD6000001", "05/01/2567");
  AddOrderLine("TORD6000001", kProduct1, 10, 100, 7);
  Tmove_order& window = OpenWindow();
  EXPECT_EQ(window.Kind(), 4);
  // The window writes its kind back to the global that OpenWindow had set to 3.
  EXPECT_EQ(DocumentKind, 4);
  EXPECT_EQ(window.q_master->RecordCount(), 1);
  // DBEdit6 is the order's discount field; it is hidden here, and the header's discount stays 0.
  EXPECT_FALSE(window.DBEdit6->Visible());
  Import(window);
  const trade::TradeHeader header = Headers("order0").at(0);
  EXPECT_EQ(header.inv_no, "ORDV4000001");
  EXPECT_DOUBLE_EQ(header.total, 1000);
  // 10 x 100 makes 1000, 7 % of that is 70, and the sum is 1070. VAT purchases also count in
  // que_ord_v, apart from the que_ord_n used without VAT.
  EXPECT_DOUBLE_EQ(header.tax, 70);
  EXPECT_DOUBLE_EQ(header.sum_total, 1070);
  EXPECT_DOUBLE_EQ(header.discount, 0);
  EXPECT_EQ(Query("select que_ord_v from que"), "ORDV4000001");
}

TEST_P(MoveOrderTest, AnImportThatCannotMarkItsOrderWritesNothing) {
  AddOrder("TORD5000001", "05/01/2567");
  AddOrderLine("TORD5000001", kProduct1, 1, 100);
  Tmove_order& window = OpenWindow();
  driver.Click(*window.Button11);
  // Another station deletes the order while the import is prepared.
  RunOn("d_mobile", "delete from tmpord where inv_no = :no", {{"no", "TORD5000001"}});
  driver.ClearDialogs();
  driver.AnswerInput("000001");
  driver.Click(*window.Button88);
  EXPECT_THAT(driver.DialogTexts(), Contains(trade::kLockedMessage));
  EXPECT_TRUE(Headers("order0").empty());
  EXPECT_TRUE(Lines("order1").empty());
  // The import stays open for another try.
  EXPECT_EQ(window.HeaderMode(), EntryMode::Adding);
  EXPECT_TRUE(window.Button88->Enabled());
  // The temporary number is still shown, so no real number was attached to the failed save.
  EXPECT_THAT(window.DBEdit2->Text(), HasSubstr("TEMP"));
}

TEST_P(MoveOrderTest, RefusesAnImportWithoutItsRequiredHeader) {
  // The order has no lines, which the save refuses as well; each case must still get the message
  // for its header field.
  AddOrder("TORD5000001", "05/01/2567");
  Tmove_order& window = OpenWindow();
  struct Case {
    const char* what;
    // The window comes in as an argument so the table can be built once. Cases that type or press
    // keys capture this for the driver; the others set the text directly, which also allows values
    // the lists do not offer.
    std::function<void(Tmove_order&)> spoil;
    const char* message;
  } const cases[] = {
      {"a wrong date", [this](Tmove_order& w) { driver.Type(*w.DBEdit1, "32/01/2567"); }, "ข้อมูล วันที่ ไม่ถูกต้อง ..."},
      {"no term", [](Tmove_order& w) { w.ComboBox1->SetText(""); }, "ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ..."},
      {"a term not in the list", [](Tmove_order& w) { w.ComboBox1->SetText("8 ว."); },
       "กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้"},
      {"an unknown salesperson", [](Tmove_order& w) { w.ComboBox3->SetText("ใครก็ได้"); },
       "ข้อมูล พนักงาน ไม่ถูกต้อง ..."},
      {"a discount that is not a number", [this](Tmove_order& w) { driver.Type(*w.DBEdit6, "ห้าสิบ"); },
       "ข้อมูล ส่วนลด ไม่ถูกต้อง ..."},
      {"a supplier code not found", [this](Tmove_order& w) {
         driver.Type(*w.Edit2, "NONE");
         // Enter runs the lookup, which finds no supplier. Whatever it reports itself is cleared
         // before the save, so only the save's own message counts.
         driver.PressEnter();
       }, "ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round prepares the import anew, so a field spoilt in the round before cannot cause the
    // next refusal.
    driver.Click(*window.Button11);
    c.spoil(window);
    driver.ClearDialogs();
    driver.Click(*window.Button88);
    // The whole text must match, including blanks at its end.
    EXPECT_THAT(driver.DialogTexts(), Contains(c.message));
    EXPECT_TRUE(Headers("order0").empty());
    // Cancelling returns the form to the stored order, which the next round starts from.
    driver.Click(*window.SpeedButton6);
    EXPECT_EQ(window.HeaderMode(), EntryMode::Browsing);
    EXPECT_EQ(window.DBEdit2->Text(), "TORD5000001");
  }
}

// An order that cannot be a stock-in is refused at the save with a message
// naming what is wrong: nothing is stored and the order is not marked.
TEST_P(MoveOrderTest, RefusesAnOrderWithoutLinesOrWithALineDiscountOutside0To100Percent) {
  const struct {
    const char* what;
    // The length of the list is the number of lines: an empty one makes an order without lines,
    // and {10, 150} puts a valid line first, so the message has to count to the second.
    std::vector<double> lineDiscounts;  // percent, one line of P1 each
    const char* message;
  } cases[] = {
      {"no lines", {}, "ใบสั่งซื้อเลขที่ TORD5000001 ไม่มีรายการสินค้า ไม่สามารถนำเข้าได้ ..."},
      {"150 % on the second line", {10, 150},
       "ใบสั่งซื้อเลขที่ TORD5000001 รายการที่ 2 (P1) ส่วนลด 150 % ไม่ถูกต้อง "
       "ส่วนลดต้องอยู่ระหว่าง 0 ถึง 100 % ไม่สามารถนำเข้าได้ ..."},
      {"a negative discount", {-5},
       "ใบสั่งซื้อเลขที่ TORD5000001 รายการที่ 1 (P1) ส่วนลด -5 % ไม่ถูกต้อง "
       "ส่วนลดต้องอยู่ระหว่าง 0 ถึง 100 % ไม่สามารถนำเข้าได้ ..."},
      {"just over 100 %, named as the file holds it", {100.001},
       "ใบสั่งซื้อเลขที่ TORD5000001 รายการที่ 1 (P1) ส่วนลด 100.001 % ไม่ถูกต้อง "
       "ส่วนลดต้องอยู่ระหว่าง 0 ถึง 100 % ไม่สามารถนำเข้าได้ ..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All rounds use the same order number, so the rows of the round before must go first.
    RunLocal("delete from tmpord1", {});
    RunLocal("delete from tmpord", {});
    AddOrder("TORD5000001", "05/01/2567");
    for (const double discount : c.lineDiscounts) AddOrderLine("TORD5000001", kProduct1, 2, 100, 0, discount);
    Tmove_order& window = OpenWindow();
    driver.ClearDialogs();
    Import(window);
    EXPECT_THAT(driver.DialogTexts(), Contains(c.message));
    EXPECT_TRUE(Headers("order0").empty());
    EXPECT_TRUE(Lines("order1").empty());
    // An empty counter shows that the lines are checked before a number is taken.
    EXPECT_EQ(Query("select que_ord_n from que"), "");
    EXPECT_EQ(LocalText("select fg_end from tmpord where inv_no = 'TORD5000001'"), "0");
    EXPECT_EQ(window.HeaderMode(), EntryMode::Adding);
    // Closing while an import is prepared would ask whether to drop it, so it is cancelled first.
    driver.Click(*window.SpeedButton6);
    driver.Close(window);
  }
}

// Without a readable order file the window says which file, with the
// engine's error under it, and says it again when an import is started
// instead of finding fault with the date.
TEST_P(MoveOrderTest, AnOrderFileThatCannotBeOpenedIsNamedWithTheEnginesError) {
  // The dialog gives the full path, so the bare name is resolved while the working folder is the
  // data folder.
  const std::filesystem::path file = std::filesystem::absolute("data_velto.ldb");
  // The real order file is set aside under another name, so each round can put its own content in
  // its place.
  std::filesystem::rename(file, "data_velto.kept");
  const struct {
    const char* what;
    // No value means no file at all, while an empty string makes a file of zero bytes; the window
    // must cope with both.
    std::optional<std::string> content;  // nullopt: no file
  } cases[] = {
      {"missing", std::nullopt},
      {"empty", std::string()},
      {"damaged", std::string(8192, '\x42')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the round before left behind; when there is nothing to remove this does no
    // harm.
    std::filesystem::remove(file);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the window opens it.
    if (c.content) std::ofstream(file, std::ios::binary) << *c.content;
    driver.ClearDialogs();
    Tmove_order& window = OpenWindow();
    // Exactly one dialog is expected on opening, and the ASSERT guards the index below.
    ASSERT_EQ(driver.DialogTexts().size(), 1u);
    const std::string text = driver.DialogTexts()[0];
    EXPECT_TRUE(text.starts_with("เปิดไฟล์ฐานข้อมูล \"" + file.string() + "\" ไม่ได้ : ")) << text;
    EXPECT_NE(text.find("\n\n"), std::string::npos) << text;  // the engine's text under the sentence
    driver.ClearDialogs();
    Import(window);
    // The import must repeat the very text shown on opening, path and engine error included.
    EXPECT_THAT(driver.DialogTexts(), Contains(text));
    EXPECT_THAT(driver.DialogTexts(), Not(Contains("ข้อมูล วันที่ ไม่ถูกต้อง ...")));
    EXPECT_TRUE(Headers("order0").empty());
    driver.Close(window);
    EXPECT_FALSE(MoveOrderOpen);
  }
  // The last round leaves its damaged file behind; it is removed so the kept file can take its
  // name back.
  std::filesystem::remove(file);
  std::filesystem::rename("data_velto.kept", file);
}

TEST_P(MoveOrderTest, TheSearchPageShowsTheOrderFound) {
  AddOrder("TORD5000001", "01/01/2567");
  AddOrder("TORD5000002", "15/01/2567");
  AddOrder("TORD5000003", "20/01/2567");
  Tmove_order& window = OpenWindow();
  driver.Click(*window.SpeedButton5);
  EXPECT_EQ(window.PageControl1->ActivePage(), window.Inv_Seek);
  // Index 1 searches by date: the 15 typed below is completed to the 15th of the current month and
  // year.
  driver.Select(*window.RadioGroup3, 1);
  driver.Type(*window.Edit15, "15");
  driver.PressEnter();
  EXPECT_EQ(window.Edit15->Text(), "15/01/2567");
  EXPECT_TRUE(window.Button6->Focused());
  driver.Click(*window.Button6);
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
  // The window opens on the last order, TORD5000003, so showing the second one proves that the
  // search moved it.
  EXPECT_EQ(window.DBEdit2->Text(), "TORD5000002");

  // The window exists once: the menu finds it open by its flag until it closes.
  EXPECT_TRUE(MoveOrderOpen);
  driver.Close(window);
  EXPECT_FALSE(MoveOrderOpen);
}

TEST_P(MoveOrderTest, TheSupplierCanBeChangedOnItsSearchPage) {
  AddOrder("TORD5000001", "05/01/2567");
  AddOrderLine("TORD5000001", kProduct1, 1, 100);
  Tmove_order& window = OpenWindow();
  driver.Click(*window.Button11);
  driver.Focus(*window.Edit2);
  // The order brought its supplier's code into the field. It must be emptied, since Enter on a
  // code looks that code up instead of opening the search page.
  window.Edit2->Clear();
  driver.PressEnter();
  EXPECT_EQ(window.PageControl1->ActivePage(), window.fine_cust_mobile);
  // The start of the name is enough to find the second supplier, whose thirty-day term differs
  // from the seven days on the order.
  driver.Type(*window.Edit26, "บริษัท");
  driver.PressEnter();
  driver.Click(*window.Button7);
  EXPECT_EQ(window.Edit2->Text(), kSupplier);
  EXPECT_EQ(window.ComboBox1->Text(), "30 ว.");
  // Choosing on the search page clears the reference that came with the order, as it does in the
  // sales window.
  EXPECT_EQ(window.DBEdit3->Text(), "");
  driver.AnswerInput("000001");
  driver.Click(*window.Button88);
  const trade::TradeHeader header = Headers("order0").at(0);
  EXPECT_EQ(header.cust_no, kSupplier);
  // Another supplier brings the form to today's date and the supplier's term.
  EXPECT_EQ(header.inv_date, "10/01/2567");
  // Thirty days from 10/01/2567; counted from the order's own date of 05/01/2567 it would be
  // 04/02/2567.
  EXPECT_EQ(header.due_date, "09/02/2567");
}

// Runs each test above once for each business database the macro covers; the local order file
// works the same way in all of them.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(MoveOrderTest);

}  // namespace
}  // namespace trade_test
