// The paid-from-credit window: the lines each mode lists, writing the flag of
// one line at a time, the customer filter with names that carry quotes,
// finding a voucher in the list, and the refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/ado/ado_query.h"
#include "rental/paid_from_credit.h"
#include "tests/rental/rent_window_fixture.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kQuotedName[] = "O'Brien ร้านเต็นท์";

class PaidFromCreditTest : public RentWindowTest {
 protected:
  void SetUp() override {
    RentWindowTest::SetUp();
    if (IsSkipped()) return;
    // Stored out of voucher order, so that the list's order shows.
    StoreLine("RNTN1000003", "C001", kCustomerName, "0", "1");
    StoreLine("RNTN1000001", "C001", kCustomerName, "0", "2");
    StoreLine("RNTN1000001", "C001", kCustomerName, "0", "1");
    StoreLine("RNTN1000010", "C009", kQuotedName, "0", "1");
    StoreLine("RNTN1000002", "C001", kCustomerName, "1", "2");
  }

  void StoreLine(const std::string& number, const std::string& code, const std::string& name,
                 const std::string& paid, const std::string& status) {
    ado::TADOConnection connection;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
    ado::TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add("insert into v_rent (v_bill, m_code, m_name, v_code, v_name, attrib, grand_total, f_end, f_ok) "
                    "values (:b, :c, :n, 'P-TENT', 'เต็นท์', 'L1', 1234.5, :e, :p)");
    query.ParamByName("b").SetAsString(number);
    query.ParamByName("c").SetAsString(code);
    query.ParamByName("n").SetAsString(name);
    query.ParamByName("e").SetAsString(status);
    query.ParamByName("p").SetAsString(paid);
    query.ExecSQL();
  }

  Tpaid_from_credit& OpenInMode(PaidFromCredit mode) {
    PaidFromCreditMode = mode;
    return driver.Open<Tpaid_from_credit>();
  }

  // The voucher number of each row the window lists, in list order.
  static std::vector<std::string> ListedVouchers(Tpaid_from_credit& window) {
    std::vector<std::string> numbers;
    for (int row = 1; row <= window.DBGrid1->RowCount(); ++row) numbers.push_back(window.DBGrid1->CellText(row, 0));
    return numbers;
  }

  // Voucher and paid flag of every stored line, in key order.
  std::vector<std::string> StoredFlags() const {
    std::vector<std::string> flags;
    for (const rental::RentalLine& line : Lines()) flags.push_back(line.V_BILL + ":" + line.F_OK_FLAG);
    return flags;
  }
};

TEST_P(PaidFromCreditTest, PaysOneLineAtATimeAndTheLineLeavesTheList) {
  Tpaid_from_credit& window = OpenInMode(PaidFromCredit::Pay);
  EXPECT_EQ(window.Caption(), "ชำระเงิน");
  // Unpaid lines only, out on rent or returned alike, in voucher order.
  EXPECT_THAT(ListedVouchers(window),
              ElementsAre("RNTN1000001", "RNTN1000001", "RNTN1000003", "RNTN1000010"));
  EXPECT_EQ(window.DBGrid1->CellText(1, 9), "1,234.50");

  driver.PickRow(*window.DBGrid1, 2);
  driver.ClearDialogs();
  driver.AnswerYes();
  driver.Click(*window.Button3);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ต้องการ ชำระเงิน รายการนี้ ?", "ชำระเงินแล้ว..."));
  // Only the current row of the two-line voucher is paid.
  EXPECT_THAT(StoredFlags(), ElementsAre("RNTN1000003:0", "RNTN1000001:0", "RNTN1000001:1", "RNTN1000010:0",
                                         "RNTN1000002:1"));
  EXPECT_THAT(ListedVouchers(window), ElementsAre("RNTN1000001", "RNTN1000003", "RNTN1000010"));

  // No keeps the line as it was.
  driver.ClearDialogs();
  driver.AnswerNo();
  driver.Click(*window.Button3);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ต้องการ ชำระเงิน รายการนี้ ?"));
  EXPECT_EQ(window.DBGrid1->RowCount(), 3);
}

TEST_P(PaidFromCreditTest, TakesAPaymentBackToUnpaid) {
  Tpaid_from_credit& window = OpenInMode(PaidFromCredit::TakeBack);
  EXPECT_EQ(window.Caption(), "ยกเลิก ... การชำระเงิน");
  EXPECT_THAT(ListedVouchers(window), ElementsAre("RNTN1000002"));
  driver.ClearDialogs();
  driver.AnswerYes();
  driver.Click(*window.Button3);
  EXPECT_THAT(driver.DialogTexts(),
              ElementsAre("ต้องการ เปลี่ยนสถานะการชำระเงินรายการนี้ ให้เป็นยังไม่ชำระ...  ?",
                          "เปลี่ยนการชำระเงิน กลับ ไปเป็นยังไม่ชำระแล้ว..."));
  EXPECT_EQ(Lines().back().F_OK_FLAG, "0");
  EXPECT_THAT(ListedVouchers(window), IsEmpty());

  // Nothing left to take back.
  driver.ClearDialogs();
  driver.Click(*window.Button3);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่มีรายการให้ดำเนินการ..."));
}

TEST_P(PaidFromCreditTest, EachWindowKeepsTheModeItWasOpenedIn) {
  Tpaid_from_credit& paying = OpenInMode(PaidFromCredit::Pay);
  Tpaid_from_credit& takingBack = OpenInMode(PaidFromCredit::TakeBack);
  EXPECT_EQ(paying.Mode(), PaidFromCredit::Pay);
  EXPECT_EQ(takingBack.Mode(), PaidFromCredit::TakeBack);
  driver.Activate(paying);
  driver.PickRow(*paying.DBGrid1, 1);
  driver.AnswerYes();
  driver.Click(*paying.Button3);
  EXPECT_EQ(Lines()[1].F_OK_FLAG, "1");
}

TEST_P(PaidFromCreditTest, FiltersByTheCustomerNameAsTyped) {
  Tpaid_from_credit& window = OpenInMode(PaidFromCredit::Pay);
  EXPECT_FALSE(window.Edit1->Visible());
  driver.Select(*window.RadioGroup1, 1);
  EXPECT_TRUE(window.Edit1->Visible());
  EXPECT_TRUE(window.Label1->Visible());

  struct Case {
    const char* typed;
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases{
      {"O'Brien", {"RNTN1000010"}},  // a quote in the name is text, not SQL
      {"ใจดี", {"RNTN1000001", "RNTN1000001", "RNTN1000003"}},
      {"", {"RNTN1000001", "RNTN1000001", "RNTN1000003", "RNTN1000010"}},
      {"' or '1'='1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    driver.Type(*window.Edit1, c.typed);
    if (std::string(c.typed).empty()) driver.PressBackspace();  // clears the selected text
    driver.Click(*window.Button1);
    EXPECT_EQ(ListedVouchers(window), c.listed);
  }

  // A click copies the row's voucher and customer into the fields.
  driver.Type(*window.Edit1, "O'Brien");
  driver.Click(*window.Button1);
  driver.PickRow(*window.DBGrid1, 1);
  EXPECT_EQ(window.Edit2->Text(), "RNTN1000010");
  EXPECT_EQ(window.Edit1->Text(), kQuotedName);

  // Back to every customer: the field goes, the filtered list stays until searched.
  driver.Select(*window.RadioGroup1, 0);
  EXPECT_FALSE(window.Edit1->Visible());
  EXPECT_THAT(ListedVouchers(window), ElementsAre("RNTN1000010"));
  driver.Click(*window.Button1);
  EXPECT_EQ(window.DBGrid1->RowCount(), 4);
}

TEST_P(PaidFromCreditTest, FindsTheFirstVoucherTheTypedNumberBegins) {
  Tpaid_from_credit& window = OpenInMode(PaidFromCredit::Pay);
  struct Case {
    const char* typed;
    int row;
  };
  const std::vector<Case> cases{
      {"RNTN1000003", 3},
      {"RNTN100001", 4},
      {"RNTN10000", 1},    // a prefix of several lands on the first
      {"RNTN1000003", 3},
      {"XYZ", 3},          // no match: the row stays
      {"rntn1000001", 3},  // case counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    driver.Type(*window.Edit2, c.typed);
    driver.Click(*window.Button2);
    EXPECT_EQ(window.DBGrid1->Row(), c.row);
    EXPECT_TRUE(window.DBGrid1->Focused());
  }
}

TEST_P(PaidFromCreditTest, AFailedSaveSaysSoAndKeepsTheList) {
  Tpaid_from_credit& window = OpenInMode(PaidFromCredit::Pay);
  Exec("drop table v_rent");
  driver.ClearDialogs();
  driver.AnswerYes();
  driver.Click(*window.Button3);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ต้องการ ชำระเงิน รายการนี้ ?", "ไม่สามารถดำเนินการได้..."));
  EXPECT_EQ(window.DBGrid1->RowCount(), 4);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PaidFromCreditTest);

}  // namespace
}  // namespace rental_test
