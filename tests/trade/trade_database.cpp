/*
 * Prepares a trade database and a data folder for each test, and gives tests the steps they share
 * at the database and at the purchase window. SetUp opens the fixture's own connection, sets the
 * program's globals and seeds the rows before it registers the forms, so a window opened later
 * finds all of it in place. Tests then act through the driver and check the stored rows through
 * that separate connection. The trigger helpers make the database itself interfere with later
 * statements, with SQL of its own for PostgreSQL and SQLite.
 */
#include "tests/trade/trade_database.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/globals.h"
#include "platform/ado/ado_query.h"
#include "platform/data/datetime.h"
#include "shell/data_folder.h"
#include "tests/support/business_tables_test.h"
#include "trade/trade_forms.h"

namespace trade_test {

void TradeDatabaseTest::SetUp() {
  BusinessDatabaseTest::SetUp();
  // A skip in the base SetUp only returns from that function, so without this check the rest would
  // still run. TearDown follows a skip too, and then finds clock null and dataFolder empty.
  if (IsSkipped()) return;
  connection = std::make_unique<ado::TADOConnection>();
  testsupport::OpenInstalledBusinessDatabase(*connection, ConnectionString(), DatabaseKind());
  dataFolder = testsupport::NewTestFolder("veltorent_trade_").string();
  shell::CreateDataFolder(std::filesystem::path(dataFolder) / "data", dataFolder);
  // The trailing slash is needed because file names are appended directly, as in the two removals
  // below.
  AppPath = (std::filesystem::path(dataFolder) / "data").string() + "/";
  std::filesystem::remove(AppPath + "business.jpg");
  std::filesystem::remove(AppPath + "logo.bmp");
  // These globals outlive a test, so they are assigned each time to keep one test's changes from
  // reaching the next.
  BusinessConnectionString = ConnectionString();
  ::DatabaseKind = GetParam();
  Language = "0";
  HaveVat = "0";
  OfficeNo = "000";
  HomeOfficeNo = "000";
  UserStaffName = kStaff;
  StockLotMode = StockLot::LotZero;
  AutoPilot = "0";
  StockInEditAllowed = false;
  InstockOpen = false;
  // The year 2024 is 2567 in the Buddhist era (2024 + 543).
  clock = std::make_unique<ScopedFixedClock>(data::EncodeDate(2024, 1, 10) + data::EncodeTime(9, 30, 0));

  Insert("supply", {{"cust_no", kSupplier}, {"cust_name", kSupplierName}, {"cust_cre", "30 ว."},
                    {"cust_disc", 5.0}, {"cust_add1", "1 ถนนพระราม 4"}, {"cust_add4", "กรุงเทพฯ"},
                    {"cust_zip", "10500"}});
  Insert("sale", {{"sale_no", "S01"}, {"sale_name", kStaff}});
  Insert("product", {{"pro_no", kProduct1}, {"pro_name", "สินค้าหนึ่ง"}, {"pro_unit", "ชิ้น"}, {"pro_group", "A"},
                     {"pro_bprice", 100.0}, {"tax_rate", 7.0}, {"cut_stock", "1"}, {"warn_term", "1 ด."},
                     {"lot_default", "LOT-OLD"}, {"pro_total", 0.0}});
  Insert("product", {{"pro_no", kProduct2}, {"pro_name", "สินค้าสอง"}, {"pro_unit", "กล่อง"}, {"pro_group", "B"},
                     {"pro_bprice", 50.0}, {"tax_rate", 0.0}, {"cut_stock", "1"}, {"pro_total", 0.0}});
  // The name and password must match what AllowEditing types.
  Insert("market", {{"per_no", "00009"}, {"usrname", "boss"}, {"passwd", "1234"}, {"ac10", 1}});
  trade::RegisterTradeForms(driver.App());
}

void TradeDatabaseTest::TearDown() {
  clock.reset();
  if (!dataFolder.empty()) {
    std::error_code ignored;
    // With an error code, a folder that cannot be deleted does not throw out of TearDown.
    std::filesystem::remove_all(dataFolder, ignored);
  }
}

void TradeDatabaseTest::SetOffice(const std::string& column, const data::Variant& value) {
  ado::TADOQuery update;
  update.SetConnection(connection.get());
  // A parameter cannot stand for a column name, so only the value is bound. Without a where
  // clause, every row of keldasys is changed.
  update.SQL().Add("update keldasys set " + column + " = :v");
  update.ParamByName("v").SetValue(value);
  update.ExecSQL();
}

void TradeDatabaseTest::Insert(const std::string& table, const testsupport::ColumnValues& values) {
  testsupport::InsertRow(*connection, table, values);
}

std::string TradeDatabaseTest::Query(const std::string& sql) { return testsupport::QueryText(*connection, sql); }

// The delete runs inside the inserting statement's transaction, so rolling that back also restores
// the headers. The trigger name is fixed, so a second call on the same database would clash.
void TradeDatabaseTest::DeleteHeadersAfterALineIsStored(const std::string& headerTable, const std::string& lineTable) {
  if (IsPostgreSQL()) {
    Execute("create function delete_headers() returns trigger as $$ begin delete from " + headerTable +
            "; return null; end $$ language plpgsql");
    Execute("create trigger delete_headers after insert on " + lineTable +
            " for each statement execute function delete_headers()");
  } else {
    Execute("create trigger delete_headers after insert on " + lineTable + " begin delete from " + headerTable +
            "; end");
  }
}

// The condition is the trigger's own, so it names columns through old or new: "old.inv_no = 'X'"
// with "delete" refuses only that document's rows. A statement that touches no matching row goes
// through.
void TradeDatabaseTest::RefuseOn(const std::string& table, const std::string& statement,
                                 const std::string& condition) {
  if (IsPostgreSQL()) {
    Execute("create function refuse_lines() returns trigger as $$ begin raise exception 'refused'; end $$ "
            "language plpgsql");
    Execute("create trigger refuse_lines before " + statement + " on " + table + " for each row " +
            (condition.empty() ? "" : "when (" + condition + ") ") + "execute function refuse_lines()");
  } else {
    Execute("create trigger refuse_lines before " + statement + " on " + table + " " +
            (condition.empty() ? "" : "when " + condition + " ") + "begin select raise(abort, 'refused'); end");
  }
}

// Sorted by number, so after two saves headers[1] is the later one, such as INVN1000002.
std::vector<trade::TradeHeader> TradeDatabaseTest::Headers(const std::string& table) {
  ado::TADOQuery query;
  query.SetConnection(connection.get());
  query.SQL().Add("select * from " + table + " order by inv_no");
  query.Open();
  std::vector<trade::TradeHeader> headers;
  for (query.First(); !query.Eof(); query.Next()) headers.push_back(trade::ReadTradeHeader(query));
  return headers;
}

std::vector<trade::TradeLine> TradeDatabaseTest::Lines(const std::string& table) {
  ado::TADOQuery query;
  query.SetConnection(connection.get());
  query.SQL().Add("select * from " + table + " order by auto");
  query.Open();
  std::vector<trade::TradeLine> lines;
  for (query.First(); !query.Eof(); query.Next()) lines.push_back(trade::ReadTradeLine(query));
  return lines;
}

Tinstock& InstockWindowTest::OpenWindow(int menuKind) {
  DocumentKind = menuKind;
  return driver.Open<Tinstock>();
}

void InstockWindowTest::SaveNewDocument(Tinstock& window, const std::string& term) {
  // The qualification is required: unqualified, the member's name would hide the template.
  trade_test::SaveNewDocument(driver, window, kSupplier, term);
}

void InstockWindowTest::AddLine(Tinstock& window, const std::string& product, const std::string& quantity,
                                const std::string& price, const std::string& discount) {
  trade_test::AddLine(driver, window, product, quantity, price, discount);
}

void InstockWindowTest::AllowEditing(Tinstock& window) {
  driver.Type(*window.supervisor.Edit18, "boss");
  driver.Type(*window.supervisor.Edit19, "1234");
  driver.Click(*window.supervisor.Button16);
}

// Gives the first match; a component missing from the page and one with empty text look the same.
std::string TextOf(const report::Page& page, std::string_view component) {
  const std::vector<const report::PageText*> texts = page.TextsOf(component);
  return texts.empty() ? std::string() : texts.front()->text;
}

void ExpectEnterWalksFirstSixColumns(vcl::TestDriver& driver, vcl::TDBGrid& lines) {
  ASSERT_GT(lines.ColumnCount(), 6);
  driver.Focus(lines);
  lines.SetSelectedIndex(3);
  std::vector<int> visited;
  // Starting from 3, four presses pass the last walked column, 5, and show the wrap to 0.
  for (int step = 0; step < 4; ++step) {
    driver.PressEnter();
    visited.push_back(lines.SelectedIndex());
  }
  EXPECT_THAT(visited, ::testing::ElementsAre(4, 5, 0, 1));
  lines.SetSelectedIndex(6);
  driver.PressEnter();
  EXPECT_EQ(lines.SelectedIndex(), 6);
}

}  // namespace trade_test
