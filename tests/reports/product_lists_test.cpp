// The product lists: the register with quantities on hand, the received lines
// with each lot's balance, the products with goods received and their lots,
// and the reorder point printout, on each database, against figures worked
// out by hand (product_list_data.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/globals.h"
#include "platform/ado/ado_connection.h"
#include "platform/text/format_mask.h"
#include "reports/export_product.h"
#include "reports/find_product_true.h"
#include "reports/point.h"
#include "reports/rep_product_detail.h"
#include "tests/reports/product_list_data.h"
#include "tests/support/table_rows.h"

namespace reports_test {
namespace {

using Texts = std::vector<std::string>;

class ProductListsTest : public ProductListTest {};

TEST_P(ProductListsTest, RegisterShowsOnHandFromEveryKindOfLine) {
  auto& form = Open<Texport_product>("Texport_product");
  EXPECT_FALSE(form.SpeedButton8->Enabled());
  EXPECT_FALSE(form.Button1->Enabled());
  driver.Select(*form.RadioGroup1, 5);
  EXPECT_EQ(form.Label1->Caption(), "สินค้าทั้งหมด");
  driver.Select(*form.RadioGroup2, 1);
  driver.Click(*form.Button3);
  EXPECT_EQ(ColumnOf(*form.Query1, "PRO_NO"), (Texts{"P1", "P2", "P3"}));
  // P1: 140 received - 43 sold - 6 service; P2: 50 - 8 - 2 on rent under
  // the code "p2"; P3: 10 opening + 5 - 3 - 1 on rent.
  EXPECT_EQ(ColumnOf(*form.Query1, "m_pro_total"), (Texts{"91.00", "40.00", "11.00"}));
  EXPECT_TRUE(form.Button1->Enabled());

  driver.Click(*form.SpeedButton8);
  EXPECT_EQ(output->names.back(), "QuickRep1");
  EXPECT_EQ(Printed("Column3"), (Texts{"91.00", "40.00", "11.00"}));
  EXPECT_EQ(Printed("QRSumm_pro_total"), (Texts{"142.00"}));
  EXPECT_EQ(Printed("QRSumPRO_BPRICE"), (Texts{"34.00"}));

  driver.Click(*form.Button1);
  const Texts lines = CsvLines("รายการทะเบียนสินค้า.csv");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].starts_with("'PRO_NO','PRO_NAME','ATTRIB','PRO_GROUP',")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(",'TAX_RATE','m_pro_total'")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with(",'91.00'")) << lines[1];
  // The export's own message, and no confirmation of the window's.
  EXPECT_EQ(driver.DialogTexts().size(), 1u);
}

TEST_P(ProductListsTest, SearchOptionsSortAndTheButtonsThatNeedRows) {
  auto& form = Open<Texport_product>("Texport_product");
  struct Case {
    int option;
    const char* entry;
    Texts codes;
  };
  const Case cases[] = {{0, "ปากกา", {"P1"}},   {1, "สมุด", {"P2"}}, {2, "P3", {"P3"}},
                        {3, "P", {"P1", "P2", "P3"}}, {4, "G1", {"P1", "P3"}}, {0, "", {}}};
  driver.Select(*form.RadioGroup2, 1);
  for (const Case& c : cases) {
    driver.Select(*form.RadioGroup1, c.option);
    Fill(*form.Edit1, c.entry);
    driver.PressEnter();
    EXPECT_TRUE(form.Button3->Focused());
    driver.Click(*form.Button3);
    EXPECT_EQ(ColumnOf(*form.Query1, "PRO_NO"), c.codes) << c.option << " " << c.entry;
    EXPECT_EQ(form.Button1->Enabled(), !c.codes.empty());
  }
  EXPECT_FALSE(form.SpeedButton8->Enabled());
  // Choosing an option offers the print again without searching.
  driver.Select(*form.RadioGroup1, 5);
  EXPECT_TRUE(form.SpeedButton8->Enabled());
  EXPECT_TRUE(form.Query1->IsEmpty());
  // The sort takes effect at the next search.
  driver.Select(*form.RadioGroup2, 0);
  driver.Click(*form.Button3);
  EXPECT_EQ(ColumnOf(*form.Query1, "PRO_NAME"), (Texts{"ปากกา", "ยางลบ", "สมุด O'Neil"}));
  // A double click searches by the clicked product's name.
  driver.Select(*form.RadioGroup1, 0);
  driver.DoubleClickRow(*form.DBGrid2, 2, 0);
  EXPECT_EQ(form.Edit1->Text(), "ยางลบ");
  EXPECT_EQ(ColumnOf(*form.Query1, "PRO_NO"), (Texts{"P3"}));
  driver.PickRow(*form.DBGrid2, 1, 2);
  EXPECT_EQ(form.Edit1->Text(), "P3");
}

TEST_P(ProductListsTest, LotListShowsEachReceivedLineLessItsLotsOutgoingAndTotalsEveryRow) {
  auto& form = Open<Trep_product_detail>("Trep_product_detail");
  driver.Select(*form.RadioGroup1, 1);
  EXPECT_EQ(form.Label1->Caption(), "สินค้าทั้งหมด");
  driver.Select(*form.RadioGroup2, 3);
  driver.Select(*form.RadioGroup2, 1);
  driver.Click(*form.Button3);
  EXPECT_EQ(ColumnOf(*form.Query1, "PRO_NO"), (Texts{"P1", "P1", "P1", "P1", "P2", "P3"}));
  form.Query1->First();
  std::map<std::string, std::string> balances;
  for (int row = 0; row < 6; ++row, form.Query1->Next()) {
    balances[form.Query1->FieldByName("PRO_NO")->AsString() + form.Query1->FieldByName("ATTRIB")->AsString()] +=
        form.Query1->FieldByName("m_pro_total")->DisplayText() + ";";
  }
  // The lot L2 was received in two lines of 20: each row is its own 20
  // less the lot's whole 13 sold and 2 used.
  EXPECT_EQ(balances, (std::map<std::string, std::string>{{"P1L1", "70.00;"},
                                                          {"P1L2", "5.00;5.00;"},
                                                          {"P1L3", "7.00;"},
                                                          {"P2L1", "42.00;"},
                                                          {"P3L1", "1.00;"}}));
  EXPECT_EQ(form.ListedTotal(), 130);
  driver.Click(*form.SpeedButton8);
  EXPECT_EQ(Printed("QRLotsTotal"), (Texts{"130.00"}));
  EXPECT_EQ(Printed("Column5").size(), 6u);

  driver.Click(*form.Button1);
  const Texts lines = CsvLines("รายการทะเบียนสินค้า.csv");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "'m_pro_total','msn','PRO_NO','PRO_NAME','PRO_GROUP','PRO_UNIT','ATTRIB','PRO_QTY'");
  EXPECT_EQ(driver.DialogTexts().back(),
            "ดำเนินการสร้างแฟ้ม " + AppPath + "CSV/รายการทะเบียนสินค้า.csv เรียบร้อยแล้ว...");

  // One product by its code; a click on a row copies the row's code.
  driver.Select(*form.RadioGroup1, 0);
  driver.Type(*form.Edit1, "P3");
  driver.Click(*form.Button3);
  EXPECT_EQ(ColumnOf(*form.Query1, "m_pro_total"), (Texts{"1.00"}));
  Fill(*form.Edit1, "");
  driver.Click(*form.Button3);
  EXPECT_TRUE(form.Query1->IsEmpty());
  EXPECT_FALSE(form.Button1->Enabled());
}

// Each received line less the outgoing lines of its product and lot, one
// product per case, listed by its code as a person does.
TEST_P(ProductListsTest, LotListRowsTakeOutgoingLinesByLotAndStockFlag) {
  struct Line {
    const char* table;
    const char* product;
    const char* lot;  // nullptr: no lot
    double qty;
    double flag;
  };
  const Line lines[] = {
      // Q2: lot A received in two lines; lot B apart.
      {"order1", "Q2", "A", 20, 2}, {"order1", "Q2", "A", 30, 2}, {"order1", "Q2", "B", 5, 2},
      {"invoice1", "Q2", "A", 12, 1}, {"service1", "Q2", "A", 3, 1}, {"invoice1", "Q2", "B", 1, 1},
      // Q3: sale lines count whatever their stock flag.
      {"order1", "Q3", "A", 10, 0}, {"invoice1", "Q3", "A", 1, 0}, {"invoice1", "Q3", "A", 2, 1},
      {"invoice1", "Q3", "A", 3, 2},
      // Q4: rental lines count only while out on rent (flag 1).
      {"order1", "Q4", "A", 10, 2}, {"v_rent", "Q4", "A", 2, 1}, {"v_rent", "Q4", "A", 3, 0},
      {"v_rent", "Q4", "A", 4, 2},
      // Q5: lines with the empty lot and without a lot.
      {"order1", "Q5", "", 10, 2}, {"order1", "Q5", nullptr, 5, 2}, {"invoice1", "Q5", "", 3, 1},
      {"invoice1", "Q5", nullptr, 4, 1}, {"v_rent", "Q5", "", 1, 1}, {"service1", "Q5", nullptr, 2, 1}};
  struct Columns {
    const char* number;
    const char* product;
    const char* qty;
  };
  const std::map<std::string, Columns> columnsOf = {{"order1", {"inv_no", "pro_no", "pro_qty"}},
                                                    {"invoice1", {"inv_no", "pro_no", "pro_qty"}},
                                                    {"service1", {"serv_no", "spr_no", "qty"}},
                                                    {"v_rent", {"v_bill", "v_code", "qty"}}};
  ado::TADOConnection connection;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(ConnectionString());
  for (const char* product : {"Q2", "Q3", "Q4", "Q5"}) {
    testsupport::InsertRow(connection, "product",
                           {{"pro_no", std::string(product)}, {"pro_name", std::string("ของ ") + product},
                            {"pro_group", std::string("G9")}, {"pro_unit", std::string("ชิ้น")}});
  }
  int number = 0;
  for (const Line& line : lines) {
    const Columns& columns = columnsOf.at(line.table);
    testsupport::ColumnValues values = {{columns.number, "LOT" + std::to_string(++number)},
                                        {columns.product, std::string(line.product)},
                                        {columns.qty, line.qty},
                                        {"stk_post", line.flag}};
    if (line.lot != nullptr) values.push_back({"attrib", std::string(line.lot)});
    testsupport::InsertRow(connection, line.table, values);
  }

  struct Case {
    const char* product;
    Texts rows;  // lot, received, on hand; sorted
  };
  const Case cases[] = {
      {"Q2", {"A 20.00 5.00", "A 30.00 15.00", "B 5.00 4.00"}},
      {"Q3", {"A 10.00 4.00"}},
      {"Q4", {"A 10.00 8.00"}},
      // Both rows take the lines of the empty lot (3 sold, 1 on rent) and
      // none of the lines without a lot.
      {"Q5", {" 10.00 6.00", " 5.00 1.00"}},
  };
  auto& form = Open<Trep_product_detail>("Trep_product_detail");
  driver.Select(*form.RadioGroup1, 0);
  for (const Case& c : cases) {
    Fill(*form.Edit1, c.product);
    driver.Click(*form.Button3);
    Texts rows;
    for (form.Query1->First(); !form.Query1->Eof(); form.Query1->Next()) {
      rows.push_back(form.Query1->FieldByName("ATTRIB")->AsString() + " " +
                     text::FormatFloat(reports::kMoneyMask, form.Query1->FieldByName("PRO_QTY")->AsFloat()) + " " +
                     form.Query1->FieldByName("m_pro_total")->DisplayText());
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, c.rows) << c.product;
  }
}

TEST_P(ProductListsTest, ReceivedProductsWithBalancesAndTheLotsOfTheClickedProduct) {
  auto& form = Open<Tfind_product_true>("Tfind_product_true");
  EXPECT_EQ(form.Caption(), " ทะเบียนสินค้า (เฉพาะที่มีการนำเข้า)");
  EXPECT_FALSE(form.SpeedButton8->Enabled());
  driver.Select(*form.RadioGroup2, 1);
  driver.Select(*form.RadioGroup1, 4);
  EXPECT_FALSE(form.Edit1->Enabled());
  EXPECT_EQ(ColumnOf(*form.Query1, "pro_no"), (Texts{"P1", "P2", "P3"}));
  // Every received line, whatever its flag, less every sale and service line.
  EXPECT_EQ(ColumnOf(*form.Query1, "mtotal"), (Texts{"98.00", "42.00", "2.00"}));
  EXPECT_EQ(ColumnOf(*form.Query2, "attrib"), (Texts{"L1", "L2", "L2", "L3"}));
  form.Query2->First();
  ASSERT_TRUE(form.Query2->Locate("attrib", "L2", {}));
  EXPECT_EQ(form.Query2->FieldByName("min")->AsFloat(), 40);
  EXPECT_EQ(form.Query2->FieldByName("mout")->AsFloat(), 13);
  EXPECT_EQ(form.Query2->FieldByName("mtotal")->AsFloat(), 27);

  // The lots printout is of the product whose lots are listed, each lot
  // counted once in its total: 70 + 27 + 7, even after the product list
  // printout moved through the products.
  driver.Click(*form.SpeedButton8);
  driver.Click(*form.SpeedButton1);
  EXPECT_EQ(Printed("QRProductNo"), (Texts{"P1"}));
  EXPECT_EQ(Printed("QRSumRemaining"), (Texts{"104.00"}));
  EXPECT_EQ(Printed("QRLineNumber"), (Texts{"1", "2", "3", "4"}));

  driver.PickRow(*form.DBGrid2, 2);
  EXPECT_EQ(ColumnOf(*form.Query2, "inv_no"), (Texts{"ORDV4000001"}));
  EXPECT_EQ(ColumnOf(*form.Query2, "mtotal"), (Texts{"42.00"}));
  driver.Click(*form.SpeedButton1);
  EXPECT_EQ(output->names.back(), "QuickRep2");
  EXPECT_EQ(Printed("QRProductNo"), (Texts{"P2"}));
  EXPECT_EQ(Printed("QRSumRemaining"), (Texts{"42.00"}));
  driver.Click(*form.SpeedButton8);
  EXPECT_EQ(Printed("QRSumBalance"), (Texts{"142.00"}));
  EXPECT_EQ(Printed("QRLineNumber"), (Texts{"1", "2", "3"}));

  // Part of a name matches anywhere in it; Enter searches.
  driver.Select(*form.RadioGroup1, 1);
  driver.Type(*form.Edit1, "Neil");
  driver.PressEnter();
  EXPECT_EQ(ColumnOf(*form.Query1, "pro_no"), (Texts{"P2"}));
  driver.Click(*form.Button1);
  EXPECT_EQ(CsvLines("รายการทะเบียนสินค้าเฉพาะที่มีการนำเข้า.csv"),
            (Texts{"'pro_no','pro_name','pro_unit','mtotal'", "'P2','สมุด O''Neil','อัน','42.00'"}));
}

TEST_P(ProductListsTest, ReorderPrintoutListsOnlyProductsBelowTheirPoint) {
  auto& form = Open<TPoint>("TPoint");
  EXPECT_EQ(form.Caption(), " รายงานสินค้าถึงจุดสั่งซื้อ");
  driver.Click(*form.SpeedButton1);
  EXPECT_EQ(output->names.back(), "QPoint");
  // P1 97 below 100; P2 42 at 42 is left out; P3 10 + 5 - 3 = 12 below 13:
  // service use and rentals do not count here.
  EXPECT_EQ(Printed("Column1"), (Texts{"P1", "P3"}));
  EXPECT_EQ(Printed("Column4"), (Texts{"97.00", "12.00"}));
  EXPECT_EQ(Printed("Column3"), (Texts{"100.00", "13.00"}));

  Execute("update product set pro_rorder = null where pro_no = 'P3'");
  Execute("update product set pro_rorder = 43 where pro_no = 'P2'");
  driver.Select(*form.RadioGroup1, 1);
  driver.Click(*form.SpeedButton1);
  EXPECT_EQ(Printed("Column2"), (Texts{"ปากกา", "สมุด O'Neil"}));
}

TEST_P(ProductListsTest, ReorderPrintoutInEnglish) {
  Language = "1";
  auto& form = Open<TPoint>("TPoint");
  EXPECT_EQ(form.Caption(), "Product lower limit");
  EXPECT_EQ(form.SpeedButton1->Caption(), "&Report");
  driver.Click(*form.SpeedButton1);
  EXPECT_EQ(Printed("Title"), (Texts{"Limit Number to buy"}));
  EXPECT_EQ(Printed("Column4Heading"), (Texts{"Balance"}));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ProductListsTest);

}  // namespace
}  // namespace reports_test
