// The stock card and the document lines report on an SQLite business
// database of 100,000 document lines: 10,000 sales and 10,000 purchase
// documents of five lines each, over 2566 and 2567, of fifty products.
// Each report runs on one month (about 4,200 lines), the stock card on one
// product, whose opening balance reads its lines before that month.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/globals.h"
#include "common/schema/business_database.h"
#include "common/thai_date.h"
#include "dbengine/components/ldb_database.h"
#include "platform/ado/ado_connection.h"
#include "platform/vcl/application.h"
#include "platform/vcl/driver.h"
#include "reports/r_stock_card.h"
#include "reports/rbuy_sale_lod.h"
#include "reports/report_forms.h"
#include "tests/support/business_database.h"

namespace {

// The n-th document's header and lines, made by the database itself.
void FillDocuments(ado::TADOConnection& connection, const char* header, const char* lines, const char* prefix,
                   double stockFlag) {
  // The recursive query counts i from 1 to 10000, so one insert makes all the documents without a
  // round trip for each.
  const std::string numbers =
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) ";
  // For the prefix INVV2 and i = 7 this gives INVV2000007. Headers and lines use the same
  // expression, which is what ties them together.
  const std::string number = "'" + std::string(prefix) + "' || printf('%06d', i)";
  // Day, month and year all follow from i: 29 gives 02/02/2567. Days stop at 28, so the date
  // exists in every month. Odd i fall in 2567 and even i in 2566.
  const std::string date = "printf('%02d/%02d/%d', i % 28 + 1, (i / 28) % 12 + 1, 2566 + i % 2)";
  connection.Execute(numbers + "insert into " + header +
                     " (inv_no, of_no, inv_date, inv_time, cust_no, cust_name, total, tax, discount, sum_total, "
                     "sale_no, sale_name) select " + number + ", '000', " + date +
                     ", '10:00:00', 'C001', 'ลูกค้า', 500, 35, 0, 535, 'S01', 'สมศรี' from n");
  // Joining n with l without a condition gives five lines for each document. The product is (i * 5
  // + j) % 50, so document 1 has P6 to P10, and line j = 2 carries quantity 2, price 40, tax 2.8
  // and total 42.8.
  connection.Execute(numbers + ", l(j) as (select 1 union all select j + 1 from l where j < 5) insert into " + lines +
                     " (inv_no, of_no, inv_date, inv_time, cust_no, pro_no, pro_name, attrib, pro_qty, pro_unit, "
                     "unit_price, discount, price, tax, total, stk_post) select " + number + ", '000', " + date +
                     ", '10:00:00', 'C001', 'P' || ((i * 5 + j) % 50), 'สินค้า ' || ((i * 5 + j) % 50), 'L1', j, "
                     "'อัน', 20, 0, 20 * j, 1.4 * j, 21.4 * j, " + std::to_string(stockFlag) + " from n, l");
}

// Holds what both benchmarks share: the filled database, a scratch folder and the driver that
// creates the forms. The constructor also points the program's global settings at them, so one
// instance at a time can be in use.
class ReportsDatabase {
 public:
  ReportsDatabase() {
    std::string reason;
    database_ = testsupport::CreateBusinessDatabase(testsupport::kSQLiteKind, reason);
    ado::TADOConnection connection;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(database_->ConnectionString());
    schema::CreateBusinessTables(connection, testsupport::kSQLiteKind);
    schema::InsertInstallationRows(connection);
    connection.Execute("update keldasys set have_vat = '1', pack = '1'");
    FillDocuments(connection, "invoice", "invoice1", "INVV2", 1);
    FillDocuments(connection, "order0", "order1", "ORDV4", 2);
    // The process id keeps two runs at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("veltorent_reports_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_ / "CSV");
    // Relative file names resolve inside the scratch folder from here on, so the directory has to
    // change before the files named without a path are used.
    std::filesystem::current_path(folder_);
    ldb::TLDBDatabase creator;
    creator.SetDatabaseName("dp_p_setup");
    creator.SetDatabaseFileName("data_tranfer.ldb");
    creator.CreateDatabase();
    // The globals are set once the tables are filled and before any form is created.
    BusinessConnectionString = database_->ConnectionString();
    DatabaseKind = testsupport::kSQLiteKind;
    AppPath = folder_.string() + "/";
    Language = "0";
    reports::RegisterReportForms(driver.App());
  }
  ~ReportsDatabase() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the program.
    std::filesystem::remove_all(folder_, ignored);
  }

  vcl::TestDriver driver;

 private:
  std::unique_ptr<testsupport::BusinessDatabase> database_;
  std::filesystem::path folder_;
};

ReportsDatabase& Database() {
  // Built at the first call and kept until the program exits. Each benchmark calls this before its
  // timed loop, so filling the tables is not measured.
  static ReportsDatabase database;
  return database;
}

void BM_StockCardOfOneProductForAMonth(benchmark::State& state) {
  vcl::TestDriver& driver = Database().driver;
  auto& card = dynamic_cast<TrStock_Card&>(*driver.App().CreateForm("TrStock_Card"));
  // P7 comes from j = 2 where i ends in 1. Those i are odd, so all its lines lie in 2567: 84 sales
  // and 84 purchase lines in May, with the months before it left for the opening balance.
  card.ComboBox1->SetText("P7");
  card.Picker1->SetDate(ThaiTextToDate("01/05/2567"));
  card.Picker2->SetDate(ThaiTextToDate("31/05/2567"));
  // The loop times the button's handler alone; creating the form and choosing product and dates
  // stay outside.
  for (auto _ : state) card.SpeedButton1Click();
  // Read after the last iteration, so it shows how many rows that run left in the card.
  state.counters["rows"] = card.StockRows->RecordCount();
  driver.Close(card);
}
BENCHMARK(BM_StockCardOfOneProductForAMonth)->Unit(benchmark::kMillisecond);

void BM_DocumentLinesOfAMonth(benchmark::State& state) {
  vcl::TestDriver& driver = Database().driver;
  // The mode is a global, so it is set before the form is created and shown.
  BuySaleReportMode = BuySaleReport::SaleLines;
  auto& lines = dynamic_cast<Trbuy_sale_lod&>(*driver.App().CreateForm("Trbuy_sale_lod"));
  lines.Show();
  driver.Activate(lines);
  // The dates are set after Show and Activate, so these are the values in place when the loop
  // starts. May 2567 holds 420 sales documents, which is 2,100 lines in invoice1.
  lines.Picker1->SetDate(ThaiTextToDate("01/05/2567"));
  lines.Picker2->SetDate(ThaiTextToDate("31/05/2567"));
  for (auto _ : state) lines.ProcessButtonClick();
  state.counters["rows"] = lines.Query1->RecordCount();
  driver.Close(lines);
}
BENCHMARK(BM_DocumentLinesOfAMonth)->Unit(benchmark::kMillisecond);

}  // namespace
