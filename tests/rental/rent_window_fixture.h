#pragma once
// A rental counter on a fresh business database of each kind: the schema with
// its installation rows, a data folder with the pictures the window shows, a
// customer and a few products with goods received, the clock fixed on
// 10/01/2567, and the test driver standing in for the person at the counter.

#include <memory>
#include <string>
#include <vector>

#include "common/clock.h"
#include "platform/ado/ado_connection.h"
#include "platform/report/output.h"
#include "platform/report/quick_rep.h"
#include "platform/vcl/driver.h"
#include "rental/rent_new.h"
#include "rental/rental_forms.h"
#include "rental/rental_line.h"
#include "tests/support/business_database.h"

namespace rental_test {

// The goods of the fixture. P-TENT: tier prices 100/90/80/70/60 a day and
// 2000/1800/... a month, deposit 500 (800 a month), fine 20 (30) a unit and
// day, 10 units received under lot "L1" and 5 under "L2". P-CHAIR: 50 a day,
// no deposit, 1 unit received under "C1". P-SERVICE: not stock-kept.
inline constexpr char kTent[] = "P-TENT";
inline constexpr char kChair[] = "P-CHAIR";
inline constexpr char kService[] = "P-SERVICE";
// Customer "C001" of grade "B" (quota 8 units of a product, no discount).
inline constexpr char kCustomer[] = "C001";
inline constexpr char kCustomerName[] = "สมชาย ใจดี";

// Stands in for the preview and the printer: records which layouts came, a
// preview without pages marked " (no pages)".
class RecordingOutput : public report::ReportOutput {
 public:
  void ShowPreview(report::TQuickRep& report) override {
    previewed.push_back(report.ClassName() + (report.Pages().empty() ? " (no pages)" : ""));
  }
  void SendToPrinter(report::TQuickRep& report) override { printed.push_back(report.ClassName()); }
  std::vector<std::string> previewed;
  std::vector<std::string> printed;
};

// The line of three tents of lot L1 for two days (10/01 to 12/01/2567) at
// the second tier, written to the customer under `number` by a window that
// reserves nothing else: as its lines table holds it, the key aside.
rental::RentalLine ThreeTentsLine(const std::string& number);

// What the person at a rental counter does, as the fixture's steps of the
// same names below.
void LoadCustomer(vcl::TestDriver& driver, TRent_New& window, const std::string& code);
void ChoosePeriod(vcl::TestDriver& driver, TRent_New& window, int units, int startDay, int endDay, int priceMode);
void ChooseItem(vcl::TestDriver& driver, TRent_New& window, const std::string& code, const std::string& lot);

class RentWindowTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a rental window as the rental menu item does.
  TRent_New& OpenWindow();

  // Types the customer code and Enter.
  void LoadCustomer(TRent_New& window, const std::string& code = kCustomer);
  // Sets units, dates (days after today) and price mode in the period panel.
  void ChoosePeriod(TRent_New& window, int units, int startDay, int endDay, int priceMode = 0);
  // Enter in the item entry, the product and lot found by typing on the
  // search page, then "use this item".
  void ChooseItem(TRent_New& window, const std::string& code, const std::string& lot);
  // Picks the list row (1-based) and presses the return button.
  void StartReturnOfRow(TRent_New& window, int row);

  // Every line of v_rent (or of another lines table) in key order.
  std::vector<rental::RentalLine> Lines(const std::string& table = "v_rent") const;
  rental::RentalLine Line(std::int64_t lineAuto) const;
  void Exec(const std::string& sql) const { Execute(sql); }

  vcl::TestDriver driver;
  std::unique_ptr<ScopedFixedClock> clock;
  std::string dataFolder;
};

}  // namespace rental_test
