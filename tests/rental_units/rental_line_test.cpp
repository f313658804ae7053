#include "rental/rental_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/schema/business_schema.h"
#include "platform/ado/ado_query.h"
#include "platform/data/field.h"
#include "tests/support/business_tables_test.h"

namespace rental_units_test {
namespace {

using rental::RentalLine;
using testsupport::ColumnValues;

TEST(PeriodMarkTest, DayForDailyPricesMonthOtherwise) {
  EXPECT_EQ(rental::PeriodMark("0"), "ว.");
  EXPECT_EQ(rental::PeriodMark("1"), "ด.");
  EXPECT_EQ(rental::PeriodMark(""), "ด.");
}

// R_PERIOD as lines store it, the price-mode box's choice, and back.
TEST(PriceBasisTest, StoredTextsAndBoxChoicesNameTheBasis) {
  using rental::PriceBasis;
  struct Stored {
    std::string text;
    PriceBasis basis;
  };
  for (const Stored& c : {Stored{"0", PriceBasis::Daily}, Stored{"1", PriceBasis::Monthly},
                          Stored{"", PriceBasis::Monthly}, Stored{"2", PriceBasis::Monthly}}) {
    EXPECT_EQ(rental::PriceBasisOf(c.text), c.basis) << '"' << c.text << '"';
  }
  EXPECT_EQ(rental::StoredPeriod(PriceBasis::Daily), "0");
  EXPECT_EQ(rental::StoredPeriod(PriceBasis::Monthly), "1");
  EXPECT_EQ(rental::PriceBasisAt(-1), PriceBasis::Daily);
  EXPECT_EQ(rental::PriceBasisAt(0), PriceBasis::Daily);
  EXPECT_EQ(rental::PriceBasisAt(1), PriceBasis::Monthly);
}

// The line list of a window: the layout declared on a query of v_rent, the
// period mark computed as the window's OnCalcFields handler does.
class RentalLineListTest : public testsupport::BusinessTablesTest {
 protected:
  void SetUp() override {
    BusinessTablesTest::SetUp();
    if (IsSkipped()) return;
    list.SetConnection(&connection);
    rental::DeclareRentalLineFields(list);
    list.OnCalcFields = [](data::TDataSet& dataSet) { rental::SetPeriodMark(dataSet); };
  }

  void OpenList(const std::string& sql) {
    list.Close();
    list.SQL().Clear();
    list.SQL().Add(sql);
    list.Open();
  }

  ado::TADOQuery list;
};

// Every column stored with a value of its own, so that a column read into the
// wrong member, or not read at all, shows.
ColumnValues EveryColumnDistinct() {
  ColumnValues values;
  int number = 0;
  for (const schema::Column& column : schema::BusinessTable("v_rent").columns) {
    ++number;
    const std::string name(column.name);
    if (column.type == schema::ColumnType::Float) {
      values.emplace_back(name, number + 0.25);
    } else if (column.type != schema::ColumnType::AutoKey) {
      values.emplace_back(name, name.substr(0, static_cast<std::size_t>(column.size ? column.size : 40)));
    }
  }
  return values;
}

TEST_P(RentalLineListTest, ReadsEachColumnIntoItsOwnMember) {
  InsertRow("v_rent", EveryColumnDistinct());
  OpenList("select * from v_rent order by auto");
  const RentalLine line = rental::ReadRentalLine(list);
  EXPECT_EQ(line.AUTO, list.FieldByName("auto")->AsInteger());
  EXPECT_GT(line.AUTO, 0);
  EXPECT_EQ(line.V_BILL, "v_bill");
  EXPECT_EQ(line.R_BILL, "r_bill");
  EXPECT_EQ(line.M_CODE, "m_code");
  EXPECT_EQ(line.ATTRIB, "attrib");
  EXPECT_EQ(line.ATTRIB2, "attrib2");
  EXPECT_EQ(line.D_LIMIT, "d_limit");
  EXPECT_EQ(line.D_RETURN, "d_return");
  EXPECT_EQ(line.RENT_MEMO, "rent_memo");
  EXPECT_EQ(line.R_PERIOD, "r");  // one-character columns keep their first letter
  EXPECT_DOUBLE_EQ(line.QTY - line.RENT_D, 1);  // neighbours in the layout
  EXPECT_DOUBLE_EQ(line.STK_RET - line.STK_POST, 1);
  EXPECT_DOUBLE_EQ(line.GRAND_TOTAL - line.TAX, 1);

  // Leaving any one column out of the list changes the line read: no column
  // is dropped, and no two columns land in the same member.
  const std::vector<schema::Column>& columns = schema::BusinessTable("v_rent").columns;
  ado::TADOQuery partial;
  partial.SetConnection(&connection);
  for (const schema::Column& left : columns) {
    std::string selected;
    for (const schema::Column& column : columns) {
      if (&column == &left) continue;
      selected += (selected.empty() ? "" : ", ") + std::string(column.name);
    }
    SCOPED_TRACE(std::string(left.name));
    partial.Close();
    partial.SQL().Clear();
    partial.SQL().Add("select " + selected + " from v_rent");
    partial.Open();
    EXPECT_NE(rental::ReadRentalLine(partial), line);
  }
}

TEST_P(RentalLineListTest, NullsAndMissingColumnsReadEmpty) {
  InsertRow("v_rent", {{"v_bill", "RENT1000001"}});
  OpenList("select * from v_rent");
  RentalLine expected;
  expected.AUTO = list.FieldByName("auto")->AsInteger();
  expected.V_BILL = "RENT1000001";
  EXPECT_EQ(rental::ReadRentalLine(list), expected);
}

TEST_P(RentalLineListTest, ShowsThePriceModeOfEachLine) {
  InsertRow("v_rent", {{"v_bill", "A"}, {"r_period", "0"}});
  InsertRow("v_rent", {{"v_bill", "B"}, {"r_period", "1"}});
  OpenList("select * from v_rent order by auto");
  EXPECT_EQ(list.FieldByName("mr_period")->AsString(), "ว.");
  list.Next();
  EXPECT_EQ(list.FieldByName("mr_period")->AsString(), "ด.");
}

TEST_P(RentalLineListTest, ListFailsOnATableWithoutTheLayout) {
  EXPECT_ANY_THROW(OpenList("select v_bill, v_code from v_rent"));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentalLineListTest);

}  // namespace
}  // namespace rental_units_test
