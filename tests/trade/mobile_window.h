#pragma once
// The sales window driven as the person at it would, over the trade
// database: customer C0012 (a quote in its name, term "30 ว.", no discount)
// and C0020 (term "1 ด.", 5 % discount); the fixture's products P1 and P2 sell
// at 120 and 60 (P1 with price levels by quantity), P1 has 5 received under
// its default lot "LOT-OLD", P2 100 without a lot; supervisor "chief"/"5678" may change sales lines
// (AC12 1), "clerk"/"1111" may not (AC12 2). Printouts go to a recorder.

#include <memory>
#include <string>
#include <vector>

#include "platform/report/output.h"
#include "platform/report/page.h"
#include "platform/report/quick_rep.h"
#include "tests/trade/trade_database.h"
#include "trade/mobile.h"

namespace trade_test {

inline constexpr char kCustomer[] = "C0012";
inline constexpr char kCustomerName[] = "ร้าน โอ'ไบรอัน";
inline constexpr char kDiscountCustomer[] = "C0020";

// Stands in for the preview and the printer: keeps each layout's class and pages.
class PrintRecorder : public report::ReportOutput {
 public:
  struct Printout {
    std::string layout;
    bool previewed = false;
    std::vector<report::Page> pages;
  };
  void ShowPreview(report::TQuickRep& report) override { printouts.push_back({Name(report), true, report.Pages()}); }
  void SendToPrinter(report::TQuickRep& report) override {
    printouts.push_back({Name(report), false, report.Pages()});
  }
  std::vector<Printout> printouts;

 private:
  static std::string Name(report::TQuickRep& report);
};

class MobileWindowTest : public TradeDatabaseTest {
 protected:
  void SetUp() override;

  // Opens the window for the menu's kind (1 sales, 7 quotations).
  Tmobile& OpenWindow(int menuKind = 1);
  // Add, the customer code and Enter, the term, then Post (answering the
  // first number question with 000001 when it comes).
  void SaveNewDocument(Tmobile& window, const std::string& term = "30 ว.", const std::string& customer = kCustomer);
  // Add line, the product code and Enter, quantity, price, discount, OK.
  void AddLine(Tmobile& window, const std::string& product, const std::string& quantity, const std::string& price,
               const std::string& discount = "0");
  // Grants the right to change sales lines on the unlock panel.
  void Unlock(Tmobile& window, const std::string& user = "chief", const std::string& password = "5678");

  std::shared_ptr<PrintRecorder> printer;
  std::unique_ptr<report::ScopedReportOutput> installedPrinter;
};

}  // namespace trade_test
