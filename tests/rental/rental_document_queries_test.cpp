// The statements the rental document windows write and read their lines
// with, on every lines table and every database kind: a line goes in whole
// and comes back whole under its number, a customer's lines are the ones of
// the statuses asked for in the order asked for, and values with quotes are
// bound, never pasted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "rental/customer_queries.h"
#include "rental/rental_document_queries.h"
#include "rental/rental_line.h"
#include "tests/rental/rent_window_fixture.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;

// The quote would end a string literal early if the code were pasted into a statement, so every
// test using this customer also checks the binding.
constexpr char kQuotedCustomer[] = "C'01";

// The tests share one query for writing and reading, so each step prepares or opens it anew and
// whoever opens it must leave it closed.
class RentalDocumentQueriesTest : public RentWindowTest {
 protected:
  void SetUp() override {
    RentWindowTest::SetUp();
    if (IsSkipped()) return;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
    query.SetConnection(&connection);
  }

  // The three tents under `number` with the status `status`, for a customer
  // whose code and texts carry quotes.
  static rental::RentalLine QuotedLine(const std::string& number, const std::string& status) {
    // Starts from the fixture's three tents, so quantity 3, price 540 and deposit 1500 hold for
    // these lines too.
    rental::RentalLine line = ThreeTentsLine(number);
    line.V_NAME = "เต็นท์ 'ใหญ่'";
    line.ATTRIB2 = "ref'2";
    line.M_CODE = kQuotedCustomer;
    line.M_NAME = "O'Brien";
    line.F_END = status;
    return line;
  }

  // Preparing comes first because it sets the statement whose parameters the bind then fills. The
  // lines go in without extra columns.
  void Insert(const rental::RentalLine& line, const std::string& table = rental::kRentLines) {
    rental::PrepareLineInsert(query, table);
    rental::BindRentalLine(query.Parameters(), line);
    query.ExecSQL();
  }

  // Takes a query that is already open and closes it after the last row, so the shared query is
  // free for the next statement.
  std::vector<rental::RentalLine> Read(ado::TADOQuery& lines) {
    std::vector<rental::RentalLine> read;
    for (lines.First(); !lines.Eof(); lines.Next()) read.push_back(rental::ReadRentalLine(lines));
    lines.Close();
    return read;
  }

  // Declared before the query, which points to it, so it is destroyed after it.
  ado::TADOConnection connection;
  ado::TADOQuery query;
};

TEST_P(RentalDocumentQueriesTest, EveryLinesTableTakesALineWholeAndGivesItBackUnderItsNumber) {
  struct Case {
    const char* table;
    // Prepares the insert with the table's extra columns and fills them in the line.
    std::function<void(ado::TADOQuery&, rental::RentalLine&)> prepare;
  };
  // The extra columns named in an insert are the ones the same lambda fills in the line. A field
  // filled but not named would be missing on reading back and fail the whole-line comparison. The
  // second v_rent case covers the insert without extras.
  const std::vector<Case> cases{
      {"v_rent",
       [](ado::TADOQuery& insert, rental::RentalLine& line) {
         rental::PrepareLineInsert(insert, rental::kRentLines, {"V_DATE", "V_TIME", "T_BORROW"});
         line.V_DATE = "09/01/2567";
         line.V_TIME = "10:15";
         line.T_BORROW = "10:15";
       }},
      {"v_rent", [](ado::TADOQuery& insert, rental::RentalLine&) { rental::PrepareLineInsert(insert, "v_rent"); }},
      {"contract",
       [](ado::TADOQuery& insert, rental::RentalLine& line) {
         rental::PrepareLineInsert(insert, rental::kContractLines,
                                   {"V_DATE", "M_DRIVER", "M_HOTEL", "M_ADD1", "M_ZIP", "M_TEL"});
         line.V_DATE = "09/01/2567";
         line.M_DRIVER = "ใช้งาน";
         line.M_HOTEL = "ไซต์ 'บางนา'";
         line.M_ADD1 = "1/2";
         line.M_ZIP = "10260";
         line.M_TEL = "02-000";
       }},
      {"tmp_rent", [](ado::TADOQuery& insert, rental::RentalLine&) { rental::PrepareLineInsert(insert, "tmp_rent"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    Execute(std::string("delete from ") + c.table);
    rental::RentalLine line = QuotedLine("DOC0000001", "1");
    // Has to run before the bind: it sets the statement and also completes the line whose values
    // are bound.
    c.prepare(query, line);
    rental::BindRentalLine(query.Parameters(), line);
    query.ExecSQL();
    // A second document in the same table shows that reading and deleting go by number and key and
    // do not take whatever is there.
    Insert(QuotedLine("DOC0000002", "1"), c.table);  // another document

    rental::OpenDocumentLines(query, c.table, "DOC0000001");
    const std::vector<rental::RentalLine> read = Read(query);
    ASSERT_EQ(read.size(), 1u);
    // The database gives out the key, so it is copied over before the rest of the line is
    // compared.
    line.AUTO = read[0].AUTO;
    EXPECT_EQ(read[0], line);

    // Deleting the line leaves the other document's.
    rental::DeleteLine(query, c.table, line.AUTO);
    const std::vector<rental::RentalLine> left = Lines(c.table);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].V_BILL, "DOC0000002");
  }
}

TEST_P(RentalDocumentQueriesTest, AnEditedLineIsWrittenBackWithItsExtrasAndKeepsTheRest) {
  rental::RentalLine stored = QuotedLine("RNTN1000001", "1");
  // Written through the extra column, so there is a stored date that the update could wrongly
  // overwrite.
  stored.V_DATE = "09/01/2567";
  rental::PrepareLineInsert(query, rental::kRentLines, {"V_DATE"});
  rental::BindRentalLine(query.Parameters(), stored);
  query.ExecSQL();
  // The key is needed for the update below, and the expected line inherits it through edited.
  stored.AUTO = Lines()[0].AUTO;

  rental::RentalLine edited = stored;
  edited.V_CODE = kChair;
  edited.V_NAME = "เก้าอี้ 'พับ'";
  edited.ATTRIB = "C'1";
  edited.ATTRIB2 = "อ้าง'2";
  edited.QTY = 1;
  edited.D_BORROW = "11/01/2567";
  edited.D_LIMIT = "13/01/2567";
  edited.RENT_D = 2;
  edited.R_PERIOD = "1";
  edited.P_PER_U = 50;
  // The edited amounts fit together: 50 x 1 unit x 2 days = 100, less 5 percent is 95, and 7
  // percent tax of 6.65 makes 101.65.
  edited.PRICE = 95;
  edited.M_DISPER = 5;
  edited.EARN = 0;
  edited.TOTAL = 95;
  edited.TAX = 6.65;
  edited.GRAND_TOTAL = 101.65;
  edited.FINE_C = 10;
  edited.FINE_BATH = 30;
  edited.D_RETURN = "13/01/2567";
  edited.RENT_MEMO = "ลูกค้า 'ขอเปลี่ยน'";
  edited.V_DATE = "01/01/2500";  // not an edited column: stays as stored
  // The two names add the return date and the memo to the columns an edit writes. V_DATE is not
  // among them.
  rental::PrepareEditedLineUpdate(query, rental::kRentLines, {"D_RETURN", "RENT_MEMO"});
  rental::BindRentalLine(query.Parameters(), edited);
  // The parameter that picks the row is set by itself after the bind.
  query.ParamByName("p_AUTO").SetAsInteger(stored.AUTO);
  query.ExecSQL();

  rental::RentalLine expected = edited;
  // Only the date goes back to its stored value. The other edited fields must come back as
  // written, and those left alone as they were.
  expected.V_DATE = stored.V_DATE;
  EXPECT_EQ(Lines()[0], expected);
}

TEST_P(RentalDocumentQueriesTest, BookingsKeepTheirDatesYearFirstForTheOverlapCheck) {
  rental::RentalLine line = QuotedLine("BOKN1000001", "1");
  line.V_DATE = "09/01/2567";
  rental::PrepareLineInsert(query, "tmp_book", {"V_DATE", "RD_BORROW", "RD_LIMIT"});
  rental::BindRentalLine(query.Parameters(), line);
  // Year first with padded month and day, text sorts as dates do. Day first, "09/02/2567" would
  // sort before "10/01/2567". These two parameters are set by hand after the bind.
  query.ParamByName("pRD_BORROW").SetAsString("2567/01/10");
  query.ParamByName("pRD_LIMIT").SetAsString("2567/01/12");
  query.ExecSQL();
  struct Case {
    const char* lot;
    const char* begin;
    const char* end;
    bool overlaps;
  };
  // The booking covers 10 to 12 January, both ends included: a period ending on the 10th overlaps
  // it, one starting on the 13th does not. The same days on lot L2 are free because the check goes
  // by lot.
  for (const Case& c : std::vector<Case>{{"L1", "2567/01/11", "2567/01/15", true},
                                         {"L1", "2567/01/08", "2567/01/10", true},
                                         {"L1", "2567/01/09", "2567/01/13", true},  // encloses it
                                         {"L1", "2567/01/13", "2567/01/14", false},
                                         {"L2", "2567/01/11", "2567/01/11", false}}) {
    SCOPED_TRACE(std::string(c.lot) + " " + c.begin + " - " + c.end);
    EXPECT_EQ(rental::BookingOverlaps(query, kTent, c.lot, c.begin, c.end), c.overlaps);
  }
}

TEST_P(RentalDocumentQueriesTest, ACustomersLinesAreThoseOfTheStatusesAskedInTheOrderAsked) {
  // Four lines: one returned late, one on time, one still out, and one of another customer that
  // none of the lists may contain.
  rental::RentalLine late = QuotedLine("RNTN1000001", "3");
  late.STK_POST = rental::kStockBack;
  rental::RentalLine onTime = QuotedLine("RNTN1000002", "2");
  onTime.STK_POST = rental::kStockBack;
  rental::RentalLine out = QuotedLine("RNTN1000003", "1");
  rental::RentalLine otherCustomers = QuotedLine("RNTN1000004", "2");
  otherCustomers.M_CODE = "C'02";
  // The order of insertion gives the keys, and so the order ByEntry is expected to follow.
  for (const rental::RentalLine& line : {late, onTime, out, otherCustomers}) Insert(line);
  // The returns: the line entered second came back last.
  Execute("update v_rent set d_return = '11/01/2567' where v_bill = 'RNTN1000001'");
  Execute("update v_rent set d_return = '12/01/2567' where v_bill = 'RNTN1000002'");

  // Opens the customer's lines with the given statuses and order and returns just the voucher
  // numbers. Read closes the query, so the calls can follow one another.
  const auto numbers = [&](std::initializer_list<std::string_view> statuses, rental::LineOrder order) {
    rental::OpenCustomerLines(query, rental::kRentLines, kQuotedCustomer, statuses, order);
    std::vector<std::string> read;
    for (const rental::RentalLine& line : Read(query)) read.push_back(line.V_BILL);
    return read;
  };
  // An empty status list means no filter: all three lines of this customer come, in order of
  // entry.
  EXPECT_THAT(numbers({}, rental::LineOrder::ByEntry), ElementsAre("RNTN1000001", "RNTN1000002", "RNTN1000003"));
  EXPECT_THAT(numbers({rental::kLineOut}, rental::LineOrder::ByEntry), ElementsAre("RNTN1000003"));
  // The return dates run against the order expected from entry: 1000002 came back on the 12th and
  // must precede 1000001 of the 11th.
  EXPECT_THAT(numbers({rental::kLineReturnedOnTime, rental::kLineReturnedLate}, rental::LineOrder::LatestReturnFirst),
              ElementsAre("RNTN1000002", "RNTN1000001"));
  // No line here has this status, so the list is empty and not unfiltered.
  EXPECT_TRUE(numbers({rental::kLineNeverWritten}, rental::LineOrder::AsStored).empty());

  EXPECT_TRUE(rental::CustomerHasProductLines(query, rental::kRentLines, kQuotedCustomer, kTent));
  EXPECT_FALSE(rental::CustomerHasProductLines(query, rental::kRentLines, kQuotedCustomer, kChair));
  // Only the line still out counts as held.
  EXPECT_DOUBLE_EQ(rental::UnitsOutWithCustomer(query, kQuotedCustomer, kTent), 3);
  // The deposit of three tents: 500 x 3 = 1500.
  EXPECT_DOUBLE_EQ(rental::VoucherDeposits(query, "RNTN1000003"), 1500);
}

// What a member may still take is its grade's allowance less what it holds
// of the product now, on any voucher; the grade's discount comes with it.
TEST_P(RentalDocumentQueriesTest, AMembersQuotaIsItsGradesAllowanceLessWhatItHoldsNow) {
  // Three lines of three tents each: one this customer has returned, one it still holds, and one
  // held by the quoted customer.
  rental::RentalLine returned = ThreeTentsLine("RNTN1000001");
  returned.STK_POST = rental::kStockBack;
  Insert(returned);
  Insert(ThreeTentsLine("RNTN1000002"));
  Insert(QuotedLine("RNTN1000003", "1"));
  Execute("update grade set disc_per = 5 where grade = 'B'");
  struct Case {
    const char* customer;
    const char* product;
    double unitsLeft;
    double discountPercent;
  };
  // Grade B allows 8. The returned tents no longer count, so 3 come off and 5 are left; counting
  // them would leave 2. The quota goes by product, so chairs keep the full 8. The quoted customer
  // has no customer row, hence no allowance, and its result goes below zero to -3 and is not cut
  // off there.
  const Case cases[] = {
      {kCustomer, kTent, 8 - 3, 5},
      {kCustomer, kChair, 8, 5},
      // Without a grade nothing is allowed, and what is held still counts.
      {kQuotedCustomer, kTent, 0 - 3, 0},
      {"C999", kTent, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.customer) + " " + c.product);
    const rental::MemberQuota quota = rental::MemberQuotaOf(query, c.customer, c.product);
    EXPECT_DOUBLE_EQ(quota.unitsLeft, c.unitsLeft);
    EXPECT_DOUBLE_EQ(quota.discountPercent, c.discountPercent);
  }
  // The quota lookup must leave the caller's query closed, ready for its next statement.
  EXPECT_FALSE(query.Active());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentalDocumentQueriesTest);

}  // namespace
}  // namespace rental_test
