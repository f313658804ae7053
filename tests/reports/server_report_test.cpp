// The server product report against a throw-away MariaDB server: purchase
// and sale lines of a period from the server's own tables, the totals with
// and without VAT, the filter by a clicked value and the three printouts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/errors.h"
#include "platform/report/output.h"
#include "reports/r_pro.h"
#include "reports/report_forms.h"
#include "tests/reports/trade_report_data.h"
#include "tests/support/mysql_database.h"

namespace reports_test {
namespace {

using Texts = std::vector<std::string>;

// Sales in May 2567: INVV2000003 31/05 P2 3 x 30 (VAT series);
// INVN1000001 05/05 P1 1 x 100; INVV2000001 03/05 P1 2 x 100 and P2 1 x 50;
// INVV2000002 20/04 P1 9 x 900 lies before the period.
// Purchases in May: ORDV4000001 10/05 P1 10 x 200; ORDN3000001 12/05 P2 5 x 25.
void FillServer(testsupport::MySqlDatabase& server) {
  server.Execute("create table product (pro_no varchar(15), pro_name varchar(50), last_buy varchar(10), "
                 "last_sale varchar(10))");
  for (const char* header : {"invoice", "order0"}) {
    server.Execute(std::string("create table ") + header + " (inv_no varchar(11), inv_date varchar(10))");
  }
  // Both line tables share one layout. The report adds price once per line and does not multiply
  // it by pro_qty, so the purchase of 10 at 200 counts as 200 before VAT.
  for (const char* lines : {"invoice1", "order1"}) {
    server.Execute(std::string("create table ") + lines +
                   " (inv_no varchar(11), pro_no varchar(15), pro_qty double, price double)");
  }
  // The doubled quote is SQL escaping for the single one in O'Neil. The name is there for the test
  // that filters by a clicked name.
  server.Execute("insert into product values ('P1', 'ปากกา', '10/05/2567', '31/05/2567'), "
                 "('P2', 'สมุด O''Neil', '12/05/2567', '31/05/2567')");
  server.Execute("insert into invoice values ('INVV2000001', '03/05/2567'), ('INVN1000001', '05/05/2567'), "
                 "('INVV2000002', '20/04/2567'), ('INVV2000003', '31/05/2567')");
  server.Execute("insert into invoice1 values ('INVV2000001', 'P1', 2, 100), ('INVV2000001', 'P2', 1, 50), "
                 "('INVN1000001', 'P1', 1, 100), ('INVV2000002', 'P1', 9, 900), ('INVV2000003', 'P2', 3, 30)");
  server.Execute("insert into order0 values ('ORDV4000001', '10/05/2567'), ('ORDN3000001', '12/05/2567')");
  server.Execute("insert into order1 values ('ORDV4000001', 'P1', 10, 200), ('ORDN3000001', 'P2', 5, 25)");
}

// Each test gets its own database on the server, a fixed date and a recorder in place of the
// report output. A test opens the form, runs it, and reads the screen through Column and the last
// printout through Printed.
class ServerReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    server = testsupport::MySqlDatabase::Create(reason);
    // GTEST_SKIP returns from SetUp, so the test body does not run and the members below stay
    // null. TearDown still runs after a skip and therefore must not use them.
    if (!server) GTEST_SKIP() << reason;
    FillServer(*server);
    // The connection settings are globals, filled before any test opens the form.
    ServerReportHost = server->Host();
    ServerReportPort = server->Port();
    ServerReportDatabaseName = server->Name();
    ServerReportUserName = server->User();
    ServerReportPassword = server->Password();
    // 15 May 2024 is 15/05/2567 in the Thai calendar, which gives the default period 01/05/2567 to
    // 31/05/2567 that the first test expects.
    clock = std::make_unique<ScopedFixedClock>(data::EncodeDate(2024, 5, 15) + data::EncodeTime(9, 0, 0));
    output = std::make_shared<RecordingOutput>();
    outputScope = std::make_unique<report::ScopedReportOutput>(output);
    reports::RegisterReportForms(driver.App());
  }
  // The settings outlive the fixture object, so they are emptied here to keep one test's server
  // out of the next test.
  void TearDown() override {
    for (std::string* setting : {&ServerReportHost, &ServerReportPort, &ServerReportDatabaseName,
                                 &ServerReportUserName, &ServerReportPassword}) {
      setting->clear();
    }
  }
  // The cast is to a reference, so a form of another class throws std::bad_cast instead of giving
  // a null pointer.
  TrPro& OpenReport() {
    vcl::TForm* form = driver.App().CreateForm("TrPro");
    if (!form->Visible()) form->Show();
    driver.Activate(*form);
    return dynamic_cast<TrPro&>(*form);
  }
  // Reads the latest printout only, across all its pages. Something must have been printed before
  // the call, because back() needs a non-empty list.
  std::vector<std::string> Printed(const std::string& component) const {
    std::vector<std::string> texts;
    for (const report::Page& page : output->pages.back()) {
      for (const report::PageText* text : page.TextsOf(component)) texts.push_back(text->text);
    }
    return texts;
  }
  // Walks the form's own Query1, which moves its current row. The closing First() puts it back on
  // the first row instead of leaving it at the end.
  static Texts Column(TrPro& form, const std::string& field) {
    Texts texts;
    for (form.Query1->First(); !form.Query1->Eof(); form.Query1->Next()) {
      texts.push_back(form.Query1->FieldByName(field)->AsString());
    }
    form.Query1->First();
    return texts;
  }

  // Members are destroyed in reverse order, so the output override goes before the recorder, and
  // the driver with its forms before the server they query. Keep this order when adding members.
  std::unique_ptr<testsupport::MySqlDatabase> server;
  vcl::TestDriver driver;
  std::unique_ptr<ScopedFixedClock> clock;
  std::shared_ptr<RecordingOutput> output;
  std::unique_ptr<report::ScopedReportOutput> outputScope;
};

TEST_F(ServerReportTest, SalesOfBothSeriesInThePeriodNewestFirstWithVatTotals) {
  TrPro& form = OpenReport();
  EXPECT_EQ(form.Caption(), "รายงานขาย สินค้าที่ขายได้");
  EXPECT_EQ(DateToThaiText(form.Picker1->Date()), "01/05/2567");
  EXPECT_EQ(DateToThaiText(form.Picker2->Date()), "31/05/2567");
  EXPECT_FALSE(form.SpeedButton4->Enabled());
  driver.Select(*form.group1, 1);
  driver.Click(*form.SpeedButton1);
  EXPECT_EQ(driver.DialogTexts(), Texts{});
  EXPECT_EQ(form.Caption(), "รายงาน  สินค้าที่ ขาย ในช่วงเวลาที่กำหนด  ");
  const Texts numbers = Column(form, "inv_no");
  // Four sale lines fall in May; the line of 20/04 is left out. The size is asserted because the
  // next lines index into the list.
  ASSERT_EQ(numbers.size(), 4u);
  EXPECT_EQ(numbers[0], "INVV2000003");
  EXPECT_EQ(numbers[1], "INVN1000001");
  EXPECT_EQ(Column(form, "inv_no_1")[1], "INVN1000001");
  // Year, month and day of 31/05/2567 in that order, a form in which text order is also date
  // order.
  EXPECT_EQ(Column(form, "FInv_Date")[0], "25670531");
  // 3 + 1 + 2 + 1; 30, 100 and 50 with 7 % VAT, 100 without.
  EXPECT_EQ(form.Label13->Caption(), "7.00");
  EXPECT_EQ(form.Label15->Caption(), "292.60");
  EXPECT_EQ(form.Label5->Caption(), "12.60");
  // The product code of the first row, INVV2000003.
  EXPECT_EQ(form.Edit1->Text(), "P2");
  EXPECT_TRUE(form.SpeedButton4->Enabled());

  driver.Click(*form.SpeedButton4);
  EXPECT_EQ(output->names.back(), "QrPro1");
  EXPECT_EQ(Printed("QRPeriod"),
            (Texts{"สินค้าที่ ขาย ในช่วงเวลาที่กำหนด ระหว่างวันที่ 01/05/2567 ถึงวันที่ 31/05/2567"}));
  EXPECT_EQ(Printed("QRAmount"), (Texts{"292.60"}));
  EXPECT_EQ(Printed("Column1").size(), 4u);

  // Purchases: a change of kind reruns.
  driver.Select(*form.group1, 0);
  // The selection alone reruns the query, without a click on SpeedButton1. ORDV4000001 counts 200
  // + 14 VAT and ORDN3000001 counts 25 without VAT, together 239.00.
  EXPECT_EQ(form.Caption(), "รายงานขาย  สินค้าที่ซื้อ");
  EXPECT_EQ(Column(form, "inv_no"), (Texts{"ORDN3000001", "ORDV4000001"}));
  EXPECT_EQ(form.Label13->Caption(), "15.00");
  EXPECT_EQ(form.Label15->Caption(), "239.00");
  EXPECT_EQ(form.Label5->Caption(), "14.00");
}

TEST_F(ServerReportTest, ClickedQuantityFiltersTheRowsAndTheTotals) {
  TrPro& form = OpenReport();
  driver.Select(*form.group1, 1);
  driver.Click(*form.SpeedButton1);
  EXPECT_FALSE(form.SpeedButton3->Enabled());
  // Row 2 is INVN1000001 with quantity 1, and column 4 is the quantity, so the filter becomes
  // quantity = 1.
  driver.PickRow(*form.DBGrid4, 2, 4);
  EXPECT_EQ(form.Label11->Caption(), "จำนวน =");
  EXPECT_EQ(form.RadioGroup2->ItemIndex(), 0);
  EXPECT_EQ(Column(form, "pro_no").size(), 2u);
  // INVN1000001 P1 1 x 100 and INVV2000001 P2 1 x 50 with VAT.
  EXPECT_EQ(form.Label13->Caption(), "2.00");
  EXPECT_EQ(form.Label15->Caption(), "153.50");
  EXPECT_EQ(form.Label5->Caption(), "3.50");
  EXPECT_TRUE(form.SpeedButton3->Enabled());
  // Item 0 of RadioGroup2 means the filter is on. Choosing item 1 lifts it, and all four rows and
  // the full total return.
  driver.Select(*form.RadioGroup2, 1);
  EXPECT_EQ(Column(form, "pro_no").size(), 4u);
  EXPECT_EQ(form.Label15->Caption(), "292.60");
  EXPECT_FALSE(form.SpeedButton5->Enabled());

  // A clicked name: the name may carry a quote.
  driver.Select(*form.RadioGroup3, 2);
  EXPECT_EQ(Column(form, "Pro_Name")[0], "สมุด O'Neil");
  // Column 1 is the name. Its quote has to survive in the filter condition, or the two lines of P2
  // would not be found.
  driver.PickRow(*form.DBGrid4, 1, 1);
  Texts numbers = Column(form, "inv_no");
  // Both rows carry the same name, so the test does not rely on their order and sorts the numbers
  // before comparing.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (Texts{"INVV2000001", "INVV2000003"}));
  EXPECT_EQ(form.Label13->Caption(), "4.00");
}

TEST_F(ServerReportTest, GroupedReportAndSummaryByProduct) {
  TrPro& form = OpenReport();
  driver.Select(*form.group1, 1);
  driver.Click(*form.SpeedButton1);
  driver.Select(*form.RadioGroup3, 1);
  EXPECT_EQ(form.Caption(), "รายงานขาย  ");
  // Item 1 orders by product code with the higher code first, which also sets the group order P2,
  // P1 in the printouts.
  EXPECT_EQ(Column(form, "pro_no")[0], "P2");
  ASSERT_TRUE(form.SpeedButton3->Enabled());
  driver.Click(*form.SpeedButton3);
  EXPECT_EQ(output->names.back(), "QrPro2");
  EXPECT_EQ(Printed("QRGroupCode"), (Texts{"P2", "P1"}));
  EXPECT_EQ(Printed("Column1").size(), 4u);
  EXPECT_EQ(Printed("QRAmount"), (Texts{"292.60"}));
  // The summary keeps the group headings but prints no detail lines, hence the empty Column1.
  driver.Click(*form.SpeedButton5);
  EXPECT_EQ(Printed("QRGroupName"), (Texts{"สมุด O'Neil", "ปากกา"}));
  EXPECT_TRUE(Printed("Column1").empty());
  EXPECT_TRUE(Printed("QRStatus").empty());

  // Nothing in the period: the totals print blank.
  driver.PickDate(*form.Picker1, ThaiTextToDate("01/01/2560"));
  // Picking a start date also moves the end date to the last day of that month.
  EXPECT_EQ(DateToThaiText(form.Picker2->Date()), "31/01/2560");
  driver.Click(*form.SpeedButton1);
  EXPECT_TRUE(form.Query1->IsEmpty());
  EXPECT_EQ(form.Label15->Caption(), "0.00");
  driver.Click(*form.SpeedButton4);
  EXPECT_TRUE(Printed("QRAmount").empty());
}

// Needs neither fixture nor server: the connection string is built by a static function, which
// rejects the port before any connection is made.
TEST(ServerReportSettingsTest, APortThatIsNotANumberIsRefused) {
  ServerReportPort = "x1";
  EXPECT_THROW(TrPro::ServerConnectionString(), data::EDatabaseError);
  // No TearDown clears the global for a plain TEST, so the test does it.
  ServerReportPort.clear();
}

}  // namespace
}  // namespace reports_test
