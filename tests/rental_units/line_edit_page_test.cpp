// The line edit page shows a stored line and reads it back: what a window
// saves after an edit with nothing typed is the line it showed, its amounts
// those of an edited line.

#include "rental/line_edit_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/thai_date.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/form_builder.h"

namespace rental_units_test {
namespace {

// The smallest window that can host the edit page: a page control with one hidden tab to build the
// page on. The page is created in the constructor, so it is ready once the driver has opened the
// window.
class EditPageWindow : public vcl::TForm {
 public:
  explicit EditPageWindow(vcl::TComponent* owner) : vcl::TForm(owner) {
    auto* pages = vcl::Place<vcl::TPageControl>(*this, this, "PageControl2", 0, 0, 1008, 560);
    page = rental::LineEditPage::Create(*this, vcl::HiddenTabPage(*this, pages, "edit_product"), true);
  }

  rental::LineEditPage page;
};

// A monthly line returned late whose figures agree with each other, so the expected values can be
// worked out from it. PRICE, TAX and GRAND_TOTAL stay at their defaults, since the test computes
// those afresh.
rental::RentalLine StoredLine() {
  rental::RentalLine line;
  line.V_BILL = "RENT1000003";
  line.V_CODE = "P-TENT";
  line.V_NAME = "เต็นท์";
  line.ATTRIB = "L1";
  line.ATTRIB2 = "REF-7";
  line.QTY = 3;
  line.D_BORROW = "10/01/2567";
  line.D_LIMIT = "12/01/2567";
  line.RENT_D = 2;
  line.R_PERIOD = "1";
  line.P_PER_U = 90.5;
  line.M_DISPER = 10;
  // The deposit of the whole line: 1500 over 3 units gives the 500 per unit that the page shows.
  line.EARN = 1500;
  // 3 units x 90.50 x 2 periods = 543, less 10 % = 488.70.
  line.TOTAL = 488.7;
  line.FINE_C = 20;
  line.FINE_BATH = 40;
  line.F_END = "3";
  line.D_RETURN = "14/01/2567";
  line.F_OK_FLAG = "1";
  line.RENT_MEMO = "คืนช้า";
  return line;
}

// One variation of StoredLine and the deposit per unit the page should then read. The change is a
// plain function pointer, so a lambda given here cannot capture anything.
struct ShownCase {
  std::string name;
  void (*change)(rental::RentalLine&);
  double depositPerUnit;

  friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }
};

class LineEditPageTest : public testing::TestWithParam<ShownCase> {
 protected:
  LineEditPageTest() {
    // The class has to be registered before the driver can open it.
    driver.App().RegisterForm<EditPageWindow>("EditPageWindow");
    window = &driver.Open<EditPageWindow>();
  }

  vcl::TestDriver driver;
  EditPageWindow* window = nullptr;
};

// The line makes a full round: shown on the page, read back as texts and as figures, then turned
// into an edited line that is compared with the one it started from.
TEST_P(LineEditPageTest, ReadsBackTheLineItShows) {
  rental::RentalLine line = StoredLine();
  GetParam().change(line);
  const rental::LineEditPage& page = window->page;
  page.ShowLine(line);

  rental::RentalLine read;
  // An assertion, because after a failed read the comparisons below would look at a line that was
  // not filled.
  ASSERT_TRUE(page.ReadLineTexts(read));
  EXPECT_EQ(read.V_CODE, line.V_CODE);
  EXPECT_EQ(read.V_NAME, line.V_NAME);
  EXPECT_EQ(read.ATTRIB, line.ATTRIB);
  EXPECT_EQ(read.ATTRIB2, line.ATTRIB2);
  EXPECT_EQ(read.D_BORROW, line.D_BORROW);
  EXPECT_EQ(read.D_LIMIT, line.D_LIMIT);
  EXPECT_EQ(read.R_PERIOD, line.R_PERIOD);
  EXPECT_DOUBLE_EQ(read.RENT_D, line.RENT_D);

  rental::EditedFigures figures;
  ASSERT_TRUE(page.ReadFigures(figures));
  EXPECT_DOUBLE_EQ(figures.quantity, line.QTY);
  EXPECT_DOUBLE_EQ(figures.unitPrice, line.P_PER_U);
  EXPECT_DOUBLE_EQ(figures.discount, line.M_DISPER);
  EXPECT_DOUBLE_EQ(figures.depositPerUnit, GetParam().depositPerUnit);
  EXPECT_DOUBLE_EQ(figures.fineRate, line.FINE_C);
  EXPECT_DOUBLE_EQ(figures.fine, line.FINE_BATH);
  // F_END is stored as text while the page gives the status as a number. std::stod throws on an
  // empty text, so each case needs a status.
  EXPECT_EQ(figures.status, std::stod(line.F_END));

  // Saved as shown, the line keeps its figures; its amounts are those of an edited line.
  rental::RentalLine edited = read;
  // The rent goes in undiscounted, 543 for the stored line; the discount in the figures is taken
  // off inside the call.
  page.SetEditedFigures(edited, figures, figures.unitPrice, rental::UndiscountedRent(line), figures.depositPerUnit,
                        rental::VatRegime::Registered);
  EXPECT_EQ(edited.V_CODE, line.V_CODE);
  EXPECT_EQ(edited.R_PERIOD, line.R_PERIOD);
  EXPECT_DOUBLE_EQ(edited.QTY, line.QTY);
  EXPECT_DOUBLE_EQ(edited.RENT_D, line.RENT_D);
  EXPECT_DOUBLE_EQ(edited.P_PER_U, line.P_PER_U);
  EXPECT_DOUBLE_EQ(edited.M_DISPER, line.M_DISPER);
  // 543 less 10 % gives 488.70. An edited line stores its price after the percent, unlike a new
  // one.
  EXPECT_DOUBLE_EQ(edited.PRICE,
                   ToSatang(rental::LessDiscountPercent(rental::UndiscountedRent(line), line.M_DISPER)));
  EXPECT_DOUBLE_EQ(edited.TOTAL, edited.PRICE);
  // 488.70 x 7 % = 34.209, charged as 34.21, so the grand total is 522.91.
  EXPECT_DOUBLE_EQ(edited.TAX, ToSatang(edited.TOTAL * kVatPercent / 100));
  EXPECT_DOUBLE_EQ(edited.GRAND_TOTAL, edited.TOTAL + edited.TAX);
  // The deposit is worked out again from the units: 500 x 3 = 1500. With no units it becomes 0,
  // although the stored line still carried 1500.
  EXPECT_DOUBLE_EQ(edited.EARN, line.QTY != 0 ? line.EARN : 0);
  EXPECT_DOUBLE_EQ(edited.FINE_C, line.FINE_C);
  EXPECT_DOUBLE_EQ(edited.FINE_BATH, line.FINE_BATH);
  EXPECT_EQ(edited.STK_RET, std::stod(line.F_END));

  // The return date, the paid choice and the memo are checked on the controls themselves. In the
  // paid choice, item 1 means paid and item 0 not paid.
  EXPECT_EQ(page.Edit12->Text(), line.D_RETURN);
  EXPECT_EQ(page.RadioGroup7->ItemIndex(), line.F_OK_FLAG == rental::kPaid ? 1 : 0);
  EXPECT_EQ(page.edit_remark->Text(), line.RENT_MEMO);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineEditPageTest,
    testing::Values(ShownCase{"ReturnedLateMonthly", [](rental::RentalLine&) {}, 500},
                    ShownCase{"OutDailyUnpaid",
                              [](rental::RentalLine& line) {
                                line.R_PERIOD = "0";
                                line.F_END = "1";
                                line.D_RETURN.clear();
                                line.F_OK_FLAG = "0";
                                line.FINE_BATH = 0;
                              },
                              500},
                    // Without units there is no deposit per unit to show.
                    ShownCase{"NoUnits", [](rental::RentalLine& line) { line.QTY = 0; }, 0}),
    [](const testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

// The line is shown twice on one page: the first showing gives the date pickers known dates, the
// second must leave them alone.
TEST(LineEditPageShowTest, ShowsTheRentAndDepositAndKeepsADateItCannotRead) {
  vcl::TestDriver driver;
  driver.App().RegisterForm<EditPageWindow>("EditPageWindow");
  const rental::LineEditPage& page = driver.Open<EditPageWindow>().page;
  page.ShowLine(StoredLine());
  EXPECT_EQ(page.Label50->Caption(), "488.70");
  EXPECT_EQ(page.Label117->Caption(), "1,500.00");

  rental::RentalLine unreadable = StoredLine();
  // Neither an empty text nor 31 February is a date, so both pickers keep 10/01 and 12/01 from the
  // first line.
  unreadable.D_BORROW = "";
  unreadable.D_LIMIT = "31/02/2567";
  page.ShowLine(unreadable);
  EXPECT_EQ(DateToThaiText(page.Edit7->Date()), "10/01/2567");
  EXPECT_EQ(DateToThaiText(page.Edit9->Date()), "12/01/2567");
}

}  // namespace
}  // namespace rental_units_test
