/*
 * Runs shop stations as child processes and brings their results back to the parent.
 * PrepareTradeStations fills the database and sets the program's globals in the parent; a
 * TradeStation then starts a child, which drives a sales and a purchase window through a test
 * driver and writes its figures as text to a descriptor. The globals must be set before a station
 * is constructed, because the child works on its own copy of the parent's memory. ReportText and
 * ReadReport are the two ends of that text, so a change to one needs the same change in the other.
 */
#include "tests/support/trade_stations.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "common/globals.h"
#include "platform/vcl/driver.h"
#include "shell/data_folder.h"
#include "tests/support/business_tables_test.h"
#include "trade/instock.h"
#include "trade/mobile.h"
#include "trade/trade_forms.h"

namespace testsupport {

namespace {

constexpr char kStaffName[] = "สมศรี";
constexpr char kTerm[] = "30 ว.";

// The clerk at one window; times each save and keeps the boxes it shows.
class Clerk {
 public:
  Clerk(vcl::TestDriver& driver, StationReport& report) : driver_(driver), report_(report) {}

  // A new document for `party` with one line; whether both were saved.
  template <class Window>
  bool SaveDocument(Window& window, const char* party) {
    // One driver holds both windows, and the caller alternates between them, so each document
    // starts by bringing its own window forward.
    driver_.Activate(window);
    driver_.Click(*window.SpeedButton1);
    driver_.Type(*window.Edit2, party);
    driver_.PressEnter();
    driver_.Select(*window.ComboBox1, kTerm);
    // Stops before the line if the header's save showed a message or left BitBtn1 hidden, since
    // the next step clicks that button.
    if (!Saved([&] { driver_.Click(*window.Button88); }) || !window.BitBtn1->Visible()) return false;
    driver_.Click(*window.BitBtn1);
    driver_.Type(*window.MaskEdit1, kStationProduct);
    driver_.PressEnter();
    driver_.Type(*window.Edit5, "1");
    driver_.Type(*window.Edit10, "100");
    driver_.Type(*window.Edit6, "0");
    // A document whose header was saved but whose line was not returns false, so it is not
    // counted.
    return Saved([&] { driver_.Click(*window.Button2); });
  }

 private:
  // Runs one save; it succeeded when it showed no message box.
  template <class Step>
  bool Saved(Step step) {
    // A box left from an earlier step would otherwise be counted against this save.
    driver_.ClearDialogs();
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Header and line saves share one maximum: saves of 0.2, 0.5 and 0.3 seconds leave 0.5.
    report_.slowestSaveSeconds = std::max(report_.slowestSaveSeconds, took.count());
    bool clean = true;
    for (const vcl::DialogRequest& box : driver_.Dialogs()) {
      if (box.kind != vcl::DialogRequest::Kind::Message) continue;
      report_.messages.push_back(box.text);
      clean = false;
    }
    return clean;
  }

  vcl::TestDriver& driver_;
  StationReport& report_;
};

StationReport RunStation(int documents) {
  StationReport report;
  vcl::TestDriver driver;
  trade::RegisterTradeForms(driver.App());
  // DocumentKind is a global, set just ahead of each Open. Moving an assignment past its Open
  // would open that window under the other value.
  DocumentKind = 1;
  Tmobile& sales = driver.Open<Tmobile>();
  DocumentKind = 3;
  Tinstock& purchases = driver.Open<Tinstock>();
  Clerk clerk(driver, report);
  // A document that fails does not end the loop, so a station with trouble reports fewer saves
  // than `documents` along with the messages it met.
  for (int n = 0; n < documents; ++n) {
    if (clerk.SaveDocument(sales, kStationCustomer)) ++report.salesSaved;
    if (clerk.SaveDocument(purchases, kStationSupplier)) ++report.purchasesSaved;
  }
  report.ran = true;
  return report;
}

// One line of counts, then one message a line.
std::string ReportText(const StationReport& report) {
  std::ostringstream text;
  // Two sales, one purchase and half a second give "2 1 0.5". A message that itself holds a line
  // break is read back as several messages.
  text << report.salesSaved << ' ' << report.purchasesSaved << ' ' << report.slowestSaveSeconds << '\n';
  for (const std::string& message : report.messages) text << message << '\n';
  return text.str();
}

StationReport ReadReport(const std::string& text) {
  StationReport report;
  std::istringstream lines(text);
  std::string counts;
  // Empty text, as from a child that ended before writing, gives a report of zeros.
  if (!std::getline(lines, counts)) return report;
  std::istringstream(counts) >> report.salesSaved >> report.purchasesSaved >> report.slowestSaveSeconds;
  for (std::string message; std::getline(lines, message);) report.messages.push_back(message);
  return report;
}

}  // namespace

void PrepareTradeStations(ado::TADOConnection& connection, const std::string& connectionString,
                          const std::string& kind, const std::filesystem::path& folder) {
  OpenInstalledBusinessDatabase(connection, connectionString, kind);
  shell::CreateDataFolder(folder / "data", folder.string());
  // The trailing slash is needed because file names are appended directly, as in the two removals
  // below.
  AppPath = (folder / "data").string() + "/";
  // remove() does not fail when the file is absent, so this works whether or not the data folder
  // came with one.
  std::filesystem::remove(AppPath + "business.jpg");
  std::filesystem::remove(AppPath + "logo.bmp");
  BusinessConnectionString = connectionString;
  DatabaseKind = kind;
  Language = "0";
  HaveVat = "0";
  OfficeNo = "000";
  HomeOfficeNo = "000";
  UserStaffName = kStaffName;
  UserLevel = 1;
  StockLotMode = StockLot::LotZero;
  AutoPilot = "0";
  StockInEditAllowed = false;
  SaleEditAllowed = false;
  InstockOpen = false;
  MobileOpen = false;
  CustomerPickCaller = PickCaller::None;
  CustomerPickMode = CustomerPick::Browse;
  StaffPickMode = StaffPick::Browse;

  // The credit term is the same kTerm that the clerk selects in ComboBox1, here and in the
  // supplier's row.
  InsertRow(connection, "customer", {{"cust_no", kStationCustomer}, {"cust_name", "ร้านหน้าตลาด"}, {"cust_cre", kTerm},
                                     {"cust_disc", 0.0}});
  InsertRow(connection, "supply", {{"cust_no", kStationSupplier}, {"cust_name", "บริษัท ส่งของ จำกัด"},
                                   {"cust_cre", kTerm}, {"cust_disc", 0.0}});
  InsertRow(connection, "sale", {{"sale_no", "S01"}, {"sale_name", kStaffName}});
  InsertRow(connection, "product", {{"pro_no", kStationProduct}, {"pro_name", "สินค้าหนึ่ง"}, {"pro_unit", "ชิ้น"},
                                    {"pro_group", "A"}, {"pro_bprice", 80.0}, {"pro_sprice", 100.0},
                                    {"tax_rate", 0.0}, {"cut_stock", "1"}, {"lot_default", ""},
                                    {"pro_total", 100000.0}});
}

TradeStation::TradeStation(int documents)
    : process_([documents](int output) {
        // The lambda's result tells success: 0 when the whole report was written, 1 on an error or
        // a short write. The text is built in full first, so nothing is written until all
        // documents have been tried.
        const std::string text = ReportText(RunStation(documents));
        return ::write(output, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1;
      }) {}

StationReport TradeStation::Finish() {
  std::string text;
  char buffer[4096];
  // Loops because a report may be longer than the buffer or arrive in pieces; end of file or an
  // error ends it. The output is drained before the result is asked for, so a child with much to
  // write is not left waiting for a reader.
  for (ssize_t got; (got = ::read(process_.Output(), buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(got));
  StationReport report = ReadReport(text);
  // `ran` and `failure` are not part of the text; they come from the process itself.
  report.ran = process_.Succeeded();
  report.failure = process_.Failure();
  return report;
}

}  // namespace testsupport
