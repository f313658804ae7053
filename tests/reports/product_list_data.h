#pragma once
// The product lists over the reports' trade data set, with what they add to
// it (ProductListTest::SetUp):
//   product  P1 cost 10 reorder point 100; P2 cost 20 reorder point 42;
//            P3 cost 4, opening quantity 10, reorder point 13;
//            brand, type and usage text: P1 "Acme" "A-1" "เขียนกระดาษ",
//            P2 "Acme" "B-2" "จดบันทึก", P3 "Bee" "A-1" null.
//   order1   ORDV4000003 01/01/2567 P1 7 lot L3, stock flag 0.
//   service1 SERV1000003 P1 2 lot L2.
//   v_rent   "p2" 2 lot L1 out on rent; P3 1 lot L1 out on rent.
// Quantities on hand, worked out by hand:
//   all lines, every flag:        received P1 147, P2 50, P3 5
//   stock flag 2 / 1:             received P1 140, P2 50, P3 5; sold P1 43, P2 8, P3 3
//   service use:                  P1 3 + 1 + 2 = 6 (only the last has a lot)
//   lots (received - sold - service - rent): P1 L1 100-30 = 70, P1 L2 40-13-2 = 25,
//                                 P1 L3 7, P2 L1 50-8 = 42, P3 L1 5-3-1 = 1

#include "platform/vcl/edits.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {

class ProductListTest : public TradeReportTest {
 protected:
  void SetUp() override;
  // Types the text into the entry as a person does; an empty text empties it.
  void Fill(vcl::TEdit& edit, const std::string& text) {
    driver.Type(edit, text);
    if (text.empty()) driver.PressBackspace();
  }
};

}  // namespace reports_test
