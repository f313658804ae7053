#pragma once
// The trade reports over one data set of two years (2566 and 2567 in the
// Buddhist era) on a fresh business database of each kind; the clock fixed on
// 15/05/2567; a data folder with its CSV folder; previews recorded instead of
// shown. Offices 000 and 001; settings: have_vat "1", type_vat "0", PACK "1".
//
// Purchases (number, date, office, party, time; lines product qty x unit =
// price, tax, total; header discount):
//   ORDV4000001 15/12/2566 000 S001  P1 100 x 10 = 1000, 70; P2 50 x 20 = 1000, 70
//   ORDV4000002 05/05/2567 001 S001  P1 20 x 10 = 200, 14 twice (two equal lines); discount 10
//   ORDN3000001 10/05/2567 000 S002  P3 5 x 4 = 20, 0
// Sales (salesperson, customer):
//   INVV2000001 20/12/2566 000 S01 C001 10:00:00  P1 30 x 15 = 450, 31.5
//   INVV2000002 03/05/2567 000 S01 C002 08:30:00  P1 10 x 20 -10% = 180, 12.6; P2 5 x 40 = 200, 14; discount 20
//   INVV2000003 04/05/2567 001 S02 C001 17:30:00  P2 2 x 50 = 100, 7; discount 5
//   INVN1000001 06/05/2567 000 --- C002 12:00:00  P3 1 x 10 = 10, 0; discount 2
//   INVN1000002 05/05/2567 000 S02 C001 09:00:00  P2 1 x 30 = 30; P3 2 x 10 = 20; discount 5
//   INVV2000004 10/05/2567 000 S01 C001 11:00:00  credit note P1 -2 x 20 = -40, -2.8
//   INVV2000005 02/06/2567 000 S01 C001 10:00:00  P1 5 x 20 = 100, 7
// Cost prices (s_price): P1 10, P2 20, P3 4. Header totals are the line
// prices, sum_total = total - discount + tax.
// Services: SERV1000001 20/04/2567 P1 3 (an issue); SERV1000002 08/05/2567 P1 1.
// Rentals: 05/05/2567 charge 300 fine 50; 10/04/2567 charge 100.
// Salespeople: S01 "สมศรี" 2.5 %, S02 "สมชาย" 0 %.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/report/page.h"
#include "reports/trade_report_form.h"
#include "tests/support/report_window_test.h"

namespace reports_test {

using testsupport::RecordingOutput;

class TradeReportTest : public testsupport::ReportWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void InsertData(ado::TADOConnection& connection) override;

  // Opens a window by its class name, as the menu does, and activates it.
  template <class T>
  T& Open(const std::string& className) {
    vcl::TForm* form = driver.App().CreateForm(className);
    if (!form->Visible()) form->Show();
    driver.Activate(*form);
    return dynamic_cast<T&>(*form);
  }
  using ReportWindowTest::PickPeriod;
  void PickPeriod(reports::TradeReportForm& form, const std::string& from, const std::string& to) {
    PickPeriod(*form.Picker1, *form.Picker2, from, to);
  }
  void PickMay2567(reports::TradeReportForm& form) { PickPeriod(form, "01/05/2567", "31/05/2567"); }
  void Settings(const std::string& column, const std::string& value);
  // The local engine's database file of the stock windows, which they name
  // by bare name: the test runs in the data folder, which gets the file.
  void CreateLocalDatabase();

  std::filesystem::path previousFolder;
};

}  // namespace reports_test
